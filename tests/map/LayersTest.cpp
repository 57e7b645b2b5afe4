// The map layers and their primitives, checked pixel by pixel on frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "map/MapLayers.h"
#include "map/MapPrimitives.h"
#include "tests/map/MapTestSupport.h"

namespace {

using platform::Point;

TEST(ClipSegment, RejectsShortensAndAccepts) {
    struct Case {
        const char* legend;
        Point a, b;
        bool accepted;
        Point clippedA, clippedB;
    };
    const Case cases[] = {
        {"on screen stays", {10, 10}, {200, 300}, true, {10, 10}, {200, 300}},
        {"both left", {-5, 10}, {-1, 300}, false, {}, {}},
        {"both below", {5, 321}, {100, 400}, false, {}, {}},
        {"a far end is 400 pixels from the visible one", {100, 100}, {100, 10100}, true, {100, 100}, {100, 500}},
        {"either end may be the far one", {-10000, 100}, {100, 100}, true, {-300, 100}, {100, 100}},
        {"a near outside end stays", {100, 100}, {300, 350}, true, {100, 100}, {300, 350}},
        {"beyond a thousand million is dropped", {100, 100}, {1'000'000'001, 5}, false, {}, {}},
        {"both outside on different sides is kept", {-5000, 100}, {5000, 120}, true, {-5000, 100}, {5000, 120}},
    };
    for (const Case& c : cases) {
        Point a = c.a, b = c.b;
        EXPECT_EQ(ClipSegment(a, b), c.accepted) << c.legend;
        if (c.accepted) {
            EXPECT_EQ(a, c.clippedA) << c.legend;
            EXPECT_EQ(b, c.clippedB) << c.legend;
        }
    }
}

struct PrimitiveFixture : ::testing::Test {
    platform::Bitmap bitmap{240, 320};
    platform::Canvas dc{bitmap};
    bool Black(int x, int y) const { return bitmap.Pixel(x, y) == 0; }
};

TEST_F(PrimitiveFixture, LinesIncludeBothEndsAndDotsSkipEveryOther) {
    DrawLine(dc, {10, 10}, {20, 13});
    EXPECT_TRUE(Black(10, 10));
    EXPECT_TRUE(Black(20, 13));
    DrawDottedLine(dc, {10, 50}, {20, 50});
    for (int x = 10; x <= 20; ++x) EXPECT_EQ(Black(x, 50), x % 2 == 0) << x;
    // Steep, backwards: still both ends.
    DrawLine(dc, {100, 200}, {97, 180});
    EXPECT_TRUE(Black(100, 200));
    EXPECT_TRUE(Black(97, 180));
}

TEST_F(PrimitiveFixture, ALegTenThousandPixelsOutIsShortenedTo400) {
    DrawLine(dc, {120, 100}, {120, 10100});
    for (int y = 100; y < 320; ++y) EXPECT_TRUE(Black(120, y)) << y;
    // Sideways, the 400-pixel stump shows where it ends.
    DrawLine(dc, {10, 20}, {10010, 20});
    EXPECT_TRUE(Black(239, 20));
    bitmap.Fill(0xFFFFFF);
    DrawLine(dc, {-100, 30}, {-100 + 10000, 30 + 10000});  // from off screen into it: kept whole
    EXPECT_TRUE(Black(0, 130));
}

TEST_F(PrimitiveFixture, CircleOnlyWhenAPointIsOnScreen) {
    DrawCircle(dc, 120, 160, 50);
    EXPECT_TRUE(Black(170, 160));
    EXPECT_TRUE(Black(120, 209));  // 50 x the table's sine of 90 degrees, truncated
    EXPECT_FALSE(Black(120, 160));
    std::string calls;
    dc.Record(&calls);
    DrawCircle(dc, 5000, 5000, 10);
    EXPECT_TRUE(calls.empty());
}

TEST(TaskLayer, TurnpointCirclesOnlyBeyond1600PixelsPerDegree) {
    for (float latScale : {1600.0f, 1601.0f}) {
        for (double radius : {0.0, 500.0}) {
            MapFixture f;
            SetLatScale(*f.renderer, latScale);
            f.AddWaypoint(52, 10).turnpoint = true;
            f.request.task.count = 1;
            f.request.task.points[0].waypoint = 0;
            f.request.turnpointRadius = radius;
            f.Draw();
            // 500 m is 7 pixels at 1601 pixels per degree.
            const int r = static_cast<int>(latScale * 0.00053996 / 60 * 500);
            const bool expected = latScale > 1600 && radius > 0;
            EXPECT_EQ(f.Black(120 + r, 176), expected) << latScale << " " << radius;
            EXPECT_EQ(f.Black(120, 176 + r - 1), expected) << latScale << " " << radius;
        }
    }
}

TEST(TaskLayer, LegsAreDottedAndReachFarPoints) {
    MapFixture f;
    f.AddWaypoint(52, 10).turnpoint = true;
    f.AddWaypoint(52 - 10000 / 360.0f, 10).turnpoint = true;  // 10000 pixels below
    f.request.task.count = 2;
    f.request.task.points[0].waypoint = 0;
    f.request.task.points[1].waypoint = 1;
    f.Draw();
    // Every other pixel from the first point down to the screen's edge.
    for (int y = 180; y < 320; ++y) EXPECT_EQ(f.Black(120, y), y % 2 == 0) << y;
}

TEST(WaypointLayer, SymbolsByKind) {
    MapFixture f;
    Waypoint& both = f.AddWaypoint(52, 10);  // (120, 176)
    both.landable = true;
    both.airport = true;
    Waypoint& tp = f.AddWaypoint(52.25f, 10);  // (120, 86)
    tp.turnpoint = true;
    f.AddWaypoint(51.75f, 10);  // (120, 266): plain
    f.Draw();
    // Plus and runway together.
    EXPECT_TRUE(f.Black(116, 176));
    EXPECT_TRUE(f.Black(120, 172));
    EXPECT_TRUE(f.Black(120, 180));
    EXPECT_TRUE(f.Black(114, 176));  // the runway reaches further
    EXPECT_TRUE(f.Black(126, 176));
    EXPECT_TRUE(f.Black(115, 171));  // and has its slant
    EXPECT_TRUE(f.Black(123, 179));
    // Turnpoint: only the small filled diamond.
    EXPECT_TRUE(f.Black(120, 83));
    EXPECT_EQ(f.frame.Pixel(120, 85), 0xC0C0C0u);
    EXPECT_TRUE(f.White(116, 86));
    EXPECT_TRUE(f.White(120, 82));
    // Plain waypoint: the diamond outline.
    EXPECT_TRUE(f.Black(120, 262));
    EXPECT_TRUE(f.Black(124, 266));
    EXPECT_TRUE(f.White(120, 266));
}

TEST(WaypointLayer, HitRectsAlsoOffScreenAndLabelsWhenAsked) {
    MapFixture f;
    f.AddWaypoint(60, 10, "FAR");
    Waypoint& near = f.AddWaypoint(52, 10, "VANTFELD");
    near.turnpoint = true;
    f.request.settings.labels = LabelSettings{true, false, 1, 0};
    const std::string calls = f.Record();
    const Waypoint& far = f.renderer->waypointDb->waypoints[0];
    EXPECT_EQ(far.hitRect.left.load(), 120 - 12);
    EXPECT_EQ(far.hitRect.top.load(), 176 - 8 * 360 - 17);
    EXPECT_EQ(near.hitRect.right.load(), 120 + 23);
    EXPECT_NE(calls.find("TextOut 124,168 \" 2 VANTFELD\" FontTiny"), std::string::npos) << calls;
    EXPECT_EQ(calls.find("FAR"), std::string::npos);
}

TEST(WaypointLayer, ReachableMarkForLandablePointsWithMargin) {
    MapFixture f;
    Waypoint& w = f.AddWaypoint(52, 10);
    w.landable = true;
    w.arrivalMargin = 150;
    w.distance = 10000;
    f.request.altitude = 1000;
    f.Draw();
    EXPECT_EQ(f.frame.Pixel(116, 172), 0xC0C0C0u);
    EXPECT_EQ(f.frame.Pixel(114, 176), 0x070000u);  // the mark's near-black edge
    w.distance = 250000;
    f.Draw();
    EXPECT_TRUE(f.White(116, 172));
}

TEST(SuaLayer, ClosedFilledUnclosedOnlyOutlined) {
    MapFixture f;
    // 36 x 36 pixels left of the centre, and the same shape, unclosed, right of it.
    f.AddArea(51.95f, 9.8f, 52.05f, 9.9f, true);
    SuaArea& open = f.AddArea(51.95f, 10.1f, 52.05f, 10.2f, false);
    f.Draw();
    EXPECT_EQ(f.frame.Pixel(66, 176), 0xC0C0C0u);  // inside the closed one
    EXPECT_TRUE(f.Black(48, 176));                  // its edge
    EXPECT_TRUE(f.White(174, 176));                 // inside the open one
    EXPECT_TRUE(f.Black(156, 176));                 // its outline
    EXPECT_TRUE(f.Black(174, 158));
    EXPECT_TRUE(open.drawn);
    EXPECT_EQ(open.pixelCount.load(), 4);
    EXPECT_EQ(open.pixelBox[0].load(), 156);
}

TEST(SuaLayer, OffScreenAreaIsSkippedAndItsBoxEmptied) {
    MapFixture f;
    SuaArea& a = f.AddArea(53, 9, 54, 9.5f);
    a.pixelBox[2] = 77;
    f.Draw();
    EXPECT_FALSE(a.drawn);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.pixelBox[i].load(), 0);
    EXPECT_EQ(f.CountNonWhite(), 0);
}

TEST(CourseLine, WideNearBlackLineToTheTarget) {
    MapFixture f;
    f.AddWaypoint(52.25f, 10);
    f.request.targetIndex = 0;
    f.Draw();
    EXPECT_EQ(f.frame.Pixel(120, 130), 0x070000u);
    EXPECT_EQ(f.frame.Pixel(119, 130), 0x070000u);  // two pixels wide
}

}  // namespace

namespace {

// Black pixels in the 7 x 7 square about (x, y).
int BlackAround(const MapFixture& f, int x, int y) {
    int n = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) n += f.Black(x + dx, y + dy);
    return n;
}

TEST(TaskLayer, ArcGateRunsFromRadialOneToRadialTwoThroughNorth) {
    struct Case {
        int radial1, radial2;
        bool north, south;
    };
    for (const Case& c : {Case{300, 60, true, false}, Case{60, 300, false, true}}) {
        MapFixture f;
        SetLatScale(*f.renderer, 1000);
        f.AddWaypoint(52, 9.9f).turnpoint = true;
        f.AddWaypoint(52, 10).turnpoint = true;
        f.request.task.count = 2;
        f.request.task.points[0].waypoint = 0;
        f.request.task.points[1].waypoint = 1;
        f.request.settings.arcGateOn = true;
        f.request.settings.arcGateRadius = 3;  // 27 pixels
        f.request.settings.arcGateRadial1 = c.radial1;
        f.request.settings.arcGateRadial2 = c.radial2;
        f.Draw();
        EXPECT_EQ(BlackAround(f, 120, 176 - 27) > 0, c.north) << c.radial1;
        EXPECT_EQ(BlackAround(f, 120, 176 + 27) > 0, c.south) << c.radial1;
    }
}

}  // namespace

namespace {

// In track-up the frame draws each outline as the fill pass turned it; the
// pixels must be those of turning the stored outline again, also where an
// outline reaches beyond what the kept copy holds (zoomed far in), and the
// touch boxes those of the turned outline.
TEST(SuaLayer, TrackUpOutlinesKeptFromTheFillDrawTheSamePixels) {
    struct Case {
        const char* legend;
        float scale;
        float south, west, north, east;
        int heading;
    };
    const Case cases[] = {
        {"on screen", 360, 51.95f, 9.8f, 52.1f, 10.05f, 37},
        {"beyond 16 bits", 400000, 51.9998f, 9.9f, 52.1f, 10.1f, 200},
        {"heading 0 turns nothing", 360, 51.95f, 9.8f, 52.1f, 10.05f, 0},
    };
    for (const Case& c : cases) {
        MapFixture f;
        SetLatScale(*f.renderer, c.scale);
        f.request.trackUp = true;
        f.request.mapHeading = c.heading;
        f.request.targetIndex = -1;
        f.AddArea(c.south, c.west, c.north, c.east);
        f.AddArea(51.99f, 9.95f, 52.02f, 10.02f, false);  // outlined only: never kept
        f.AddArea(51.98f, 9.97f, 52.0f, 9.99f);
        f.Draw();
        std::vector<int> boxes;  // the touch boxes the frame wrote, kept outline or not
        for (int i = 0; i < f.sua->count; ++i)
            for (const auto& v : f.sua->areas[i].pixelBox) boxes.push_back(v);

        platform::Bitmap expected(240, 320);
        platform::Canvas dc(expected);
        dc.FillRect({0, 0, 240, 320}, platform::Brush::White());
        LayerContext ctx{*f.renderer, dc, f.renderer->Scale(),
                         MapCentre{f.request.mapCentreLat, f.request.mapCentreLon, c.heading, true,
                                   f.request.centreX, f.request.centreY},
                         f.request.settings};
        for (int i = 0; i < f.sua->count; ++i) DrawSuaFill(ctx, f.sua->areas[i]);
        for (int i = 0; i < f.sua->count; ++i) DrawSuaOutline(ctx, f.sua->areas[i]);
        for (int i = 0; i < f.sua->count; ++i)
            for (int k = 0; k < 4; ++k) EXPECT_EQ(f.sua->areas[i].pixelBox[k], boxes[i * 4 + k]) << c.legend << i;
        int differing = 0, outline = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) {
                differing += f.frame.Pixel(x, y) != expected.Pixel(x, y);
                outline += expected.Pixel(x, y) == 0;
            }
        EXPECT_EQ(differing, 0) << c.legend;
        EXPECT_GT(outline, 0) << c.legend;
    }
}

// The fill keeps a turned outline only when every coordinate fits 16 bits,
// exactly as turning the stored pixels gives it, with its extent as the
// touch box; one reaching further (on any of its points) is not kept.
TEST(SuaLayer, TurnedOutlinesKeptOnlyWhereEveryPointFits16Bits) {
    struct Case {
        const char* legend;
        float scale;
        float south, west, north, east;
        bool kept;
    };
    const Case cases[] = {
        {"on screen", 360, 51.95f, 9.8f, 52.1f, 10.05f, true},
        {"far off screen within 16 bits", 300000, 51.95f, 9.95f, 52.05f, 10.05f, true},
        {"beyond on the right only", 400000, 51.9999f, 9.9999f, 52.0001f, 10.1f, false},
        {"beyond above only", 400000, 51.9999f, 9.9999f, 52.1f, 10.0001f, false},
        {"beyond everywhere", 400000, 51.9f, 9.9f, 52.1f, 10.1f, false},
    };
    for (const Case& c : cases) {
        MapFixture f;
        SetLatScale(*f.renderer, c.scale);
        SuaArea& area = f.AddArea(c.south, c.west, c.north, c.east);
        // More points than one group of four, the far one anywhere among them.
        for (int copy = 0; copy < 2; ++copy) {
            for (int i = 0; i < 4; ++i) {
                area.lat[area.pointCount - 1 + i] = area.lat[i + 1];
                area.lon[area.pointCount - 1 + i] = area.lon[i + 1];
            }
            area.pointCount += 4;
            area.lat[area.pointCount - 1] = area.lat[0];
            area.lon[area.pointCount - 1] = area.lon[0];
        }
        platform::Canvas dc(f.frame);
        const int heading = 0;  // turning by nothing keeps the reach of the stored pixels
        LayerContext ctx{*f.renderer, dc, f.renderer->Scale(),
                         MapCentre{f.request.mapCentreLat, f.request.mapCentreLon, heading, true, f.request.centreX,
                                   f.request.centreY},
                         f.request.settings};
        TurnedOutlines turned;
        DrawSuaFill(ctx, area, &turned);
        std::vector<Point> expected;
        for (int i = 0; i < area.pixelCount; ++i) {
            const PixelPoint::Value p = area.pixels[i].Load();
            expected.push_back({p.x, p.y});
        }
        ASSERT_GT(expected.size(), 8u) << c.legend;
        ASSERT_EQ(turned.entries.size(), c.kept ? 1u : 0u) << c.legend;
        if (!c.kept) continue;
        int left = expected[0].x, right = left, top = expected[0].y, bottom = top;
        for (size_t i = 0; i < expected.size(); ++i) {
            const TurnedOutlines::Point16& k = turned.points[turned.entries[0].offset + i];
            EXPECT_EQ((Point{k.x, k.y}), expected[i]) << c.legend << " " << i;
            left = std::min(left, expected[i].x), right = std::max(right, expected[i].x);
            top = std::min(top, expected[i].y), bottom = std::max(bottom, expected[i].y);
        }
        EXPECT_EQ(turned.entries[0].count, expected.size()) << c.legend;
        EXPECT_EQ(area.pixelBox[0], left) << c.legend;
        EXPECT_EQ(area.pixelBox[1], top) << c.legend;
        EXPECT_EQ(area.pixelBox[2], right) << c.legend;
        EXPECT_EQ(area.pixelBox[3], bottom) << c.legend;
    }
}

// A frame paints all airspace fills at once from a mask; a recorded frame
// draws them one by one. Many overlapping areas (rectangles that cairo
// fills, open outlines, areas beyond every side) give the same bytes both
// ways, north-up and track-up.
TEST(SuaLayers, FillsAtOnceSameAsOneByOne) {
    for (const bool trackUp : {false, true}) {
        MapFixture f;
        for (int a = 0; a < 120; ++a) {
            const float lat = 52 + ((a * 41) % 300 - 150) / 360.0f, lon = 10 + ((a * 29) % 280 - 140) / 360.0f;
            const float r = (2 + (a * 7) % 40) / 360.0f;
            if (a % 5 == 0) {
                f.AddArea(lat - r, lon - r, lat + r, lon + r, a % 10 != 0);
                continue;
            }
            SuaArea& area = f.AddArea(lat - r, lon - r, lat + r, lon + r);
            area.pointCount = 41;
            for (int p = 0; p < 40; ++p) {
                area.lat[p] = lat + r * std::sin(p * 0.157f) * (p % 3 == 0 ? 0.6f : 1.0f);
                area.lon[p] = lon + r * std::cos(p * 0.157f);
            }
            area.lat[40] = area.lat[0], area.lon[40] = area.lon[0];
        }
        f.request.trackUp = trackUp;
        f.request.mapHeading = 137;
        f.request.centreY = trackUp ? 256 : f.request.centreY;
        f.Draw();
        platform::Bitmap atOnce(240, 320);
        atOnce.CopyFrom(f.frame, 0, 0, 0, 0, 240, 320);
        (void)f.Record();
        int differing = 0, grey = 0;
        for (int y = 0; y < 320; ++y) {
            differing += std::memcmp(atOnce.Data() + y * atOnce.Stride(), f.frame.Data() + y * f.frame.Stride(), 240 * 4) != 0;
            for (int x = 0; x < 240; ++x) grey += atOnce.Pixel(x, y) == platform::kLightGrey.Rgb24();
        }
        EXPECT_EQ(differing, 0) << "rows differing, track-up " << trackUp;
        EXPECT_GT(grey, 10000);
    }
}

}  // namespace
