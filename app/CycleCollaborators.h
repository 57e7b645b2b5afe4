#pragma once
// What the new-data cycle hands on, behind small interfaces: the background
// computations, the map thread, the recorder, the window and the device's
// idle timer, and what it asks of the waypoints and the task. Until their own
// parts are built, each is served by a do-nothing implementation here; the
// owners install the real ones in AppState::collaborators.
#include "link/FlightData.h"

class BackgroundComputations;
namespace nav {
class GlidePolar;
}

// What the reachability thread computes arrival margins with.
struct GlideInputs {
    float altitude = 0;         // metres above sea level
    double windSpeed = 0;       // metres per second
    int windDirection = 0;      // degrees, where the air moves to
    double energySpeed = 0;     // 0 when "Total Energy FG" is off
    double mcCready = 0;        // metres per second
};

// The background computations store the position (waking the distances
// thread), the glide inputs (waking the reachability thread) and the polar.
class BackgroundSink {
public:
    virtual ~BackgroundSink() = default;
    virtual void SetPosition(float latitude, float longitude) = 0;
    virtual void SetGlideInputs(const GlideInputs& inputs) = 0;
    virtual void SetPolar(const nav::GlidePolar& polar) = 0;
    // The new-data cycle's hand-over: the position, then the glide inputs.
    virtual void SetFix(float latitude, float longitude, const GlideInputs& inputs) {
        SetPosition(latitude, longitude);
        SetGlideInputs(inputs);
    }
};

// Hands them to the application's background computations.
class BackgroundHandOver final : public BackgroundSink {
public:
    explicit BackgroundHandOver(BackgroundComputations& background) : background_(background) {}
    void SetPosition(float latitude, float longitude) override;
    void SetGlideInputs(const GlideInputs& inputs) override;
    void SetPolar(const nav::GlidePolar& polar) override;
    void SetFix(float latitude, float longitude, const GlideInputs& inputs) override;

private:
    BackgroundComputations& background_;
};

struct MapFrameRequest {
    float latitude = 0;          // the fix
    float longitude = 0;
    float mapLatitude = 0;       // the fix moved by the pan offsets
    float mapLongitude = 0;
    int trackDegrees = 0;
    bool loggerRecording = false;
    int currentTaskPoint = 0;
    float altitude = 0;
};

struct MapPosition {
    float latitude = 0;
    float longitude = 0;
};

// The map thread draws the frame on its own and answers with the map-ready message.
class MapFrameSink {
public:
    virtual ~MapFrameSink() = default;
    // The map centre for a fix: the fix, moved by the map's own pan offsets
    // while the map is panned or an area target is edited.
    virtual MapPosition PannedCentre(float latitude, float longitude) = 0;
    // The glider's pixel follows the panned position.
    virtual void PlaceGlider(float mapLatitude, float mapLongitude) = 0;
    virtual void RequestMapFrame(const MapFrameRequest& request) = 0;
};

struct RecorderFix {
    int secondsOfDay = 0;        // UTC
    float latitude = 0;
    float longitude = 0;
    FixStatus fixStatus = FixStatus::NoData;
    int altitude = 0;            // the altitude source of the fix, metres
};

class FixRecorder {
public:
    virtual ~FixRecorder() = default;
    virtual void RecordFix(const RecorderFix& fix) = 0;
};

// The waypoint database and the task navigation, as far as the cycle needs them.
class CycleWaypoints {
public:
    virtual ~CycleWaypoints() = default;
    virtual int WaypointCount() const = 0;
    virtual float HomeElevationFeet() const = 0;
    virtual void SwitchOffGlideToFinish() = 0;
};

class CycleWindow {
public:
    virtual ~CycleWindow() = default;
    // Repaint the whole window without erasing the background.
    virtual void InvalidateWindow() = 0;
    // Reset the device's idle timer (a silent key event).
    virtual void KeepAwake() = 0;
};

// The do-nothing stand-ins; the window's default still keeps the device
// awake through the platform.
MapFrameSink& NoMapThread();
FixRecorder& NoRecorder();
CycleWaypoints& NoWaypoints();
CycleWindow& NoWindow();

// Not owned; every pointer is always valid (AppState points `background` at
// its own background computations).
struct CycleCollaborators {
    BackgroundSink* background = nullptr;
    MapFrameSink* map = &NoMapThread();
    FixRecorder* recorder = &NoRecorder();
    CycleWaypoints* waypoints = &NoWaypoints();
    CycleWindow* window = &NoWindow();
};
