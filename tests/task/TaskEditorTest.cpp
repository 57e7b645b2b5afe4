// The task picker and editor driven headless by script lines as a pilot's
// taps would, with the stored registry value checked after each flow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/WaypointDb.h"
#include "platform/Files.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "task/TaskEditor.h"
#include "task/TaskSettings.h"
#include "tests/platform/DialogTestSupport.h"

using namespace platform;
using namespace task::editor_ids;

namespace {

// Each test gets a new temporary data root and a registry reloaded from it. Every prompt is
// recorded as "title: text" and answered OK. The task is given 50 entries for the editor's entry
// list.
class TaskEditor : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array. A null
        // return stops the test here through ASSERT_NE.
        char pattern[] = "/tmp/vantora-taskeditor-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // The root is set before the reload, so every test reads its registry from the directory
        // just made and not from an earlier test's values.
        SetDataRoot(root);
        ReloadRegistry();
        // Answering every prompt with kAnswerOk lets a refused edit go on running the script, and
        // the message is kept in `prompts` for the test to check.
        InstallPromptHandler([this](const std::string& text, const std::string& title, PromptStyle) {
            prompts.push_back(title + ": " + text);
            return kAnswerOk;
        });
        t->entryCount = 50;
        // The labels run "1 WP0" to "50 WP49", each written into at most 50 bytes.
        for (int i = 0; i < 50; ++i) std::snprintf(t->entries[static_cast<size_t>(i)].label, 50, "%d WP%d", i + 1, i);
    }
    void TearDown() override {
        // The handler captures `this`, so it is cleared before the fixture goes away.
        InstallPromptHandler({});
        DialogFixture::TearDown();
        std::filesystem::remove_all(root);
    }
    std::string Stored(const std::string& name) {
        return ReadRegistryValue("Software\\CRV\\VTRX", name).value_or("<none>");
    }
    static std::string C(const char* verb, int id, int index = -1) {
        // C("select", kEntryList, 2) gives "select <id> 2". The default index of -1 leaves the
        // index off, as for a click.
        return std::string(verb) + " " + std::to_string(id) + (index >= 0 ? " " + std::to_string(index) : "");
    }
    // Queues the script lines, then returns the editor's result code once the script has driven it
    // to an exit.
    int Run(std::initializer_list<std::string> lines) {
        Queue(lines);
        return task::RunTaskEditor(*t, settings);
    }

    std::string root;
    std::unique_ptr<task::Task> t = std::make_unique<task::Task>();
    task::TaskSettings settings;
    std::vector<std::string> prompts;
};

TEST_F(TaskEditor, InsertReplaceDeleteAndDoneStoreTaskA) {
    // Appends on the blank line, in order.
    EXPECT_EQ(Run({C("select", kEntryList, 2), C("click", kInsert), C("select", kEntryList, 5), C("click", kInsert),
                   C("click", kDone)}),
              task::kEditorEdited);
    // The point count 2 comes first, then entries 2 and 5 in the order they were inserted.
    EXPECT_EQ(Stored("Task A"), "2, 2, 5, 0");
    // Insert before the first line, replace the second, delete the third.
    Run({C("select", kPointList, 0), C("select", kEntryList, 7), C("click", kInsert), C("click", kDone)});
    // Inserting before point 0 pushes 2 and 5 down one place, and the count goes from 2 to 3.
    EXPECT_EQ(Stored("Task A"), "3, 7, 2, 5, 0");
    Run({C("select", kPointList, 1), C("select", kEntryList, 9), C("click", kReplace), C("click", kDone)});
    // Replacing point 1 swaps 2 for 9, and the count stays at 3.
    EXPECT_EQ(Stored("Task A"), "3, 7, 9, 5, 0");
    Run({C("select", kPointList, 2), C("click", kDelete), C("click", kDone)});
    // Deleting point 2 drops entry 5, and the count falls back to 2.
    EXPECT_EQ(Stored("Task A"), "2, 7, 9, 0");
    // Del on the blank line does nothing.
    Run({C("select", kPointList, 2), C("click", kDelete), C("click", kDone)});
    EXPECT_EQ(Stored("Task A"), "2, 7, 9, 0");
    // None of these edits hit a limit, so no message was shown.
    EXPECT_TRUE(prompts.empty());
}

TEST_F(TaskEditor, PointLimitsRefuseWithTheirMessages) {
    // The stored task starts at the 14-point limit.
    ASSERT_TRUE(WriteRegistryValue("Software\\CRV\\VTRX", "Task A",
                                   "14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0"));
    // With no point selected, both Insert and Replace act on the blank line. Each is refused with
    // the same message, one prompt per click.
    Run({C("select", kEntryList, 20), C("click", kInsert), C("click", kReplace), C("click", kDone)});
    EXPECT_EQ(prompts, (std::vector<std::string>{"Over 14 turnpoints: Cannot enter more than 14 turnpoints",
                                                  "Over 14 turnpoints: Cannot enter more than 14 turnpoints"}));
    EXPECT_EQ(t->pointCount, 14);

    prompts.clear();
    // In an area task the limit falls to 8.
    settings.PrescrAreaTaskOn = true;
    ASSERT_TRUE(WriteRegistryValue("Software\\CRV\\VTRX", "Task A", "8, 1, 2, 3, 4, 5, 6, 7, 8, 1"));
    Run({C("select", kEntryList, 20), C("click", kInsert), C("click", kDone)});
    EXPECT_EQ(prompts,
              (std::vector<std::string>{"Too many turnpoints: Cannot enter more than 8 turnpoints in area task"}));
    // "Replc" on the blank line appends a 9th; the next load keeps 8.
    Run({C("select", kEntryList, 20), C("click", kReplace), C("click", kDone)});
    // Only the count's digits are checked: 9, one more than the area limit.
    EXPECT_EQ(Stored("Task A").substr(0, 2), "9,");
    Run({C("click", kDone)});
    // A plain Done reloads Task A, and the load cuts its 9 points back to 8.
    EXPECT_EQ(t->pointCount, 8);
}

TEST_F(TaskEditor, PickerChoosesTheTaskToEdit) {
    settings.MultTasksOn = true;
    ASSERT_TRUE(WriteRegistryValue("Software\\CRV\\VTRX", "Task C", "2, 4, 6, 0"));
    // A stale leg speed lets the test see whether picking another task clears progress.
    t->points[1].legSpeed = 30;
    // "OK" loads and keeps Task C without the editor.
    EXPECT_EQ(Run({C("click", kTaskButtons[2]), C("click", kOk)}), task::kEditorPicked);
    EXPECT_EQ(t->name, "Task C");
    // The task number counts from 1, so C is 3.
    EXPECT_EQ(t->taskNumber, 3);
    EXPECT_EQ(t->pointCount, 2);
    EXPECT_EQ(t->points[1].legSpeed, 0);  // another task: progress cleared
    EXPECT_EQ(DialogCount(), 0);
    // "Menu" answers 41; "Edit" goes on to the editor of the picked task.
    EXPECT_EQ(Run({C("click", kMenu)}), task::kEditorMenu);
    // Button index 9 picks Task J. Inserting entry 1 onto its blank line stores one point.
    EXPECT_EQ(Run({C("click", kTaskButtons[9]), C("click", kEdit), C("select", kEntryList, 1), C("click", kInsert),
                   C("click", kDone)}),
              task::kEditorEdited);
    EXPECT_EQ(Stored("Task J"), "1, 1, 0");
    // Editing Task J leaves Task C's stored value untouched.
    EXPECT_EQ(Stored("Task C"), "2, 4, 6, 0");
    // Without MultTasksOn the editor always edits Task A.
    settings.MultTasksOn = false;
    Run({C("click", kDone)});
    EXPECT_EQ(t->name, "Task A");
}

TEST_F(TaskEditor, AreaDialogStepsAndWraps) {
    auto db = std::make_unique<WaypointDb>();
    t->pointCount = 3;
    t->points[1].areaRadius = 4;
    t->points[1].areaRadial1 = 355;
    t->points[1].areaRadial2 = 0;
    Queue({C("click", kRadiusUp), C("click", kRadiusUp), C("click", kRadial1Up), C("click", kRadial2Down),
           C("click", kAreaOk)});
    task::EditAssignedArea(*t, 1, *db, true);
    // The radius steps by 1 below 5 and by 5 from 5 up: 4 goes to 5, then 5 goes to 10.
    EXPECT_EQ(t->points[1].areaRadius, 10);  // 4 + 1, then + 5
    // Radials step by 5 degrees and wrap at 360, so 355 + 5 gives 0 and 0 - 5 gives 355.
    EXPECT_EQ(t->points[1].areaRadial1, 0);
    EXPECT_EQ(t->points[1].areaRadial2, 355);
    Queue({C("click", kRadiusDown), C("click", kRadiusDown), C("click", kAreaOk)});
    task::EditAssignedArea(*t, 1, *db, true);
    // Going down mirrors going up: 10 - 5 gives 5, then the step of 1 gives 4.
    EXPECT_EQ(t->points[1].areaRadius, 4);  // 10 - 5, then - 1
    t->points[1].areaRadius = 29;
    Queue({C("click", kRadiusUp), C("click", kRadiusUp), C("click", kAreaOk)});
    // With false as the last argument the radius stops at 30: 29 goes to 30, and the second Up
    // leaves it at 30.
    task::EditAssignedArea(*t, 1, *db, false);
    EXPECT_EQ(t->points[1].areaRadius, 30);
}

}  // namespace
