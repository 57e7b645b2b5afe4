/*
 * Final-glide heights come from two polar calls, the effective headwind along the course and then
 * the height needed. Bearings held in radians are divided by kDegToRad to give the degrees the
 * polar expects.
 */
#include "nav/FinalGlide.h"

#include <cmath>

#include "nav/Constants.h"
#include "nav/TimeHelpers.h"

namespace nav {

namespace {

// Keeps the int conversion in range; anything beyond ±2e9 reads as 0.
int TruncatedHeight(double h) { return std::fabs(h) < 2e9 ? static_cast<int>(h) : 0; }

}  // namespace

int FinalGlideHeight(const GlidePolar& polar, double distance, double course, const GlideConditions& glide,
                     double altitudeFactor) {
    const double t = polar.EffectiveHeadwind(course, glide.windSpeed, glide.windDirection, glide.mcCready);
    return TruncatedHeight(polar.HeightNeeded(t, distance, glide.mcCready, glide.energySpeed) * altitudeFactor);
}

int TaskFinalGlideHeight(const GlidePolar& polar, double distance, double course, const TaskGlide& task,
                         const GlideConditions& glide, double altitudeFactor) {
    int height = FinalGlideHeight(polar, distance, course, glide, altitudeFactor);
    const int sinceSwitch = SecondsOfLocalDay() - task.switchTime;
    // Example: taskIndex 2 and a switch 5 seconds ago start the sum at leg 4, otherwise at 3; it
    // never starts below 1, since leg 0 is unused.
    const int first = task.taskIndex + (sinceSwitch >= 0 && sinceSwitch <= 10 ? 2 : 1);
    const int count = static_cast<int>(task.legs.size());
    for (int i = first < 1 ? 1 : first; i < count; ++i) {
        const TaskLeg& leg = task.legs[i];
        height += FinalGlideHeight(polar, leg.legDistance, leg.legBearing / kDegToRad, glide, altitudeFactor);
    }
    return height;
}

float WaypointArrival(const GlidePolar& polar, float distance, float bearing, double elevationFeet,
                      const ArrivalInputs& in) {
    const GlideConditions& g = in.glide;
    const double t = polar.EffectiveHeadwind(bearing / kDegToRad, g.windSpeed, g.windDirection, g.mcCready);
    const float h = static_cast<float>(polar.HeightNeeded(t, distance, g.mcCready, g.energySpeed));
    if (in.differential == DifferentialAlt::On) {
        // Feet become metres by dividing by 3.2808399; the sign of the result shows whether the
        // point is in reach.
        return static_cast<float>(in.altitude - h - elevationFeet / 3.2808399 - in.heightMargin);
    }
    return static_cast<float>(h + elevationFeet / 3.2808399 + in.heightMargin);
}

}  // namespace nav
