#pragma once
// `vantora replay` over a task: --waypoints FILE loads a waypoint file as the
// data-file code does, --task N,N,... builds the task from waypoint numbers,
// --start HH:MM:SS presses "Start Task" at that fix time (else at the first
// fix), --finish presses "Finish Task" as soon as it is offered. Each cycle
// then runs what a paint runs (distance to target, automatic switch with the
// logger taken as recording, the finish button) and the statistics, and the
// cycle's JSON gains the task's values.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "task/TaskSettings.h"

class JsonWriter;
struct AppState;
struct WaypointDb;

struct ReplayTaskOptions {
    std::string waypointFile;
    std::vector<int> waypointNumbers;
    std::optional<int> startSecondsOfDay;
    bool finish = false;
    double arrivalRadius = 500.0;  // --arrival METRES

    bool Any() const {
        return !waypointFile.empty() || !waypointNumbers.empty() || startSecondsOfDay || finish;
    }
};

// The task options' lines of the usage text.
extern const char* const kReplayTaskUsage;

// Consumes argv[i] (and its value) when it is a task option. Answers false
// when it is not one; sets `error` when it is one with a bad value.
bool ParseReplayTaskArgument(int argc, char** argv, int& i, ReplayTaskOptions& options, std::string& error);

// Options that make no sense together; empty when they are fine.
std::string CheckReplayTaskOptions(const ReplayTaskOptions& options);

class ReplayTaskFollower {
public:
    explicit ReplayTaskFollower(const ReplayTaskOptions& options);
    ~ReplayTaskFollower();

    // Loads the waypoints and builds the task in `app`, which the later
    // cycles work on; empty on success, else what went wrong.
    std::string Prepare(AppState& app);
    // One cycle's paint-time task work.
    void OnCycle();
    // The cycle's task values as further keys of the open JSON object.
    void WriteFields(JsonWriter& json, const AppState& app) const;

private:
    ReplayTaskOptions options_;
    task::TaskSettings settings_;
    std::unique_ptr<WaypointDb> waypoints_;
    AppState* app_ = nullptr;
    bool started_ = false;
    float targetDistance_ = 0;
};
