// The task statistics page as drawn: its table, the totals before and after
// the finish, the estimate and the times.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/WaypointDb.h"
#include "platform/Canvas.h"
#include "ui/TaskStatsPage.h"

namespace {

using namespace platform;

// A three-point task over three turnpoints is rebuilt for each test. Draw records each drawn item
// as a title=value line.
class TaskStatsPage : public ::testing::Test {
protected:
    void SetUp() override {
        // Three points 0.5 degrees of latitude apart (55.6 km legs).
        for (int i = 0; i < 3; ++i) {
            Waypoint& w = db->waypoints[static_cast<size_t>(i)];
            w.number = i + 1;
            w.turnpoint = true;
            // The latitudes are -35, -34.5 and -34, so each leg spans half a degree.
            w.latitude = -35.0f + 0.5f * static_cast<float>(i);
            w.longitude = 146.0f;
            std::snprintf(w.name, sizeof w.name, "TP%d", i + 1);
            db->taskCapable[static_cast<size_t>(db->taskCapableCount++)] = i;
            ++db->count;
        }
        // Entries are rebuilt before the task points refer to them by entry index.
        task::RebuildTaskEntries(*t, *db);
        t->pointCount = 3;
        for (int i = 0; i < 3; ++i) t->points[static_cast<size_t>(i)].entry = i;
    }
    // distance is the distance to go in metres, and now is the time of day in seconds. So 25000
    // shows as 25 km and 36000 as 10:00:00.
    std::string Draw(double distance, int now) {
        record.Clear();
        TaskStatsInput in{*t, stats, *db, settings, units, distance, now};
        DrawTaskStats(painter, in, rects);
        std::string out;
        for (const DrawnItem& item : record) out += std::string(item.title) + "=" + item.value + "\n";
        return out;
    }

    std::unique_ptr<WaypointDb> db = std::make_unique<WaypointDb>();
    std::unique_ptr<task::Task> t = std::make_unique<task::Task>();
    task::TaskStats stats;
    task::TaskSettings settings;
    nav::Units units;  // km and km/h
    Bitmap bitmap{240, 320};
    Canvas canvas{bitmap};
    ScreenRecord record;
    Painter painter{canvas, CreateFonts(), &record};
    TaskStatsRects rects;
};

TEST_F(TaskStatsPage, BeforeTheStartTheLegsAndDistances) {
    // Before the start nothing is flown, so the estimate is zero and the ETA equals now.
    EXPECT_EQ(Draw(0, 36000),
              "=OK\n"
              "Dist To Go=111\n"
              "Average Speed=0\n"
              "          1 TP1= Spd.|Dist.\n"
              "          2 TP2=  |55.6\n"
              "          3 TP3=  |55.6\n"
              "Total=   |111\n"
              "Estimate Speed=0\n"
              "Estimated Total Time=0:00:00\n"
              "Start Time=0:00:00\n"
              "ETA=10:00:00\n");
    // Drawing leaves distanceFlown at zero before the start.
    EXPECT_EQ(t->distanceFlown, 0);
    // An empty task draws only the OK button and No Task.
    t->pointCount = 0;
    EXPECT_EQ(Draw(0, 36000), "=OK\nNo Task Entered= No Task\n");
}

TEST_F(TaskStatsPage, AfterTheFinishElapsedAndFinishTimeStayFixed) {
    t->points[0].reachedTime = 36000;
    t->points[1].reachedTime = 38000;  // 55.6 km in 2000 s: 100 km/h
    t->taskIndex = 2;
    const std::string flying = Draw(25000, 39000);  // 30.6 km in 1000 s
    EXPECT_NE(flying.find("2 TP2=100|55.6"), std::string::npos) << flying;
    EXPECT_NE(flying.find("3 TP3=110|55.6"), std::string::npos) << flying;
    EXPECT_NE(flying.find("Estimated Total Time=1:04:30"), std::string::npos) << flying;  // 25 km at 28.7 m/s
    t->finished = true;
    // The finish is at 39500 s, 3500 s after the start at 36000. That gives 0:58:20 elapsed, and
    // 111.2 km in 3500 s is 114.4 km/h.
    const std::string atFinish = Draw(0, 39500);
    EXPECT_NE(atFinish.find("Elapsed Time=0:58:20"), std::string::npos) << atFinish;
    EXPECT_NE(atFinish.find("Finish Time=10:58:20"), std::string::npos) << atFinish;
    EXPECT_NE(atFinish.find("Total=114.4|111"), std::string::npos) << atFinish;
    // Flying on changes the distance to go, not the times or the totals.
    const std::string later = Draw(40000, 45000);
    // Everything from Average Speed on must match the drawing at the finish.
    EXPECT_EQ(later.substr(later.find("Average Speed")), atFinish.substr(atFinish.find("Average Speed")));
}

TEST_F(TaskStatsPage, AreaTaskOffersMovePoints) {
    settings.PrescrAreaTaskOn = true;
    // Area targets on every point make the page offer Move Pts, whose rectangle starts at 279.
    for (int i = 0; i < 3; ++i) t->points[static_cast<size_t>(i)].areaTarget = db->waypoints[static_cast<size_t>(i)];
    EXPECT_NE(Draw(0, 1000).find("Move Area Turnpoints=Move Pts"), std::string::npos);
    EXPECT_EQ(rects.movePoints.top, 279);
}

}  // namespace
