// The two background threads against a small database: what they refresh,
// what they leave alone, and that they stop cleanly however they are left.
// Runs under ThreadSanitizer: the test thread reads the waypoints' values
// while the threads write them.
#include <gtest/gtest.h>

#include <memory>

#include "data/BackgroundComputations.h"
#include "nav/Geodesy.h"

namespace {

constexpr float kHomeLatitude = 47.0f;
constexpr float kHomeLongitude = 8.0f;
constexpr float kUntouched = -12345.0f;
constexpr int64_t kBound = 10000;  // ms; only reached when a thread is stuck

// Degrees of latitude for a distance due north, close enough for the
// 200 km limit (checked against the great circle below).
float NorthBy(double metres) { return kHomeLatitude + static_cast<float>(metres / 111195.0); }

Waypoint MakeWaypoint(float latitude, bool landable) {
    Waypoint w;
    w.latitude = latitude;
    w.longitude = kHomeLongitude;
    w.elevation = 1000;
    w.landable = landable;
    w.turnpoint = true;
    w.arrivalMargin = kUntouched;
    return w;
}

class BackgroundThreads : public ::testing::Test {
protected:
    BackgroundThreads() {
        // Near turnpoints first, so the reachability batches have to skip
        // over them to find the landable ones.
        for (int i = 0; i < 30; ++i) Add(MakeWaypoint(NorthBy(20000.0 + i * 1000), false));
        near = Add(MakeWaypoint(NorthBy(150000), true));
        far = Add(MakeWaypoint(NorthBy(250000), true));
        farTurnpoint = Add(MakeWaypoint(NorthBy(400000), false));
        background.SetPosition(kHomeLatitude, kHomeLongitude);
        background.SetArrivalSettings(304.8, nav::DifferentialAlt::On);
    }

    int Add(const Waypoint& w) {
        EXPECT_TRUE(StoreWaypoint(*db, w));
        return db->count - 1;
    }
    Waypoint& At(int i) { return db->waypoints[static_cast<size_t>(i)]; }

    // One draw of the final-glide display, and its batch.
    void DrawFinalGlide() {
        const int64_t done = background.ReachabilityBatches();
        background.SetGlideInputs(2500, 0, 0, 0, 0);
        ASSERT_TRUE(background.WaitForReachabilityBatches(done + 1, kBound));
    }
    void NewFix(float latitude, float longitude) {
        const int64_t done = background.DistancesBatches();
        background.SetPosition(latitude, longitude);
        ASSERT_TRUE(background.WaitForDistancesBatches(done + 1, kBound));
    }

    std::unique_ptr<WaypointDb> db = std::make_unique<WaypointDb>();
    int near = 0, far = 0, farTurnpoint = 0;
    // Declared last: stopped before the database goes.
    BackgroundComputations background;
};

TEST_F(BackgroundThreads, StartWorksOutEveryDistanceAndBearingFromTheStoredPosition) {
    ASSERT_TRUE(background.StartBackgroundThreads(*db));
    EXPECT_NEAR(At(near).distance, 150000, 1500);
    EXPECT_NEAR(At(far).distance, 250000, 2500);
    EXPECT_NEAR(At(farTurnpoint).bearing, 0, 1e-3);
    EXPECT_EQ(At(near).arrivalMargin, kUntouched);  // only the reachability thread evaluates
}

// 32 waypoints before the far one, the landable one at index 30: the first
// batch skips the 30 near turnpoints without counting them and reaches it.
TEST_F(BackgroundThreads, ALandableWaypointAt150KmGainsAMarginAndOneAt250KmNever) {
    ASSERT_TRUE(background.StartBackgroundThreads(*db));
    for (int draw = 0; draw < 3; ++draw) DrawFinalGlide();

    const BackgroundInputs in = background.Inputs();
    const float expected = nav::WaypointArrival(in.polar, At(near).distance, At(near).bearing, 1000, in.arrival);
    EXPECT_FLOAT_EQ(At(near).arrivalMargin, expected);
    EXPECT_LT(expected, 2500 - 304.8);  // a real margin: the glide costs height
    EXPECT_EQ(At(far).arrivalMargin, kUntouched);
    // Near turnpoints keep the start-up values; neither thread recomputes them.
    EXPECT_EQ(At(0).arrivalMargin, kUntouched);

    // The far one's distance is still refreshed by the fixes, though never
    // evaluated: a stale value is put right by the next distances batches.
    At(far).distance = 260000.0f;
    for (int fix = 0; fix < 10; ++fix) NewFix(kHomeLatitude, kHomeLongitude);
    EXPECT_NEAR(At(far).distance, 250000, 2500);
    for (int draw = 0; draw < 10; ++draw) DrawFinalGlide();
    EXPECT_EQ(At(far).arrivalMargin, kUntouched);
}

// Flying 100 km north brings the far field within 200 km: the distances
// batches lower its distance, then the reachability batches evaluate it.
TEST_F(BackgroundThreads, AFieldComingWithinRangeIsPickedUp) {
    ASSERT_TRUE(background.StartBackgroundThreads(*db));
    const float north = NorthBy(100000);
    for (int fix = 0; fix < 10; ++fix) NewFix(north, kHomeLongitude);  // 33 waypoints, 4 per batch
    EXPECT_NEAR(At(far).distance, 150000, 1500);
    EXPECT_NEAR(At(farTurnpoint).distance, 300000, 3000);
    for (int draw = 0; draw < 4; ++draw) DrawFinalGlide();
    EXPECT_NE(At(far).arrivalMargin, kUntouched);
    EXPECT_NEAR(At(near).distance, 50000, 500);  // refreshed as it was evaluated
}

TEST_F(BackgroundThreads, SignalsBeforeTheStartWaitForIt) {
    background.SetGlideInputs(1000, 0, 0, 0, 0);
    background.SetPosition(kHomeLatitude, kHomeLongitude);
    EXPECT_EQ(background.ReachabilityBatches(), 0);
    ASSERT_TRUE(background.StartBackgroundThreads(*db));
    // The events stayed set: each thread runs one batch at once.
    EXPECT_TRUE(background.WaitForReachabilityBatches(1, kBound));
    EXPECT_TRUE(background.WaitForDistancesBatches(1, kBound));
    EXPECT_TRUE(background.LastStartError().title.empty());
}

// Built, started, signalled from two threads and torn down, over and over:
// every destruction joins both threads, busy or waiting.
TEST(BackgroundThreadsStop, StopCleanlyInAnyState) {
    auto db = std::make_unique<WaypointDb>();
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(StoreWaypoint(*db, MakeWaypoint(NorthBy(i * 2000.0), i % 3 == 0)));
    for (int round = 0; round < 40; ++round) {
        BackgroundComputations background;
        if (round % 4 == 0) continue;  // never started
        background.SetPosition(kHomeLatitude, kHomeLongitude);
        ASSERT_TRUE(background.StartBackgroundThreads(*db));
        for (int i = 0; i <= round % 5; ++i) {
            background.SetGlideInputs(2000, 5, 90, 0, 1);
            background.SetPosition(kHomeLatitude + 0.01f * i, kHomeLongitude);
        }
        if (round % 2 == 0) (void)background.WaitForReachabilityBatches(1, kBound);
    }
}

}  // namespace
