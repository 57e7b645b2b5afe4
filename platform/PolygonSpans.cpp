#include "platform/PolygonSpans.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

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

// One edge crossing rows [firstRow, endRow): the line through p1 (upper) and
// p2, or a vertical at x when `vertical`.
struct Edge {
    FixedPoint p1;
    FixedPoint p2;
    bool vertical;
    int firstRow;
    int endRow;
    int next;  // the next edge starting in the same row, -1 at the end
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

// Where the edge crosses row y, taken just above the row's middle (in
// fixed point, rounded down) and then rounded to a pixel.
int CrossingX(const Edge& e, int y) {
    if (e.vertical) return RoundDown(e.p1.x);
    const int64_t along = FloorDiv((y * kOne + kOne / 2 - 1 - e.p1.y) * (e.p2.x - e.p1.x), e.p2.y - e.p1.y);
    return RoundDown(e.p1.x + along);
}

// Two pixels per store where it can.
void FillRun(uint32_t* pixel, int count, uint32_t value) {
    if ((reinterpret_cast<uintptr_t>(pixel) & 7) != 0) {
        *pixel++ = value;
        --count;
    }
    const uint64_t pair = (static_cast<uint64_t>(value) << 32) | value;
    auto* pairs = reinterpret_cast<uint64_t*>(pixel);
    for (; count >= 2; count -= 2) *pairs++ = pair;
    if (count > 0) *reinterpret_cast<uint32_t*>(pairs) = value;
}

struct Scratch {
    std::vector<Edge> edges;
    std::vector<int> firstInRow;
    std::vector<int> active;
    std::vector<int> crossings;
};

// Scratch kept per thread: every canvas belongs to one thread.
Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

class EdgeList {
public:
    EdgeList(Scratch& s, const Rect& rows) : s_(s), rows_(rows) {}

    void AddLine(const FixedPoint& p1, const FixedPoint& p2, int64_t top, int64_t bottom) {
        Add(Edge{p1, p2, false, 0, 0, -1}, top, bottom);
    }
    void AddVertical(int64_t x, int64_t top, int64_t bottom) {
        Add(Edge{{x, 0}, {x, 1}, true, 0, 0, -1}, top, bottom);
    }

private:
    void Add(Edge e, int64_t top, int64_t bottom) {
        e.firstRow = std::max(RoundDown(top), rows_.top);
        e.endRow = std::min(RoundDown(bottom), rows_.bottom);
        if (e.endRow <= e.firstRow) return;
        int& first = s_.firstInRow[static_cast<size_t>(e.firstRow - rows_.top)];
        e.next = first;
        s_.edges.push_back(e);
        first = static_cast<int>(s_.edges.size()) - 1;
    }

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

}  // namespace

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

bool FillPolygonSpans(uint8_t* data, int stride, const Rect& clip, std::span<const Point> points, uint32_t value) {
    if (points.size() < 3 || clip.Empty()) return false;
    // One pass for what decides whether and how: the extent, a slanted
    // edge, coordinates within cairo's fixed point.
    int minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    bool slanted = false;
    Point previous = points.back();
    for (const Point& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        slanted = slanted || (p.x != previous.x && p.y != previous.y);
        previous = p;
    }
    if (!slanted || minX <= -kMaxCoordinate || maxX >= kMaxCoordinate || minY <= -kMaxCoordinate ||
        maxY >= kMaxCoordinate) {
        return false;
    }
    // The limits: the clip cut to the polygon's own extent.
    const Rect rows{clip.left, std::max(clip.top, minY), clip.right, std::min(clip.bottom, maxY)};
    if (rows.Empty()) return true;
    Scratch& s = ThreadScratch();
    s.edges.clear();
    s.edges.reserve(points.size() * 2);
    s.firstInRow.assign(static_cast<size_t>(rows.Height()), -1);
    EdgeList list(s, rows);
    const int64_t left = clip.left * kOne, right = clip.right * kOne;
    const int64_t limitTop = rows.top * kOne, limitBottom = rows.bottom * kOne;
    const bool cut = minX < clip.left || maxX > clip.right;
    Point a = points.back();
    for (const Point& b : points) {
        if (a.y != b.y) {
            const Point& upper = a.y < b.y ? a : b;
            const Point& lower = a.y < b.y ? b : a;
            const FixedPoint p1{upper.x * kOne, upper.y * kOne}, p2{lower.x * kOne, lower.y * kOne};
            if (cut) {
                AddClippedEdge(list, p1, p2, left, right, limitTop, limitBottom);
            } else if (p1.y < limitBottom && p2.y > limitTop) {
                list.AddLine(p1, p2, std::max(p1.y, limitTop), std::min(p2.y, limitBottom));
            }
        }
        a = b;
    }
    if (s.edges.empty()) return true;
    s.active.clear();
    for (int y = rows.top; y < rows.bottom; ++y) {
        for (int e = s.firstInRow[static_cast<size_t>(y - rows.top)]; e >= 0; e = s.edges[static_cast<size_t>(e)].next) {
            s.active.push_back(e);
        }
        // Drop the edges that ended above this row.
        size_t kept = 0;
        for (const int e : s.active) {
            if (s.edges[static_cast<size_t>(e)].endRow > y) s.active[kept++] = e;
        }
        s.active.resize(kept);
        if (kept < 2) continue;
        s.crossings.clear();
        for (const int e : s.active) s.crossings.push_back(CrossingX(s.edges[static_cast<size_t>(e)], y));
        // Few crossings per row: insertion sort.
        for (size_t i = 1; i < s.crossings.size(); ++i) {
            const int x = s.crossings[i];
            size_t j = i;
            for (; j > 0 && s.crossings[j - 1] > x; --j) s.crossings[j] = s.crossings[j - 1];
            s.crossings[j] = x;
        }
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
        const size_t n = s.crossings.size();
        for (size_t i = 0; i + 1 < n;) {
            size_t close = i + 1;
            // A gap of at most one pixel to the next span joins the two.
            while (close + 2 < n && s.crossings[close + 1] <= s.crossings[close] + 1) close += 2;
            const int from = std::max(s.crossings[i], clip.left);
            const int to = std::min(s.crossings[close], clip.right);
            if (from < to) FillRun(row + from, to - from, value);
            i = close + 1;
        }
    }
    return true;
}

}  // namespace platform
