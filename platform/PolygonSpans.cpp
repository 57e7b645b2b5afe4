#include "platform/PolygonSpans.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// Coordinates in 1/256 pixel, cairo's fixed point.
constexpr int64_t kOne = 256;
// Beyond this a coordinate no longer fits cairo's fixed point.
constexpr int kMaxCoordinate = 1 << 22;

struct FixedPoint {
    int64_t x;
    int64_t y;
};

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// A fixed-point position to a whole pixel, to the nearest with halves
// downwards: cairo's rounding of edge positions and of edge ends to rows.
int RoundDown(int64_t fixed) { return static_cast<int>(FloorDiv(fixed + kOne / 2 - 1, kOne)); }

// Where the line p1-p2 meets the vertical x or the horizontal y, in fixed
// point, the quotient truncated as cairo truncates it.
int64_t YForX(const FixedPoint& p1, const FixedPoint& p2, int64_t x) {
    if (x == p1.x) return p1.y;
    if (x == p2.x) return p2.y;
    const int64_t dx = p2.x - p1.x;
    return dx != 0 ? p1.y + (x - p1.x) * (p2.y - p1.y) / dx : p1.y;
}

int64_t XForY(const FixedPoint& p1, const FixedPoint& p2, int64_t y) {
    if (y == p1.y) return p1.x;
    if (y == p2.y) return p2.x;
    const int64_t dy = p2.y - p1.y;
    return dy != 0 ? p1.x + (y - p1.y) * (p2.x - p1.x) / dy : p1.x;
}

}  // namespace

// A run of four or more ends with a store reaching back from its end, over
// pixels of the same value.
void FillRun(uint32_t* pixel, int count, uint32_t value) {
    if (count < 4) {
        for (; count > 0; --count) *pixel++ = value;
        return;
    }
    const uint32_t quad[4] = {value, value, value, value};
    uint32_t* const end = pixel + count;
    for (; end - pixel >= 16; pixel += 16) {
        std::memcpy(pixel, quad, sizeof quad);
        std::memcpy(pixel + 4, quad, sizeof quad);
        std::memcpy(pixel + 8, quad, sizeof quad);
        std::memcpy(pixel + 12, quad, sizeof quad);
    }
    for (; end - pixel >= 4; pixel += 4) std::memcpy(pixel, quad, sizeof quad);
    std::memcpy(end - 4, quad, sizeof quad);
}

namespace {

// The crossings of each row, a few slots per row: edges are walked once,
// each writing its crossing into the rows it spans.
struct Scratch {
    std::vector<int> xs;       // row r's crossings at [r * slots, r * slots + count[r])
    std::vector<int> counts;   // may exceed `slots`: the rows are then made again, wider
    int slots = 8;
};

// Scratch kept per thread: every canvas belongs to one thread.
Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

class EdgeList {
public:
    EdgeList(Scratch& s, const Rect& rows) : s_(s), rows_(rows) {}

    // The line through p1 (upper) and p2 over [top, bottom): taken at each
    // row just above its middle (in fixed point, rounded down), then
    // rounded to a pixel.
    void AddLine(const FixedPoint& p1, const FixedPoint& p2, int64_t top, int64_t bottom) {
        const int first = std::max(RoundDown(top), rows_.top), end = std::min(RoundDown(bottom), rows_.bottom);
        const int64_t dx = p2.x - p1.x, dy = p2.y - p1.y;
        for (int y = first; y < end; ++y) {
            Put(y, RoundDown(p1.x + FloorDiv((y * kOne + kOne / 2 - 1 - p1.y) * dx, dy)));
        }
    }
    void AddVertical(int64_t x, int64_t top, int64_t bottom) {
        const int first = std::max(RoundDown(top), rows_.top), end = std::min(RoundDown(bottom), rows_.bottom);
        const int pixel = RoundDown(x);
        for (int y = first; y < end; ++y) Put(y, pixel);
    }

    void Put(int y, int x) {
        const size_t row = static_cast<size_t>(y - rows_.top);
        const int n = s_.counts[row]++;
        if (n < s_.slots) s_.xs[row * static_cast<size_t>(s_.slots) + static_cast<size_t>(n)] = x;
    }

private:

    Scratch& s_;
    const Rect& rows_;
};

// An edge as cairo keeps it against the limits [left, right] x [top,
// bottom]: the parts beyond the left or right limit become verticals on it.
void AddClippedEdge(EdgeList& list, const FixedPoint& p1, const FixedPoint& p2, int64_t left, int64_t right,
                    int64_t limitTop, int64_t limitBottom) {
    if (p1.y >= limitBottom || p2.y <= limitTop) return;
    int64_t top = std::max(p1.y, limitTop);
    int64_t bottom = std::min(p2.y, limitBottom);
    const int64_t pleft = std::min(p1.x, p2.x), pright = std::max(p1.x, p2.x);
    if (left <= pleft && pright <= right) {
        list.AddLine(p1, p2, top, bottom);
        return;
    }
    if (pright <= left) {
        list.AddVertical(left, top, bottom);
        return;
    }
    if (right <= pleft) {
        list.AddVertical(right, top, bottom);
        return;
    }
    if (p1.x <= p2.x) {  // running down to the right
        int64_t leftY = top;
        if (pleft < left) {
            leftY = YForX(p1, p2, left);
            if (XForY(p1, p2, leftY) < left) ++leftY;
        }
        leftY = std::min(leftY, bottom);
        if (top < leftY) {
            list.AddVertical(left, top, leftY);
            top = leftY;
        }
        int64_t rightY = bottom;
        if (pright > right) {
            rightY = YForX(p1, p2, right);
            if (XForY(p1, p2, rightY) > right) --rightY;
        }
        rightY = std::max(rightY, top);
        if (bottom > rightY) {
            list.AddVertical(right, rightY, bottom);
            bottom = rightY;
        }
    } else {  // running down to the left
        int64_t rightY = top;
        if (pright > right) {
            rightY = YForX(p1, p2, right);
            if (XForY(p1, p2, rightY) > right) ++rightY;
        }
        rightY = std::min(rightY, bottom);
        if (top < rightY) {
            list.AddVertical(right, top, rightY);
            top = rightY;
        }
        int64_t leftY = bottom;
        if (pleft < left) {
            leftY = YForX(p1, p2, left);
            if (XForY(p1, p2, leftY) < left) --leftY;
        }
        leftY = std::max(leftY, top);
        if (bottom > leftY) {
            list.AddVertical(left, leftY, bottom);
            bottom = leftY;
        }
    }
    if (top != bottom) list.AddLine(p1, p2, top, bottom);
}

// Every edge's crossings into the rows; answers whether a row had more
// crossings than slots (the rows must then be made again, wider).
//
// An edge between whole pixels inside the clip's columns needs no fixed
// point: with t rows below its upper end the crossing is
// upper.x + floor((floor(A / dy) + 127) / 256) for A = (256t + 127) dx,
// which is upper.x + floor((A + 127 dy) / (256 dy)): one division a row,
// the numerator growing by 256 dx from row to row; and for an edge one
// row high, upper.x + floor(127 (dx + 1) / 256).
// The rows' crossings as AddEdges writes them.
struct Crossings {
    int* counts;
    int* xs;
    int slots;
    int top;
    int bottom;
    bool overflow;

    void Put(int y, int x) { PutRow(y - top, x); }
    void PutRow(int row, int x) {
        const int n = counts[row]++;
        if (n < slots) {
            xs[static_cast<size_t>(row) * static_cast<size_t>(slots) + static_cast<size_t>(n)] = x;
        } else {
            overflow = true;
        }
    }
};

// An edge over more than one row, inside the clip's columns; answers
// whether a row overflowed. Taken by value: a local copy the stores into
// the rows cannot alias.
[[gnu::noinline]] bool AddTallEdge(Crossings c, Point upper, Point lower) {
    const int first = std::max(upper.y, c.top), end = std::min(lower.y, c.bottom);
    const int64_t dx = lower.x - upper.x, height = lower.y - upper.y;
    const int64_t denominator = kOne * height, step = kOne * dx;
    int64_t numerator = (kOne * (first - upper.y) + kOne / 2 - 1) * dx + (kOne / 2 - 1) * height;
    for (int y = first; y < end; ++y, numerator += step) {
        const int64_t quotient = numerator / denominator;
        c.Put(y, upper.x + static_cast<int>(quotient - static_cast<int64_t>(numerator % denominator < 0)));
    }
    return c.overflow;
}

// An edge reaching beyond the clip's columns, cut the way cairo cuts it.
[[gnu::noinline]] void AddEdgeBeyond(Scratch& s, const Rect& rows, const Rect& clip, Point upper, Point lower) {
    EdgeList list(s, rows);
    AddClippedEdge(list, {upper.x * kOne, upper.y * kOne}, {lower.x * kOne, lower.y * kOne}, clip.left * kOne,
                   clip.right * kOne, rows.top * kOne, rows.bottom * kOne);
}

// One edge from a to b into the rows.
void AddEdge(Crossings& c, Scratch& s, const Rect& rows, const Rect& clip, bool cut, Point a, Point b) {
    const int dy = b.y - a.y;
    if (dy == 0) return;
    const Point upper = dy > 0 ? a : b;
    const Point lower = dy > 0 ? b : a;
    if (cut && (std::min(a.x, b.x) < clip.left || std::max(a.x, b.x) > clip.right)) {
        AddEdgeBeyond(s, rows, clip, upper, lower);
    } else if (dy == 1 || dy == -1) {
        if (upper.y >= c.top && upper.y < c.bottom) c.Put(upper.y, upper.x + ((127 * (lower.x - upper.x + 1)) >> 8));
    } else {
        if (AddTallEdge(c, upper, lower)) c.overflow = true;
    }
}

#if defined(__SSE2__)
// Four edges a step, edge i from a[i] to b[i] (x and y in separate lanes):
// each edge one row high inside the clip's columns gives its crossing as
// AddEdge would, the others (taller, or beyond the clip's columns when
// `Cut`) go through AddEdge; level edges give none.
template <bool Cut>
class FourEdges {
public:
    FourEdges(const Rect& rows, const Rect& clip)
        : top_(_mm_set1_epi32(rows.top)), height_(_mm_set1_epi32(rows.bottom - rows.top)),
          left_(_mm_set1_epi32(clip.left)), right_(_mm_set1_epi32(clip.right)) {}

    // Answers the lanes to put (bit i for edge i) and those for AddEdge;
    // the rows (from the top of `rows`) and crossings of the former in
    // `row` and `x`.
    void Classify(const Point* a, const Point* b, int& put, int& other, int* row, int* x) const {
        const auto xs = [](__m128i p01, __m128i p23) {
            return _mm_castps_si128(
                _mm_shuffle_ps(_mm_castsi128_ps(p01), _mm_castsi128_ps(p23), _MM_SHUFFLE(2, 0, 2, 0)));
        };
        const auto ys = [](__m128i p01, __m128i p23) {
            return _mm_castps_si128(
                _mm_shuffle_ps(_mm_castsi128_ps(p01), _mm_castsi128_ps(p23), _MM_SHUFFLE(3, 1, 3, 1)));
        };
        const __m128i a01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i a23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 2));
        const __m128i b01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const __m128i b23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 2));
        const __m128i ax = xs(a01, a23), ay = ys(a01, a23), bx = xs(b01, b23), by = ys(b01, b23);
        const __m128i dy = _mm_sub_epi32(by, ay);
        const __m128i level = _mm_cmpeq_epi32(dy, _mm_setzero_si128());
        const __m128i one = _mm_set1_epi32(1);
        const __m128i unit = _mm_or_si128(_mm_cmpeq_epi32(dy, one), _mm_cmpeq_epi32(dy, _mm_set1_epi32(-1)));
        const __m128i down = _mm_cmpgt_epi32(dy, _mm_setzero_si128());  // a is the upper end
        const auto pick = [](__m128i mask, __m128i yes, __m128i no) {
            return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
        };
        const __m128i upperX = pick(down, ax, bx), lowerX = pick(down, bx, ax);
        const __m128i r = _mm_sub_epi32(pick(down, ay, by), top_);
        const __m128i d = _mm_add_epi32(_mm_sub_epi32(lowerX, upperX), one);
        const __m128i crossing = _mm_add_epi32(upperX, _mm_srai_epi32(_mm_sub_epi32(_mm_slli_epi32(d, 7), d), 8));
        const __m128i inRows = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_setzero_si128(), r), _mm_cmpgt_epi32(height_, r));
        __m128i special = _mm_andnot_si128(_mm_or_si128(level, unit), _mm_set1_epi32(-1));
        __m128i take = _mm_and_si128(unit, inRows);
        if constexpr (Cut) {
            const __m128i beyond =
                _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(left_, ax), _mm_cmpgt_epi32(left_, bx)),
                             _mm_or_si128(_mm_cmpgt_epi32(ax, right_), _mm_cmpgt_epi32(bx, right_)));
            special = _mm_or_si128(special, _mm_andnot_si128(level, beyond));
            take = _mm_andnot_si128(beyond, take);
        }
        put = _mm_movemask_ps(_mm_castsi128_ps(take));
        other = _mm_movemask_ps(_mm_castsi128_ps(special));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), r);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(x), crossing);
    }

private:
    __m128i top_, height_, left_, right_;
};
#endif

template <bool Cut>
void AddAllEdges(Crossings& c, Scratch& s, const Rect& rows, const Rect& clip, std::span<const Point> points) {
    const Point* p = points.data();
    const size_t n = points.size();
    AddEdge(c, s, rows, clip, Cut, p[n - 1], p[0]);  // the closing edge
    size_t k = 1;  // edge k runs from point k - 1 to point k
#if defined(__SSE2__)
    const FourEdges<Cut> four(rows, clip);
    alignas(16) int row[4], x[4];
    for (; k + 4 <= n; k += 4) {
        int put = 0, other = 0;
        four.Classify(p + k - 1, p + k, put, other, row, x);
        for (; put != 0; put &= put - 1) {
            const int i = __builtin_ctz(static_cast<unsigned>(put));
            c.PutRow(row[i], x[i]);
        }
        for (; other != 0; other &= other - 1) {
            const size_t i = k + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(other)));
            AddEdge(c, s, rows, clip, Cut, p[i - 1], p[i]);
        }
    }
#endif
    for (; k < n; ++k) AddEdge(c, s, rows, clip, Cut, p[k - 1], p[k]);
}

bool AddEdges(Scratch& s, const Rect& rows, const Rect& clip, std::span<const Point> points, bool cut) {
    Crossings c{s.counts.data(), s.xs.data(), s.slots, rows.top, rows.bottom, false};
    if (cut) {
        AddAllEdges<true>(c, s, rows, clip, points);
    } else {
        AddAllEdges<false>(c, s, rows, clip, points);
    }
    if (c.overflow) return true;
    if (!cut) return false;
    for (size_t r = 0; r < s.counts.size(); ++r) {
        if (c.counts[r] > c.slots) return true;
    }
    return false;
}

}  // namespace

PolygonExtent MeasurePolygon(std::span<const Point> points) {
    const Point* p = points.data();
    const size_t n = points.size();
    PolygonExtent e{p[0].x, p[0].x, p[0].y, p[0].y, false};
    size_t i = 1;
#if defined(__SSE2__)
    // Four points a step, x and y side by side: the lower and higher of
    // each pair of lanes first, then against the running extent.
    const auto blend = [](__m128i mask, __m128i a, __m128i b) {
        return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
    };
    __m128i low = _mm_set_epi32(p[0].y, p[0].x, p[0].y, p[0].x), high = low;
    for (; i + 4 <= n; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 2));
        const __m128i aAbove = _mm_cmpgt_epi32(a, b);
        const __m128i lower = blend(aAbove, b, a), higher = blend(aAbove, a, b);
        low = blend(_mm_cmpgt_epi32(low, lower), lower, low);
        high = blend(_mm_cmpgt_epi32(higher, high), higher, high);
    }
    alignas(16) int32_t lows[4], highs[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lows), low);
    _mm_store_si128(reinterpret_cast<__m128i*>(highs), high);
    e.minX = std::min(lows[0], lows[2]), e.minY = std::min(lows[1], lows[3]);
    e.maxX = std::max(highs[0], highs[2]), e.maxY = std::max(highs[1], highs[3]);
#endif
    for (; i < n; ++i) {
        e.minX = std::min(e.minX, p[i].x), e.maxX = std::max(e.maxX, p[i].x);
        e.minY = std::min(e.minY, p[i].y), e.maxY = std::max(e.maxY, p[i].y);
    }
    e.slanted = HasSlantedEdge(points);
    return e;
}

bool HasSlantedEdge(std::span<const Point> points) {
    // Nearly every outline has a slanted edge among its first: looked for
    // one edge at a time, from the closing one on.
    const auto slanted = [](const Point& a, const Point& b) { return a.x != b.x && a.y != b.y; };
    const Point* p = points.data();
    const size_t n = points.size();
    if (n == 0 || slanted(p[0], p[n - 1])) return n != 0;
    for (size_t k = 1; k < n; ++k) {
        if (slanted(p[k], p[k - 1])) return true;
    }
    return false;
}

bool SpanFillable(std::span<const Point> points, const Rect& clip) {
    if (points.size() < 3 || clip.Empty()) return false;
    bool slanted = false;
    Point previous = points.back();
    for (const Point& p : points) {
        if (std::abs(p.x) >= kMaxCoordinate || std::abs(p.y) >= kMaxCoordinate) return false;
        slanted = slanted || (p.x != previous.x && p.y != previous.y);
        previous = p;
    }
    return slanted;
}

namespace {

// The polygon's crossings into the thread's scratch, for the rows answered
// in `rows` (empty when nothing is drawn); false when the filler declines
// the polygon.
bool GatherCrossings(const Rect& clip, std::span<const Point> points, const PolygonExtent& e, Rect& rows) {
    if (points.size() < 3 || clip.Empty()) return false;
    const int minX = e.minX, maxX = e.maxX, minY = e.minY, maxY = e.maxY;
    if (!e.slanted || minX <= -kMaxCoordinate || maxX >= kMaxCoordinate || minY <= -kMaxCoordinate ||
        maxY >= kMaxCoordinate) {
        return false;
    }
    // The limits: the clip cut to the polygon's own extent. Nothing of a
    // polygon wholly beside the clip is drawn.
    rows = Rect{clip.left, std::max(clip.top, minY), clip.right, std::min(clip.bottom, maxY)};
    if (rows.Empty() || maxX <= clip.left || minX >= clip.right) {
        rows = Rect{};
        return true;
    }
    Scratch& s = ThreadScratch();
    const size_t rowCount = static_cast<size_t>(rows.Height());
    const bool cut = minX < clip.left || maxX > clip.right;
    for (;;) {
        s.counts.assign(rowCount, 0);
        s.xs.resize(rowCount * static_cast<size_t>(s.slots));
        if (!AddEdges(s, rows, clip, points, cut)) break;
        s.slots = *std::max_element(s.counts.begin(), s.counts.end());  // a row overflowed: again, wider
    }
    return true;
}

// Each span of the gathered rows as span(y, from, to), from < to, inside
// the clip's columns. Without `Cut` (the polygon within the clip's
// columns) every crossing lies inside them already.
template <bool Cut = true, class Span>
void ForEachSpan(const Rect& rows, const Rect& clip, Span&& span) {
    Scratch& s = ThreadScratch();
    const size_t rowCount = rows.Empty() ? 0 : static_cast<size_t>(rows.Height());
    const int* const counts = s.counts.data();
    int* const crossings = s.xs.data();
    const auto slots = static_cast<size_t>(s.slots);
    const int clipLeft = clip.left, clipRight = clip.right;  // pixel stores could alias the clip
    for (size_t r = 0; r < rowCount; ++r) {
        const int n = counts[r];
        if (n < 2) continue;
        int* x = crossings + r * slots;
        const int y = rows.top + static_cast<int>(r);
        if (n == 2) {  // the common row: one span
            int from = std::min(x[0], x[1]), to = std::max(x[0], x[1]);
            if constexpr (Cut) from = std::max(from, clipLeft), to = std::min(to, clipRight);
            if (from < to) span(y, from, to);
            continue;
        }
        // Few crossings per row: insertion sort.
        for (int i = 1; i < n; ++i) {
            const int v = x[i];
            int j = i;
            for (; j > 0 && x[j - 1] > v; --j) x[j] = x[j - 1];
            x[j] = v;
        }
        for (int i = 0; i + 1 < n;) {
            int close = i + 1;
            // A gap of at most one pixel to the next span joins the two.
            while (close + 2 < n && x[close + 1] <= x[close] + 1) close += 2;
            const int from = std::max(x[i], clipLeft);
            const int to = std::min(x[close], clipRight);
            if (from < to) span(y, from, to);
            i = close + 1;
        }
    }
}

}  // namespace

bool FillPolygonSpans(uint8_t* data, int stride, const Rect& clip, std::span<const Point> points, uint32_t value) {
    if (points.size() < 3 || clip.Empty()) return false;
    Rect rows;
    if (!GatherCrossings(clip, points, MeasurePolygon(points), rows)) return false;
    ForEachSpan(rows, clip, [data, stride, value](int y, int from, int to) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
        FillRun(row + from, to - from, value);
    });
    return true;
}

bool MaskPolygonSpans(PixelMask& mask, const Rect& clip, std::span<const Point> points, const PolygonExtent& extent) {
    if (clip.Empty() || !mask.Covers(clip)) return false;
    Rect rows;
    if (!GatherCrossings(clip, points, extent, rows)) return false;
    // The rows reached from copies: stores of marks cannot change these.
    uint64_t* const bits = mask.Row(0);
    const int words = mask.WordsPerRow();
    const auto mark = [bits, words](int y, int from, int to) {
        PixelMask::SetBits(bits + static_cast<ptrdiff_t>(y) * words, from, to);
    };
    if (extent.minX < clip.left || extent.maxX > clip.right) {
        ForEachSpan<true>(rows, clip, mark);
    } else {
        ForEachSpan<false>(rows, clip, mark);
    }
    return true;
}

}  // namespace platform
