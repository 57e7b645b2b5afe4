#pragma once
// The glider's sink polar, a parabola through the pilot's best glide and V2
// points, loaded by ballast and degraded by bugs, and what it gives: the
// speed to fly, the headwind on a course and the height needed to glide a
// distance. A plain value: the page that draws it computes it and hands
// copies to the background computations.
#include <optional>

namespace nav {

// The pilot's five numbers, in internal units.
struct PolarSettings {
    double ballastCapacity = 0;     // litres
    double emptyWeight = 375;       // kilograms
    double bestLd = 40;             // best glide ratio
    double bestGlideSpeed = 27.78;  // metres per second (100 km/h)
    double v2Speed = 48.61;         // metres per second where the sink is 2 m/s (175 km/h)

    bool operator==(const PolarSettings&) const = default;
};

// Height over 15300 m, or a course that cannot be flown at all.
inline constexpr double kUnreachableHeight = 15300;

class GlidePolar {
public:
    GlidePolar();  // the default polar, clean and without ballast

    void LoadPolarSettings(const PolarSettings& settings) { settings_ = settings; }
    const PolarSettings& Settings() const { return settings_; }

    // Bugs in percent of clean performance (below 70 taken as 70, above 100
    // as 110), ballast as a fraction of the capacity. Answers the loaded
    // best-glide speed, or nothing when the settings give no usable polar
    // (best-glide speed equal to V2, a polar that does not curve down,
    // non-positive weights, ratios or speeds): the last valid polar stays.
    [[nodiscard]] std::optional<double> ComputePolar(double bugs, double ballast);

    double SinkAt(double v) const { return a_ * v * v + b_ * v + c_; }  // negative for sink
    double SpeedToFly(double mcCready) const;
    // The headwind to subtract from the speed to fly to get the ground speed
    // along the course; the wind direction is where the air moves to.
    double EffectiveHeadwind(double courseDegrees, double windSpeed, double windDirection, double mcCready) const;
    // Metres needed to glide `distance` metres; energySpeed > 0 credits the
    // energy of flying faster than the loaded best-glide speed. 0 to 15300.
    double HeightNeeded(double effectiveHeadwind, double distance, double mcCready, double energySpeed) const;

    double A() const { return a_; }
    double B() const { return b_; }
    double C() const { return c_; }
    double LoadedBestGlideSpeed() const { return loadedBestGlideSpeed_; }
    double EffectiveLd() const { return effectiveLd_; }

private:
    PolarSettings settings_;
    double a_ = 0, b_ = 0, c_ = 0;
    double loadedBestGlideSpeed_ = 0;
    double effectiveLd_ = 0;
};

}  // namespace nav
