/*
 * Turns the screen input into the texts and buttons of the small pages. MakePositionTexts converts
 * position, speed and altitudes to the chosen units and fills a title and value for each box,
 * using SplitCoordinate for the degree and minute parts; DrawPositionPage places them and stores
 * the OK rect in state. The ballast page stores its spin box and arrow rects in state the same
 * way, while the GPS status box stores nothing.
 */
#include "ui/Pages.h"

#include <cmath>
#include <string_view>

#include "map/ScreenLayout.h"

namespace {

// Altitudes below this are treated as not available and shown as "None".
constexpr double kNoAltitudeBelow = -900;
// Multiplying a speed in knots by this gives metres per second.
constexpr double kMetresPerSecondPerKnot = 1 / 1.943846;

BoxText UnitTitle(const char* title, std::string_view unit) {
    // The unit name is a string_view, not necessarily terminated, so it is printed with an
    // explicit length.
    return Printf("%s, %.*s", title, static_cast<int>(unit.size()), unit.data());
}

bool Located(FixStatus status) { return status == FixStatus::Fix || status == FixStatus::Fix3d; }

BoxText Coordinate(const DegreesMinutes& dm, const char* hemisphere) {
    return Printf("%d:%s%s", dm.degrees, dm.minutes.c_str(), hemisphere);
}

}  // namespace

DegreesMinutes SplitCoordinate(double value, bool leadingZero) {
    const double magnitude = std::fabs(value);
    DegreesMinutes dm;
    dm.degrees = static_cast<int>(magnitude);
    // The fraction of a degree times 6000 is minutes in hundredths; e.g. 0.99999 degrees gives
    // 5999.94, rounded to 6000, which carries into the next degree with 0 minutes.
    int hundredths = Rounded((magnitude - dm.degrees) * 6000);
    if (hundredths >= 6000) {
        ++dm.degrees;
        hundredths -= 6000;
    }
    const BoxText minutes = FormatNumber(hundredths / 100.0, 2);
    // Minutes below 10 get a leading zero, e.g. 5.25 becomes "05.25"; the sign was dropped by fabs
    // and is left to the caller's hemisphere text.
    dm.minutes = leadingZero && hundredths < 1000 ? Printf("0%s", minutes.c_str()) : minutes;
    return dm;
}

PositionTexts MakePositionTexts(const ScreenInput& in) {
    const nav::Units& u = in.settings.units;
    PositionTexts t;
    const DegreesMinutes lat = SplitCoordinate(in.latitude, true);
    const DegreesMinutes lon = SplitCoordinate(in.longitude, true);
    const char* north = in.latitude < 0 ? "S" : "N";
    const char* east = in.longitude < 0 ? "W" : "E";
    const char* known = Located(in.fixStatus) ? "" : "Last Known ";
    if (lon.degrees > 99) {
        // Three-digit longitudes leave no room for the letter: the title names the hemisphere.
        t.latitude = Coordinate(lat, "");
        t.longitude = Coordinate(lon, "");
        t.latitudeTitle = Printf("%s%s Latitude", known, in.latitude < 0 ? "South" : "North");
        t.longitudeTitle = Printf("%s%s Longitude", known, in.longitude < 0 ? "West" : "East");
    } else {
        t.latitude = Coordinate(lat, north);
        t.longitude = Coordinate(lon, east);
        t.latitudeTitle = Printf("%sLatitude", known);
        t.longitudeTitle = Printf("%sLongitude", known);
    }

    t.speedTitle = Printf("Ground Speed");
    const double speed = in.groundSpeed * kMetresPerSecondPerKnot * u.speed.factor;
    // Speeds of 100 and more show as whole numbers, below that with one decimal.
    t.speed = speed >= 100 ? Printf("%ld", static_cast<long>(TruncateToInt(speed))) : FormatNumber(speed, 1);

    // The altitude box uses the same test as pressure: a generic GPS or a pressure altitude below
    // -900 shows "None" in both.
    const bool noPressure = in.equipment == EquipmentType::GenericGps || in.pressureAltitude < kNoAltitudeBelow;
    t.pressureTitle = UnitTitle("Press. Alt.", u.suaAltitude.name);
    t.pressure = noPressure ? Printf("None") : Printf("%d", TruncateToInt(in.pressureAltitude * u.suaAltitude.factor));
    t.utcTitle = Printf("UTC Time");
    // Minutes and seconds are zero-padded to two digits while the hour is not, e.g. 9:05:03.
    t.utc = Printf("%d:%2.2d:%2.2d", in.utc.hour, in.utc.minute, in.utc.second);
    t.altitudeTitle = UnitTitle("Altitude", u.altitude.name);
    t.altitude = noPressure ? Printf("None") : Printf("%d", Rounded(in.qnhAltitude * u.altitude.factor));

    t.gpsTitle = UnitTitle("GPS Alt.", u.suaAltitude.name);
    // A 2D fix appends "2D?" and a 3D fix "3D"; any other status leaves the title bare.
    if (in.fixStatus == FixStatus::Fix) t.gpsTitle = Printf("%s, %dD?", t.gpsTitle.c_str(), 2);
    if (in.fixStatus == FixStatus::Fix3d) t.gpsTitle = Printf("%s, %dD", t.gpsTitle.c_str(), 3);
    t.gps = in.gpsAltitude < kNoAltitudeBelow ? Printf("None")
                                               : Printf("%d", TruncateToInt(in.gpsAltitude * u.suaAltitude.factor));
    return t;
}

void DrawPositionPage(const Painter& p, const ScreenInput& in, ScreenState& state) {
    const PositionTexts t = MakePositionTexts(in);
    DrawButton(p, t.latitude.View(), t.latitudeTitle.View(), CellRect(1, 1, 8), Edge::Raised);
    DrawButton(p, t.longitude.View(), t.longitudeTitle.View(), CellRect(2, 1, 8), Edge::Raised);
    state.rects.positionOk = CellRect(1, 9, 4);
    DrawButton(p, "OK", "", state.rects.positionOk, Edge::Raised);
    DrawButton(p, t.speed.View(), t.speedTitle.View(), CellRect(2, 9, 4), Edge::Raised);
    DrawButton(p, t.pressure.View(), t.pressureTitle.View(), CellRect(3, 1, 5), Edge::Raised);
    DrawButton(p, t.utc.View(), t.utcTitle.View(), CellRect(3, 6, 7), Edge::Raised);
    DrawButton(p, t.altitude.View(), t.altitudeTitle.View(), CellRect(4, 1, 5), Edge::Raised);
    DrawButton(p, t.gps.View(), t.gpsTitle.View(), CellRect(4, 6, 6), Edge::Raised);
}

void DrawBallastPage(const Painter& p, const ScreenInput& in, ScreenState& state) {
    TouchRects& r = state.rects;
    r.pageOk = CellRect(1, 11, 2);
    DrawButton(p, "OK", "", r.pageOk, Edge::Raised);
    r.ballast = CellRect(2, 1, 6);
    r.ballastUp = CellRect(1, 2, 3);
    r.ballastDown = CellRect(3, 2, 3);
    // Ballast is a fraction turned into percent, e.g. 0.35 gives 35; bugs are passed on as they
    // are.
    DrawSpinBox(p, Rounded(in.ballast * 100), "Water Ballast %", r.ballast, r.ballastUp, r.ballastDown);
    r.bugs = CellRect(2, 7, 6);
    r.bugsUp = CellRect(1, 8, 3);
    r.bugsDown = CellRect(3, 8, 3);
    DrawSpinBox(p, Rounded(in.bugs), "Bug %, 100 = none", r.bugs, r.bugsUp, r.bugsDown);
}

void DrawGpsStatus(const Painter& p, FixStatus status) {
    const char* caption = "GPS broke";
    const char* subtitle = "Unknown GPS error";
    // Any status other than these three, a fix included, keeps "GPS broke".
    if (status == FixStatus::NoData) {
        caption = "GPS off";
        subtitle = "Check cables";
    } else if (status == FixStatus::NoFix) {
        caption = "GPS wait";
        subtitle = "Acquiring satellites";
    } else if (status == FixStatus::Connecting) {
        caption = "GPS wait";
        subtitle = "Connecting to GPS";
    }
    DrawButton(p, caption, subtitle, CellRect(3, 3, 8), Edge::Raised);
}
