#include "task/OutlineGeometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "data/SuaArea.h"

namespace {

using nav::Pixel;

// Pixel coordinates reach +-1.2e9 far off screen (the projection saturates
// there), so products of differences need more than 64 bits. Exact integer
// arithmetic keeps a vertex on the ray at its own x, where a rounded slope
// could put it a pixel to the left.
__extension__ using Wide = __int128;

int Side(const Pixel& v, int y) { return v.y < y ? -1 : (v.y > y ? 1 : 0); }

// The edge a -> b crosses the ray from p at or right of p.x. Edges that
// start on the ray's line are skipped (the vertex pass below settles them),
// edges that end on it count.
bool CrossesRay(Pixel p, Pixel a, Pixel b) {
    if (b.y < p.y && a.y <= p.y) return false;
    if (b.y > p.y && a.y >= p.y) return false;
    if (b.x < p.x && a.x <= p.x) return false;
    if (a.y == b.y) return false;  // horizontal
    // x of the crossing, truncated towards zero like the integer division.
    const Wide dy = static_cast<Wide>(b.y) - a.y;
    const Wide numerator = static_cast<Wide>(a.x) * dy + (static_cast<Wide>(p.y) - a.y) * (static_cast<Wide>(b.x) - a.x);
    return numerator / dy >= p.x;
}

// One crossing too many for a vertex on the ray whose neighbours lie on one
// side: the ray only touches the outline there. A run of vertices on the ray
// is judged at its last vertex by the vertex before the run, however long the
// run (a border along a parallel, zoomed in, gives long runs on one row).
bool OnlyTouches(std::span<const Pixel> v, int k, int y) {
    const int n = static_cast<int>(v.size());
    const auto before = [n](int i) { return i == 0 ? n - 1 : i - 1; };
    const int next = Side(v[static_cast<size_t>(k == n - 1 ? 0 : k + 1)], y);
    int previous = before(k);
    int side = Side(v[static_cast<size_t>(previous)], y);
    for (int steps = 1; side == 0 && steps < n; ++steps) {
        previous = before(previous);
        side = Side(v[static_cast<size_t>(previous)], y);
    }
    return side != 0 && side == next;
}

}  // namespace

bool InsideOutline(Pixel p, std::span<const Pixel> outline) {
    const int n = static_cast<int>(outline.size());
    int crossings = 0;
    for (int i = 1; i < n; ++i) {
        if (CrossesRay(p, outline[static_cast<size_t>(i - 1)], outline[static_cast<size_t>(i)])) ++crossings;
    }
    for (int k = 0; k < n; ++k) {
        const Pixel& v = outline[static_cast<size_t>(k)];
        if (v.y == p.y && v.x >= p.x && OnlyTouches(outline, k, p.y)) --crossings;
    }
    return crossings % 2 != 0;
}

bool NearOutline(Pixel p, std::span<const Pixel> outline, int marginPixels) {
    if (marginPixels <= 0) return false;
    const int64_t m = marginPixels;
    // A distance truncated to whole pixels is at most m while below m + 1.
    const Wide limit = static_cast<Wide>(m + 1) * (m + 1);
    for (const Pixel& v : outline) {
        const int64_t dx = static_cast<int64_t>(v.x) - p.x, dy = static_cast<int64_t>(v.y) - p.y;
        if (std::llabs(dx) > m || std::llabs(dy) > m) continue;
        if (static_cast<Wide>(dx) * dx + static_cast<Wide>(dy) * dy < limit) return true;
    }
    for (size_t i = 1; i < outline.size(); ++i) {
        const Pixel& a = outline[i - 1];
        const Pixel& b = outline[i];
        // The foot lies in the edge's box and within m: p lies within m of that box.
        if (p.x < std::min(a.x, b.x) - m || p.x > std::max(a.x, b.x) + m) continue;
        if (p.y < std::min(a.y, b.y) - m || p.y > std::max(a.y, b.y) + m) continue;
        const Wide ex = static_cast<Wide>(b.x) - a.x, ey = static_cast<Wide>(b.y) - a.y;
        const Wide px = static_cast<Wide>(p.x) - a.x, py = static_cast<Wide>(p.y) - a.y;
        const Wide length2 = ex * ex + ey * ey;
        if (length2 == 0) continue;
        const Wide along = px * ex + py * ey;  // the foot on the edge: 0 <= along <= length2
        if (along < 0 || along > length2) continue;
        const Wide cross = ex * py - ey * px;  // distance to the line times the length
        if (cross * cross < limit * length2) return true;
    }
    return false;
}

void CopyProjectedOutline(const SuaArea& area, PixelOutline& out) {
    out.count = std::clamp<int>(area.pixelCount, 0, PixelOutline::kCapacity);
    for (int i = 0; i < out.count; ++i) {
        const PixelPoint::Value p = area.pixels[i].Load();
        out.points[static_cast<size_t>(i)] = {p.x, p.y};
    }
}

bool InsideOutline(Pixel p, const SuaArea& area) {
    PixelOutline outline;
    CopyProjectedOutline(area, outline);
    return InsideOutline(p, outline.View());
}

bool NearOutline(Pixel p, const SuaArea& area, int marginPixels) {
    PixelOutline outline;
    CopyProjectedOutline(area, outline);
    return NearOutline(p, outline.View(), marginPixels);
}
