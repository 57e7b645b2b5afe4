#pragma once
// The numeric constants of the flight computer, with the precision the
// program has always used: results are compared digit for digit with other
// programs' output, so these are not replaced by exact values.

namespace nav {

inline constexpr double kDegToRad = 0.01745329252;      // great circle, outlines, polar-to-cartesian
inline constexpr double kGridDegToRad = 0.01745329;     // nautical-mile grid and the degree tables
inline constexpr double kPi = 3.141592654;              // simulator motion, Atan2Positive
inline constexpr double kTwoPi = 6.283185308;           // bearings and outlines
inline constexpr double kEarthRadius = 6371000.0;       // metres
inline constexpr double kNmPerDegree = 60.0;            // the grid
inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kKnotsPerMps = 1.943846;
inline constexpr double kOutlineStep = 0.06;            // radians between outline points

}  // namespace nav
