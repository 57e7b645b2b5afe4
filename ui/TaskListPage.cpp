/*
 * Draws the target header or the open task list, and turns touches on the list into task
 * navigation. DrawTaskList records in TaskListRects which roles it drew and where. TaskListTouch
 * tests only those roles, in a fixed order, then falls back to waypoints hit on the map. The touch
 * handlers step the task index so the touched button's point becomes current.
 */
#include "ui/TaskListPage.h"

#include "data/WaypointDb.h"
#include "map/ScreenLayout.h"

using platform::Rect;

namespace {

bool Contains(const Rect& r, platform::Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

BoxText WaypointText(const WaypointDb& db, int index) {
    // An index out of range, such as -1, shows as a blank two-space label.
    if (index < 0 || index >= db.count) return Printf("  ");
    const Waypoint& w = db.waypoints[static_cast<size_t>(index)];
    return Printf("%d %s", static_cast<int>(w.number), w.name);
}

void DrawHeaderAt(const Painter& p, ScreenState& state, const TaskListInput& in, const Rect& rect) {
    DrawBox(p, TargetHeaderText(in).View(), "", rect, ScreenFont::Large, platform::Brush::White(), Edge::Raised);
    state.rects.target = rect;
}

void DrawPointButton(const Painter& p, const TaskListInput& in, int point, std::string_view caption,
                     std::string_view label, const Rect& rect) {
    // The current task point is drawn as a grey box, not as a button.
    if (point == in.task.taskIndex)
        DrawBox(p, label, caption, rect, ScreenFont::Large, platform::Brush::LightGrey(), Edge::Raised);
    else
        DrawSmallButton(p, label, caption, rect, ScreenFont::Large, Edge::Raised);
}

std::string_view PointLabel(const task::Task& t, int point) {
    // The label comes from the entry the task point refers to.
    return t.entries[static_cast<size_t>(t.points[static_cast<size_t>(point)].entry)].label;
}

}  // namespace

BoxText TargetHeaderText(const TaskListInput& in) {
    if (in.glideToFinish) return Printf("Glide To Finish");
    const task::Task& t = in.task;
    // An interior point is neither start nor finish and is below the area-task limit; with 5
    // points that is indexes 1 to 3.
    const bool middle = t.taskIndex > 0 && t.taskIndex < t.pointCount - 1 && t.taskIndex < task::kMaxAreaTaskPoints;
    // The area target is shown only while the current target is still this point's waypoint; a
    // target picked elsewhere shows its own name.
    if (in.settings.PrescrAreaTaskOn && middle && task::PointWaypoint(t, t.taskIndex) == in.currentTaskPoint) {
        const Waypoint& a = t.points[static_cast<size_t>(t.taskIndex)].areaTarget;
        return Printf("%d %s", static_cast<int>(a.number), a.name);
    }
    return WaypointText(in.waypoints, in.currentTaskPoint);
}

void DrawTargetHeader(const Painter& p, ScreenState& state, const TaskListInput& in) {
    DrawHeaderAt(p, state, in, in.finalGlideInfoShown ? CellRect(2, 1, 8) : CellRect(1, 1, 8));
}

void DrawTaskList(const Painter& p, ScreenState& state, const TaskListInput& in, TaskListRects& rects) {
    // Roles not drawn in this paint stay false, so rectangles left from an earlier paint cannot be
    // hit.
    rects.shown = {};
    const task::Task& t = in.task;
    const int n = t.pointCount;
    auto place = [&rects](TaskListRects::Role role, const Rect& r) {
        rects.rects[role] = r;
        rects.shown[role] = true;
    };
    const BoxText last = WaypointText(in.waypoints, in.previousTaskPoint);
    if (n == 0) {
        DrawHeaderAt(p, state, in, CellRect(1, 1, 8));
        DrawSmallButton(p, last.View(), "Last Waypoint", CellRect(2, 1, 8), ScreenFont::Large, Edge::Raised);
        place(TaskListRects::kLastWaypoint, CellRect(2, 1, 8));
    } else {
        DrawSmallButton(p, last.View(), "Last Waypoint", CellRect(1, 1, 8), ScreenFont::Large, Edge::Raised);
        place(TaskListRects::kLastWaypoint, CellRect(1, 1, 8));
        if (n == 1) {
            DrawPointButton(p, in, 0, "Start/Finish", PointLabel(t, 0), CellRect(2, 1, 8));
            place(TaskListRects::kMiddle, CellRect(2, 1, 8));
        } else if (n == 2) {
            DrawPointButton(p, in, 0, "Start", PointLabel(t, 0), CellRect(2, 1, 8));
            DrawPointButton(p, in, 1, "Finish", PointLabel(t, 1), CellRect(3, 1, 8));
            place(TaskListRects::kEarlier, CellRect(2, 1, 8));
            place(TaskListRects::kLater, CellRect(3, 1, 8));
        } else {
            // The middle point is the index clamped to 1..n-2: with 5 points, index 0 gives 1
            // (Start, Turnpoint 1, Turnpoint 2) and index 4 gives 3 (Turnpoint 2, Turnpoint 3,
            // Finish).
            const int m = t.taskIndex < 1 ? 1 : (t.taskIndex > n - 2 ? n - 2 : t.taskIndex);
            const BoxText earlier = m == 1 ? Printf("Start") : Printf("Task Turnpoint %d", m - 1);
            const BoxText middle = Printf("Task Turnpoint %d", m);
            const BoxText later = m + 1 == n - 1 ? Printf("Finish") : Printf("Task Turnpoint %d", m + 1);
            DrawPointButton(p, in, m - 1, earlier.View(), PointLabel(t, m - 1), CellRect(2, 1, 8));
            DrawPointButton(p, in, m, middle.View(), PointLabel(t, m), CellRect(3, 1, 8));
            DrawPointButton(p, in, m + 1, later.View(), in.turnHere ? "Turn Here" : PointLabel(t, m + 1),
                            CellRect(4, 1, 8));
            place(TaskListRects::kEarlier, CellRect(2, 1, 8));
            place(TaskListRects::kMiddle, CellRect(3, 1, 8));
            place(TaskListRects::kLater, CellRect(4, 1, 8));
        }
    }
    if (in.finalGlideInfoShown) {
        DrawSmallButton(p, " To Finish", "", CellRect(2, 9, 4), ScreenFont::Small, Edge::Raised);
        place(TaskListRects::kToFinish, CellRect(2, 9, 4));
    }
}

namespace {

bool Hit(const TaskListRects& r, TaskListRects::Role role, platform::Point at) {
    // The shown flag is checked first because the rectangles keep their values from earlier
    // paints.
    return r.shown[role] && Contains(r.rects[role], at);
}

bool Inside(const TaskListTouchInput& touch, int point) {
    return touch.insideArea && touch.insideArea(point, touch.context);
}

void TargetCurrentPoint(task::NavContext& nav, task::SendTarget send) {
    task::SetTarget(nav, task::PointWaypoint(nav.task, nav.task.taskIndex), send);
}

bool TouchWaypoints(task::NavContext& nav, const TaskListTouchInput& touch) {
    std::array<int, 50> hits{};
    int count = 0;
    for (int i = 0; i < nav.waypoints.count && count < 50; ++i) {
        const PixelRect& r = nav.waypoints.waypoints[static_cast<size_t>(i)].hitRect;
        if (touch.at.x >= r.left && touch.at.x < r.right && touch.at.y >= r.top && touch.at.y < r.bottom)
            hits[static_cast<size_t>(count++)] = i;
    }
    if (count == 0) return false;
    // One hit targets that waypoint directly. Several are offered through `pick`; an answer of -1,
    // an out-of-range answer or a missing `pick` changes nothing but still uses the touch.
    if (count == 1) {
        task::SetTarget(nav, hits[0], task::SendTarget::No);
        return true;
    }
    const int chosen = touch.pick ? touch.pick(hits, count, touch.context) : -1;
    if (chosen >= 0 && chosen < count) task::SetTarget(nav, hits[static_cast<size_t>(chosen)], task::SendTarget::Yes);
    return true;
}

}  // namespace

bool TaskListTouch(task::NavContext& nav, const TaskListRects& rects, const TaskListTouchInput& touch) {
    task::Task& t = nav.task;
    const bool hasTask = t.pointCount > 0;
    if (Hit(rects, TaskListRects::kLastWaypoint, touch.at)) {
        // Swapping makes the previous target current, so a second touch goes back.
        std::swap(nav.currentTaskPoint, nav.previousTaskPoint);
        nav.state.glideToFinish = false;
        task::SendCurrentTarget(nav);
        return true;
    }
    if (hasTask && Hit(rects, TaskListRects::kEarlier, touch.at)) {
        // With the finish current, the drawn window ends at the finish and the earlier button
        // shows point n-3, one further back than usual.
        if (t.taskIndex == t.pointCount - 1) task::StepBack(nav);
        task::StepBack(nav);
        TargetCurrentPoint(nav, task::SendTarget::No);
        return true;
    }
    if (hasTask && Hit(rects, TaskListRects::kMiddle, touch.at)) {
        // `t` refers to nav.task, so the next check sees the index after this advance.
        if (t.taskIndex == 0) task::AdvancePoint(nav);
        if (t.taskIndex == t.pointCount - 1) task::StepBack(nav);
        TargetCurrentPoint(nav, task::SendTarget::Yes);
        return true;
    }
    if (hasTask && Hit(rects, TaskListRects::kLater, touch.at)) {
        // At the start, the touch is used but nothing changes.
        if (t.taskIndex <= 0) return true;
        if (nav.settings.PrescrAreaTaskOn) {
            // If the glider is still inside the previous point's area, step back to it first.
            // Then, if it is inside the current point's area, move that area target to the touch's
            // position before advancing.
            if (t.taskIndex > 1 && Inside(touch, t.taskIndex - 1)) task::StepBack(nav);
            const int i = t.taskIndex;
            if (i > 0 && i < t.pointCount - 1 && i < task::kMaxAreaTaskPoints && Inside(touch, i)) {
                t.points[static_cast<size_t>(i)].areaTarget.latitude = touch.latitude;
                t.points[static_cast<size_t>(i)].areaTarget.longitude = touch.longitude;
            }
        }
        task::AdvancePoint(nav);
        TargetCurrentPoint(nav, task::SendTarget::Yes);
        return true;
    }
    if (Hit(rects, TaskListRects::kToFinish, touch.at)) {
        // Targets the current point without sending it, then the header shows "Glide To Finish".
        TargetCurrentPoint(nav, task::SendTarget::No);
        nav.state.glideToFinish = true;
        return true;
    }
    return TouchWaypoints(nav, touch);
}
