// The target header and the task list: captions, cells, the highlighted
// point, "Turn Here", and the list's touches in their order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/WaypointDb.h"
#include "map/ScreenLayout.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "task/TaskAreas.h"
#include "ui/TaskListPage.h"

namespace {

using namespace platform;

// Six turnpoints and a task over them are built fresh for each test. Drawn fills rects, and Touch
// reads them, so every touch test draws before it touches.
class TaskListPage : public ::testing::Test {
protected:
    void SetUp() override {
        InstallClock(&clock);
        // Waypoint i gets number 10 + i, a name of TP plus the i-th letter, and a latitude 0.1
        // degree further south. So i = 5 gives 15 TPF at -35.5. Each waypoint is also listed as
        // task-capable, in index order.
        for (int i = 0; i < 6; ++i) {
            Waypoint& w = db->waypoints[static_cast<size_t>(i)];
            w.number = 10 + i;
            w.turnpoint = true;
            w.latitude = -35.0f - 0.1f * static_cast<float>(i);
            w.longitude = 146.0f;
            std::snprintf(w.name, sizeof w.name, "TP%c", 'A' + i);
            db->taskCapable[static_cast<size_t>(db->taskCapableCount++)] = i;
            ++db->count;
        }
        // The entries are rebuilt only after all six waypoints are in the database, so they cover
        // every waypoint.
        task::RebuildTaskEntries(*t, *db);
    }
    // Removing the manual clock keeps it from outliving this fixture.
    void TearDown() override { InstallClock(nullptr); }

    // Point i takes entry i, so a task of n points runs TPA, TPB and on in order. Because
    // pointCount is overwritten, one test can rebuild the task several times.
    void MakeTask(int points) {
        t->pointCount = points;
        for (int i = 0; i < points; ++i) t->points[static_cast<size_t>(i)].entry = i;
    }
    TaskListInput Input() {
        return TaskListInput{*t, *db, settings, current, previous, state.glideToFinish, true, turnHere};
    }
    // "kind title|value" of each item drawn.
    std::string Drawn() {
        record.Clear();
        TaskListInput in = Input();
        // Drawing records each item and also refreshes the rectangles that Touch presses.
        DrawTaskList(painter, screen, in, rects);
        std::string out;
        for (const DrawnItem& item : record)
            out += std::string(DrawnKindName(item.kind)) + " " + item.title + "|" + item.value + "\n";
        return out;
    }
    task::NavContext Nav() { return task::NavContext{*t, *db, settings, current, previous, state, nullptr}; }
    // Touch presses 5 pixels inside the top-left corner of the role's rectangle from the last
    // draw, with the glider at -35.25, 146.05. The callback answers every area query with
    // insideAll.
    bool Touch(TaskListRects::Role role, bool inside = false) {
        auto nav = Nav();
        insideAll = inside;
        const Rect r = rects.rects[role];
        TaskListTouchInput touch{{r.left + 5, r.top + 5}, -35.25f, 146.05f,
                                 [](int, void* c) { return *static_cast<bool*>(c); }, nullptr, &insideAll};
        return TaskListTouch(nav, rects, touch);
    }

    ManualClock clock{0, 0};
    std::unique_ptr<WaypointDb> db = std::make_unique<WaypointDb>();
    std::unique_ptr<task::Task> t = std::make_unique<task::Task>();
    task::TaskSettings settings;
    task::NavigationState state;
    // previous = 5 makes the Last Waypoint row show 15 TPF in every caption case.
    int current = 0, previous = 5;
    bool turnHere = false, insideAll = false;
    Bitmap bitmap{240, 320};
    Canvas canvas{bitmap};
    ScreenRecord record;
    Painter painter{canvas, CreateFonts(), &record};
    ScreenState screen;
    TaskListRects rects;
};

// With 5 points at taskIndex 4, the rows are the two turnpoints before the finish, then the finish
// as a box. An empty task shows only a box for the current waypoint.
TEST_F(TaskListPage, CaptionsForEachTaskSize) {
    struct Case {
        int points, taskIndex;
        const char* drawn;
    } cases[] = {
        {0, 0, "box |10 TPA\nbutton Last Waypoint|15 TPF\nbutton | To Finish\n"},
        {1, 0, "button Last Waypoint|15 TPF\nbox Start/Finish|10 TPA\nbutton | To Finish\n"},
        {2, 1, "button Last Waypoint|15 TPF\nbutton Start|10 TPA\nbox Finish|11 TPB\nbutton | To Finish\n"},
        {5, 0,
         "button Last Waypoint|15 TPF\nbox Start|10 TPA\nbutton Task Turnpoint 1|11 TPB\n"
         "button Task Turnpoint 2|12 TPC\nbutton | To Finish\n"},
        {5, 2,
         "button Last Waypoint|15 TPF\nbutton Task Turnpoint 1|11 TPB\nbox Task Turnpoint 2|12 TPC\n"
         "button Task Turnpoint 3|13 TPD\nbutton | To Finish\n"},
        {5, 4,
         "button Last Waypoint|15 TPF\nbutton Task Turnpoint 2|12 TPC\nbutton Task Turnpoint 3|13 TPD\n"
         "box Finish|14 TPE\nbutton | To Finish\n"},
    };
    for (const Case& c : cases) {
        MakeTask(c.points);
        t->taskIndex = c.taskIndex;
        EXPECT_EQ(Drawn(), c.drawn) << c.points << " points at " << c.taskIndex;
    }
    // With turnHere and an area task, the row after the current point shows Turn Here in place of
    // its waypoint.
    MakeTask(5);
    t->taskIndex = 1;
    turnHere = true;
    settings.PrescrAreaTaskOn = true;
    EXPECT_NE(Drawn().find("button Task Turnpoint 2|Turn Here"), std::string::npos);
}

TEST_F(TaskListPage, HeaderNamesTheTargetTheAreaTargetOrTheFinishGlide) {
    MakeTask(4);
    t->taskIndex = 1;
    current = 1;
    EXPECT_STREQ(TargetHeaderText(Input()).c_str(), "11 TPB");
    settings.PrescrAreaTaskOn = true;
    // A movable area target on the current point adds the MOVE suffix. The finish glide then
    // replaces the whole text.
    t->points[1].areaTarget = task::MovableTarget(db->waypoints[1]);
    EXPECT_STREQ(TargetHeaderText(Input()).c_str(), "11 TPB   MOVE ");
    state.glideToFinish = true;
    EXPECT_STREQ(TargetHeaderText(Input()).c_str(), "Glide To Finish");
    record.Clear();
    TaskListInput in = Input();
    in.finalGlideInfoShown = false;
    // The header is drawn on its own to check the target rectangle it stores in the screen state.
    DrawTargetHeader(painter, screen, in);
    EXPECT_EQ(screen.rects.target, CellRect(1, 1, 8));
}

TEST_F(TaskListPage, TouchesMoveAlongTheTask) {
    MakeTask(5);
    t->taskIndex = 4;
    current = 4;
    (void)Drawn();
    EXPECT_TRUE(Touch(TaskListRects::kEarlier));  // at the finish: two steps back
    EXPECT_EQ(t->taskIndex, 2);
    EXPECT_EQ(current, 2);

    (void)Drawn();
    EXPECT_TRUE(Touch(TaskListRects::kLater));
    EXPECT_EQ(t->taskIndex, 3);
    EXPECT_EQ(current, 3);

    (void)Drawn();
    // After kLater, current is 3 and previous is 2, so the swap leaves current 2 and previous 3.
    EXPECT_TRUE(Touch(TaskListRects::kLastWaypoint));  // swaps back
    EXPECT_EQ(current, 2);
    EXPECT_EQ(previous, 3);

    // The flag is cleared so that the touch has to switch the finish glide on.
    state.glideToFinish = false;
    (void)Drawn();
    EXPECT_TRUE(Touch(TaskListRects::kToFinish));
    EXPECT_TRUE(state.glideToFinish);
    EXPECT_EQ(current, 3);
}

TEST_F(TaskListPage, TurnHereMovesTheAreaTargetToTheGliderAndAdvances) {
    settings.PrescrAreaTaskOn = true;
    MakeTask(4);
    for (int i = 0; i < 4; ++i) t->points[static_cast<size_t>(i)].areaTarget = db->waypoints[static_cast<size_t>(i)];
    t->taskIndex = 1;
    current = 1;
    // 40000 seconds is given in milliseconds, while the reached time is expected in seconds.
    clock.SetUtcEpochMs(int64_t{40000} * 1000);
    (void)Drawn();
    // With inside = true every area answers yes, so the touch counts as inside point 1's area. It
    // moves that point's target to the glider, stamps the time and advances.
    EXPECT_TRUE(Touch(TaskListRects::kLater, true));
    EXPECT_FLOAT_EQ(t->points[1].areaTarget.latitude, -35.25f);
    EXPECT_FLOAT_EQ(t->points[1].areaTarget.longitude, 146.05f);
    EXPECT_EQ(t->points[1].reachedTime, 40000);
    EXPECT_EQ(t->taskIndex, 2);
    EXPECT_EQ(current, 2);
}

}  // namespace
