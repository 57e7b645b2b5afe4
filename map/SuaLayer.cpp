// Airspace: the fill (which also stores the projected outline and its box for
// the touch handling) and the outline drawn from the stored pixels.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/SuaArea.h"
#include "map/MapLayers.h"
#include "map/MapPrimitives.h"
#include "map/ProjectPoints.h"
#include "map/Projection.h"
#include "map/ScreenLayout.h"
#include "platform/PolygonSpans.h"

namespace {

using Outline = std::array<platform::Point, SuaArea::kMaxPoints + 1>;

// The working outline, kept per thread: a fresh one would be cleared for
// every area, drawn or not.
Outline& WorkOutline() {
    thread_local Outline work;
    return work;
}

void EmptyBox(SuaArea& area) {
    for (auto& v : area.pixelBox) v = 0;
}

bool Intersects(const platform::Rect& a, const platform::Rect& b) { return !platform::Intersect(a, b).Empty(); }

static_assert(std::endian::native == std::endian::little);

// The stored pixels as a working copy; answers the count.
int CopyOutline(const SuaArea& area, Outline& out) {
    const int n = std::clamp<int>(area.pixelCount, 0, SuaArea::kMaxPoints);
    // A pixel's word is a Point's bytes (x low, y high): copied whole.
    static_assert(sizeof(platform::Point) == sizeof(uint64_t));
    for (int i = 0; i < n; ++i) {
        const uint64_t word = area.pixels[i].xy;
        std::memcpy(static_cast<void*>(&out[i]), &word, sizeof word);
    }
    return n;
}

// Keeps the turned outline, whose extent is `extent`, when every coordinate
// fits 16 bits (short of either limit); an outline reaching further is
// turned again by the outline pass.
void Keep(TurnedOutlines& keep, const SuaArea& area, std::span<const platform::Point> turned,
          const PixelExtent& extent) {
    if (turned.empty() || extent.minX <= INT16_MIN || extent.maxX >= INT16_MAX || extent.minY <= INT16_MIN ||
        extent.maxY >= INT16_MAX) {
        return;
    }
    const size_t offset = keep.points.size();
    keep.points.resize(offset + turned.size());
    TurnedOutlines::Point16* out = keep.points.data() + offset;
    size_t i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(TurnedOutlines::Point16) == 4);
    for (; i + 4 <= turned.size(); i += 4) {
        const __m128i packed =
            _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(turned.data() + i)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(turned.data() + i + 2)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
    }
#endif
    for (; i < turned.size(); ++i) out[i] = {static_cast<int16_t>(turned[i].x), static_cast<int16_t>(turned[i].y)};
    keep.entries.push_back({&area, static_cast<uint32_t>(offset), static_cast<uint32_t>(turned.size())});
}

// The kept outline of `area`; false when none was kept.
bool FindKept(TurnedOutlines& kept, const SuaArea& area, std::span<const TurnedOutlines::Point16>& outline) {
    // Areas come in array order; one left out since the fill (switched off
    // meanwhile) is passed over.
    while (kept.next < kept.entries.size() && kept.entries[kept.next].area < &area) ++kept.next;
    if (kept.next >= kept.entries.size() || kept.entries[kept.next].area != &area) return false;
    const TurnedOutlines::Entry& entry = kept.entries[kept.next++];
    outline = {kept.points.data() + entry.offset, entry.count};
    return true;
}

// The closed outline's fill marked in `fills`, or drawn at once without a
// mask or where the mask cannot take it. Every fill has the same colour, so
// a fill whose whole extent is marked already would change nothing and is
// passed over. `extent` is the outline's.
void FillOutline(LayerContext& ctx, platform::PixelMask* fills, std::span<const platform::Point> outline,
                 const PixelExtent& extent) {
    const platform::Rect& clip = ctx.dc.State().clip;
    if (fills != nullptr && outline.size() >= 3 && !clip.Empty() && fills->Covers(clip)) {
        // A fill covers pixels inside [minX, maxX) x [minY, maxY) only.
        const platform::Rect reach{extent.minX, extent.minY, extent.maxX, extent.maxY};
        if (fills->Full(platform::Intersect(reach, clip))) return;
        const platform::PolygonExtent e{extent.minX, extent.maxX, extent.minY, extent.maxY,
                                        platform::HasSlantedEdge(outline)};
        if (platform::MaskPolygonSpans(*fills, clip, outline, e)) return;
    }
    platform::CanvasSaver saver(ctx.dc);
    ctx.dc.SetBrush(platform::Brush::LightGrey());
    ctx.dc.SetPen(platform::Pen::None());
    ctx.dc.Polygon(outline);
}

// ProjectSuaArea, answering the extent of the pixels too; a count of -1
// when the area is off screen.
MergedPixels ProjectArea(const MapScale& scale, const MapCentre& centre, SuaArea& area,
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
        return {-1, {}};
    }
    area.drawn = true;
    const int points = std::clamp<int>(area.pointCount, 0, SuaArea::kMaxPoints);
    const MergedPixels merged =
        ProjectMergedOutline(scale, centre, area.lat, area.lon, points, work.data(), area.pixels);
    area.pixelBox[0] = box.left;
    area.pixelBox[1] = box.top;
    area.pixelBox[2] = box.right;
    area.pixelBox[3] = box.bottom;
    area.pixelCount = merged.count;
    return merged;
}

}  // namespace

int ProjectSuaArea(const MapScale& scale, const MapCentre& centre, SuaArea& area,
                   std::span<platform::Point, SuaArea::kMaxPoints + 1> work) {
    return ProjectArea(scale, centre, area, work).count;
}

void DrawSuaFill(LayerContext& ctx, SuaArea& area, TurnedOutlines* keep, platform::PixelMask* fills) {
    Outline& work = WorkOutline();
    const MergedPixels merged = ProjectArea(ctx.scale, ctx.centre, area, work);
    const int count = merged.count;
    if (count < 0) return;
    const std::span<platform::Point> outline(work.data(), count);
    // The outline's extent, turned with it; kept unturned when it is not
    // filled (the outline pass turns it).
    PixelExtent extent = merged.extent;
    if (area.closed) {
        // Filled without its outline: the outline pass draws every outline
        // over all the fills, so stroking it here too would be wasted.
        if (count > 0) extent = RotatePointsMeasured(outline, extent, ctx.TurnAngle(), ctx.centre.x, ctx.centre.y);
        FillOutline(ctx, fills, outline, extent);
        // The outline pass would turn the same pixels the same way.
        if (keep != nullptr && ctx.centre.trackUp) Keep(*keep, area, outline, extent);
    }
    if (ctx.centre.trackUp && count > 0) {
        area.pixelBox[0] = extent.minX;
        area.pixelBox[1] = extent.minY;
        area.pixelBox[2] = extent.maxX;
        area.pixelBox[3] = extent.maxY;
    }
}

void DrawSuaOutline(LayerContext& ctx, const SuaArea& area, TurnedOutlines* kept) {
    if (!area.active || !area.drawn) return;
    std::span<const TurnedOutlines::Point16> turned;
    if (kept != nullptr && ctx.centre.trackUp && FindKept(*kept, area, turned)) {
        ctx.dc.PolylineShort(turned);
        return;
    }
    const int angle = ctx.TurnAngle();
    if (angle <= 0 || angle >= 360) {
        // Not turned: the stored words are drawn as they are. The thread
        // drawing the frame is the one that wrote them (ProjectSuaArea), so
        // reading them plainly here races with nothing.
        static_assert(sizeof(PixelPoint) == sizeof(uint64_t) && std::atomic<uint64_t>::is_always_lock_free);
        const int n = std::clamp<int>(area.pixelCount, 0, SuaArea::kMaxPoints);
        ctx.dc.PolylineWords(std::span<const uint64_t>(reinterpret_cast<const uint64_t*>(area.pixels), n));
        return;
    }
    Outline& work = WorkOutline();
    const int count = CopyOutline(area, work);
    DrawPolylineTurned(ctx.dc, std::span<platform::Point>(work.data(), count), angle, ctx.centre.x, ctx.centre.y);
}
