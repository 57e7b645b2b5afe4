#include "app/DeclareWiring.h"

#include "app/Shell.h"
#include "data/WaypointDb.h"
#include "platform/Dialog.h"
#include "task/Task.h"

std::vector<DeclarationPoint> DeclarationPoints(const task::Task& task, const WaypointDb& waypoints) {
    std::vector<DeclarationPoint> points;
    for (int i = 0; i < task.pointCount; ++i) {
        const int index = task::PointWaypoint(task, i);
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
