// The Canvas primitives that write pixels directly: exact GDI-like results
// and no path set-up for the many small rectangles and lines of a screen.
#include "platform/Canvas.h"
#include "platform/CanvasRecord.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

void Canvas::Fill(const Rect& rect, Colour colour) {
    const Rect r = Intersect(rect, state_.clip);
    if (r.Empty()) {
        return;
    }
    uint8_t* data = bitmap_.MutableData();
    const uint32_t value = colour.Rgb24();
    for (int y = r.top; y < r.bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * bitmap_.Stride());
        std::fill(row + r.left, row + r.right, value);
    }
    bitmap_.MarkDirty();
}

void Canvas::FillRect(const Rect& rect, const Brush& brush) {
    if (record_ != nullptr) {
        *record_ += "FillRect ";
        AppendRect(*record_, rect);
        *record_ += ' ' + BrushName(brush) + '\n';
    }
    if (brush.style == BrushStyle::Solid) {
        Fill(rect, brush.colour);
    }
}

// GDI draws the outline inside the rectangle and fills what it encloses;
// without a pen the fill is one pixel short on the right and bottom.
void Canvas::Rectangle(const Rect& rect) {
    if (record_ != nullptr) {
        *record_ += "Rectangle ";
        AppendRect(*record_, rect);
        *record_ += " pen=" + PenName(state_.pen) + " brush=" + BrushName(state_.brush) + '\n';
    }
    if (rect.Empty()) {
        return;
    }
    const Pen& pen = state_.pen;
    if (pen.style == PenStyle::Null) {
        if (state_.brush.style == BrushStyle::Solid) {
            Fill(Rect{rect.left, rect.top, rect.right - 1, rect.bottom - 1}, state_.brush.colour);
        }
        return;
    }
    const int w = std::max(pen.width, 1);
    if (state_.brush.style == BrushStyle::Solid) {
        Fill(Rect{rect.left + w, rect.top + w, rect.right - w, rect.bottom - w}, state_.brush.colour);
    }
    Fill(Rect{rect.left, rect.top, rect.right, std::min(rect.top + w, rect.bottom)}, pen.colour);
    Fill(Rect{rect.left, std::max(rect.bottom - w, rect.top), rect.right, rect.bottom}, pen.colour);
    Fill(Rect{rect.left, rect.top, std::min(rect.left + w, rect.right), rect.bottom}, pen.colour);
    Fill(Rect{std::max(rect.right - w, rect.left), rect.top, rect.right, rect.bottom}, pen.colour);
}

namespace {

// Bresenham from `from` towards `to`, leaving out `to` as GDI does.
// StrokeSegment takes the segments one or two pixels long itself.
[[gnu::noinline]] void Line1(uint8_t* data, size_t stride, Rect clip, Point from, Point to, uint32_t value) {
    const long long dxl = static_cast<long long>(to.x) - from.x;
    const long long dyl = static_cast<long long>(to.y) - from.y;
    if (dxl >= -1 && dxl <= 1 && dyl >= -1 && dyl <= 1) {
        if ((dxl != 0 || dyl != 0) && clip.Contains(from)) {
            std::memcpy(data + static_cast<size_t>(from.y) * stride + static_cast<size_t>(from.x) * 4, &value, 4);
        }
        return;
    }
    // Far-off ends would only cost time: the map clips its segments before.
    if (std::llabs(dxl) > 1'000'000 || std::llabs(dyl) > 1'000'000) {
        return;
    }
    const int dx = static_cast<int>(std::llabs(dxl));
    const int dy = -static_cast<int>(std::llabs(dyl));
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    const int steps = std::max(dx, -dy);
    // A line wholly inside the clip needs no test per pixel.
    const bool inside = clip.Contains(from) && clip.Contains(to);
    if (inside && (dy == 0 || dx == 0 || dx == -dy)) {
        // Across, upright or at 45 degrees (marks, diamonds): the walk
        // steps the same way every pixel.
        const ptrdiff_t step = (dy == 0 ? 0 : sy * static_cast<ptrdiff_t>(stride)) + (dx == 0 ? 0 : sx * 4);
        uint8_t* pixel = data + static_cast<size_t>(from.y) * stride + static_cast<size_t>(from.x) * 4;
        for (int i = 0; i < steps; ++i, pixel += step) std::memcpy(pixel, &value, 4);
        return;
    }
    int x = from.x;
    int y = from.y;
    int error = dx + dy;
    for (int i = 0; i < steps; ++i) {
        if (inside || clip.Contains(Point{x, y})) {
            std::memcpy(data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, &value, 4);
        }
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// Where a stroke writes: the pixels, the clip and the pen's value. Passed
// by value: a copy whose address is never taken stays in registers, where
// the stores into the pixels would otherwise make the compiler read it again
// after each.
struct StrokeTarget {
    uint8_t* data;
    size_t stride;
    Rect clip;
    uint32_t value;

    void Put(size_t offset) const { std::memcpy(data + offset, &value, 4); }
    void Put(int x, int y) const { Put(static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4); }
};

// One segment of a polyline, its end left out. Most segments of a long
// outline are one pixel long: only `from` is drawn, here without a call.
// Unsigned differences test the clip.
[[gnu::always_inline]] inline void StrokeSegment(StrokeTarget t, Point from, Point to) {
    const Rect& clip = t.clip;
    const auto width = static_cast<uint32_t>(clip.Width()), height = static_cast<uint32_t>(clip.Height());
    const auto left = static_cast<uint32_t>(clip.left), top = static_cast<uint32_t>(clip.top);
    const long long dx = static_cast<long long>(to.x) - from.x, dy = static_cast<long long>(to.y) - from.y;
    if ((static_cast<unsigned long long>(dx + 1) <= 2) & (static_cast<unsigned long long>(dy + 1) <= 2)) {
        if (((dx | dy) != 0) & (static_cast<uint32_t>(from.x) - left < width) &
            (static_cast<uint32_t>(from.y) - top < height)) {
            t.Put(from.x, from.y);
        }
    } else if ((static_cast<unsigned long long>(dx + 2) <= 4) & (static_cast<unsigned long long>(dy + 2) <= 4) &
               (static_cast<uint32_t>(from.x) - left < width) & (static_cast<uint32_t>(from.y) - top < height) &
               (static_cast<uint32_t>(to.x) - left < width) & (static_cast<uint32_t>(to.y) - top < height)) {
        // Two pixels long, inside the clip (turned outlines have many):
        // the walk's first step moves along x when 2|dx| >= |dy| and
        // along y when |dx| <= 2|dy|.
        const int ax = static_cast<int>(dx < 0 ? -dx : dx), ay = static_cast<int>(dy < 0 ? -dy : dy);
        const int mx = from.x + (2 * ax >= ay ? (dx > 0 ? 1 : -1) : 0);
        const int my = from.y + (ax <= 2 * ay ? (dy > 0 ? 1 : -1) : 0);
        t.Put(from.x, from.y);
        t.Put(mx, my);
    } else {
        Line1(t.data, t.stride, clip, from, to, t.value);
    }
}

// The points of a polyline as the stroke reads them: Points (or 64-bit
// words of a Point's layout, x low and y high), or 16-bit pairs.
struct WidePoints {
    const unsigned char* bytes;  // 8 a point

    Point At(size_t i) const {
        Point p;
        std::memcpy(&p, bytes + 8 * i, sizeof p);
        return p;
    }
    WidePoints From(size_t i) const { return {bytes + 8 * i}; }
#if defined(__SSE2__)
    // Four points from i as 16-bit x, y pairs, saturated.
    __m128i Four(size_t i) const {
        return _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 8 * i)),
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 8 * i + 16)));
    }
#endif
};

struct ShortPoints {
    const unsigned char* bytes;  // 4 a point

    Point At(size_t i) const {
        ShortPoint p;
        std::memcpy(&p, bytes + 4 * i, sizeof p);
        return {p.x, p.y};
    }
    ShortPoints From(size_t i) const { return {bytes + 4 * i}; }
#if defined(__SSE2__)
    __m128i Four(size_t i) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 4 * i)); }
#endif
};

#if defined(__SSE2__) && defined(__x86_64__)
// Four segments a step in 16-bit lanes, for a clip within [0, 16384) on
// both axes and a stride below 32768: then a pixel's offset is one
// multiply-add of its coordinates, and a coordinate that saturated to 16
// bits lies outside the clip. Differences saturate too, so one that comes
// out at most two long is either the true one, or (when an end saturated)
// one whose true segment lies wholly beyond 32764 along that axis: outside
// the clip, as are the pixels this draws for it. Saturating keeps every
// coordinate on its side of the clip, so a segment found beyond one edge
// is beyond it.
struct FourSegments {
    StrokeTarget target;
    __m128i before, after;  // the clip's corners as 16-bit x, y pairs, one outside it
    __m128i scale;          // 4 and the stride: a pixel's offset by multiply-add

    static bool Fits(const StrokeTarget& t) {
        const Rect& c = t.clip;
        return c.left >= 0 && c.top >= 0 && c.right <= 16384 && c.bottom <= 16384 && t.stride < 32768;
    }
    static __m128i Pairs(int x, int y) {
        return _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                                               static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
    }
    explicit FourSegments(const StrokeTarget& t)
        : target(t), before(Pairs(t.clip.left - 1, t.clip.top - 1)), after(Pairs(t.clip.right, t.clip.bottom)),
          scale(Pairs(4, static_cast<int>(t.stride))) {}

    // All ones in the 32-bit lanes of the points inside the clip.
    __m128i Inside(__m128i points) const {
        const __m128i both = _mm_and_si128(_mm_cmpgt_epi16(points, before), _mm_cmplt_epi16(points, after));
        return _mm_cmpeq_epi32(both, _mm_cmpeq_epi32(points, points));
    }

    static void PutLanes(StrokeTarget t, __m128i offsets, int lanes) {
        alignas(16) uint32_t offset[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(offset), offsets);
        for (; lanes != 0; lanes &= lanes - 1) t.Put(offset[std::countr_zero(static_cast<unsigned>(lanes))]);
    }

    static void PutFour(StrokeTarget t, __m128i offsets) {
        // Two offsets a move out of the register.
        const auto low = static_cast<uint64_t>(_mm_cvtsi128_si64(offsets));
        const auto high = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(offsets, offsets)));
        t.Put(static_cast<uint32_t>(low));
        t.Put(low >> 32);
        t.Put(static_cast<uint32_t>(high));
        t.Put(high >> 32);
    }

    // The four segments from `group` one by one: each at most two pixels long
    // draws its start (when it has a length) and, when two long, the pixel
    // one step from its start along each axis it moves on (the walk's first
    // step); only those inside the clip. Longer ones are drawn the plain way.
    template <class Source>
    [[gnu::noinline]] void Mixed(Source group, __m128i from, __m128i d) const {
        const StrokeTarget t = target;
        const __m128i zero = _mm_setzero_si128(), ones = _mm_cmpeq_epi32(zero, zero);
        const __m128i shortLane = _mm_cmpeq_epi32(
            _mm_and_si128(_mm_cmpgt_epi16(d, _mm_set1_epi16(-3)), _mm_cmplt_epi16(d, _mm_set1_epi16(3))), ones);
        const __m128i step = _mm_max_epi16(_mm_min_epi16(d, _mm_set1_epi16(1)), _mm_set1_epi16(-1));
        const __m128i starts = _mm_and_si128(shortLane, _mm_andnot_si128(_mm_cmpeq_epi32(d, zero), Inside(from)));
        const __m128i second = _mm_adds_epi16(from, step);
        const __m128i seconds = _mm_and_si128(shortLane, _mm_andnot_si128(_mm_cmpeq_epi32(d, step), Inside(second)));
        PutLanes(t, _mm_madd_epi16(from, scale), _mm_movemask_ps(_mm_castsi128_ps(starts)));
        PutLanes(t, _mm_madd_epi16(second, scale), _mm_movemask_ps(_mm_castsi128_ps(seconds)));
        for (int longer = ~_mm_movemask_ps(_mm_castsi128_ps(shortLane)) & 15; longer != 0; longer &= longer - 1) {
            const size_t i = static_cast<size_t>(std::countr_zero(static_cast<unsigned>(longer)));
            StrokeSegment(t, group.At(i), group.At(i + 1));
        }
    }

    // Segments first .. segments-1 four at a time while four are left;
    // answers where the plain way goes on.
    //
    // When every start lies inside the clip, each start is stored whether
    // or not its segment has a length: a segment without one starts where
    // the next does, and while the fourth has a length, the first of them
    // that has one draws that pixel anyway.
    template <class Source>
    size_t Stroke(Source source, size_t first, size_t segments) const {
        const StrokeTarget t = target;  // a copy that stays in registers
        const __m128i zero = _mm_setzero_si128(), ones = _mm_cmpeq_epi32(zero, zero);
        // Ranges tested as unsigned differences that saturate to zero:
        // x - left <= width - 1, y - top <= height - 1, d + 1 <= 2, d + 2 <= 4.
        const __m128i corner = Pairs(t.clip.left, t.clip.top);
        const __m128i lastInside = Pairs(t.clip.Width() - 1, t.clip.Height() - 1);
        const __m128i one = _mm_set1_epi16(1), two = _mm_set1_epi16(2), four = _mm_set1_epi16(4);
        const __m128i fourth = _mm_set_epi32(-1, 0, 0, 0);
        // A segment lying beyond one edge of the clip, both ends, draws
        // nothing (whatever its length). Outlines reaching off the map have
        // long runs of them, passed over in a loop of their own.
        const auto overlapping = [this, ones](__m128i from, __m128i to) {
            const __m128i overlaps = _mm_and_si128(_mm_cmpgt_epi16(_mm_max_epi16(from, to), before),
                                                   _mm_cmplt_epi16(_mm_min_epi16(from, to), after));
            return _mm_movemask_epi8(_mm_cmpeq_epi32(overlaps, ones));
        };
        const size_t groups = (segments - first) / 4;
        Source at = source.From(first);  // the group's first point
        for (size_t left = groups; left > 0; --left, at = at.From(4)) {
            const __m128i from = at.Four(0), to = at.Four(1);
            const __m128i d = _mm_subs_epi16(to, from);
            const __m128i startsOutside = _mm_subs_epu16(_mm_sub_epi16(from, corner), lastInside);
            const __m128i fourthStill = _mm_and_si128(_mm_cmpeq_epi32(d, zero), fourth);
            const __m128i starts = _mm_madd_epi16(from, scale);
            // Unit steps draw their starts alone: the usual case on a long
            // outline.
            const __m128i longer = _mm_subs_epu16(_mm_add_epi16(d, one), two);
            const __m128i notUnit = _mm_or_si128(_mm_or_si128(longer, startsOutside), fourthStill);
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(notUnit, zero)) == 0xffff) {
                PutFour(t, starts);
                continue;
            }
            if (overlapping(from, to) == 0) {
                while (left > 1 && overlapping(at.Four(4), at.Four(5)) == 0) --left, at = at.From(4);
                continue;
            }
            // Steps of up to two pixels with both ends inside (turned
            // outlines have many): a two-pixel one also draws the pixel one
            // step from its start along each axis it moves on; the others
            // store their start a second time.
            const __m128i endsOutside = _mm_subs_epu16(_mm_sub_epi16(to, corner), lastInside);
            const __m128i beyondTwo = _mm_subs_epu16(_mm_add_epi16(d, two), four);
            const __m128i notShort =
                _mm_or_si128(_mm_or_si128(startsOutside, endsOutside), _mm_or_si128(beyondTwo, fourthStill));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(notShort, zero)) != 0xffff) {
                Mixed(at, from, d);
                continue;
            }
            const __m128i step = _mm_max_epi16(_mm_min_epi16(d, one), ones);
            const __m128i second = _mm_add_epi16(from, _mm_andnot_si128(_mm_cmpeq_epi32(d, step), step));
            PutFour(t, starts);
            PutFour(t, _mm_madd_epi16(second, scale));
        }
        return first + 4 * groups;
    }
};
#endif

// The 1-pixel polyline through `count` points, closed back to the first if
// asked.
template <class Source>
void StrokeSource(StrokeTarget t, Source source, size_t count, bool closed) {
    size_t i = 0;
    const size_t segments = count - 1;
#if defined(__SSE2__) && defined(__x86_64__)
    // Four at a time pays for its set-up on long outlines, not on marks of a
    // few points.
    if (count >= 8 && FourSegments::Fits(t)) i = FourSegments(t).Stroke(source, 0, segments);
#endif
    for (; i < segments; ++i) StrokeSegment(t, source.At(i), source.At(i + 1));
    if (closed && count > 1) Line1(t.data, t.stride, t.clip, source.At(count - 1), source.At(0), t.value);
}

}  // namespace

void Canvas::StrokePixels(std::span<const Point> points, bool closed, uint32_t value) {
    const Rect& clip = state_.clip;
    if (clip.Empty() || points.empty()) {
        return;
    }
    const StrokeTarget target{bitmap_.MutableData(), static_cast<size_t>(bitmap_.Stride()), clip, value};
    StrokeSource(target, WidePoints{reinterpret_cast<const unsigned char*>(points.data())}, points.size(), closed);
    bitmap_.MarkDirty();
}

// A Point's layout is x in the low half of a 64-bit word and y in the high.
static_assert(sizeof(Point) == sizeof(uint64_t) && offsetof(Point, x) == 0 && offsetof(Point, y) == 4);
static_assert(std::endian::native == std::endian::little);

namespace {

// Polyline through points kept in another layout (`Source` reads them):
// stroked where they lie when Polyline would stroke them one pixel wide
// unrecorded, else widened to Points for Polyline itself.
template <class Source, class Kept>
void PolylineKept(Canvas& dc, std::span<const Kept> points) {
    const CanvasState& state = dc.State();
    const Source source{reinterpret_cast<const unsigned char*>(points.data())};
    if (!dc.Recording() && state.pen.width <= 1) {
        if (state.pen.style == PenStyle::Null || state.clip.Empty() || points.empty()) return;
        Bitmap& bitmap = dc.Target();
        const StrokeTarget target{bitmap.MutableData(), static_cast<size_t>(bitmap.Stride()), state.clip,
                                  state.pen.colour.Rgb24()};
        StrokeSource(target, source, points.size(), false);
        bitmap.MarkDirty();
        return;
    }
    std::vector<Point> wide(points.size());
    for (size_t i = 0; i < points.size(); ++i) wide[i] = source.At(i);
    dc.Polyline(wide);
}

}  // namespace

void Canvas::PolylineWords(std::span<const uint64_t> words) { PolylineKept<WidePoints>(*this, words); }

void Canvas::PolylineShort(std::span<const ShortPoint> points) { PolylineKept<ShortPoints>(*this, points); }

void Canvas::SetPixel(Point p, Colour colour) {
    if (record_ != nullptr) {
        *record_ += "Pixel " + std::to_string(p.x) + ',' + std::to_string(p.y) + ' ' + ColourName(colour) + '\n';
    }
    if (state_.clip.Contains(p)) {
        bitmap_.SetPixel(p.x, p.y, colour.Rgb24());
    }
}

Colour Canvas::GetPixel(Point p) const { return Colour::FromRgb24(bitmap_.Pixel(p.x, p.y)); }

// Two 1-pixel rings, the outer one on the border. Each ring draws its
// top-left colour first; the bottom-right colour takes the two far corners.
void Canvas::DrawEdge(const Rect& rect, EdgeStyle style) {
    if (record_ != nullptr) {
        *record_ += "Edge ";
        AppendRect(*record_, rect);
        *record_ += style == EdgeStyle::Bump ? " bump\n" : " etched\n";
    }
    const bool bump = style == EdgeStyle::Bump;
    const Colour outerTopLeft = bump ? kLightGrey : kGrey;
    const Colour outerBottomRight = bump ? kBlack : kWhite;
    const Colour innerTopLeft = bump ? kBlack : kWhite;
    const Colour innerBottomRight = bump ? kLightGrey : kGrey;
    auto ring = [this](const Rect& r, Colour topLeft, Colour bottomRight) {
        if (r.Empty()) {
            return;
        }
        Fill(Rect{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
        Fill(Rect{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
        Fill(Rect{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
        Fill(Rect{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    };
    ring(rect, outerTopLeft, outerBottomRight);
    ring(Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, innerTopLeft, innerBottomRight);
}

void Canvas::Blit(const Rect& dest, const Bitmap& source, Point sourceOrigin) {
    if (record_ != nullptr) {
        *record_ += "Blit ";
        AppendRect(*record_, dest);
        *record_ += " from " + std::to_string(sourceOrigin.x) + ',' + std::to_string(sourceOrigin.y) + '\n';
    }
    const Rect r = Intersect(dest, state_.clip);
    if (r.Empty()) {
        return;
    }
    bitmap_.CopyFrom(source, r.left, r.top, sourceOrigin.x + (r.left - dest.left),
                     sourceOrigin.y + (r.top - dest.top), r.Width(), r.Height());
}

}  // namespace platform
