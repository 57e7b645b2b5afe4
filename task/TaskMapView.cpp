/*
 * Copies the task into the map's fixed-size view: each point's waypoint index and area-target
 * position, clamped to between 0 and MapTaskView::kMaxPoints points, plus the current leg index.
 */
#include "task/TaskMapView.h"

namespace task {

MapTaskView MapViewOf(const Task& task) {
    MapTaskView view;
    view.count = task.pointCount < 0 ? 0 : (task.pointCount > MapTaskView::kMaxPoints ? MapTaskView::kMaxPoints
                                                                                       : task.pointCount);
    for (int i = 0; i < view.count; ++i) {
        MapTaskPoint& p = view.points[static_cast<size_t>(i)];
        p.waypoint = PointWaypoint(task, i);
        const Waypoint& target = task.points[static_cast<size_t>(i)].areaTarget;
        p.targetLat = target.latitude;
        p.targetLon = target.longitude;
    }
    view.taskIndex = task.taskIndex;
    return view;
}

}  // namespace task
