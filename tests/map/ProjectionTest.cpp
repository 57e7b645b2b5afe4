// Projection, turning and their inverse, checked on the pixels of real frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "data/SuaArea.h"
#include "map/ProjectPoints.h"
#include "map/Projection.h"
#include "map/ScreenLayout.h"
#include "tests/map/MapTestSupport.h"

namespace {

using platform::Point;

// The smallest and largest x and y, one point at a time.
PixelExtent ExtentOf(const std::vector<Point>& points) {
    PixelExtent e{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const Point& p : points) {
        e.minX = std::min(e.minX, p.x), e.maxX = std::max(e.maxX, p.x);
        e.minY = std::min(e.minY, p.y), e.maxY = std::max(e.maxY, p.y);
    }
    return e;
}

TEST(ScreenLayout, CellRectCountsFromOne) {
    EXPECT_EQ(CellRect(1, 9, 4), (platform::Rect{160, 0, 240, 44}));
    EXPECT_EQ(CellRect(3, 3, 8), (platform::Rect{40, 88, 200, 132}));
    EXPECT_EQ(kGridCellWidth, 20);
}

TEST(Projection, OneDegreeNorthIsLatScalePixelsUp) {
    MapFixture f;
    const MapCentre centre{52, 10, 0, false, 120, 176};
    EXPECT_EQ(Project(f.renderer->Scale(), centre, 53, 10), (Point{120, 176 - 360}));
    EXPECT_EQ(Project(f.renderer->Scale(), centre, 51, 10), (Point{120, 176 + 360}));
    // The same on the frame: a landable waypoint a quarter degree north has
    // its plus 90 pixels above the centre.
    f.AddWaypoint(52.25f, 10).landable = true;
    f.Draw();
    for (int x = 116; x <= 124; ++x) EXPECT_TRUE(f.Black(x, 86)) << x;
    for (int y = 82; y <= 90; ++y) EXPECT_TRUE(f.Black(120, y)) << y;
    EXPECT_TRUE(f.White(125, 86));
    EXPECT_TRUE(f.White(120, 91));
}

TEST(Projection, TrackUpHeading90PutsEastStraightUp) {
    MapFixture f;
    const MapCentre centre{52, 10, 90, true, 120, 256};
    const Point east = Project(f.renderer->Scale(), centre, 52, 10.25f);
    EXPECT_EQ(east.x, 120);
    EXPECT_EQ(east.y, 256 - 89);  // the table's sine of 90 degrees is just below 1
    const Point north = Project(f.renderer->Scale(), centre, 52.25f, 10);
    EXPECT_EQ(north.y, 256);
    EXPECT_LT(north.x, 120);  // north lies to the left when flying east

    f.request.trackUp = true;
    f.request.mapHeading = 90;
    f.request.centreY = 256;
    f.AddWaypoint(52, 10.25f).landable = true;
    f.Draw();
    EXPECT_TRUE(f.Black(120, east.y));
    EXPECT_TRUE(f.Black(116, east.y));
    EXPECT_TRUE(f.Black(124, east.y));
}

TEST(Projection, BrokenOrFarPointsSaturateOffScreen) {
    MapFixture f;
    SetLatScale(*f.renderer, 1e7f);
    for (bool trackUp : {false, true}) {
        const MapCentre centre{52, 10, 45, trackUp, 120, 176};
        for (const Point p : {Project(f.renderer->Scale(), centre, std::nanf(""), 10),
                              Project(f.renderer->Scale(), centre, -80, 170)}) {
            EXPECT_GE(std::max(std::abs(p.x), std::abs(p.y)), 1'000'000'001) << trackUp;
        }
    }
    // Neither is drawn, and both still get their hit rectangles.
    f.AddWaypoint(std::nanf(""), 10);
    f.AddWaypoint(-80, 170).landable = true;
    f.request.targetIndex = 1;
    f.Draw();
    EXPECT_EQ(f.CountNonWhite(), 0);
}

TEST(Rotation, ZeroAnd360LeaveListsAndOutOfRangeLeavesPoints) {
    const std::vector<Point> original{{0, 0}, {239, 5}, {17, 300}, {-5000, 7000}};
    for (int angle : {0, 360}) {
        std::vector<Point> points = original;
        RotatePoints(points, angle, 120, 176);
        EXPECT_EQ(points, original) << angle;
    }
    for (int angle : {-1, 361, 720}) {
        EXPECT_EQ(RotatePoint(17, 300, angle, 120, 176), (Point{17, 300})) << angle;
    }
    // A quarter turn clockwise: above the centre goes to its right (the
    // table's sine is a hair short of 1, and offsets are truncated).
    EXPECT_EQ(RotatePoint(120, 76, 90, 120, 176), (Point{219, 176}));
}

TEST(Projection, InverseDeltaUndoesPixels) {
    MapFixture f;
    const MapScale scale = f.renderer->Scale();
    const LatLonDelta d = InverseDelta(scale, false, 0, 150, 140, 120, 176, 120, 176);
    EXPECT_FLOAT_EQ(d.lon, 30.0f / 360);
    EXPECT_FLOAT_EQ(d.lat, 36.0f / 360);
    // In track-up with heading 90, the pixel straight above lies east.
    const LatLonDelta t = InverseDelta(scale, true, 90, 120, 76, 120, 176, 120, 176);
    EXPECT_NEAR(t.lon, 100.0f / 360, 0.01);
    EXPECT_NEAR(t.lat, 0, 0.01);
}

// Many points projected at once give ProjectFlat's very pixels, each run of
// equal ones kept once: ordinary outlines, points far enough to saturate,
// values not numbers, odd counts, runs of one place.
TEST(Projection, PointsAtOnceMatchOneByOne) {
    std::mt19937 random(20261214);
    std::uniform_real_distribution<float> lat(-89, 89), lon(-179, 179), near(-0.5f, 0.5f);
    std::uniform_real_distribution<float> scale(10, 2e7f);
    std::uniform_int_distribution<int> count(0, SuaArea::kMaxPoints + 1), centreXY(-300, 600), kind(0, 9);
    std::vector<float> lats, lons;
    std::vector<Point> at(SuaArea::kMaxPoints + 1);
    const auto area = std::make_unique<SuaArea>();
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        const MapScale s{scale(random), static_cast<double>(scale(random)) * 0.6};
        const MapCentre c{lat(random), lon(random), 0, false, centreXY(random), centreXY(random)};
        const int n = count(random);
        lats.resize(static_cast<size_t>(n));
        lons.resize(static_cast<size_t>(n));
        // Most outlines lie all near the centre; some of those hold one
        // point far away or broken, anywhere.
        const bool clean = round % 4 != 0;
        const int odd = clean && round % 3 == 0 && n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n)) : -1;
        for (int i = 0; i < n; ++i) {
            const int k = i == odd ? 6 + round % 4 : clean ? kind(random) % 6 : kind(random);
            lats[static_cast<size_t>(i)] = k < 6 ? c.lat + near(random) / 100 : k < 8 ? lat(random) : c.lat;
            lons[static_cast<size_t>(i)] = k < 6 ? c.lon + near(random) / 100 : k < 8 ? lon(random) : c.lon;
            if (k == 8) lats[static_cast<size_t>(i)] = std::numeric_limits<float>::quiet_NaN();
            if (k == 9) {
                lons[static_cast<size_t>(i)] = i % 2 == 0 ? std::numeric_limits<float>::infinity()
                                                          : std::numeric_limits<float>::quiet_NaN();
            }
            if (i > 0 && round % 2 == 0 && k < 4) {  // runs of one place
                lats[static_cast<size_t>(i)] = lats[static_cast<size_t>(i) - 1];
                lons[static_cast<size_t>(i)] = lons[static_cast<size_t>(i) - 1];
            }
        }
        std::vector<Point> merged;  // the one-by-one pixels, each run of equal ones kept once
        for (int i = 0; i < n; ++i) {
            const Point one = ProjectFlat(s, c, lats[static_cast<size_t>(i)], lons[static_cast<size_t>(i)]);
            if (merged.empty() || !(merged.back() == one)) merged.push_back(one);
            ++compared;
        }
        const MergedPixels result = ProjectMergedOutline(s, c, lats.data(), lons.data(), n, at.data(), area->pixels);
        const int kept = result.count;
        ASSERT_EQ(kept, static_cast<int>(merged.size())) << "round " << round;
        for (int i = 0; i < kept; ++i) {
            ASSERT_EQ(at[static_cast<size_t>(i)], merged[static_cast<size_t>(i)]) << "round " << round << " " << i;
            const PixelPoint::Value p = area->pixels[i].Load();
            ASSERT_EQ((Point{p.x, p.y}), merged[static_cast<size_t>(i)]);
        }
        if (kept > 0) {
            ASSERT_EQ(result.extent, ExtentOf(merged)) << "round " << round;
        }
    }
    EXPECT_GT(compared, 500000);
}

}  // namespace

namespace {

// Turning many points at once gives each the pixel RotatePoint gives it:
// near and far points, saturated ones, every whole angle, centres near and
// far, odd counts.
TEST(Projection, TurningManyMatchesTurningOne) {
    std::mt19937 random(1214);
    std::uniform_int_distribution<int> near(-2000, 2000), far(-kFarPixel - 5, kFarPixel + 5), kind(0, 9);
    std::uniform_int_distribution<int> angle(0, 360), count(0, 41), centre(-300, 600);
    std::vector<Point> points, turned;
    for (int round = 0; round < 20000; ++round) {
        const int a = angle(random), n = count(random);
        const int cx = round % 50 == 0 ? 150'000'000 : centre(random), cy = centre(random);
        points.clear();
        for (int i = 0; i < n; ++i) {
            const int k = kind(random);
            points.push_back(k < 7 ? Point{near(random), near(random)} : Point{far(random), near(random)});
            if (k == 9) std::swap(points.back().x, points.back().y);
        }
        turned = points;
        RotatePoints(turned, a, cx, cy);
        for (int i = 0; i < n; ++i) {
            const Point& p = points[static_cast<size_t>(i)];
            const Point one = a <= 0 || a >= 360 ? p : RotatePoint(p.x, p.y, a, cx, cy);
            ASSERT_EQ(turned[static_cast<size_t>(i)], one) << "angle " << a << " point " << p.x << "," << p.y;
        }
    }
}

}  // namespace

namespace {

// Turning an outline and measuring it at once gives RotatePoints' pixels and
// their extent: outlines near the centre as the map turns them, ones
// reaching the limit of the fast case or beyond it, far centres, every
// whole angle, odd counts.
TEST(Projection, TurningMeasuredMatchesTurningThenMeasuring) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> angle(0, 360), count(1, 41), centre(-300, 600), kind(0, 19);
    std::uniform_int_distribution<int> near(-3000, 3000), edge(399'999'990, 400'000'010);
    std::uniform_int_distribution<int> far(-kFarPixel - 5, kFarPixel + 5);
    std::vector<Point> points, turned, expected;
    for (int round = 0; round < 20000; ++round) {
        const int a = angle(random), n = count(random);
        const int cx = round % 50 == 0 ? 150'000'000 : centre(random), cy = centre(random);
        points.clear();
        for (int i = 0; i < n; ++i) {
            const int k = kind(random);
            Point p{near(random), near(random)};
            if (k == 0) p.x = far(random);
            if (k == 1) p.y = (i % 2 == 0 ? 1 : -1) * edge(random);
            if (k == 2) p.x = (i % 2 == 0 ? -1 : 1) * edge(random);
            if (k == 3) p = {far(random), far(random)};
            if (k == 4) p.y = i % 2 == 0 ? kFarPixel : -kFarPixel;  // saturated: stays put
            points.push_back(p);
        }
        expected = points;
        RotatePoints(expected, a, cx, cy);
        turned = points;
        const PixelExtent e = RotatePointsMeasured(turned, ExtentOf(points), a, cx, cy);
        ASSERT_EQ(turned, expected) << "round " << round << " angle " << a;
        ASSERT_EQ(e, ExtentOf(expected)) << "round " << round << " angle " << a;
    }
}

}  // namespace
