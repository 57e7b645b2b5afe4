/*
 * Paints the map part of the window on the user-interface thread. The map-ready message only sets
 * the view's new-frame flag. The next paint copies the map bitmap once and clears the flag, then
 * draws the glider symbol and the north arrow over whatever the back buffer holds. The north-up
 * glider and the north arrow are black polygons turned about a centre by the shared helper, while
 * the track-up glider is upright lines. The up and down keys map to single manual zoom steps.
 */
#include "map/MapScreen.h"

#include "map/MapRenderer.h"
#include "map/MapThread.h"
#include "map/Projection.h"

namespace {

using platform::Point;

template <size_t N>
void FilledShape(platform::Canvas& dc, Point (&points)[N], int angle, Point about) {
    // The caller's array is turned in place, so afterwards it holds the turned shape.
    for (Point& p : points) p = RotatePoint(p.x, p.y, angle, about.x, about.y);
    platform::CanvasSaver saver(dc);
    dc.SetPen(platform::Pen::Solid(1, platform::kBlack));
    dc.SetBrush(platform::Brush::Black());
    dc.Polygon(points);
}

void Line(platform::Canvas& dc, Point a, Point b) {
    const Point line[2] = {a, b};
    dc.Polyline(line);
}

}  // namespace

void OnMapReady(MapView& view) { view.newMapFrame = true; }

void DrawGliderSymbol(platform::Canvas& dc, int x, int y, bool trackUp, int trackDegrees) {
    if (!trackUp) {
        Point arrow[4] = {{x, y - 15}, {x - 5, y + 8}, {x, y + 1}, {x + 5, y + 8}};
        FilledShape(dc, arrow, trackDegrees, {x, y});
        return;
    }
    platform::CanvasSaver saver(dc);
    dc.SetPen(platform::Pen::Solid(1, platform::kBlack));
    Line(dc, {x, y - 5}, {x, y + 15});
    Line(dc, {x - 15, y - 1}, {x + 16, y - 1});
    Line(dc, {x - 16, y}, {x + 17, y});
    Line(dc, {x - 5, y + 11}, {x + 6, y + 11});
    Line(dc, {x - 5, y + 12}, {x + 6, y + 12});
}

void DrawNorthArrow(platform::Canvas& dc, int angle) {
    const int x = kNorthArrowCentre.x, y = kNorthArrowCentre.y;
    Point arrow[4] = {{x, y - 10}, {x - 5, y + 5}, {x, y + 1}, {x + 5, y + 5}};
    FilledShape(dc, arrow, angle, kNorthArrowCentre);
}

void PaintMapView(MapRenderer& renderer, MapView& view, platform::Canvas& backBuffer, int trackDegrees) {
    if (view.newMapFrame) {
        BlitMapBitmap(renderer, backBuffer);
        view.newMapFrame = false;
    }
    if (!view.areaEditorActive) DrawGliderSymbol(backBuffer, view.gliderX, view.gliderY, view.trackUp, trackDegrees);
    // In track-up the arrow turns by 360 minus the track, so it still points north on the turned
    // map; north-up leaves it upright.
    DrawNorthArrow(backBuffer, view.trackUp ? 360 - trackDegrees : 0);
}

bool OnMapArrowKey(MapRenderer& renderer, AutoZoomState& autoZoom, platform::Key key) {
    if (key == platform::Key::Up) {
        ManualZoom(renderer, autoZoom, ZoomDirection::Out);
        return true;
    }
    if (key == platform::Key::Down) {
        ManualZoom(renderer, autoZoom, ZoomDirection::In);
        return true;
    }
    return false;
}
