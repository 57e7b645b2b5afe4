#pragma once
// Final-glide heights to a point, along the rest of a task, and the arrival
// margin of a waypoint, built on the glide polar.
#include <span>

#include "nav/GlidePolar.h"

namespace nav {

// What the glide is flown with: the wind in force (speed, direction the air
// moves to), the energy speed (true airspeed with "Total Energy FG" on,
// else 0) and McCready, all in internal units.
struct GlideConditions {
    double windSpeed = 0;
    double windDirection = 0;
    double energySpeed = 0;
    double mcCready = 0;
};

// Height needed to the point, in the altitude unit (factor per metre),
// truncated.
int FinalGlideHeight(const GlidePolar& polar, double distance, double courseDegrees, const GlideConditions& glide,
                     double altitudeFactor);

// One leg of the task: distance (metres) and initial bearing (radians) from
// the point before into this point.
struct TaskLeg {
    double legDistance = 0;
    double legBearing = 0;
};

// The task as the final glide sees it: legs indexed by point (legs[0] is
// unused, legs.size() is the point count), the point being flown to, and
// the local second of the day of the last automatic turnpoint switch
// (negative when there was none).
struct TaskGlide {
    std::span<const TaskLeg> legs;
    int taskIndex = 0;
    int switchTime = -100000;
};

// FinalGlideHeight to the current target (distance, course) plus that of
// every remaining leg. Within 10 s after an automatic switch the target is
// already the next point while taskIndex lags, so the legs start a point
// later. Reads the local clock.
int TaskFinalGlideHeight(const GlidePolar& polar, double distance, double courseDegrees, const TaskGlide& task,
                         const GlideConditions& glide, double altitudeFactor);

enum class DifferentialAlt { Off, On };

struct ArrivalInputs {
    float altitude = 0;          // metres above sea level now
    double heightMargin = 304.8; // "Finish Height", metres
    DifferentialAlt differential = DifferentialAlt::On;
    GlideConditions glide;
};

// The value stored as a waypoint's arrival margin: with "Differential Alt."
// the height above the margin on arrival (negative when out of reach),
// otherwise the altitude required. Distance in metres, bearing in radians,
// elevation in feet as waypoint records hold it.
float WaypointArrival(const GlidePolar& polar, float distance, float bearing, double elevationFeet,
                      const ArrivalInputs& inputs);

}  // namespace nav
