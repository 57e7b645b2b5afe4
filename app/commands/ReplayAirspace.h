#pragma once
// `vantora replay --airspace FILE [--scale VALUE]`: the airspace warnings of
// a replayed flight. The file is read as the data files are; on every cycle
// the outlines are projected about the aircraft as a north-up map frame at
// the scale would project them (the same code, nothing drawn), and the
// warning check runs as on a paint that follows a new frame. Each cycle's
// JSON gains "warnedSua" (index and name, or null) and "alarm".
#include <memory>
#include <string>

#include "data/DataFileReader.h"
#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "task/SuaWarning.h"

struct AppState;
class JsonWriter;

struct AirspaceReplayOptions {
    std::string file;          // empty: no airspace
    double scaleValue = 10;    // kilometres per 60 pixels, as after a data load
    SuaWarningSettings settings;
    double ignoreSuasAbove = 3047.9;  // metres
};

// Takes "--airspace FILE" or "--scale VALUE" at argv[i] (advancing i past the
// value); false when argv[i] is neither. A bad value is reported on stderr
// and sets `bad`.
bool TakeAirspaceArgument(int argc, char** argv, int& i, AirspaceReplayOptions& options, bool& bad);
inline constexpr const char* kAirspaceUsage =
    "  --airspace   an SUA file: each cycle adds the area warned (\"warnedSua\") and \"alarm\"\n"
    "  --scale      map scale for the airspace check, kilometres per 60 pixels (default 10)\n";

class AirspaceReplay {
public:
    explicit AirspaceReplay(const AirspaceReplayOptions& options);
    // Reads the file; false when it cannot be opened.
    [[nodiscard]] bool Load();
    // Projects the areas about the aircraft and runs the check; the alarm
    // goes to the application's instrument link.
    void OnCycle(AppState& app);
    // {"warnedSua":..., "alarm":...}
    void WriteFields(JsonWriter& json, const AppState& app) const;

    const SuaDb& Sua() const { return *sua_; }
    const SuaWarningState& State() const { return state_; }
    float LatScale() const { return latScale_; }

private:
    AirspaceReplayOptions options_;
    std::unique_ptr<WaypointDb> waypoints_ = std::make_unique<WaypointDb>();
    std::unique_ptr<SuaDb> sua_ = std::make_unique<SuaDb>();
    DataFileReader reader_{*waypoints_, *sua_};
    SuaWarningState state_;
    float latScale_ = 0;
    double lonScale_ = 0;
};

// Appends the airspace fields to one finished JSON object's text.
void AppendAirspaceFields(std::string& objectText, const AirspaceReplay& airspace, const AppState& app);
