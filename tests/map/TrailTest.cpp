// The track history ring: wrapping, erasing, length changes and drawing.
#include <gtest/gtest.h>

#include <string>

#include "map/TrackHistory.h"
#include "tests/map/MapTestSupport.h"

namespace {

// Counts the newline-separated lines of a recording that begin with `start` and contain
// `containing` anywhere. `rfind(start, 0) == 0` is a prefix test. A last line without a newline
// still counts because `end` is clamped to the size, and an empty recording gives 0.
int CountLines(const std::string& calls, const std::string& start, const std::string& containing) {
    int n = 0;
    size_t from = 0;
    while (from < calls.size()) {
        size_t end = calls.find('\n', from);
        if (end == std::string::npos) end = calls.size();
        const std::string line = calls.substr(from, end - from);
        if (line.rfind(start, 0) == 0 && line.find(containing) != std::string::npos) ++n;
        from = end + 1;
    }
    return n;
}

// Each drawn trail dot is expected to show up as one FillRect line naming black, so this count is
// the number of dots drawn.
int TrailDots(const std::string& calls) { return CountLines(calls, "FillRect", " black"); }

// With tracks on, a length of 300 and the logger recording, every Draw or Record stores one trail
// point.
struct TrailFixture : ::testing::Test {
    MapFixture f;
    TrailFixture() {
        f.request.settings.tracksOn = true;
        f.request.settings.tracksLength = 300;
        f.request.loggerRecording = true;
    }
    // Point k on its own pixel of a 20-column grid.
    static platform::Point GridPixel(int k) { return {10 + (k % 20) * 11, 10 + (k / 20) * 19}; }
    // Assumes the map centre (lon 10, lat 52) lands on pixel (120, 176) at 360 pixels per degree,
    // with y growing southward. The +0.5 places the aircraft mid-pixel, so it falls on `p` itself
    // and not on a neighbour.
    void FlyTo(platform::Point p) {
        f.request.aircraftLon = 10 + (p.x - 120 + 0.5f) / 360.0f;
        f.request.aircraftLat = 52 - (p.y - 176 + 0.5f) / 360.0f;
    }
};

// Three hundred draws fill the ring and wrap trailPos back to 0. The 301st point, stored by
// Record, overwrites slot 0 and moves trailPos to 1, so the dot count stays at 300.
TEST_F(TrailFixture, The301stPointOverwritesTheOldest) {
    for (int k = 0; k < 300; ++k) {
        FlyTo(GridPixel(k));
        f.Draw();
    }
    EXPECT_TRUE(f.renderer->trail.trailWrapped);
    EXPECT_EQ(f.renderer->trail.trailPos, 0);
    EXPECT_TRUE(f.Black(GridPixel(0).x, GridPixel(0).y));
    FlyTo(GridPixel(300));
    const std::string calls = f.Record();
    EXPECT_EQ(TrailDots(calls), 300);
    EXPECT_EQ(f.renderer->trail.trailPos, 1);
    EXPECT_TRUE(f.White(GridPixel(0).x, GridPixel(0).y));  // the oldest is gone
    EXPECT_TRUE(f.Black(GridPixel(1).x, GridPixel(1).y));
    EXPECT_TRUE(f.Black(GridPixel(300).x + 1, GridPixel(300).y + 1));  // a 2 x 2 dot
}

// The reset runs while the logger is off, so the Record that follows adds nothing and draws 0
// dots. Once logging is back on, one Record stores and draws just the new point.
TEST_F(TrailFixture, EraseTracksLeavesOnlyTheNextPoint) {
    for (int k = 0; k < 50; ++k) {
        FlyTo(GridPixel(k));
        f.Draw();
    }
    TrailReset(f.renderer->trail, kEraseTracksCode, 300);
    f.request.loggerRecording = false;
    EXPECT_EQ(TrailDots(f.Record()), 0);
    f.request.loggerRecording = true;
    FlyTo(GridPixel(77));
    EXPECT_EQ(TrailDots(f.Record()), 1);
    EXPECT_TRUE(f.Black(GridPixel(77).x, GridPixel(77).y));
}

// The second Draw repeats the same pixel and adds no dot. At latScale 7000 the aircraft sits on
// the map centre, and the four checked pixels are three pixels diagonally from (120, 176).
TEST_F(TrailFixture, SamePixelIsDrawnOnceAndCrossesWhenZoomedIn) {
    FlyTo(GridPixel(5));
    f.Draw();
    f.Draw();
    EXPECT_EQ(TrailDots(f.Record()), 1);
    SetLatScale(*f.renderer, 7000);
    f.request.aircraftLat = f.request.mapCentreLat;
    f.request.aircraftLon = f.request.mapCentreLon;
    f.request.loggerRecording = false;
    TrailReset(f.renderer->trail, kEraseTracksCode, 300);
    f.request.loggerRecording = true;
    f.Draw();
    EXPECT_TRUE(f.Black(117, 173));
    EXPECT_TRUE(f.Black(123, 179));
    EXPECT_TRUE(f.Black(123, 173));
    EXPECT_TRUE(f.Black(117, 179));
}

// trailPos counts the stored points. It stays at 0 while logging is off, until
// recordTrailEveryFrame forces storing.
TEST_F(TrailFixture, RecordedOnlyWhileLoggingUnlessTheEquipmentHasNoLogger) {
    f.request.loggerRecording = false;
    f.Draw();
    EXPECT_EQ(f.renderer->trail.trailPos, 0);
    f.request.settings.recordTrailEveryFrame = true;
    f.Draw();
    EXPECT_EQ(f.renderer->trail.trailPos, 1);
    // Tracks off: still recorded, not drawn.
    f.request.settings.tracksOn = false;
    EXPECT_EQ(TrailDots(f.Record()), 0);
    EXPECT_EQ(f.renderer->trail.trailPos, 2);
}

TEST(TrailReset, LengthChanges) {
    struct Case {
        const char* legend;
        int oldLength, points, newLength;
        int trailPos;
        bool wrapped;
    };
    // For example, 450 points in a 300 ring wrap to trailPos 150. Growing that ring to 2000 gives
    // trailPos 300 and unwrapped, while shrinking 500 points of a 2000 ring to 300 empties it.
    const Case cases[] = {
        {"a wrapped ring grown keeps its points", 300, 450, 2000, 300, false},
        {"an unwrapped ring grown stays", 300, 120, 2000, 120, false},
        {"shrunk below trailPos empties", 2000, 500, 300, 0, false},
        {"shrunk above trailPos stays", 2000, 200, 300, 200, false},
        {"same length stays", 300, 450, 300, 150, true},
    };
    for (const Case& c : cases) {
        TrackHistory trail;
        // Points are recorded with the old length, so the ring wraps as soon as `points` exceeds
        // `oldLength`.
        for (int i = 0; i < c.points; ++i) RecordTrailPoint(trail, c.oldLength, 52, 10);
        TrailReset(trail, 0, c.newLength);
        EXPECT_EQ(trail.trailPos, c.trailPos) << c.legend;
        EXPECT_EQ(trail.trailWrapped, c.wrapped) << c.legend;
        // After the reset `oldLength` holds the new length, ready for the next comparison.
        EXPECT_EQ(trail.oldLength, c.newLength) << c.legend;
    }
}

}  // namespace
