/*
 * Steps the map scale along a ladder of distance values per 60 pixels and zooms automatically near
 * turnpoints. Zoom turns the pixels-per-degree scale into a scale value, splits it into a mantissa
 * of 1 to 10 and a power of ten, looks up base and factor, and writes back the clamped next value.
 * ManualZoom marks the state, so the next AutoZoom call takes the hand-set scale as its saved
 * scale and starts a 30-second hold. AutoZoom keeps the previous distance between calls to tell
 * approach from recession.
 */
#include "map/Zoom.h"

#include <cmath>

#include "map/MapRenderer.h"

namespace {

// base times the power of ten is the current ladder value; factor divides it for zooming in and
// multiplies it for zooming out.
struct Step {
    double base;
    double factor;
};

// The ladder table: from the mantissa m of the scale value, the base f and
// the step factor g. Miles get an extra 30 between 20 and 50.
Step LadderStep(int m, ZoomDirection direction, bool km, float latScale) {
    const bool in = direction == ZoomDirection::In;
    // Tracing the results: 1 goes to 0.5 or 2, 2 to 1 or 5 (3 for miles in the given scale band),
    // 3 to 2 or 5, 5 to 2 or 10 (3 inward for miles in its band), 10 to 5 or 20; any other
    // mantissa returns to 5.
    switch (m) {
        case 1:
            return {1, 2};
        case 2:
            if (in) return {2, 2};
            return {2, (!km && latScale > 175 && latScale < 210) ? 1.5 : 2.5};
        case 3:
            return {3, in ? 1.5 : 1.66666667};
        case 5:
            if (in) return {5, (!km && latScale > 70 && latScale < 85) ? 1.6666667 : 2.5};
            return {5, 2};
        case 10:
            return {10, 2};
        default:
            return {5, 1};
    }
}

}  // namespace

void Zoom(MapRenderer& renderer, ZoomDirection direction) {
    float latScale = renderer.latScale.load();
    // As the scale bar does: never below one pixel per degree (and never a
    // value the normalising loops below could not end on).
    if (!(latScale >= 1.0f) || std::isinf(latScale)) latScale = 1.0f;
    double d = ScaleValue(latScale, renderer.distanceUnitFactor);
    double power = 1;
    while (d < 1.0) d *= 10, power /= 10;
    while (d > 10.0) d /= 10, power *= 10;
    // For example a scale value of 0.5 becomes d 5 with power 0.1, so m is 5 and zooming in gives
    // 5 × 0.1 / 2.5 = 0.2.
    const int m = static_cast<int>(d + 0.5);
    const Step step = LadderStep(m, direction, renderer.distanceUnitIsKm, latScale);
    double next = direction == ZoomDirection::In ? step.base * power / step.factor : step.base * power * step.factor;
    if (direction == ZoomDirection::In && next < 0.2) next = 0.2;
    if (direction == ZoomDirection::Out && next > 200) next = 200;
    // A larger scale value gives fewer pixels per degree, since the new scale is kScaleMetres
    // times the unit factor divided by next.
    SetLatScale(renderer, static_cast<float>(kScaleMetres * renderer.distanceUnitFactor / next));
}

void ManualZoom(MapRenderer& renderer, AutoZoomState& state, ZoomDirection direction) {
    Zoom(renderer, direction);
    state.manualZoom = true;
}

void AutoZoom(MapRenderer& renderer, AutoZoomState& state, const AutoZoomInputs& in, double distance) {
    const float latScale = renderer.latScale.load();
    // An unchanged distance leaves the state untouched, previous distance included.
    if (distance == state.previousDistance) return;
    if (latScale == 0 || (in.taskPointCount > 1 && in.taskIndex == 0)) return;
    if (SecondsOfDaySince(in.nowSecond, state.takeoverSecond) < 30) return;

    // The distance goes to nautical miles and, at latScale pixels per 60 miles, to pixels on
    // screen.
    const double pixels = distance * kMetresToNm * latScale / 60;
    // The check above has just passed, so the hand-set scale becomes the one to restore and
    // further calls return for the next 30 seconds.
    if (state.manualZoom) {
        state.savedLatScale = latScale;
        state.takeoverSecond = in.nowSecond;
        state.manualZoom = false;
    }
    // On the first call the previous distance is 0, so nothing counts as approaching.
    const bool approaching = state.previousDistance > distance;
    const double threshold = in.trackUp ? 90 : 45;
    // Each approaching call under the threshold doubles again, e.g. 1000 to 2000 to 4000, until
    // capped; only the first saves the scale.
    if (approaching && pixels < threshold) {
        if (!state.active) {
            state.savedLatScale = renderer.latScale.load();
            state.active = true;
            SetLatScale(renderer, renderer.latScale.load() * 2);
        } else {
            const float doubled = renderer.latScale.load() * 2;
            SetLatScale(renderer, doubled >= kAutoZoomCap ? kAutoZoomCap : doubled);
        }
    }
    // The saved scale returns only outside the turnpoint radius, and with automatic switching on
    // only more than 10 seconds after the last switch.
    if (!approaching || pixels > 180) {
        const bool switchSettled = !in.autoSwitchTPs || SecondsOfDaySince(in.nowSecond, in.lastAutoSwitchSecond) > 10;
        if (distance >= in.turnpointRadius && state.active && switchSettled) {
            SetLatScale(renderer, state.savedLatScale);
            state.active = false;
        }
    }
    state.previousDistance = distance;
}
