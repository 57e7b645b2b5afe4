/*
 * Maps each line of the settings file to one member of Settings and converts between that member
 * and the line's text in both directions. kFields, indexed by line number, names the member by
 * pointer-to-member together with its conversion kind, and FieldText and StoreField switch on that
 * kind, so a new field needs only a new table entry. Unit names are gathered in a UnitNameTexts
 * rather than stored in Settings, and ApplyUnitNames must run once after the last line.
 */
#include "settings/ConfigFields.h"

#include <array>
#include <cmath>

namespace settings {
namespace {

// Flag lines hold 0 or 1, Hundredths and Thousandths hold a double times 100 or 1000, Unit lines
// hold a unit name, Equipment holds the type character as its byte value, and None marks a line
// with no field.
enum class Kind { None, Flag, Hundredths, Thousandths, Number, Unit, Text, Equipment };
enum class UnitSlot { None, Distance, Speed, Altitude, WindSpeed, Lift, SuaAltitude };

// Each builder below sets only the pointer or slot its kind reads; the rest stay null.
struct Field {
    Kind kind = Kind::None;
    bool Settings::*flag = nullptr;
    double Settings::*real = nullptr;
    int Settings::*number = nullptr;
    std::string Settings::*text = nullptr;
    UnitSlot unit = UnitSlot::None;
};

constexpr Field F(bool Settings::*m) { return {Kind::Flag, m, nullptr, nullptr, nullptr, UnitSlot::None}; }
constexpr Field H(double Settings::*m) { return {Kind::Hundredths, nullptr, m, nullptr, nullptr, UnitSlot::None}; }
constexpr Field T(double Settings::*m) { return {Kind::Thousandths, nullptr, m, nullptr, nullptr, UnitSlot::None}; }
constexpr Field N(int Settings::*m) { return {Kind::Number, nullptr, nullptr, m, nullptr, UnitSlot::None}; }
constexpr Field U(UnitSlot u) { return {Kind::Unit, nullptr, nullptr, nullptr, nullptr, u}; }
constexpr Field X(std::string Settings::*m) { return {Kind::Text, nullptr, nullptr, nullptr, m, UnitSlot::None}; }

using S = Settings;
// Indexed by line number; lines 0 and 1 (the layout number) hold no field.
const std::array<Field, kConfigLayout + 1> kFields = {{
    {}, {},
    F(&S::trackUp), F(&S::panningAllowed), F(&S::finalGlideInfoHidden), F(&S::trackHistoryShown),
    F(&S::spareFlag), H(&S::suaWarningMargin), H(&S::ignoreSuasAbove), N(&S::GateLength),
    T(&S::ArrivalRadius),                                                              // 10
    U(UnitSlot::Distance), U(UnitSlot::Speed), U(UnitSlot::Altitude), U(UnitSlot::WindSpeed),
    U(UnitSlot::Lift), F(&S::exchangeActiveWaypoint), F(&S::exchangeMacCready), F(&S::showBearing),
    F(&S::showTrack), F(&S::showAverageNetto),                                         // 20
    F(&S::showDeltaWind), F(&S::showNumericWindDirection), H(&S::BeepMargin), H(&S::Liters),
    H(&S::EmptyWeight), H(&S::BestGlide), H(&S::VBestGlide), H(&S::V2), H(&S::HeightMargin),
    F(&S::AutoSwitchTPs),                                                              // 30
    F(&S::AutoZoomTPs), F(&S::ShowFAIsector), F(&S::MultTasksOn), F(&S::DeclareTasksOn),
    U(UnitSlot::SuaAltitude), N(&S::PNenableLevel), F(&S::LNAVpresent), F(&S::TrackUpNotCircling),
    F(&S::TEfinalglide), F(&S::DiffAlt),                                               // 40
    N(&S::TracksOnShort), F(&S::ShowWPInfoCoords), F(&S::ShowWPInfoComments), F(&S::ShowTPnumbers),
    F(&S::ShowOtherWPnumbers), N(&S::ShowTPnames), N(&S::ShowOtherWPnames), H(&S::Kollsman),
    F(&S::PressUnitMillibars), N(&S::USGateHeight),                                    // 50
    N(&S::USGateRadius), F(&S::USGateOn), F(&S::PrescrAreaTaskOn), X(&S::spareText54),
    N(&S::LoggingInterval), F(&S::activeNorthArrow), {Kind::Equipment}, N(&S::GateTimeLimit),
    N(&S::dayAltitudeLimit), F(&S::showSpeedToFly),                                    // 60
    F(&S::ArcGateOn), F(&S::PerpendicularGateOn), F(&S::GateAltLimitOn), F(&S::maxAltitudeWarning),
    F(&S::ArgentineArcOn), N(&S::GpsPort), N(&S::GpsBaud), F(&S::showTrackError), X(&S::spareText69),
}};

// The largest number a line can carry and still be read back: seven digits,
// a comma, CR and LF make the 10 bytes a number line may have.
constexpr long long kLargestNumber = 9999999;

// Keeps every number written within 0 to kLargestNumber: -5 writes as 0 and 12345678 as 9999999.
long long Clamped(long long v) { return v < 0 ? 0 : v > kLargestNumber ? kLargestNumber : v; }

// Reading and writing share this one slot-to-string mapping; only Unit entries reach it, and each
// of them names a real slot, so the null for None is not dereferenced.
std::string* UnitText(UnitNameTexts& names, UnitSlot slot) {
    switch (slot) {
        case UnitSlot::Distance: return &names.distance;
        case UnitSlot::Speed: return &names.speed;
        case UnitSlot::Altitude: return &names.altitude;
        case UnitSlot::WindSpeed: return &names.windSpeed;
        case UnitSlot::Lift: return &names.lift;
        case UnitSlot::SuaAltitude: return &names.suaAltitude;
        case UnitSlot::None: break;
    }
    return nullptr;
}

}  // namespace

// The braces follow the member order of UnitNameTexts, not the order of the file lines.
UnitNameTexts CurrentUnitNames(const Settings& s) {
    const nav::Units& u = s.units;
    return {std::string(u.speed.name),    std::string(u.windSpeed.name),   std::string(u.distance.name),
            std::string(u.altitude.name), std::string(u.suaAltitude.name), std::string(u.lift.name)};
}

void ApplyUnitNames(Settings& s, const UnitNameTexts& n) {
    // The wind unit is not read back: it follows the speed unit.
    s.units = nav::UnitsFromNames({n.speed, n.distance, n.altitude, n.suaAltitude, n.lift});
}

// Stops at the first non-digit, so "12,\r\n" reads 12, while ",\r\n" and "-3," both read 0.
int ReadNumber(std::string_view line) {
    if (line.size() > 10) return 0;
    long long v = 0;
    for (char c : line) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return static_cast<int>(v);
}

// "a,b,\r\n" gives "a,b"; "abc\r\n" with no comma gives "abc"; a maxLength of 2 cuts "a,b" to
// "a,".
std::string ReadText(std::string_view line, size_t maxLength) {
    // The writer ends every value with exactly one comma, so the last comma
    // ends the text and a comma inside a path or name survives.
    size_t end = line.rfind(',');
    if (end == std::string_view::npos) {
        end = line.find_first_of("\r\n");
        if (end == std::string_view::npos) end = line.size();
    }
    return std::string(line.substr(0, end < maxLength ? end : maxLength));
}

// Non-finite values and values at or below zero write 0. Hundredths pass rounded false and
// truncate, so 1.239 writes 123. Thousandths round half up, so 0.0126 writes 13.
long long ScaledForFile(double value, double scale, bool rounded) {
    if (!std::isfinite(value)) return 0;
    double x = value * scale;
    if (x >= static_cast<double>(kLargestNumber)) return kLargestNumber;
    if (x <= 0) return 0;
    // The small allowance keeps 30.48 (held as 30.479999...) at 3048.
    return static_cast<long long>(rounded ? std::floor(x + 0.5) : std::floor(x + 1e-6));
}

std::string ValueLine(std::string_view text) {
    std::string line(text);
    line += ",\r\n";
    return line;
}

// Clamping first means a number line never has more than seven digits.
std::string ValueLine(long long number) { return ValueLine(std::to_string(Clamped(number))); }

// Unit lines rebuild all the names from Settings and pick one slot. Text is cut to
// kSpareTextLength. The equipment character is written as its unsigned byte, so '<' writes "60".
// Lines out of range, and the empty entries, answer an empty string.
std::string FieldText(const Settings& s, int line) {
    if (line < 2 || line > kConfigLayout) return {};
    const Field& f = kFields[static_cast<size_t>(line)];
    switch (f.kind) {
        case Kind::Flag: return s.*f.flag ? "1" : "0";
        case Kind::Hundredths: return std::to_string(ScaledForFile(s.*f.real, 100.0, false));
        case Kind::Thousandths: return std::to_string(ScaledForFile(s.*f.real, 1000.0, true));
        case Kind::Number: return std::to_string(Clamped(s.*f.number));
        case Kind::Unit: {
            UnitNameTexts names = CurrentUnitNames(s);
            return *UnitText(names, f.unit);
        }
        case Kind::Text: return (s.*f.text).substr(0, kSpareTextLength);
        case Kind::Equipment: return std::to_string(static_cast<unsigned char>(s.EquipmentType));
        case Kind::None: break;
    }
    return {};
}

// Each case reverses FieldText: any nonzero number sets a flag, "123" on a hundredths line reads
// back as 1.23, "60" restores '<' through the low byte, and a unit name waits in `units` until
// ApplyUnitNames.
void StoreField(Settings& s, UnitNameTexts& units, int line, std::string_view text) {
    if (line < 2 || line > kConfigLayout) return;
    const Field& f = kFields[static_cast<size_t>(line)];
    switch (f.kind) {
        case Kind::Flag: s.*f.flag = ReadNumber(text) != 0; break;
        case Kind::Hundredths: s.*f.real = ReadNumber(text) / 100.0; break;
        case Kind::Thousandths: s.*f.real = ReadNumber(text) / 1000.0; break;
        case Kind::Number: s.*f.number = ReadNumber(text); break;
        case Kind::Unit: *UnitText(units, f.unit) = ReadText(text, kUnitNameLength); break;
        case Kind::Text: s.*f.text = ReadText(text, kSpareTextLength); break;
        case Kind::Equipment: s.EquipmentType = static_cast<char>(ReadNumber(text) & 0xFF); break;
        case Kind::None: break;
    }
}

std::string ConfigFileText(const Settings& s) {
    std::string text = ValueLine(kConfigLayout);
    for (int line = 2; line <= kConfigLayout; ++line) text += ValueLine(FieldText(s, line));
    return text;
}

}  // namespace settings
