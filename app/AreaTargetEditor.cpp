/*
 * Keeps the index of the area-task point being edited and moves that point's target on the flat
 * north-up map. Opening and each later step centre the map on the target by making the gap between
 * target and fix the view's pan offsets. A move turns the target into a pixel and tries shorter
 * fractions of the drag until the pixel lies in the area's outline. It then turns that pixel step
 * back into latitude and longitude and recomputes the task legs.
 */
#include "app/AreaTargetEditor.h"

#include "app/Shell.h"
#include "app/TaskWiring.h"
#include "map/Projection.h"
#include "platform/Window.h"
#include "task/OutlineGeometry.h"
#include "task/Task.h"

namespace {

// 0 means closed; Open and Next keep it between 1 and LastEditablePoint, and Move rechecks that
// range before touching the task.
int gEditedPoint = 0;  // user-interface thread only

// Intermediate points have areas: 1 to pointCount - 2, and below 8.
int LastEditablePoint(const task::Task& t) { return std::min(t.pointCount - 2, task::kMaxAreaTaskPoints - 1); }

// The map centre on the edited target, at the middle of the screen.
void CentreOnTarget(Shell& shell) {
    MapView& view = shell.mapView;
    const Waypoint& target = shell.app.task->points[static_cast<size_t>(gEditedPoint)].areaTarget;
    ResetPan(view);
    view.centreX = platform::kScreenWidth / 2;
    view.centreY = platform::kScreenHeight / 2;
    // The offsets are the target minus the fix, so the panned centre lands on the target; a target
    // at 47.10 with the fix at 47.00 gives a latitude offset of 0.10.
    view.panLatOffset = target.latitude - shell.app.latitude;
    view.panLonOffset = target.longitude - shell.app.longitude;
    const AppState& app = shell.app;
    PlaceGliderAbout(shell.map, view, MapCentreFor(view, app.latitude, app.longitude), app.latitude, app.longitude,
                     app.trackDegrees);
    platform::Invalidate();
}

// The target's pixel among the area outlines the map last drew (flat, about
// the panned centre).
nav::Pixel TargetPixel(const Shell& shell, float lat, float lon) {
    const MapView& view = shell.mapView;
    const GeoPoint centre = MapCentreFor(view, shell.app.latitude, shell.app.longitude);
    // Projects about the same panned centre that CentreOnTarget set up, so the pixel found matches
    // where the map drew the target.
    const MapCentre about{centre.lat, centre.lon, 0, false, view.centreX, view.centreY};
    const platform::Point p = ProjectFlat(shell.map.Scale(), about, lat, lon);
    return {p.x, p.y};
}

}  // namespace

int AreaEditorPoint() { return gEditedPoint; }

bool OpenAreaEditor(Shell& shell) {
    const task::Task& t = *shell.app.task;
    // A task of two points gives LastEditablePoint 0, so it has no intermediate point and the
    // editor stays closed.
    if (LastEditablePoint(t) < 1) return false;
    gEditedPoint = 1;
    shell.mapView.areaEditorActive = true;
    shell.mapView.trackUp = false;
    CentreOnTarget(shell);
    return true;
}

void NextAreaTarget(Shell& shell) {
    if (gEditedPoint >= 1 && gEditedPoint < LastEditablePoint(*shell.app.task)) {
        ++gEditedPoint;
        CentreOnTarget(shell);
        return;
    }
    // Also reached when the index is out of range (0 while closed), so stepping past the last
    // point or calling this while closed always closes and unpans the map.
    gEditedPoint = 0;
    MapView& view = shell.mapView;
    view.areaEditorActive = false;
    view.trackUp = shell.settings.trackUp;
    ResetPan(view);
    platform::Invalidate();
}

void MoveAreaTarget(Shell& shell, int dx, int dy) {
    task::Task& t = *shell.app.task;
    if (gEditedPoint < 1 || gEditedPoint > LastEditablePoint(t)) return;
    task::TaskPoint& point = t.points[static_cast<size_t>(gEditedPoint)];
    // A point with no valid airspace index has no outline to keep the target in, so the move is
    // ignored.
    if (point.areaSua < 0 || point.areaSua >= shell.sua.count) return;
    const SuaArea& area = shell.sua.areas[static_cast<size_t>(point.areaSua)];
    const nav::Pixel from = TargetPixel(shell, point.areaTarget.latitude, point.areaTarget.longitude);
    // The longest part of the move, in sixteenths, that keeps the target inside.
    for (int part = 16; part > 0; --part) {
        // With dx 32, part 12 gives 32 * 12 / 16 = 24 pixels; the first part that lands inside
        // wins, and if none does the target stays where it was.
        const int x = from.x + dx * part / 16, y = from.y + dy * part / 16;
        if (!InsideOutline(nav::Pixel{x, y}, area)) continue;
        const MapView& view = shell.mapView;
        const LatLonDelta d =
            InverseDelta(shell.map.Scale(), false, 0, x, y, from.x, from.y, view.centreX, view.centreY);
        point.areaTarget.latitude += d.lat;
        point.areaTarget.longitude += d.lon;
        // The legs are recomputed so distances and the drawn task follow the moved target.
        task::ComputeLegs(t, shell.Waypoints(), TaskSettingsFrom(shell.settings));
        RefreshMapTask(shell);
        platform::Invalidate();
        return;
    }
}
