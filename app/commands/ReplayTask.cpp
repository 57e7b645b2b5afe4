/*
 * Parses the replay command's task options, checks that they go together, and follows a task
 * through a replay. ReplayTaskFollower::Prepare loads the waypoint file, turns the --task numbers
 * into task points in the AppState's task and computes the legs. OnCycle does nothing until
 * Prepare has set the app pointer. Each cycle after that reads the link's flight data, presses
 * start and finish as the options ask, switches turnpoints and updates the statistics. WriteFields
 * then emits the kept target distance and the task's state as JSON keys.
 */
#include "app/commands/ReplayTask.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/AppState.h"
#include "app/JsonWriter.h"
#include "data/DataFileReader.h"
#include "data/DerivedData.h"
#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "nav/TimeHelpers.h"
#include "platform/Files.h"
#include "platform/Prompt.h"
#include "task/TaskNavigation.h"
#include "task/TaskStatistics.h"

const char* const kReplayTaskUsage =
    "  --waypoints  a waypoint file for --task\n"
    "  --task       the task as waypoint numbers, for example 1,7,12,1 (start first, finish last)\n"
    "  --start      presses \"Start Task\" at this fix time HH:MM:SS (default: the first fix)\n"
    "  --finish     presses \"Finish Task\" as soon as it is offered\n"
    "  --arrival    the turnpoint cylinder's radius in metres (default 500)\n";

namespace {

// Reads text such as "1,7,12,1" into {1, 7, 12, 1}. Each item must be a whole number from 0 to
// 9999, and the text must end right after the last digits. So "1,,2", "1," and "1,7x" give
// nullopt, and so does empty text, because strtol then consumes nothing.
std::optional<std::vector<int>> NumbersFrom(const char* text) {
    std::vector<int> numbers;
    const char* p = text;
    for (;;) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p || n < 0 || n > 9999) return std::nullopt;
        numbers.push_back(static_cast<int>(n));
        if (*end == '\0') return numbers;
        if (*end != ',') return std::nullopt;
        p = end + 1;
    }
}

// Turns "10:15:30" into 36930 seconds. The trailing %c matches only when something follows the
// seconds; sscanf then returns 4, so "10:15:30x" is rejected.
std::optional<int> TimeFrom(const char* text) {
    int h = 0, m = 0, s = 0;
    char tail = 0;
    if (std::sscanf(text, "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3) return std::nullopt;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
    return h * 3600 + m * 60 + s;
}

// A relative path is joined to PWD so that it is found from the command's starting directory.
// Without an absolute PWD the argument is returned unchanged.
std::string HostPath(const std::string& argument) {
    if (!argument.empty() && argument[0] == '/') return argument;
    const char* pwd = std::getenv("PWD");
    if (pwd && pwd[0] == '/') return std::string(pwd) + "/" + argument;
    return argument;
}

}  // namespace

// Every recognised option returns true, even with a bad value, so callers must check error too.
// Value options move i onto their value.
bool ParseReplayTaskArgument(int argc, char** argv, int& i, ReplayTaskOptions& options, std::string& error) {
    const char* a = argv[i];
    if (std::strcmp(a, "--finish") == 0) {
        options.finish = true;
        return true;
    }
    const bool known = std::strcmp(a, "--waypoints") == 0 || std::strcmp(a, "--task") == 0 ||
                       std::strcmp(a, "--start") == 0 || std::strcmp(a, "--arrival") == 0;
    if (!known) return false;
    if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return true;
    }
    const char* value = argv[++i];
    if (std::strcmp(a, "--waypoints") == 0) {
        options.waypointFile = value;
    } else if (std::strcmp(a, "--task") == 0) {
        auto numbers = NumbersFrom(value);
        if (!numbers) error = "--task takes waypoint numbers separated by commas, for example 1,7,12,1";
        else if (numbers->size() > task::kMaxPoints) error = "--task takes at most 14 waypoints";
        else options.waypointNumbers = *numbers;
    } else if (std::strcmp(a, "--start") == 0) {
        auto time = TimeFrom(value);
        if (!time) error = "--start takes a fix time HH:MM:SS";
        else options.startSecondsOfDay = time;
    } else {
        char* end = nullptr;
        const double metres = std::strtod(value, &end);
        // The negated test also rejects NaN, and *end must be the terminator, so "500m" fails.
        // Accepted radii lie in (0, 100000].
        if (end == value || *end != '\0' || !(metres > 0 && metres <= 100000)) error = "--arrival takes metres";
        else options.arrivalRadius = metres;
    }
    return true;
}

std::string CheckReplayTaskOptions(const ReplayTaskOptions& options) {
    // A missing --task is reported before a missing --waypoints.
    if (!options.Any()) return {};
    if (options.waypointNumbers.empty()) return "--waypoints, --start, --finish and --arrival need --task";
    if (options.waypointFile.empty()) return "--task needs --waypoints";
    return {};
}

ReplayTaskFollower::ReplayTaskFollower(const ReplayTaskOptions& options)
    : options_(options), waypoints_(std::make_unique<WaypointDb>()) {
    settings_.ArrivalRadius = options.arrivalRadius;
}

ReplayTaskFollower::~ReplayTaskFollower() = default;

std::string ReplayTaskFollower::Prepare(AppState& app) {
    const std::string path = HostPath(options_.waypointFile);
    // The reader's result is ignored below, so a missing file is reported only here.
    platform::File probe;
    if (!probe.Open(path, platform::OpenMode::ReadExisting, platform::PathKind::Host))
        return "cannot open " + options_.waypointFile;
    probe.Close();
    auto sua = std::make_unique<SuaDb>();
    DataFileReader reader(*waypoints_, *sua);
    // The reader's messages ("Too many waypoints"...) go to the error output.
    platform::InstallPromptHandler([](const std::string& text, const std::string& title, platform::PromptStyle style) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return style == platform::PromptStyle::YesNo ? platform::kAnswerNo : platform::kAnswerOk;
    });
    (void)reader.ReadTextFile(path, platform::PathKind::Host);
    platform::InstallPromptHandler(nullptr);
    RebuildDerived(*waypoints_, *sua, 3047.9);

    // This is set once the file has opened, so OnCycle stays idle if Prepare never got this far.
    app_ = &app;
    task::Task& t = *app.task;
    task::RebuildTaskEntries(t, *waypoints_);
    for (int number : options_.waypointNumbers) {
        int entry = 0;
        // This finds the first task entry whose waypoint has the number. In --task 1,7,1 both 1s
        // resolve to the same entry.
        while (entry < t.entryCount &&
               waypoints_->waypoints[static_cast<size_t>(t.entries[static_cast<size_t>(entry)].waypointIndex)].number !=
                   number)
            ++entry;
        if (entry == t.entryCount)
            return "waypoint " + std::to_string(number) + " is not a turnpoint, start or finish of " +
                   options_.waypointFile;
        t.points[static_cast<size_t>(t.pointCount++)].entry = entry;
    }
    task::ComputeLegs(t, *waypoints_, settings_);
    // Navigation starts aimed at point 0, with the previous point equal to it.
    app.currentTaskPoint = task::PointWaypoint(t, 0);
    app.previousTaskPoint = app.currentTaskPoint;
    return {};
}

void ReplayTaskFollower::OnCycle() {
    if (!app_) return;
    AppState& app = *app_;
    const FlightData fix = ReadFlightData(app.link);
    // Cycles without a fix leave the task and targetDistance_ as they were.
    if (fix.fixStatus < FixStatus::Fix) return;
    task::NavContext nav{*app.task,           *waypoints_, settings_, app.currentTaskPoint,
                         app.previousTaskPoint, app.taskNav, nullptr};
    // With --start 10:15:00 (36900), Start is pressed on the first cycle from that second of the
    // local day on which a start is offered. Without --start, it is pressed on the first cycle
    // that offers one.
    const int now = nav::SecondsOfLocalDay();
    if (!started_ && task::StartOffered(nav) && (!options_.startSecondsOfDay || now >= *options_.startSecondsOfDay)) {
        task::StartTask(nav);
        started_ = true;
    }
    // This is computed before AutoSwitch and the statistics, so all of them and WriteFields use
    // this cycle's distance.
    targetDistance_ = task::TargetDistance(nav, app.latitude, app.longitude).distance;
    task::AutoSwitch(nav, targetDistance_, true);
    task::UpdateTaskButtons(nav, app.latitude, app.longitude);
    // Finish is pressed on every cycle in which the updated buttons show it.
    if (options_.finish && app.taskNav.finishButtonShown) task::FinishTask(nav);
    task::UpdateStatistics(*app.task, targetDistance_, now);
}

void ReplayTaskFollower::WriteFields(JsonWriter& json, const AppState& app) const {
    const task::Task& t = *app.task;
    json.Key("taskIndex");
    json.Integer(t.taskIndex);
    json.Key("target");
    json.Integer(waypoints_->NumberOf(app.currentTaskPoint));
    json.Key("targetDistance");
    json.Number(targetDistance_);
    json.Key("switchPending");
    json.Bool(app.taskNav.switchPending);
    json.Key("finished");
    json.Bool(t.finished);
    json.Key("elapsedTime");
    json.Integer(t.elapsedTime);
    json.Key("distanceFlown");
    json.Number(t.distanceFlown);
    json.Key("averageSpeed");
    json.Number(t.averageSpeed);
    json.Key("legSpeed");
    // Only points 1 to pointCount-1 end a leg. Before the start (taskIndex 0) or past the last
    // point, 0 is written.
    json.Number(t.taskIndex > 0 && t.taskIndex < t.pointCount ? t.points[static_cast<size_t>(t.taskIndex)].legSpeed
                                                              : 0.0);
    // Every leg's speed so far, the leg into point 1 first.
    json.Key("legSpeeds");
    json.BeginArray();
    for (int k = 1; k < t.pointCount; ++k) json.Number(t.points[static_cast<size_t>(k)].legSpeed);
    json.EndArray();
}
