// The span filler against cairo's own non-antialiased even-odd fill: the same
// pixels for many random polygons, many reaching beyond the clip on every
// side, and the canvas's polygons (which take the filler when they can)
// likewise.
#include "platform/Canvas.h"
#include "platform/PolygonSpans.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace platform;

// cairo's fill as the canvas made it before the span filler: the reference.
void CairoFill(Bitmap& bitmap, const Rect& clip, const std::vector<Point>& points, uint32_t rgb) {
    cairo_t* cr = cairo_create(bitmap.Surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, clip.left, clip.top, clip.Width(), clip.Height());
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(bitmap.Surface());
}

std::string Describe(const std::vector<Point>& points, const Rect& clip) {
    std::string text = "clip " + std::to_string(clip.left) + "," + std::to_string(clip.top) + "," +
                       std::to_string(clip.right) + "," + std::to_string(clip.bottom) + " polygon";
    for (const Point& p : points) text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    return text;
}

// Random polygons of a few shapes: small and large, star-like crossing
// themselves, thin slivers, 45-degree edges that meet pixel centres exactly.
std::vector<Point> RandomPolygon(std::mt19937& random, int kind, int width, int height) {
    std::uniform_int_distribution<int> count(3, kind == 0 ? 8 : 60);
    const int n = count(random);
    std::vector<Point> points;
    std::uniform_int_distribution<int> xs(-20, width + 20), ys(-20, height + 20), step(-3, 3);
    Point p{xs(random), ys(random)};
    for (int i = 0; i < n; ++i) {
        if (kind == 1) {
            p = {p.x + step(random), p.y + step(random)};  // small steps: outlines like airspace
        } else if (kind == 2) {
            const int d = step(random) * 4;
            p = {p.x + d, p.y + (i % 2 == 0 ? d : -d)};  // diagonals only
        } else {
            p = {xs(random), ys(random)};
        }
        points.push_back(p);
    }
    return points;
}

TEST(PolygonSpans, SamePixelsAsCairoForRandomPolygons) {
    std::mt19937 random(20261213);
    constexpr uint32_t kFill = 0xC0C0C0;
    int compared = 0;
    for (int round = 0; round < 6000; ++round) {
        const int kind = round % 4;
        std::vector<Point> points = RandomPolygon(random, kind, 60, 50);
        const Rect clip = round % 3 == 0 ? Rect{0, 0, 60, 50} : Rect{5, 7, 50, 41};
        if (!SpanFillable(points, clip)) continue;
        ++compared;
        Bitmap expected(60, 50), actual(60, 50);
        CairoFill(expected, clip, points, kFill);
        ASSERT_TRUE(FillPolygonSpans(actual.MutableData(), actual.Stride(), clip, points, kFill));
        actual.MarkDirty();
        ASSERT_EQ(DifferentPixels(expected, actual), 0) << Describe(points, clip);
    }
    EXPECT_GT(compared, 5000);
}

// Airspace-like outlines inside the clip's columns (the filler's whole-pixel
// edges, no fixed point), reaching above and below it: rings of many short
// edges, steep and shallow, and a few long ones across.
TEST(PolygonSpans, SamePixelsAsCairoInsideTheColumns) {
    std::mt19937 random(14122026);
    std::uniform_int_distribution<int> centreX(15, 65), centreY(-20, 90), radius(3, 60), jitter(-2, 2), count(3, 200);
    constexpr uint32_t kFill = 0xC0C0C0;
    const Rect clip{0, 0, 80, 70};
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        const int cx = centreX(random), cy = centreY(random), r = radius(random), n = count(random);
        const int rx = std::min({r, cx, 80 - cx});
        std::vector<Point> points;
        for (int i = 0; i < n; ++i) {
            const double angle = 6.283185307 * i / n;
            Point p{cx + static_cast<int>(rx * std::cos(angle)), cy + static_cast<int>(r * std::sin(angle))};
            if (round % 3 == 0) p = {std::clamp(p.x + jitter(random), 0, 80), p.y + jitter(random)};
            if (round % 7 == 0 && i == n / 2) p = {80 - p.x, p.y + r};  // a long edge across
            points.push_back(p);
        }
        if (!SpanFillable(points, clip)) continue;
        ++compared;
        Bitmap expected(80, 70), actual(80, 70);
        CairoFill(expected, clip, points, kFill);
        ASSERT_TRUE(FillPolygonSpans(actual.MutableData(), actual.Stride(), clip, points, kFill));
        actual.MarkDirty();
        ASSERT_EQ(DifferentPixels(expected, actual), 0) << Describe(points, clip);
    }
    EXPECT_GT(compared, 2500);
}

TEST(PolygonSpans, TakenOnlyWhereItMatchesCairo) {
    const Rect clip{0, 0, 240, 320};
    EXPECT_TRUE(SpanFillable(std::vector<Point>{{10, 10}, {50, 20}, {30, 60}}, clip));
    EXPECT_TRUE(SpanFillable(std::vector<Point>{{-10, -40}, {300, 20}, {30, 400}}, clip)) << "beyond the clip";
    EXPECT_FALSE(SpanFillable(std::vector<Point>{{10, 10}, {50, 10}, {50, 60}, {10, 60}}, clip)) << "a rectangle";
    EXPECT_FALSE(SpanFillable(std::vector<Point>{{10, 10}, {50, 20}}, clip)) << "no area";
    EXPECT_FALSE(SpanFillable(std::vector<Point>{{10, 10}, {5'000'000, 20}, {30, 60}}, clip)) << "too far out";
    Bitmap untouched(240, 320);
    const std::vector<Point> rectangle{{10, 10}, {50, 10}, {50, 60}, {10, 60}};
    EXPECT_FALSE(FillPolygonSpans(untouched.MutableData(), untouched.Stride(), clip, rectangle, 0));
    EXPECT_EQ(untouched.Pixel(30, 30), 0xFFFFFFu) << "declined: nothing drawn";
}

// Polygons through the canvas, the span filler or cairo as they fall, with
// their outlines, against the reference fill plus the same outline.
TEST(PolygonSpans, CanvasPolygonsUnchanged) {
    std::mt19937 random(7);
    for (int round = 0; round < 1500; ++round) {
        std::vector<Point> points = RandomPolygon(random, round % 4, 80, 70);
        Bitmap expected(80, 70), actual(80, 70);
        CairoFill(expected, Rect{0, 0, 80, 70}, points, kLightGrey.Rgb24());
        {
            Canvas reference(expected);
            reference.SetBrush(Brush::None());
            reference.Polygon(points);
        }
        {
            Canvas canvas(actual);
            canvas.SetBrush(Brush::LightGrey());
            canvas.Polygon(points);
        }
        ASSERT_EQ(DifferentPixels(expected, actual), 0) << Describe(points, Rect{0, 0, 80, 70});
    }
}

// Many fills marked in one mask and painted once give the pixels of the
// fills drawn one by one (high byte included), and the mask's own answers
// (marked runs, wholly marked rectangles) agree with its pixels.
TEST(PolygonSpans, MaskedFillsSameAsFillsOneByOne) {
    std::mt19937 random(15122026);
    const Rect clips[] = {{0, 0, 130, 70}, {3, 5, 120, 66}};
    for (int round = 0; round < 60; ++round) {
        const Rect clip = clips[round % 2];
        Bitmap expected(130, 70), actual(130, 70);
        PixelMask mask;
        mask.Reset(130, 70);
        const int polygons = 1 + round % 12;
        for (int k = 0; k < polygons; ++k) {
            const std::vector<Point> points = RandomPolygon(random, k % 4, 130, 70);
            const bool taken = FillPolygonSpans(expected.MutableData(), expected.Stride(), clip, points, 0xFFC0C0C0u);
            ASSERT_EQ(MaskPolygonSpans(mask, clip, points, MeasurePolygon(points)), taken) << Describe(points, clip);
        }
        expected.MarkDirty();
        {
            Canvas canvas(actual);
            canvas.SetClip(clip);
            canvas.SetBrush(Brush::LightGrey());
            canvas.FillMask(mask);
        }
        for (int y = 0; y < 70; ++y) {
            ASSERT_EQ(std::memcmp(expected.Data() + y * expected.Stride(), actual.Data() + y * actual.Stride(), 130 * 4), 0)
                << "row " << y << " round " << round;
        }
        std::vector<uint8_t> runs(130 * 70, 0);
        mask.ForEachRun([&](int y, int from, int to) {
            for (int x = from; x < to; ++x) runs[static_cast<size_t>(y * 130 + x)] = 1;
        });
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 130; ++x) ASSERT_EQ(runs[static_cast<size_t>(y * 130 + x)] != 0, mask.Test(x, y));
        std::uniform_int_distribution<int> xs(0, 130), ys(0, 70);
        for (int k = 0; k < 40; ++k) {
            const int l = xs(random), r = xs(random), t = ys(random), b = ys(random);
            const Rect rect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
            bool full = true;
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.right; ++x) full = full && mask.Test(x, y);
            ASSERT_EQ(mask.Full(rect), full);
        }
    }
}

// A wholly marked mask but for one pixel: a rectangle is full exactly when
// it leaves that pixel out, whatever words its rows span (one, two, many)
// and wherever in them the pixel lies.
TEST(PolygonSpans, MaskFullMissesOneUnmarkedPixel) {
    std::mt19937 random(1412);
    constexpr int kWidth = 300, kHeight = 9;
    std::uniform_int_distribution<int> xs(0, kWidth), ys(0, kHeight);
    for (const int holeX : {0, 1, 63, 64, 65, 127, 128, 150, 191, 192, 255, 256, 299}) {
        PixelMask mask;
        mask.Reset(kWidth, kHeight);
        const int holeY = holeX % kHeight;
        for (int y = 0; y < kHeight; ++y) {
            if (y != holeY) mask.SetSpan(y, 0, kWidth);
        }
        if (holeX > 0) mask.SetSpan(holeY, 0, holeX);
        if (holeX + 1 < kWidth) mask.SetSpan(holeY, holeX + 1, kWidth);
        for (int k = 0; k < 400; ++k) {
            const int l = xs(random), r = xs(random), t = ys(random), b = ys(random);
            const Rect rect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
            const bool hole = !rect.Empty() && rect.Contains({holeX, holeY});
            ASSERT_EQ(mask.Full(rect), !hole) << holeX << " " << rect.left << "," << rect.top << "," << rect.right
                                              << "," << rect.bottom;
        }
    }
}

// The extent four points a step against a plain walk, for every count of
// points up to a few steps and both slanted and upright outlines.
TEST(PolygonSpans, ExtentSameAsAPlainWalk) {
    std::mt19937 random(27);
    std::uniform_int_distribution<int> coordinate(-5000, 5000), small(-3, 3), size(1, 19);
    for (int round = 0; round < 4000; ++round) {
        std::vector<Point> points(static_cast<size_t>(size(random)));
        Point at{coordinate(random), coordinate(random)};
        for (size_t i = 0; i < points.size(); ++i) {
            // Axis-aligned steps in some rounds: no slanted edge unless the closing one.
            if (round % 3 == 0) {
                (i % 2 == 0 ? at.x : at.y) += small(random);
            } else {
                at = round % 3 == 1 ? Point{at.x + small(random), at.y + small(random)}
                                    : Point{coordinate(random), coordinate(random)};
            }
            points[i] = at;
        }
        PolygonExtent expected{points[0].x, points[0].x, points[0].y, points[0].y, false};
        Point previous = points.back();
        for (const Point& q : points) {
            expected.minX = std::min(expected.minX, q.x), expected.maxX = std::max(expected.maxX, q.x);
            expected.minY = std::min(expected.minY, q.y), expected.maxY = std::max(expected.maxY, q.y);
            expected.slanted = expected.slanted || (q.x != previous.x && q.y != previous.y);
            previous = q;
        }
        const PolygonExtent e = MeasurePolygon(points);
        ASSERT_EQ(e.minX, expected.minX) << round;
        ASSERT_EQ(e.maxX, expected.maxX) << round;
        ASSERT_EQ(e.minY, expected.minY) << round;
        ASSERT_EQ(e.maxY, expected.maxY) << round;
        ASSERT_EQ(e.slanted, expected.slanted) << round;
    }
}

}  // namespace
