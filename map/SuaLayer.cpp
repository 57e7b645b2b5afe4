// Airspace: the fill (which also stores the projected outline and its box for
// the touch handling) and the outline drawn from the stored pixels.
#include <algorithm>
#include <array>

#include "data/SuaArea.h"
#include "map/MapLayers.h"
#include "map/MapPrimitives.h"
#include "map/Projection.h"
#include "map/ScreenLayout.h"

namespace {

using Outline = std::array<platform::Point, SuaArea::kMaxPoints + 1>;

void EmptyBox(SuaArea& area) {
    for (auto& v : area.pixelBox) v = 0;
}

bool Intersects(const platform::Rect& a, const platform::Rect& b) { return !platform::Intersect(a, b).Empty(); }

// The stored pixels as a working copy; answers the count.
int CopyOutline(const SuaArea& area, Outline& out) {
    const int n = std::clamp<int>(area.pixelCount, 0, SuaArea::kMaxPoints);
    for (int i = 0; i < n; ++i) out[i] = {area.pixels[i].x, area.pixels[i].y};
    return n;
}

}  // namespace

int ProjectSuaArea(const MapScale& scale, const MapCentre& centre, SuaArea& area,
                   std::span<platform::Point, SuaArea::kMaxPoints + 1> work) {
    // The box first: an area off screen costs two projections, not 400.
    const platform::Point topLeft = ProjectFlat(scale, centre, area.box[0], area.box[3]);
    const platform::Point bottomRight = ProjectFlat(scale, centre, area.box[1], area.box[2]);
    const platform::Rect box{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    const platform::Rect visible = centre.trackUp ? TrackUpVisibleRect(centre.x, centre.y) : kScreenRect;
    if (!Intersects(box, visible)) {
        // No outline is kept for an area off screen: nothing can match it.
        EmptyBox(area);
        area.pixelCount = 0;
        area.drawn = false;
        return -1;
    }
    area.drawn = true;
    int count = 0;
    const int points = std::clamp<int>(area.pointCount, 0, SuaArea::kMaxPoints);
    // Copies the compiler can keep in registers while the loop stores pixels.
    const MapScale s = scale;
    const MapCentre c = centre;
    for (int i = 0; i < points; ++i) {
        const platform::Point p = ProjectFlat(s, c, area.lat[i], area.lon[i]);
        // A pixel equal to the last stored one takes its place.
        if (count > 0 && work[count - 1] == p) --count;
        work[count] = p;
        area.pixels[count].x = p.x;
        area.pixels[count].y = p.y;
        ++count;
    }
    area.pixelBox[0] = box.left;
    area.pixelBox[1] = box.top;
    area.pixelBox[2] = box.right;
    area.pixelBox[3] = box.bottom;
    area.pixelCount = count;
    return count;
}

void DrawSuaFill(LayerContext& ctx, SuaArea& area) {
    Outline work;
    const int count = ProjectSuaArea(ctx.scale, ctx.centre, area, work);
    if (count < 0) return;
    const std::span<platform::Point> outline(work.data(), count);
    if (area.closed) {
        // Filled without its outline: the outline pass draws every outline
        // over all the fills, so stroking it here too would be wasted.
        platform::CanvasSaver saver(ctx.dc);
        ctx.dc.SetBrush(platform::Brush::LightGrey());
        ctx.dc.SetPen(platform::Pen::None());
        DrawPolygonTurned(ctx.dc, outline, ctx.TurnAngle(), ctx.centre.x, ctx.centre.y);
    }
    if (ctx.centre.trackUp && count > 0) {
        int left = work[0].x, right = work[0].x, top = work[0].y, bottom = work[0].y;
        for (const platform::Point& p : outline) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        area.pixelBox[0] = left;
        area.pixelBox[1] = top;
        area.pixelBox[2] = right;
        area.pixelBox[3] = bottom;
    }
}

void DrawSuaOutline(LayerContext& ctx, const SuaArea& area) {
    if (!area.active || !area.drawn) return;
    Outline work;
    const int count = CopyOutline(area, work);
    DrawPolylineTurned(ctx.dc, std::span<platform::Point>(work.data(), count), ctx.TurnAngle(), ctx.centre.x,
                       ctx.centre.y);
}
