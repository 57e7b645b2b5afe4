/*
 * Forwards the hand-over calls to the application's background computations, unpacking GlideInputs
 * into separate arguments. It also supplies the do-nothing collaborators that the new-data cycle
 * calls until real ones are installed.
 */
#include "app/CycleCollaborators.h"

#include "data/BackgroundComputations.h"
#include "platform/KeepAwake.h"

void BackgroundHandOver::SetPosition(float latitude, float longitude) {
    background_.SetPosition(latitude, longitude);
}

void BackgroundHandOver::SetGlideInputs(const GlideInputs& in) {
    background_.SetGlideInputs(in.altitude, in.windSpeed, in.windDirection, in.energySpeed, in.mcCready);
}

// Overrides the interface's two-call default so the position and the glide inputs reach the
// background computations in a single call.
void BackgroundHandOver::SetFix(float latitude, float longitude, const GlideInputs& in) {
    background_.SetFix(latitude, longitude, in.altitude, in.windSpeed, in.windDirection, in.energySpeed, in.mcCready);
}

void BackgroundHandOver::SetPolar(const nav::GlidePolar& polar) { background_.SetPolar(polar); }

namespace {

class NoMap final : public MapFrameSink {
public:
    // With no map, the centre is the fix itself, as if the map were never panned.
    MapPosition PannedCentre(float latitude, float longitude) override { return {latitude, longitude}; }
    void PlaceGlider(float, float) override {}
    void RequestMapFrame(const MapFrameRequest&) override {}
};

class NoFixRecorder final : public FixRecorder {
public:
    void RecordFix(const RecorderFix&) override {}
};

class NoCycleWaypoints final : public CycleWaypoints {
public:
    int WaypointCount() const override { return 0; }
    float HomeElevationFeet() const override { return 0; }
    void SwitchOffGlideToFinish() override {}
};

class NoCycleWindow final : public CycleWindow {
public:
    void InvalidateWindow() override {}
    void KeepAwake() override { platform::KeepAwake(); }
};

}  // namespace

MapFrameSink& NoMapThread() {
    static NoMap instance;
    return instance;
}

FixRecorder& NoRecorder() {
    static NoFixRecorder instance;
    return instance;
}

CycleWaypoints& NoWaypoints() {
    static NoCycleWaypoints instance;
    return instance;
}

CycleWindow& NoWindow() {
    static NoCycleWindow instance;
    return instance;
}
