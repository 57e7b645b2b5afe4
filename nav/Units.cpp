/*
 * Maps persisted unit names to conversion factors through fixed tables. Find matches the name
 * exactly, case included, and otherwise returns the table's fallback entry; each accessor picks
 * its own table and fallback.
 */
#include "nav/Units.h"

#include <array>

namespace nav {

namespace {

// The factors convert metres per second: 10 m/s shows as 36 kph or about 19.4 kts.
constexpr std::array kSpeeds{UnitSetting{"kph", 3.6}, UnitSetting{"mph", 2.236936}, UnitSetting{"kts", 1.943846}};
constexpr std::array kDistances{UnitSetting{"km", 0.001}, UnitSetting{"mi", 0.00062137},
                                UnitSetting{"nm", 0.00053996}};
constexpr std::array kAltitudes{UnitSetting{"m", 1.0}, UnitSetting{"ft", 3.28084}};
constexpr std::array kLifts{UnitSetting{"mps", 1.0}, UnitSetting{"kts", 1.943846}};

template <size_t N>
UnitSetting Find(const std::array<UnitSetting, N>& choices, std::string_view name, size_t fallback) {
    for (const UnitSetting& u : choices) {
        if (u.name == name) return u;
    }
    return choices[fallback];
}

}  // namespace

UnitSetting SpeedUnit(std::string_view name) { return Find(kSpeeds, name, 0); }

UnitSetting WindSpeedUnitFor(std::string_view speedName) {
    // Wind is shown in knots unless speeds are in kph.
    return SpeedUnit(speedName).name == "kph" ? kSpeeds[0] : kSpeeds[2];
}

UnitSetting DistanceUnit(std::string_view name) { return Find(kDistances, name, 0); }
UnitSetting AltitudeUnit(std::string_view name) { return Find(kAltitudes, name, 0); }
// Unlike the main altitude, an unknown SUA altitude name falls back to feet.
UnitSetting SuaAltitudeUnit(std::string_view name) { return Find(kAltitudes, name, 1); }
UnitSetting LiftUnit(std::string_view name) { return Find(kLifts, name, 0); }

Units UnitsFromNames(const UnitNames& names) {
    Units u;
    // Goes through SetSpeedUnit, so the wind unit is derived from the speed name rather than read
    // from a saved name.
    SetSpeedUnit(u, names.speed);
    u.distance = DistanceUnit(names.distance);
    u.altitude = AltitudeUnit(names.altitude);
    u.suaAltitude = SuaAltitudeUnit(names.suaAltitude);
    u.lift = LiftUnit(names.lift);
    return u;
}

void SetSpeedUnit(Units& units, std::string_view name) {
    units.speed = SpeedUnit(name);
    units.windSpeed = WindSpeedUnitFor(name);
}

}  // namespace nav
