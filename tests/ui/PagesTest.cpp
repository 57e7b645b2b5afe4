// The texts of the position page, the wind and its sources, and the
// information panels, as tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/SuaArea.h"
#include "data/Waypoint.h"
#include "tests/ui/ScreenTestSupport.h"
#include "ui/InfoPanels.h"
#include "ui/Pages.h"
#include "ui/WindDisplay.h"

namespace {

// One row of the position table: the input coordinates and fix state, and the four title and value
// texts that MakePositionTexts must produce.
struct PositionCase {
    float latitude, longitude;
    FixStatus status;
    const char *latTitle, *lat, *lonTitle, *lon;
    const char* legend;
};

TEST(PositionPage, CoordinatesAndTheirTitles) {
    // Minutes keep up to two decimals, so 0.0875 degrees gives 5.25 minutes and "52:05.25N". When
    // the longitude needs three degree digits, both hemisphere letters leave the values and go
    // into the titles. Without a current fix the titles gain "Last Known" but the values still
    // show. At 1.99999 degrees the minutes round to 60 and carry into "2:00.0N".
    const PositionCase cases[] = {
        {52.0875f, 10.2041667f, FixStatus::Fix3d, "Latitude", "52:05.25N", "Longitude", "10:12.25E", "north-east"},
        {-33.5f, -70.75f, FixStatus::Fix, "Latitude", "33:30.0S", "Longitude", "70:45.0W", "south-west"},
        {40.0f, -120.0f, FixStatus::Fix3d, "North Latitude", "40:00.0", "West Longitude", "120:00.0",
         "three-digit longitude drops the letters"},
        {-40.0f, 150.5f, FixStatus::Fix3d, "South Latitude", "40:00.0", "East Longitude", "150:30.0", "south-east"},
        {52.0875f, 10.2041667f, FixStatus::NoFix, "Last Known Latitude", "52:05.25N", "Last Known Longitude",
         "10:12.25E", "no fix"},
        {40.0f, -120.0f, FixStatus::NoData, "Last Known North Latitude", "40:00.0", "Last Known West Longitude",
         "120:00.0", "no data, three digits"},
        {1.99999f, 0.5f, FixStatus::Fix3d, "Latitude", "2:00.0N", "Longitude", "0:30.0E",
         "minutes rounding to 60 carry into the degrees"},
    };
    for (const PositionCase& c : cases) {
        ScreenInput in;
        in.latitude = c.latitude;
        in.longitude = c.longitude;
        in.fixStatus = c.status;
        // Only the position fields and the fix status are set, so every other ScreenInput field
        // keeps its default for each row.
        const PositionTexts t = MakePositionTexts(in);
        EXPECT_STREQ(t.latitudeTitle.c_str(), c.latTitle) << c.legend;
        EXPECT_STREQ(t.latitude.c_str(), c.lat) << c.legend;
        EXPECT_STREQ(t.longitudeTitle.c_str(), c.lonTitle) << c.legend;
        EXPECT_STREQ(t.longitude.c_str(), c.lon) << c.legend;
    }
}

// One row for the altitude lines: the attached equipment, the pressure altitude and GPS altitude
// in metres, the fix, and the expected texts.
struct AltitudeCase {
    EquipmentType equipment;
    int pressure;
    double gps;
    FixStatus status;
    const char *pressureText, *altitudeText, *gpsTitle, *gpsText;
    const char* legend;
};

TEST(PositionPage, AltitudesSpeedAndTime) {
    // 1100.4 m of GPS altitude shows as 3610 ft. The GPS title carries "3D" for a 3-D fix, "2D?"
    // for a plain fix and nothing without a fix. A plain GPS shows "None" on both pressure-based
    // lines.
    const AltitudeCase cases[] = {
        {EquipmentType::Cai302, 1000, 1100.4, FixStatus::Fix3d, "3280", "1000", "GPS Alt., ft, 3D", "3610", "3-D"},
        {EquipmentType::GenericGps, 1000, 1100.4, FixStatus::Fix, "None", "None", "GPS Alt., ft, 2D?", "3610",
         "a plain GPS has no pressure altitude"},
        {EquipmentType::Cai302, -950, -950, FixStatus::NoFix, "None", "None", "GPS Alt., ft", "None",
         "below -900 is no altitude"},
    };
    for (const AltitudeCase& c : cases) {
        ScreenInput in;
        in.equipment = c.equipment;
        in.pressureAltitude = c.pressure;
        // The pressure and QNH altitudes get the same value, so the "Press. Alt." and "Altitude"
        // lines are both checked against one column.
        in.qnhAltitude = c.pressure;
        in.gpsAltitude = c.gps;
        in.fixStatus = c.status;
        const PositionTexts t = MakePositionTexts(in);
        EXPECT_STREQ(t.pressureTitle.c_str(), "Press. Alt., ft") << c.legend;
        EXPECT_STREQ(t.pressure.c_str(), c.pressureText) << c.legend;
        EXPECT_STREQ(t.altitudeTitle.c_str(), "Altitude, m") << c.legend;
        EXPECT_STREQ(t.altitude.c_str(), c.altitudeText) << c.legend;
        EXPECT_STREQ(t.gpsTitle.c_str(), c.gpsTitle) << c.legend;
        EXPECT_STREQ(t.gps.c_str(), c.gpsText) << c.legend;
    }
    ScreenInput in;
    // Only the last three fields reach the text: the hour without padding, minutes and seconds
    // with two digits, as "9:05:07".
    in.utc = {26, 12, 13, 9, 5, 7};
    const struct {
        double knots;
        const char* text;
    } speeds[] = {{50, "92.6"}, {53.9957, "100.0"}, {54, "100"}, {80, "148"}, {0, "0.0"}};
    for (const auto& s : speeds) {
        in.groundSpeed = s.knots;
        const PositionTexts t = MakePositionTexts(in);
        EXPECT_STREQ(t.speed.c_str(), s.text) << s.knots;
        EXPECT_STREQ(t.utc.c_str(), "9:05:07");
    }
}

// The manual wind wins when it is on. Otherwise the simulator wins while simulating, then the
// instrument when it reports, then the computed wind. The second row shows simulating beating a
// reporting instrument.
TEST(Wind, SourceOrder) {
    // Each source gets its own direction, so the direction check proves which copy was handed
    // back.
    WindSources w;
    w.manual = {1, 10};
    w.instrument = {2, 20};
    w.computed = {3, 30};
    w.simulator = {4, 40};
    const struct {
        bool manual, instrument, simulating;
        WindSource source;
        int direction;
    } cases[] = {
        {true, true, true, WindSource::Manual, 10},      {false, true, true, WindSource::Simulator, 40},
        {false, true, false, WindSource::Instrument, 20}, {false, false, false, WindSource::Computed, 30},
        {true, false, false, WindSource::Manual, 10},
    };
    for (const auto& c : cases) {
        w.manualOn = c.manual;
        w.instrumentReports = c.instrument;
        const ShownWind shown = ChooseWind(w, c.simulating);
        EXPECT_EQ(shown.source, c.source) << c.manual << c.instrument << c.simulating;
        EXPECT_EQ(shown.wind.direction, c.direction);
    }
}

// Joins gtest's fixture with the shared screen fixture, so each test gets a fresh bitmap, input,
// state and record.
class WindScreenTest : public ::testing::Test, public screentest::ScreenFixture {};

TEST_F(WindScreenTest, IndicatorPageAndHeadwind) {
    in.simulating = false;
    in.wind.instrumentReports = true;
    in.wind.instrument = {10, 90};  // 36 km/h towards the east: from 270
    in.settings.showNumericWindDirection = true;
    state.windPageShown = true;
    Paint();
    const DrawnItem* indicator = record.Find(DrawnKind::WindIndicator, "");
    ASSERT_NE(indicator, nullptr);
    EXPECT_STREQ(indicator->value, "270/36");
    EXPECT_EQ(indicator->rect, (platform::Rect{0, 280, 98, 320}));
    EXPECT_STREQ(Value("Auto")->title, "Touch Manual");
    EXPECT_EQ(state.rects.windMode, (platform::Rect{98, 280, 178, 320}));
    EXPECT_EQ(Last("Wind Speed"), nullptr) << "spin boxes only for a manual wind";

    in.wind.manualOn = true;
    in.wind.manual = {5, 200};
    in.settings.showNumericWindDirection = false;
    Paint();
    // Without the numeric direction the indicator holds only the speed: 5 m/s shows as 18 km/h.
    EXPECT_STREQ(record.Find(DrawnKind::WindIndicator, "Manual")->value, "18");
    EXPECT_STREQ(Last("Wind Speed")->value, "18");
    // The spin box shows the reversed direction: 200 plus 180 is 380, which wraps to 20.
    EXPECT_STREQ(Last("Wind Direction")->value, "20");
    EXPECT_EQ(Last("Wind Direction")->rect, CellRect(2, 7, 6));
    EXPECT_STREQ(Value("Manual")->title, "Touch for Auto");
    EXPECT_EQ(state.rects.pageOk, CellRect(1, 11, 2));

    in.wind.manual.direction = 180;
    Paint();
    // A reversed direction of 0 shows as 360, not 0.
    EXPECT_STREQ(Last("Wind Direction")->value, "360");

    state.windPageShown = false;
    state.headwindShown = true;
    in.headwind = 4.9;
    in.expectedHeadwind = 2;
    in.settings.showDeltaWind = true;
    Paint();
    EXPECT_STREQ(Last("HW, kph")->value, "17");
    EXPECT_STREQ(Last("Delta, kph")->value, "10");
    in.wind.instrumentReports = false;
    Paint();
    EXPECT_EQ(Last("HW, kph"), nullptr) << "no instrument wind, no headwind";
}

TEST_F(WindScreenTest, BallastPage) {
    state.ballastPageShown = true;
    in.ballast = 0.456;
    in.bugs = 85;
    Paint();
    // A ballast fraction of 0.456 shows as the percentage 46, rounded from 45.6.
    EXPECT_STREQ(Last("Water Ballast %")->value, "46");
    EXPECT_EQ(Last("Water Ballast %")->rect, CellRect(2, 1, 6));
    EXPECT_STREQ(Last("Bug %, 100 = none")->value, "85");
    EXPECT_EQ(state.rects.bugsUp, CellRect(1, 8, 3));
    EXPECT_EQ(state.rects.ballastDown, CellRect(3, 2, 3));
}

// Ends every line with "|", so an empty line shows as "||" and the line count stays visible in one
// string.
std::string Joined(const PanelLines& lines) {
    std::string text;
    for (std::string_view line : lines.Lines()) text += std::string(line) + "|";
    return text;
}

TEST(InfoPanels, WaypointLines) {
    Waypoint w;
    w.number = 7;
    std::snprintf(w.name, sizeof w.name, "HEIDMOOR");
    std::snprintf(w.comment, sizeof w.comment, "GRASS 800M");
    w.elevation = 164;
    w.latitude = 52.5f;
    w.longitude = -7.25f;
    w.distance = 12345;
    w.arrivalMargin = 250.6f;
    ScreenSettings s;
    // A waypoint that is not landable gets an empty second line instead of the arrival margin and
    // distance. Its elevation of 164 shows as 49 m.
    EXPECT_EQ(Joined(WaypointPanelLines(w, s)), "#7, HEIDMOOR||  49m|") << "a turnpoint: no arrival line";
    w.landable = true;
    s.showWaypointComments = s.showWaypointCoordinates = true;
    // For a landable waypoint the margin 250.6 rounds to 251 m and the distance 12345 shows as 12
    // km. The comment comes before the elevation and the coordinates after it, each only when its
    // setting is on.
    EXPECT_EQ(Joined(WaypointPanelLines(w, s)),
              "#7, HEIDMOOR|251m, 12km|GRASS 800M|  49m|  52:30.0N|  7:15.0W|");
    std::snprintf(w.comment, sizeof w.comment, "  hidden");
    s.units.altitude = nav::AltitudeUnit("ft");
    s.showWaypointCoordinates = false;
    // In feet the margin becomes 822 ft and the same elevation shows as 164 ft, while the distance
    // stays in kilometres.
    EXPECT_EQ(Joined(WaypointPanelLines(w, s)), "#7, HEIDMOOR|822ft, 12km|  164ft|")
        << "a comment starting with two spaces is not shown";
}

TEST(InfoPanels, AirspaceLimits) {
    SuaArea a;
    std::snprintf(a.classText, sizeof a.classText, "CLASS D");
    std::snprintf(a.name, sizeof a.name, "VANTFELD CTR");
    std::snprintf(a.baseText, sizeof a.baseText, "1500ft MSL");
    std::snprintf(a.topsText, sizeof a.topsText, "FL95");
    a.floor = 1500;
    nav::Units units;
    // With the default units the base and tops texts are shown as stored, followed by ", ft".
    EXPECT_EQ(Joined(SuaPanelLines(a, units)), "CLASS D|VANTFELD CTR|1500ft MSL - FL95, ft|");
    units.suaAltitude = nav::SuaAltitudeUnit("m");
    // In metres the limits are converted and shown without decimals: 1500 ft gives 457 m, and
    // FL95, which is 9500 ft, gives 2895 m.
    EXPECT_EQ(Joined(SuaPanelLines(a, units)), "CLASS D|VANTFELD CTR|457 - 2895m|");
    std::snprintf(a.topsText, sizeof a.topsText, "4500");
    // A plain tops number is read as feet: 4500 ft gives 1371 m.
    EXPECT_EQ(Joined(SuaPanelLines(a, units)), "CLASS D|VANTFELD CTR|457 - 1371m|");
}

}  // namespace
