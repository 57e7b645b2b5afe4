#pragma once
// The zoom ladder (0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200 distance units per
// 60 pixels, with 30 between 20 and 50 for statute and nautical miles) and
// the automatic zoom at turnpoints. User-interface thread only.
class MapRenderer;

enum class ZoomDirection { In, Out };

// One step of the ladder; the scale value stays within 0.2 and 200.
void Zoom(MapRenderer& renderer, ZoomDirection direction);

// The automatic zoom's memory between paints.
struct AutoZoomState {
    double previousDistance = 0;
    float savedLatScale = 0;
    bool active = false;
    bool manualZoom = false;   // the pilot zoomed by hand since the last call
    int takeoverSecond = -100000;  // second of the day the manual scale was taken over
};

struct AutoZoomInputs {
    int nowSecond = 0;         // seconds of the local day
    int taskPointCount = 0;
    int taskIndex = 0;         // the current leg; 0 before the start
    bool trackUp = false;
    double turnpointRadius = 0;  // metres
    bool autoSwitchTPs = false;  // "Auto Switch TPs"
    int lastAutoSwitchSecond = -100000;
};

// Doubles the scale (up to 13248 pixels per degree) while the target comes
// within 45 (north-up) or 90 (track-up) pixels, and restores the saved scale
// when it recedes. `distance` is the metres to the current target.
void AutoZoom(MapRenderer& renderer, AutoZoomState& state, const AutoZoomInputs& in, double distance);

// A zoom by the pilot (keys or zoom buttons): one ladder step, noted for the
// automatic zoom.
void ManualZoom(MapRenderer& renderer, AutoZoomState& state, ZoomDirection direction);

inline constexpr float kAutoZoomCap = 13248.0f;
