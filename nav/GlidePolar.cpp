/*
 * Builds a parabolic sink polar from the aircraft settings and serves speed to fly, headwind and
 * height needed from its stored coefficients. ComputePolar must succeed before the other methods
 * mean anything; on failure it returns nothing and keeps the earlier coefficients. The constructor
 * computes with clean wings and no ballast and ignores a failure.
 */
#include "nav/GlidePolar.h"

#include <cmath>

#include "nav/Constants.h"

namespace nav {

namespace {

bool UsableSettings(const PolarSettings& s) {
    return std::isfinite(s.ballastCapacity) && s.ballastCapacity >= 0 && std::isfinite(s.emptyWeight) &&
           s.emptyWeight > 0 && std::isfinite(s.bestLd) && s.bestLd > 0 && std::isfinite(s.bestGlideSpeed) &&
           s.bestGlideSpeed > 0 && std::isfinite(s.v2Speed) && s.v2Speed > 0 && s.bestGlideSpeed != s.v2Speed;
}

// Truncation of a degree difference that cannot overflow an int.
int WholeDegrees(double x) { return std::fabs(x) < 1e9 ? static_cast<int>(x) : 0; }

}  // namespace

GlidePolar::GlidePolar() { (void)ComputePolar(100, 0); }

std::optional<double> GlidePolar::ComputePolar(double bugs, double ballast) {
    const PolarSettings& s = settings_;
    if (!UsableSettings(s)) return std::nullopt;
    // Below 70 becomes 70 and anything above 100 becomes 110, so k lies between 0.7 and 1.1.
    if (bugs < 70) bugs = 70;
    else if (bugs > 100) bugs = 110;
    const double k = bugs / 100;
    if (!(k > 0)) return std::nullopt;

    double f = 1;  // wing-loading factor
    const double capacity = static_cast<float>(s.ballastCapacity);
    // Example: capacity 200, empty weight 300 and full ballast give f = sqrt(500 / 300), about
    // 1.29; ballast under 0.05 is ignored.
    if (ballast >= 0.05 && capacity != 0) f = std::sqrt((ballast * capacity + s.emptyWeight) / s.emptyWeight);

    const double vbg = s.bestGlideSpeed, v2 = s.v2Speed, ld = s.bestLd;
    // w(v) = a (v - Vbg)^2 - v / L passes through -Vbg / L at Vbg and -2 at V2.
    double a = ld * (vbg - v2) * (vbg - v2);
    if (a > 0) a = (v2 - 2 * ld) / a;
    const double b = -1 / ld - 2 * a * vbg;
    double c = a * vbg * vbg;
    // Dividing a and multiplying c by f scales sqrt(c / a), the best-glide speed, by f.
    a /= f;
    c *= f;
    double loaded = vbg * f;
    a += (k - 1) / (k * ld * loaded);
    // A parabola that does not open downwards has no best glide and would
    // make the speed to fly fall as McCready rises.
    if (!(a < 0) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) return std::nullopt;
    loaded = std::sqrt(c / a);
    if (!(loaded > 0) || !std::isfinite(loaded)) return std::nullopt;

    a_ = a;
    b_ = b;
    c_ = c;
    loadedBestGlideSpeed_ = loaded;
    effectiveLd_ = ld * k;
    return loaded;
}

double GlidePolar::SpeedToFly(double m) const {
    if (m == 0) return loadedBestGlideSpeed_;
    // Since the best-glide speed squared is c / a, this is (c - m) / a; a non-positive result
    // falls back to 1.0.
    const double x = loadedBestGlideSpeed_ * loadedBestGlideSpeed_ - m / a_;
    return x > 0 ? std::sqrt(x) : 1.0;
}

double GlidePolar::EffectiveHeadwind(double course, double windSpeed, double windDirection, double m) const {
    // The angle between wind and course in whole degrees, folded into 0 to 180.
    int d = WholeDegrees(std::fabs(windDirection - course));
    if (d > 180) d = 360 - d;
    const double alpha = d * kDegToRad;
    double t = windSpeed * std::cos(alpha);
    const double v = SpeedToFly(m);
    const double cross = windSpeed * std::sin(alpha);
    if (std::fabs(v) > 0.5 && v * v - cross * cross > 0) {
        // t is the speed to fly minus the ground speed sqrt(v² - cross²) + w cos alpha; e.g. v 30
        // with a 10 tailwind gives -10.
        t = v - windSpeed * std::cos(alpha) - std::sqrt(v * v - cross * cross);
    }
    return t;
}

double GlidePolar::HeightNeeded(double t, double distance, double m, double e) const {
    const double v = SpeedToFly(m);
    const double g = v - t;
    // A ground speed of zero or less cannot reach the point.
    if (!(g > 0)) return kUnreachableHeight;
    double h = -distance * SinkAt(v) / g;
    if (e > 0) {
        // An energy speed above the loaded best-glide speed lowers the height needed; a lower one
        // raises it.
        h -= (e * e - loadedBestGlideSpeed_ * loadedBestGlideSpeed_) * (0.005 * effectiveLd_ + 0.6) * 0.05097;
    }
    if (std::isnan(h)) return kUnreachableHeight;  // never report an unknown as reachable
    // The result is kept between 0 and kUnreachableHeight.
    if (h < 0) h = 0;
    if (h > kUnreachableHeight) h = kUnreachableHeight;
    return h;
}

}  // namespace nav
