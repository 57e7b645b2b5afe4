/*
 * Builds the `task` section of the script's `dump` as one JSON object. TaskJson reads the shell's
 * task, its waypoint database and the navigation state, and writes them through a JsonWriter.
 * RegisterTaskDump hands the platform's dump registry a closure that calls TaskJson, so the text
 * is built anew each time the section is asked for.
 */
#include "app/TaskDump.h"

#include "app/JsonWriter.h"
#include "app/Shell.h"
#include "platform/Script.h"

std::string TaskJson(Shell& shell) {
    const AppState& app = shell.app;
    const task::Task& t = *app.task;
    const WaypointDb& db = shell.Waypoints();
    JsonWriter json;
    json.BeginObject();
    json.Key("name");
    json.String(t.name);
    json.Key("entryCount");
    json.Integer(t.entryCount);
    json.Key("points");
    json.BeginArray();
    // Waypoint numbers go out here, not database indices; both this array and `entries` hold
    // pointCount values, one per point in task order.
    for (int i = 0; i < t.pointCount; ++i) json.Integer(db.NumberOf(task::PointWaypoint(t, i)));
    json.EndArray();
    json.Key("entries");
    json.BeginArray();
    for (int i = 0; i < t.pointCount; ++i) json.Integer(t.points[static_cast<size_t>(i)].entry);
    json.EndArray();
    json.Key("legDistances");
    json.BeginArray();
    // Starts at 1 because point 0 has no leg before it, so n points give n - 1 leg distances, e.g.
    // 4 points give 3.
    for (int i = 1; i < t.pointCount; ++i) json.Number(t.points[static_cast<size_t>(i)].legDistance);
    json.EndArray();
    json.Key("taskDistance");
    json.Number(t.taskDistance);
    json.Key("taskIndex");
    json.Integer(t.taskIndex);
    json.Key("finished");
    json.Bool(t.finished);
    json.Key("target");
    json.Integer(db.NumberOf(app.currentTaskPoint));
    json.Key("previousTarget");
    json.Integer(db.NumberOf(app.previousTaskPoint));
    json.Key("glideToFinish");
    json.Bool(app.taskNav.glideToFinish);
    json.Key("switchPending");
    json.Bool(app.taskNav.switchPending);
    json.EndObject();
    return json.Text();
}

void RegisterTaskDump(Shell& shell) {
    // The closure holds the shell by reference, so the shell must outlive the registered section.
    platform::RegisterDumpSection("task", [&shell] { return TaskJson(shell); });
}
