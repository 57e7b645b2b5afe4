// The Canvas primitives that write pixels directly: exact GDI-like results
// and no path set-up for the many small rectangles and lines of a screen.
#include "platform/Canvas.h"
#include "platform/CanvasRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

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
// StrokePixels takes the segments one pixel long itself.
[[gnu::noinline]] void Line1(uint8_t* data, size_t stride, const Rect& clip, Point from, Point to, uint32_t value) {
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

#if defined(__SSE2__) && defined(__x86_64__)
// Two segments a step while both are at most one pixel long: each draws
// its start when that lies inside the clip (whose corner is not negative)
// and the segment has a length. Answers the point where the plain walk goes
// on. For a start inside the clip a difference of -1, 0 or 1 in 32-bit
// arithmetic is the true one; from a start outside, the plain walk draws
// nothing either for a true one-pixel step or for the far-off segment that
// a wrapped difference would stand for.
[[gnu::always_inline]] inline const Point* StrokeUnitPairs(uint8_t* data, size_t stride, const Rect& clip, const Point* point,
                             const Point* end, uint32_t value) {
    const __m128i before = _mm_set_epi32(clip.top - 1, clip.left - 1, clip.top - 1, clip.left - 1);
    const __m128i after = _mm_set_epi32(clip.bottom, clip.right, clip.bottom, clip.right);
    const __m128i minus2 = _mm_set1_epi32(-2), plus2 = _mm_set1_epi32(2), zero = _mm_setzero_si128();
    const __m128i strides = _mm_set1_epi32(static_cast<int>(stride));
    const __m128i xs = _mm_set_epi32(0, -1, 0, -1);
    for (; end - point >= 3; point += 2) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(point));
        const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(point + 1));
        const __m128i d = _mm_sub_epi32(to, from);
        const __m128i unit = _mm_and_si128(_mm_cmpgt_epi32(d, minus2), _mm_cmplt_epi32(d, plus2));
        if (_mm_movemask_epi8(unit) != 0xffff) break;
        // A start is drawn when inside the clip and its segment has a length.
        const __m128i inside = _mm_and_si128(_mm_cmpgt_epi32(from, before), _mm_cmplt_epi32(from, after));
        const __m128i still = _mm_cmpeq_epi32(d, zero);
        const __m128i draw = _mm_andnot_si128(_mm_and_si128(still, _mm_shuffle_epi32(still, _MM_SHUFFLE(2, 3, 0, 1))),
                                              _mm_and_si128(inside, _mm_shuffle_epi32(inside, _MM_SHUFFLE(2, 3, 0, 1))));
        const int mask = _mm_movemask_epi8(draw);
        if (mask == 0) continue;
        const __m128i offsets = _mm_add_epi64(_mm_mul_epu32(_mm_srli_si128(from, 4), strides),
                                              _mm_slli_epi64(_mm_and_si128(from, xs), 2));
        if ((mask & 0x00ff) != 0) {
            std::memcpy(data + _mm_cvtsi128_si64(offsets), &value, 4);
        }
        if ((mask & 0xff00) != 0) {
            std::memcpy(data + _mm_cvtsi128_si64(_mm_unpackhi_epi64(offsets, offsets)), &value, 4);
        }
    }
    return point;
}
#endif

}  // namespace

void Canvas::StrokePixels(std::span<const Point> points, bool closed, uint32_t value) {
    const Rect& clip = state_.clip;
    if (clip.Empty() || points.empty()) {
        return;
    }
    uint8_t* data = bitmap_.MutableData();
    const size_t stride = static_cast<size_t>(bitmap_.Stride());
    // Most segments of a long outline are one pixel long: only `from` is
    // drawn, here without a call. Unsigned differences test the clip.
    const auto width = static_cast<uint32_t>(clip.Width()), height = static_cast<uint32_t>(clip.Height());
    const auto left = static_cast<uint32_t>(clip.left), top = static_cast<uint32_t>(clip.top);
    const Point* point = points.data();
    const Point* const end = point + points.size();
#if defined(__SSE2__) && defined(__x86_64__)
    // Pairs pay for their set-up on long outlines, not on marks of a few points.
    const bool pairs = points.size() >= 8 && clip.left >= 0 && clip.top >= 0;
#endif
    while (end - point >= 2) {
#if defined(__SSE2__) && defined(__x86_64__)
        if (pairs) {
            point = StrokeUnitPairs(data, stride, clip, point, end, value);
            if (end - point < 2) break;
        }
#endif
        // One segment the plain way, then pairs again.
        const Point from = point[0], to = point[1];
        const long long dx = static_cast<long long>(to.x) - from.x, dy = static_cast<long long>(to.y) - from.y;
        if ((static_cast<unsigned long long>(dx + 1) <= 2) & (static_cast<unsigned long long>(dy + 1) <= 2)) {
            if (((dx | dy) != 0) & (static_cast<uint32_t>(from.x) - left < width) &
                (static_cast<uint32_t>(from.y) - top < height)) {
                std::memcpy(data + static_cast<size_t>(from.y) * stride + static_cast<size_t>(from.x) * 4, &value, 4);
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
            std::memcpy(data + static_cast<size_t>(from.y) * stride + static_cast<size_t>(from.x) * 4, &value, 4);
            std::memcpy(data + static_cast<size_t>(my) * stride + static_cast<size_t>(mx) * 4, &value, 4);
        } else {
            Line1(data, stride, clip, from, to, value);
        }
        ++point;
    }
    if (closed && points.size() > 1) {
        Line1(data, stride, clip, points.back(), points.front(), value);
    }
    bitmap_.MarkDirty();
}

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
