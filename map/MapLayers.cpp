#include "map/MapLayers.h"

#include "map/MapRenderer.h"
#include "map/Projection.h"
#include "map/ScreenLayout.h"

#include <vector>

double LayerContext::MetresToPixels(double metres) const { return scale.latScale * kMetresToNm / 60 * metres; }

platform::Rect TrackUpVisibleRect(int centreX, int centreY) {
    return {centreX - centreY, 0, centreX + centreY, 2 * centreY};
}

// Trail points in index order (not time order); a point on the pixel of the
// last one drawn is skipped. Zoomed in far, small crosses; else 2 x 2 dots.
void DrawTrail(LayerContext& ctx, const TrackHistory& trail) {
    const bool crosses = ctx.scale.latScale > 6660;
    bool any = false;
    platform::Point last;
    // The dots are all alike: gathered and filled in one call. Kept between
    // frames, per thread.
    thread_local std::vector<platform::Point> dots;
    dots.clear();
    ForEachTrailPoint(trail, ctx.settings.tracksLength, [&](float lat, float lon) {
        const platform::Point p = Project(ctx.scale, ctx.centre, lat, lon);
        if (!OnScreen(p.x, p.y)) return;
        if (any && p == last) return;
        any = true;
        last = p;
        const int x = p.x, y = p.y;
        if (crosses) {
            const platform::Point a[2] = {{x - 3, y - 3}, {x + 4, y + 4}};
            const platform::Point b[2] = {{x + 3, y - 3}, {x - 4, y + 4}};
            ctx.dc.Polyline(a);
            ctx.dc.Polyline(b);
        } else {
            dots.push_back(p);
        }
    });
    ctx.dc.FillSquares(dots, 2, platform::Brush::Black());
}
