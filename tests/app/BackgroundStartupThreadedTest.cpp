// The application's background computations as start-up and the new-data
// cycle drive them: the home position first, then the threads, then every
// fix wakes the distances thread with the fix's position and the
// reachability thread with the glide inputs and the stored glide settings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/AppState.h"
#include "app/BackgroundStartup.h"
#include "app/GlideSettings.h"
#include "app/NewDataCycle.h"
#include "settings/Settings.h"

namespace {

constexpr int64_t kBound = 10000;  // ms; only reached when a thread is stuck

Waypoint At(float latitude, float longitude, bool home) {
    Waypoint w;
    w.latitude = latitude;
    w.longitude = longitude;
    w.home = home;
    w.landable = true;
    return w;
}

TEST(BackgroundStartup, HomeFirstThenEveryFixMovesTheDistances) {
    auto db = std::make_unique<WaypointDb>();
    ASSERT_TRUE(StoreWaypoint(*db, At(52.0f, 10.0f, false)));  // 222 km north of home: far
    ASSERT_TRUE(StoreWaypoint(*db, At(50.0f, 10.0f, true)));   // home
    auto app = std::make_unique<AppState>();

    HandHomeToBackground(*app, *db, FindHome(*db));
    StartBackgroundThreads(*app, *db);
    EXPECT_NEAR(db->waypoints[0].distance, 222000, 2500);
    EXPECT_EQ(db->waypoints[1].distance, 0.0f);

    // A fix 1 degree further north: the cycle hands it on, the far
    // waypoint's distance follows.
    app->initialising = false;
    EditFlightData(app->link, [](FlightData& d) {
        d.latitude = 51.0f;
        d.longitude = 10.0f;
        d.fixStatus = FixStatus::Fix;
    });
    const int64_t before = app->background.DistancesBatches();
    OnNewData(*app);
    ASSERT_TRUE(app->background.WaitForDistancesBatches(before + 1, kBound));
    // A batch already under way when the fix came read the home position;
    // the fix woke the thread again, and its own batch follows.
    if (std::fabs(db->waypoints[0].distance - 111000.0f) > 1500) {
        ASSERT_TRUE(app->background.WaitForDistancesBatches(before + 2, kBound));
    }
    EXPECT_NEAR(app->background.Inputs().latitude, 51.0f, 1e-6);
    EXPECT_NEAR(db->waypoints[0].distance, 111000, 1500);

    // Without waypoints nothing is handed over.
    auto empty = std::make_unique<WaypointDb>();
    AppState other;
    HandHomeToBackground(other, *empty, 0);
    EXPECT_EQ(other.background.Inputs().latitude, 0.0f);

    app.reset();  // joins the threads before the database goes
}

TEST(BackgroundStartup, EachFixGivesTheNearFieldsTheirArrivalWithTheStoredSettings) {
    auto db = std::make_unique<WaypointDb>();
    ASSERT_TRUE(StoreWaypoint(*db, At(50.0f, 10.0f, true)));   // home, at sea level
    Waypoint field = At(50.2f, 10.0f, false);                  // 22 km north
    field.elevation = 1000;                                    // feet
    ASSERT_TRUE(StoreWaypoint(*db, field));
    auto app = std::make_unique<AppState>();
    settings::Settings stored;
    stored.HeightMargin = 250;
    ApplyGlideSettings(*app, stored);
    HandHomeToBackground(*app, *db, FindHome(*db));
    StartBackgroundThreads(*app, *db);

    app->initialising = false;
    const auto cycle = [&] {
        EditFlightData(app->link, [](FlightData& d) {
            d.latitude = 50.0f;
            d.longitude = 10.0f;
            d.fixStatus = FixStatus::Fix;
            d.pressureAltitude = 1500;
        });
        const int64_t before = app->background.ReachabilityBatches();
        OnNewData(*app);
        ASSERT_TRUE(app->background.WaitForReachabilityBatches(before + 1, kBound));
    };
    const auto expected = [&](nav::DifferentialAlt differential) {
        nav::ArrivalInputs in;
        in.altitude = app->altitude;
        in.heightMargin = 250;
        in.differential = differential;
        const Waypoint& w = db->waypoints[1];
        return nav::WaypointArrival(app->polar, w.distance, w.bearing, w.elevation, in);
    };
    cycle();
    EXPECT_NEAR(app->altitude, 1500, 1);
    EXPECT_FLOAT_EQ(db->waypoints[1].arrivalMargin, expected(nav::DifferentialAlt::On));
    EXPECT_GT(db->waypoints[1].arrivalMargin, 0.0f) << "22 km from 1500 m is within reach";

    // "Differential Alt." switched off: the altitude required.
    stored.DiffAlt = false;
    ApplyGlideSettings(*app, stored);
    cycle();
    EXPECT_FLOAT_EQ(db->waypoints[1].arrivalMargin, expected(nav::DifferentialAlt::Off));
    EXPECT_GT(db->waypoints[1].arrivalMargin, 250 + 1000 / 3.2808399f);

    app.reset();
}

}  // namespace
