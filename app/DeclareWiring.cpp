/*
 * Builds the declaration's point list from the current task and the waypoint database. The same
 * list feeds the logger declaration, whose messages appear in a fixed screen box. It also feeds
 * the GPS-NAV task list, which is queued only when every point is a logger waypoint.
 */
#include "app/DeclareWiring.h"

#include "app/Shell.h"
#include "data/WaypointDb.h"
#include "platform/Dialog.h"
#include "task/Task.h"

#include <algorithm>

std::vector<DeclarationPoint> DeclarationPoints(const task::Task& task, const WaypointDb& waypoints) {
    std::vector<DeclarationPoint> points;
    for (int i = 0; i < task.pointCount; ++i) {
        const int index = task::PointWaypoint(task, i);
        // Points whose waypoint index falls outside the database are dropped, so the list can be
        // shorter than the task.
        if (index < 0 || index >= waypoints.count) continue;
        points.push_back({waypoints.waypoints[static_cast<size_t>(index)], index});
    }
    return points;
}

DeclareOutcome DeclareCurrentTask(Shell& shell) {
    AppState& app = shell.app;
    DeclareContext context{app.instrument, app.declarations, app.simulating, [](const std::string& text) {
                               platform::ShowScreenText(text, {20, 60, 220, 260}, 0);
                           }};
    return DeclareTask(context, DeclarationPoints(*app.task, shell.Waypoints()));
}

void SendTaskToGpsNav(Shell& shell) {
    AppState& app = shell.app;
    const std::vector<DeclarationPoint> points = DeclarationPoints(*app.task, shell.Waypoints());
    const int loggerCount = shell.Waypoints().loggerCount;
    // An empty list does not count as all logger waypoints, so a task with no valid points clears
    // the note.
    const bool allLogger = !points.empty() && std::all_of(points.begin(), points.end(), [loggerCount](const auto& p) {
                               return p.index < loggerCount;
                           });
    app.link.taskInLogger = allLogger;
    if (!allLogger || app.simulating || app.link.mode.load() != LinkMode::GpsNav) return;
    // Logger waypoints sit in front of the database: index + 1 is the number.
    LoggerTaskList list{};
    std::array<DeclaredPosition, kGpsNavDeclarationSlots> positions{};
    // Only as many points as both the list and the position array hold are copied; the remaining
    // slots stay zero from their value-initialisation.
    for (size_t i = 0; i < points.size() && i < list.size() && i < positions.size(); ++i) {
        // Logger waypoint index 4 is sent as number 5; the clamp keeps the number within one byte.
        list[i] = static_cast<uint8_t>(std::clamp(points[i].index + 1, 0, 255));
        positions[i] = {points[i].waypoint.latitude, points[i].waypoint.longitude};
    }
    app.declarations.SetGpsNavDeclaration(list, positions);
    (void)QueueTaskList(app.instrument);
}
