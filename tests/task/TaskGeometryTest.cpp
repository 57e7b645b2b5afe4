// Leg geometry, the start cylinder's shortening and the assigned areas'
// outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "data/SuaDb.h"
#include "nav/Geodesy.h"
#include "task/TaskAreas.h"
#include "TaskFixture.h"

namespace {

// Adds nothing to TaskFixture. It only names these tests.
struct TaskGeometry : TaskFixture {};

TEST_F(TaskGeometry, LegsSumToTheTaskDistanceAndTheCylinderShortensTheFirst) {
    AddWaypoint(-35.98f, 146.35f);  // a triangle of about 100 km legs
    AddWaypoint(-35.39f, 147.06f);
    AddWaypoint(-35.37f, 145.72f);
    // Closing back on entry 0 gives three legs. Each leg's figures sit on the point it arrives at,
    // so points[1] holds the leg from 0 to 1.
    MakeTask({0, 1, 2, 0});
    const float first = nav::GreatCircleDistance(-35.98f, 146.35f, -35.39f, 147.06f);
    EXPECT_NEAR(t->points[1].legDistance, first, 0.5);
    EXPECT_NEAR(t->points[1].legBearing, nav::GreatCircle(-35.98f, 146.35f, -35.39f, 147.06f).bearing, 1e-6);
    const double sum = t->points[1].legDistance + t->points[2].legDistance + t->points[3].legDistance;
    // The task distance is the sum of the three legs, within 1 m.
    EXPECT_NEAR(t->taskDistance, sum, 1);

    // The US start cylinder cuts 5 statute miles (5 × 1609.34 = 8046.7 m) off the first leg only.
    // The task distance shrinks by the same amount, and leg 2 is unchanged.
    settings.USGateOn = true;  // 5 statute miles
    task::ComputeLegs(*t, *db, settings);
    EXPECT_NEAR(first - t->points[1].legDistance, 8046.7, 0.5);
    EXPECT_NEAR(sum - t->taskDistance, 8046.7, 1);
    EXPECT_NEAR(t->points[2].legDistance, nav::GreatCircleDistance(-35.39f, 147.06f, -35.37f, 145.72f), 0.5);
}

TEST_F(TaskGeometry, AreaTaskLegsRunBetweenAreaTargets) {
    AddWaypoint(-35.0f, 146.0f);
    AddWaypoint(-35.5f, 146.5f);
    AddWaypoint(-35.0f, 147.0f);
    settings.PrescrAreaTaskOn = true;
    MakeTask({0, 1, 2});
    for (int i = 0; i < 3; ++i) t->points[static_cast<size_t>(i)].areaTarget = db->waypoints[static_cast<size_t>(i)];
    // Moving only point 1's target south to -35.6 changes both legs that touch it. This shows that
    // legs are measured between the area targets and not between the waypoints.
    t->points[1].areaTarget.latitude = -35.6f;  // moved inside its area
    task::ComputeLegs(*t, *db, settings);
    EXPECT_NEAR(t->points[1].legDistance, nav::GreatCircleDistance(-35.0f, 146.0f, -35.6f, 146.5f), 0.5);
    EXPECT_NEAR(t->points[2].legDistance, nav::GreatCircleDistance(-35.6f, 146.5f, -35.0f, 147.0f), 0.5);
}

TEST_F(TaskGeometry, AssignedAreaOutlines) {
    AddWaypoint(-35.5f, 146.5f, "YERONG CREEK");
    const Waypoint& centre = db->waypoints[0];
    auto area = std::make_unique<SuaArea>();
    task::TaskPoint p;
    p.areaRadius = 20;

    // Equal radials: a circle whose vertices lie 20 km out.
    p.areaRadial1 = p.areaRadial2 = 45;
    // With true the area is named "Prescr. Area" and its size is read in kilometres. The base is
    // "0" and the top is "20000".
    task::BuildAssignedArea(*area, centre, p, true);
    EXPECT_STREQ(area->name, "YERONG CREEK Prescr. Area");
    EXPECT_STREQ(area->classText, "20 km, 45 deg, 45 deg");
    EXPECT_STREQ(area->baseText, "0");
    EXPECT_STREQ(area->topsText, "20000");
    EXPECT_TRUE(area->active && area->closed && area->silenced);
    // Equal radials give a whole circle of 107 vertices, each within 150 m of the 20 km radius.
    EXPECT_EQ(area->pointCount, 107);
    for (int i = 0; i < area->pointCount; ++i)
        EXPECT_NEAR(nav::GreatCircleDistance(centre.latitude, centre.longitude, area->lat[i], area->lon[i]), 20000,
                    150);

    // Radials 0 and 90: a quarter covering the north-east, from east round
    // to north, then the turnpoint, then closed.
    p.areaRadial1 = 0;
    // Radials 0 and 90 give a sector. Its arc starts due east, at a bearing of pi/2 radians.
    p.areaRadial2 = 90;
    task::BuildAssignedArea(*area, centre, p, true);
    const int n = area->pointCount;
    ASSERT_GT(n, 4);
    EXPECT_NEAR(nav::GreatCircle(centre.latitude, centre.longitude, area->lat[0], area->lon[0]).bearing, std::numbers::pi / 2,
                0.01);
    // The last arc vertex is at n - 3. Next comes the turnpoint itself at n - 2, then a copy of
    // vertex 0 at n - 1 that closes the outline.
    EXPECT_NEAR(area->lon[n - 3], centre.longitude, 1e-4);  // the arc ends due north
    EXPECT_GT(area->lat[n - 3], centre.latitude);
    EXPECT_EQ(area->lat[n - 2], centre.latitude);
    EXPECT_EQ(area->lon[n - 2], centre.longitude);
    EXPECT_EQ(area->lat[n - 1], area->lat[0]);
    EXPECT_EQ(area->lon[n - 1], area->lon[0]);
    // Every arc vertex lies north and east of the centre, to within 1e-5 degrees.
    for (int i = 0; i < n - 2; ++i) {
        EXPECT_GE(area->lat[i], centre.latitude - 1e-5);
        EXPECT_GE(area->lon[i], centre.longitude - 1e-5);
    }

    // Miles: an assigned circle (radials read as 0).
    p.areaRadius = 7;
    p.areaRadial1 = p.areaRadial2 = 0;
    // With false the name becomes "Assigned Area" and the radius is read in miles. Vertex 10 lies
    // 7 / kMilesPerMetre metres out.
    task::BuildAssignedArea(*area, centre, p, false);
    EXPECT_STREQ(area->name, "YERONG CREEK Assigned Area");
    EXPECT_STREQ(area->classText, "7 mile radius");
    EXPECT_NEAR(nav::GreatCircleDistance(centre.latitude, centre.longitude, area->lat[10], area->lon[10]),
                7 / task::kMilesPerMetre, 150);
}

TEST_F(TaskGeometry, TaskAreasReplaceWhatThePreviousBuildAppended) {
    AddWaypoint(-35.0f, 146.0f, "COROWA");
    AddWaypoint(-35.5f, 146.5f, "LOCKHART SIL");
    AddWaypoint(-35.0f, 147.0f, "TEMORA");
    settings.PrescrAreaTaskOn = true;
    settings.USGateOn = true;
    MakeTask({0, 1, 2, 0});
    for (auto& p : t->points) p.changed = true;
    auto sua = std::make_unique<SuaDb>();
    // Slots 0 to 4 stand for areas loaded from files. The task's areas must follow them.
    sua->count = 5;  // areas from files
    for (int build = 0; build < 2; ++build) {
        // Removing before each append makes the second build reuse slots 5 to 7 instead of adding
        // three more.
        task::RemoveTaskAreas(*t, *sua);
        task::AppendTaskAreas(*t, *sua, *db, settings, task::AreaDialogs::Run);
        // 5 + 2 + 1 = 8. Only the turnpoints 1 and 2 get assigned areas; the start gets the
        // cylinder, and the finish gets nothing.
        EXPECT_EQ(sua->count, 8);  // two assigned areas, then the cylinder
        EXPECT_EQ(t->points[1].areaSua, 5);
        EXPECT_EQ(t->points[2].areaSua, 6);
        EXPECT_STREQ(sua->areas[7].name, "COROWA");
        EXPECT_STREQ(sua->areas[7].classText, "5 mi Start");
        // The start cylinder's floor is 5000.
        EXPECT_EQ(sua->areas[7].floor, 5000);
    }
    EXPECT_STREQ(t->points[1].areaTarget.name, "LOCKH MOVE L");
    EXPECT_STREQ(t->points[0].areaTarget.name, "COROW MOVE ");

    // With one slot left, only the first area fits: appendedAreas ends at 1 and the count sits at
    // capacity.
    sua->count = SuaDb::kCapacity - 1;  // one slot left: only the first area fits
    t->appendedAreas = 0;
    task::AppendTaskAreas(*t, *sua, *db, settings, task::AreaDialogs::Run);
    EXPECT_EQ(sua->count, SuaDb::kCapacity);
    EXPECT_EQ(t->appendedAreas, 1);
}

}  // namespace
