#pragma once
// A small waypoint database whose waypoints all take tasks, a task built on
// it, and a manual clock for the times the task records.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "data/WaypointDb.h"
#include "platform/Clock.h"
#include "task/Task.h"
#include "task/TaskNavigation.h"
#include "task/TaskSettings.h"

struct TaskFixture : ::testing::Test {
    std::unique_ptr<WaypointDb> db = std::make_unique<WaypointDb>();
    std::unique_ptr<task::Task> t = std::make_unique<task::Task>();
    task::TaskSettings settings;
    task::NavigationState state;
    int current = 0;
    int previous = 0;
    platform::ManualClock clock{0, 0};

    void SetUp() override { platform::InstallClock(&clock); }
    void TearDown() override { platform::InstallClock(nullptr); }

    // Waypoint n (number n + 1) at the position given, flagged as a turnpoint.
    void AddWaypoint(float lat, float lon, const char* name = nullptr) {
        Waypoint& w = db->waypoints[static_cast<size_t>(db->count)];
        w.number = db->count + 1;
        w.turnpoint = true;
        w.latitude = lat;
        w.longitude = lon;
        std::snprintf(w.name, sizeof w.name, "%s", name ? name : "WP");
        db->taskCapable[static_cast<size_t>(db->taskCapableCount++)] = db->count;
        ++db->count;
    }
    // The task over waypoints (entries) in order.
    void MakeTask(std::initializer_list<int> entries) {
        task::RebuildTaskEntries(*t, *db);
        for (int e : entries) t->points[static_cast<size_t>(t->pointCount++)].entry = e;
        task::ComputeLegs(*t, *db, settings);
    }
    task::NavContext Nav() { return task::NavContext{*t, *db, settings, current, previous, state, nullptr}; }
    // Sets the clock to a time of day.
    void At(int secondsOfDay) { clock.SetUtcEpochMs(int64_t{secondsOfDay} * 1000); }
};
