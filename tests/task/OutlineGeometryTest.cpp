#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/SuaArea.h"
#include "task/OutlineGeometry.h"

namespace {

using nav::Pixel;
using Outline = std::vector<Pixel>;

// Closed outlines (the first point repeated at the end), y downwards.
const Outline kSquare = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};
// Tips on the rows and columns of its centre (20, 20).
const Outline kDiamond = {{20, 0}, {40, 20}, {20, 40}, {0, 20}, {20, 0}};
// A U: a notch from the bottom edge up to row 20 between x 10 and 30.
const Outline kNotched = {{0, 0}, {40, 0}, {40, 40}, {30, 40}, {30, 20}, {10, 20}, {10, 40}, {0, 40}, {0, 0}};
// A step: the right half ends at row 20, the left half reaches row 40.
const Outline kStep = {{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}, {0, 0}};
// An arrow head pointing right with a notch cut into its back at (15, 20).
const Outline kArrow = {{0, 0}, {40, 20}, {0, 40}, {15, 20}, {0, 0}};

struct InsideCase {
    const char* legend;
    const Outline* outline;
    Pixel p;
    bool inside;
};

const InsideCase kInsideCases[] = {
    {"square centre", &kSquare, {20, 20}, true},
    {"left of the square", &kSquare, {5, 20}, false},
    {"right of the square", &kSquare, {35, 20}, false},
    {"ray along the square's top edge", &kSquare, {0, 10}, false},
    {"ray along the square's bottom edge", &kSquare, {0, 30}, false},
    {"ray through the diamond's right tip only", &kDiamond, {10, 20}, true},
    {"ray through both side tips", &kDiamond, {-10, 20}, false},
    {"ray touching the top tip, which is the first and last point", &kDiamond, {10, 0}, false},
    {"ray touching the bottom tip", &kDiamond, {10, 40}, false},
    {"left of the top tip, far away", &kDiamond, {-500, 0}, false},
    {"ray along the notch's top edge, a touching run", &kNotched, {-5, 20}, false},
    {"left arm on the notch's row", &kNotched, {5, 20}, true},
    {"inside the notch", &kNotched, {20, 25}, false},
    {"above the notch", &kNotched, {20, 15}, true},
    {"right arm below the notch's top", &kNotched, {35, 30}, true},
    {"ray along the step's edge, a crossing run", &kStep, {10, 20}, true},
    {"left of the step's edge", &kStep, {-10, 20}, false},
    {"below the step", &kStep, {30, 30}, false},
    {"in the arrow's back notch", &kArrow, {5, 20}, false},
    {"ray through the notch vertex, inside", &kArrow, {20, 20}, true},
    {"ray through the notch vertex and the tip", &kArrow, {-5, 20}, false},
};

TEST(InsideOutline, AwkwardGeometry) {
    for (const InsideCase& c : kInsideCases) {
        EXPECT_EQ(InsideOutline(c.p, *c.outline), c.inside) << c.legend;
    }
}

// The plain even-odd rule with half-open edges, exact for any point off the
// outline: the reference the vertex corrections must agree with.
bool ReferenceInside(Pixel p, const Outline& o) {
    bool inside = false;
    for (size_t i = 1; i < o.size(); ++i) {
        const Pixel a = o[i - 1], b = o[i];
        if ((a.y > p.y) == (b.y > p.y)) continue;
        // p.x < crossing x, with the division multiplied out (sign of dy kept).
        const int64_t dy = b.y - a.y;
        const int64_t lhs = static_cast<int64_t>(p.x - a.x) * dy;
        const int64_t rhs = static_cast<int64_t>(b.x - a.x) * (p.y - a.y);
        if (dy > 0 ? lhs < rhs : lhs > rhs) inside = !inside;
    }
    return inside;
}

bool OnOutline(Pixel p, const Outline& o) {
    for (size_t i = 1; i < o.size(); ++i) {
        const Pixel a = o[i - 1], b = o[i];
        const int64_t cross = static_cast<int64_t>(b.x - a.x) * (p.y - a.y) - static_cast<int64_t>(b.y - a.y) * (p.x - a.x);
        if (cross == 0 && nav::InBox({p.x, p.y}, a, b)) return true;
    }
    return false;
}

// A comb whose teeth hang from one row: the ray along the row touches the
// outline again and again; and a long row of vertices on one line.
Outline Comb() {
    Outline o = {{0, 0}, {60, 0}, {60, 10}};
    for (int x = 55; x >= 5; x -= 10) {
        o.push_back({x, 10});
        o.push_back({x, 20});
        o.push_back({x - 2, 20});
        o.push_back({x - 2, 10});
    }
    o.push_back({0, 10});
    o.push_back({0, 0});
    return o;
}

Outline LongRun() {
    Outline o = {{0, 0}, {70, 0}, {70, 20}};
    for (int x = 69; x >= 0; --x) o.push_back({x, 20});  // 70 vertices on row 20
    o.push_back({0, 0});
    return o;
}

TEST(InsideOutline, AgreesWithTheEvenOddRuleOffTheOutline) {
    const Outline comb = Comb(), longRun = LongRun();
    const Outline* outlines[] = {&kSquare, &kDiamond, &kNotched, &kStep, &kArrow, &comb, &longRun};
    for (const Outline* o : outlines) {
        for (int y = -3; y <= 43; ++y) {
            for (int x = -3; x <= 73; ++x) {
                const Pixel p{x, y};
                if (OnOutline(p, *o)) continue;
                ASSERT_EQ(InsideOutline(p, *o), ReferenceInside(p, *o)) << "outline of " << o->size() << " points at "
                                                                        << x << "," << y;
            }
        }
    }
}

TEST(InsideOutline, OutlinesReachingFarOffScreen) {
    // The projection saturates far points at +-1.2e9 pixels.
    const int far = 1'200'000'000;
    const Outline huge = {{-far, -far}, {far, -far}, {far, far}, {-far, far}, {-far, -far}};
    EXPECT_TRUE(InsideOutline({120, 176}, huge));
    EXPECT_FALSE(NearOutline({120, 176}, huge, 50));
    const Outline sliver = {{-far, 170}, {far, 180}, {far, 181}, {-far, 171}, {-far, 170}};
    EXPECT_TRUE(NearOutline({120, 176}, sliver, 2));
    EXPECT_FALSE(InsideOutline({120, 160}, sliver));
    EXPECT_FALSE(InsideOutline({120, 176}, Outline{}));
}

struct NearCase {
    const char* legend;
    const Outline* outline;
    Pixel p;
    int margin;
    bool near;
};

const NearCase kNearCases[] = {
    {"exactly the margin from a corner", &kSquare, {33, 34}, 5, true},
    {"a pixel beyond the margin from a corner", &kSquare, {33, 34}, 4, false},
    {"5.66 pixels from a corner truncates to 5", &kSquare, {34, 34}, 5, true},
    {"below the bottom edge by the margin", &kSquare, {20, 35}, 5, true},
    {"below the bottom edge beyond the margin", &kSquare, {20, 35}, 4, false},
    {"right of the right edge by the margin", &kSquare, {35, 20}, 5, true},
    {"the foot falls beside the edge, the corner is 11.2 away", &kSquare, {40, 5}, 10, false},
    {"the corner within an 11-pixel margin", &kSquare, {40, 5}, 11, true},
    {"7.07 from a slanted edge, margin 7", &kDiamond, {35, 5}, 7, true},
    {"7.07 from a slanted edge, margin 6", &kDiamond, {35, 5}, 6, false},
    {"on an edge", &kSquare, {20, 10}, 1, true},
    {"on a vertex with no margin", &kSquare, {10, 10}, 0, false},
    {"deep inside, far from every edge", &kNotched, {5, 5}, 4, false},
    {"inside the notch near its top", &kNotched, {20, 23}, 3, true},
};

TEST(NearOutline, MarginsAroundVerticesAndEdges) {
    for (const NearCase& c : kNearCases) {
        EXPECT_EQ(NearOutline(c.p, *c.outline, c.margin), c.near) << c.legend;
    }
}

TEST(OutlineGeometry, AreaOverloadsUseTheProjectedPixels) {
    SuaArea area;
    for (size_t i = 0; i < kSquare.size(); ++i) {
        area.pixels[i].Set(kSquare[i].x, kSquare[i].y);
    }
    area.pixelCount = static_cast<int32_t>(kSquare.size());
    EXPECT_TRUE(InsideOutline({20, 20}, area));
    EXPECT_FALSE(InsideOutline({35, 20}, area));
    EXPECT_TRUE(NearOutline({35, 20}, area, 5));
    area.pixelCount = 100000;  // a damaged count reads no further than the array
    EXPECT_FALSE(InsideOutline({-5, -5}, area));
}

}  // namespace
