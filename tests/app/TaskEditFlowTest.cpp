// The menu's task edit over the program's own databases: the editor's
// points, the assigned areas and the start cylinder appended at the end of
// the airspace database, and the next edit replacing exactly those records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Shell.h"
#include "app/TaskWiring.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "task/TaskEditor.h"
#include "tests/platform/DialogTestSupport.h"

using namespace task::editor_ids;

namespace {

// Each test starts from a fresh temporary data root with the registry reloaded from it, four
// task-capable waypoints and three areas already counted in the airspace database, so a task's
// records start at index 3.
class TaskEditFlow : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // mkdtemp rewrites the six X characters in place, so the pattern has to be a writable
        // array; a null return fails the setup.
        char pattern[] = "/tmp/vantora-taskflow-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        platform::SetDataRoot(root);
        // The reload comes after the root is set, so the task values read and written below live
        // under the temporary directory that TearDown removes.
        platform::ReloadRegistry();
        WaypointDb& db = shell->Waypoints();
        const float positions[][2] = {{-36.0f, 146.3f}, {-35.4f, 147.0f}, {-35.4f, 145.7f}, {-35.9f, 146.4f}};
        for (const auto& p : positions) {
            // Each point goes into the next free slot: numbers 100 to 103, names POINT A to POINT
            // D, and its index appended to the task-capable list.
            Waypoint& w = db.waypoints[static_cast<size_t>(db.count)];
            w.number = 100 + db.count;
            w.turnpoint = true;
            w.latitude = p[0];
            w.longitude = p[1];
            std::snprintf(w.name, sizeof w.name, "POINT %c", 'A' + db.count);
            db.taskCapable[static_cast<size_t>(db.taskCapableCount++)] = db.count;
            ++db.count;
        }
        // Three areas count as loaded from files; the edit appends its areas and the cylinder
        // after them, at indices 3 onwards.
        shell->sua.count = 3;  // areas from files
        RebuildTaskAfterLoad(*shell);
        shell->settings.PrescrAreaTaskOn = true;
        shell->settings.USGateOn = true;
    }
    void TearDown() override {
        DialogFixture::TearDown();
        std::filesystem::remove_all(root);
    }
    // Builds one queued command, e.g. C("select", kEntryList, 2) gives "select <id> 2"; a negative
    // index leaves the last part out.
    static std::string C(const char* verb, int id, int index = -1) {
        return std::string(verb) + " " + std::to_string(id) + (index >= 0 ? " " + std::to_string(index) : "");
    }

    std::string root;
    // Built with the fixture, before SetUp fills its waypoints and settings.
    std::unique_ptr<Shell> shell = std::make_unique<Shell>();
};

TEST_F(TaskEditFlow, AreasAndCylinderFollowEachEdit) {
    Queue({C("select", kEntryList, 0), C("click", kInsert), C("select", kEntryList, 1), C("click", kInsert),
           C("select", kEntryList, 2), C("click", kInsert), C("select", kEntryList, 3), C("click", kInsert),
           C("click", kDone),
           // The area dialogs of points 1 and 2: a 20 km circle, then the default.
           C("click", kRadiusUp), C("click", kRadiusUp), C("click", kRadiusUp), C("click", kRadiusUp),
           C("click", kRadiusUp), C("click", kRadiusUp), C("click", kRadiusUp), C("click", kRadiusUp),
           C("click", kAreaOk), C("click", kAreaOk)});
    EXPECT_EQ(EditTask(*shell), task::kEditorEdited);
    const task::Task& t = *shell->app.task;
    ASSERT_EQ(t.pointCount, 4);
    EXPECT_EQ(shell->sua.count, 6);  // two areas, then the cylinder
    EXPECT_EQ(t.points[1].areaSua, 3);
    EXPECT_EQ(t.points[2].areaSua, 4);
    EXPECT_EQ(t.points[1].areaRadius, 20);  // 1, 2, 3, 4, 5, then 10, 15, 20
    EXPECT_STREQ(shell->sua.areas[3].name, "POINT B Prescr. Area");
    EXPECT_STREQ(shell->sua.areas[3].classText, "20 km, 0 deg, 0 deg");
    EXPECT_STREQ(shell->sua.areas[5].classText, "5 mi Start");
    EXPECT_STREQ(t.points[1].areaTarget.name, "POINT MOVE ");
    EXPECT_EQ(platform::ReadRegistryValue("Software\\CRV\\VTRX", "Task A").value_or(""),
              "4, 0, 1, 2, 3, 1, 0, 0, 20, 0, 0, 0");
    EXPECT_EQ(shell->mapTask.count, 4);

    // The next edit deletes point 2: one area and the cylinder remain.
    Queue({C("select", kPointList, 2), C("click", kDelete), C("click", kDone), C("click", kAreaOk)});
    EditTask(*shell);
    EXPECT_EQ(shell->app.task->pointCount, 3);
    // Three file areas, B's area and the cylinder.
    EXPECT_EQ(shell->sua.count, 5);
    EXPECT_EQ(shell->mapTask.count, 3);
    // The cylinder's radius shortens the first leg.
    EXPECT_NEAR(shell->app.task->points[1].legDistance,
                nav::GreatCircleDistance(-36.0, 146.3, -35.4, 147.0) - 5 / task::kMilesPerMetre, 1);
}

TEST_F(TaskEditFlow, SwitchingTheAreaTaskOnEmptiesAndSavesTheTask) {
    // No edits: Done, then one area dialog for each of the two inner points of the stored
    // four-point task.
    Queue({C("click", kDone), C("click", kAreaOk), C("click", kAreaOk)});
    // Written before the edit, so the edit starts from this stored task rather than an empty one.
    ASSERT_TRUE(platform::WriteRegistryValue("Software\\CRV\\VTRX", "Task A", "4, 0, 1, 2, 3, 0"));
    EditTask(*shell);
    ASSERT_EQ(shell->app.task->pointCount, 4);
    EXPECT_EQ(shell->sua.count, 6);
    EmptyTaskForAreaTask(*shell);
    EXPECT_EQ(shell->app.task->pointCount, 0);
    EXPECT_EQ(shell->sua.count, 3);  // the task's areas are given up
    EXPECT_EQ(platform::ReadRegistryValue("Software\\CRV\\VTRX", "Task A").value_or(""), "0, 1");
    EXPECT_EQ(shell->mapTask.count, 0);
}

}  // namespace
