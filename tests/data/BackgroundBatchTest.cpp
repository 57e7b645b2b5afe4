// The round-robin batches of the background computations, one at a time:
// what a batch evaluates, where its cursor goes next.
#include <gtest/gtest.h>

#include <memory>

#include "data/BackgroundComputations.h"

namespace {

constexpr float kHomeLatitude = 47.0f;
constexpr float kHomeLongitude = 8.0f;
constexpr float kUntouched = -12345.0f;

float NorthBy(double metres) { return kHomeLatitude + static_cast<float>(metres / 111195.0); }

struct Kind {
    bool landable = false, airport = false;
};

class Batches : public ::testing::Test {
protected:
    Batches() {
        in.latitude = kHomeLatitude;
        in.longitude = kHomeLongitude;
        in.arrival.altitude = 2000;
    }

    int Add(double metresNorth, Kind kind, int elevationFeet = 0) {
        Waypoint w;
        w.latitude = NorthBy(metresNorth);
        w.longitude = kHomeLongitude;
        w.elevation = elevationFeet;
        w.landable = kind.landable;
        w.airport = kind.airport;
        w.arrivalMargin = kUntouched;
        EXPECT_TRUE(StoreWaypoint(*db, w));
        return db->count - 1;
    }
    Waypoint& At(int i) { return db->waypoints[static_cast<size_t>(i)]; }
    int Evaluated() const {
        int n = 0;
        for (int i = 0; i < db->count; ++i) n += db->waypoints[static_cast<size_t>(i)].arrivalMargin != kUntouched;
        return n;
    }

    std::unique_ptr<WaypointDb> db = std::make_unique<WaypointDb>();
    BackgroundInputs in;
};

// 25 near fields (landables and airports) among turnpoints: ten per batch,
// skipped turnpoints not counted, three batches for all and the cursor back
// at 0.
TEST_F(Batches, ThreeBatchesEvaluateTwentyFiveNearFields) {
    for (int i = 0; i < 25; ++i) {
        Add(5000.0 * i, Kind{.landable = i % 2 == 0, .airport = i % 2 == 1});
        Add(5000.0 * i + 100, Kind{});
    }
    RefreshAllDistances(*db, kHomeLatitude, kHomeLongitude);
    int cursor = RunReachabilityBatch(*db, 0, in);
    EXPECT_EQ(Evaluated(), 10);
    EXPECT_EQ(cursor, 19);  // ten fields and the nine turnpoints between them
    cursor = RunReachabilityBatch(*db, cursor, in);
    EXPECT_EQ(Evaluated(), 20);
    cursor = RunReachabilityBatch(*db, cursor, in);
    EXPECT_EQ(Evaluated(), 25);
    EXPECT_EQ(cursor, 0);
}

// Cursor and counts of the distances batch: four visits, far ones only.
TEST_F(Batches, DistancesBatchVisitsFourAndRefreshesOnlyTheFarOnes) {
    for (int i = 0; i < 6; ++i) Add(i % 2 == 0 ? 100000 : 300000, Kind{});
    RefreshAllDistances(*db, kHomeLatitude, kHomeLongitude);
    for (int i = 0; i < 6; ++i) At(i).distance = i % 2 == 0 ? 100.0f : 999999.0f;
    EXPECT_EQ(RunDistancesBatch(*db, 0, kHomeLatitude, kHomeLongitude), 4);
    EXPECT_EQ(At(0).distance, 100.0f);  // near: left to the reachability thread (or to nobody)
    EXPECT_NEAR(At(1).distance, 300000, 3000);
    EXPECT_NEAR(At(3).distance, 300000, 3000);
    EXPECT_EQ(At(5).distance, 999999.0f);
    EXPECT_EQ(RunDistancesBatch(*db, 4, kHomeLatitude, kHomeLongitude), 0);  // reached the end
    EXPECT_NEAR(At(5).distance, 300000, 3000);
}

// A reload that shrinks the database leaves the cursors past its end: the
// next batch ends at once and starts over. An empty database keeps them at 0.
TEST_F(Batches, CursorsPastTheEndOrAnEmptyDatabaseStartOver) {
    EXPECT_EQ(RunReachabilityBatch(*db, 0, in), 0);
    EXPECT_EQ(RunDistancesBatch(*db, 0, kHomeLatitude, kHomeLongitude), 0);
    Add(1000, Kind{.landable = true});
    EXPECT_EQ(RunReachabilityBatch(*db, 17, in), 0);
    EXPECT_EQ(RunDistancesBatch(*db, 17, kHomeLatitude, kHomeLongitude), 0);
    EXPECT_EQ(Evaluated(), 0);
}

// "Differential Alt." on stores the margin above the finish height, off the
// altitude required; both differ by exactly the altitude now.
TEST_F(Batches, DifferentialAltitudeOffStoresTheAltitudeRequired) {
    const int field = Add(30000, Kind{.landable = true}, 1640);
    RefreshAllDistances(*db, kHomeLatitude, kHomeLongitude);
    in.arrival.differential = nav::DifferentialAlt::On;
    (void)RunReachabilityBatch(*db, 0, in);
    const float margin = At(field).arrivalMargin;
    in.arrival.differential = nav::DifferentialAlt::Off;
    (void)RunReachabilityBatch(*db, 0, in);
    const float required = At(field).arrivalMargin;
    EXPECT_NEAR(margin + required, 2000, 0.01);
    // 30 km at L/D 40 in calm air: 750 m, plus 500 m of field and the margin.
    EXPECT_NEAR(required, 750 + 1640 / 3.2808399 + 304.8, 20);
}

}  // namespace
