#pragma once
// The pilot's display units. The program computes in metres, metres per
// second, degrees and seconds; a unit's factor turns an internal value into
// the shown one (shown = internal * factor) and is applied only when values
// are shown or entered. The settings are persisted as their names.
#include <string_view>

namespace nav {

struct UnitSetting {
    std::string_view name;  // refers to a static literal
    double factor = 1;
};

struct Units {
    UnitSetting speed{"kph", 3.6};
    UnitSetting windSpeed{"kph", 3.6};  // follows the speed setting
    UnitSetting distance{"km", 0.001};
    UnitSetting altitude{"m", 1.0};
    UnitSetting suaAltitude{"ft", 3.28084};
    UnitSetting lift{"mps", 1.0};
};

// Each answers the named setting, or the fallback for an unknown name:
// "kph", "km", "m", "ft" (SUA altitude), "mps".
UnitSetting SpeedUnit(std::string_view name);
UnitSetting WindSpeedUnitFor(std::string_view speedName);  // "kph" with kph, else "kts"
UnitSetting DistanceUnit(std::string_view name);           // "km", "mi", "nm"
UnitSetting AltitudeUnit(std::string_view name);           // "m", "ft"
UnitSetting SuaAltitudeUnit(std::string_view name);        // "m", "ft"
UnitSetting LiftUnit(std::string_view name);               // "mps", "kts"

struct UnitNames {
    std::string_view speed, distance, altitude, suaAltitude, lift;
};

// The unit table derived from saved names (unknown names fall back).
Units UnitsFromNames(const UnitNames& names);
// Changes the speed unit and the wind-speed unit that follows it.
void SetSpeedUnit(Units& units, std::string_view name);

}  // namespace nav
