// The current task handed to the declaration: each point's waypoint and index.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/DeclareWiring.h"
#include "data/WaypointDb.h"
#include "task/Task.h"

namespace {

TEST(DeclareWiring, TaskPointsBecomeDeclarationPointsInOrder) {
    auto db = std::make_unique<WaypointDb>();
    db->count = 5;
    for (int i = 0; i < 5; ++i) std::snprintf(db->waypoints[static_cast<size_t>(i)].name, 40, "WP %d", i);
    auto task = std::make_unique<task::Task>();
    task->entryCount = 3;
    // Entries 0, 1, 2 name waypoints 4, 1, 3.
    const int indexes[] = {4, 1, 3};
    for (int e = 0; e < 3; ++e) task->entries[static_cast<size_t>(e)].waypointIndex = indexes[e];
    task->pointCount = 4;
    // The first and last points share entry 0, so both resolve to waypoint 4.
    const int entries[] = {0, 1, 2, 0};
    for (int p = 0; p < 4; ++p) task->points[static_cast<size_t>(p)].entry = entries[p];
    std::vector<DeclarationPoint> points = DeclarationPoints(*task, *db);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].index, 4);
    // Point 1 is entry 1, which is waypoint 1, so it carries the name "WP 1".
    EXPECT_STREQ(points[1].waypoint.name, "WP 1");
    EXPECT_EQ(points[3].index, 4) << "start and finish at the same field";

    // With 4 waypoints, index 4 is out of range: both points on entry 0 are left out and 2 remain.
    db->count = 4;  // waypoint 4 is gone
    EXPECT_EQ(DeclarationPoints(*task, *db).size(), 2u);
}

}  // namespace
