// The registry form of a task: what is written reads back the same, and
// stored entries beyond the current list are dropped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Registry.h"
#include "task/TaskStore.h"
#include "TaskFixture.h"

namespace {

using task::StoreOptions;

// Checks the comma-separated registry value of a task: ParseTaskValue reads it into a Task bounded
// by entryCount, FormatTaskValue writes it back, and SaveTask and LoadTask store it under the
// task's name. The value is a point count, then that many entries, then a marker. With the area
// option on and marker 1, a radial, radial, radius triple follows for each point from 1 to n-2.
// Each case starts from a fresh Task, so no points carry over.
struct StoreCase {
    const char* legend;
    const char* value;
    // Set on the Task before parsing; stored entries at or above it are dropped, as the 40 in the
    // second case shows.
    int entryCount;
    StoreOptions options;
    std::vector<int> entries;  // expected points
    std::vector<std::array<int, 3>> areas;  // expected triples of points 1..n-2
};

TEST(TaskStore, ReadsStoredValues) {
    const StoreCase cases[] = {
        {"all entries present", "3, 12, 40, 7, 0", 41, {}, {12, 40, 7}, {}},
        {"entry 40 beyond a 40-entry list is dropped", "3, 12, 40, 7, 0", 40, {}, {12, 7}, {}},
        {"empty value: empty task", "", 40, {}, {}, {}},
        {"count above 14 is clamped", "15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0", 100, {},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {}},
        {"area triples (km)", "4, 1, 2, 3, 4, 1, 0, 90, 20, 45, 45, 5", 10, {true, true}, {1, 2, 3, 4},
         {{0, 90, 20}, {45, 45, 5}}},
        {"miles turn radials to 0", "3, 1, 2, 3, 1, 30, 60, 7", 10, {true, false}, {1, 2, 3}, {{0, 0, 7}}},
        {"marker 0 with the area task on keeps the areas as they were", "3, 1, 2, 3, 0", 10, {true, true},
         {1, 2, 3}, {{0, 0, 0}}},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.legend);
        auto t = std::make_unique<task::Task>();
        t->entryCount = c.entryCount;
        task::ParseTaskValue(c.value, *t, c.options);
        // ASSERT stops the test on a wrong count before points are indexed by the expected list.
        ASSERT_EQ(t->pointCount, static_cast<int>(c.entries.size()));
        for (size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(t->points[i].entry, c.entries[i]);
        for (size_t k = 0; k < c.areas.size(); ++k) {
            // Areas start at point 1 because the first and last points carry no triple; for four
            // points, k = 0 and 1 read points 1 and 2.
            const task::TaskPoint& p = t->points[k + 1];
            EXPECT_EQ((std::array<int, 3>{p.areaRadial1, p.areaRadial2, p.areaRadius}), c.areas[k]);
        }
    }
}

TEST(TaskStore, WrittenValuesReadBackTheSame) {
    auto t = std::make_unique<task::Task>();
    t->entryCount = 2000;
    const int entries[] = {0, 1999, 12, 40, 7};
    // pointCount grows with each entry and ends at 5; 0 and 1999 cover both ends of the range kept
    // for an entryCount of 2000.
    for (int e : entries) t->points[static_cast<size_t>(t->pointCount++)].entry = e;
    t->points[1].areaRadial1 = 355;
    t->points[1].areaRadial2 = 5;
    t->points[1].areaRadius = 200;
    t->points[2].areaRadius = 3;
    // The first option is areaTask, the only field the two runs differ in. With it off the value
    // ends in marker 0 and no triples; with it on, marker 1 is followed by triples for points 1 to
    // 3, the last all zero.
    for (StoreOptions options : {StoreOptions{false, true}, StoreOptions{true, true}}) {
        const std::string value = task::FormatTaskValue(*t, options);
        EXPECT_EQ(value, options.areaTask ? "5, 0, 1999, 12, 40, 7, 1, 355, 5, 200, 0, 0, 3, 0, 0, 0"
                                          : "5, 0, 1999, 12, 40, 7, 0");
        auto back = std::make_unique<task::Task>();
        back->entryCount = 2000;
        task::ParseTaskValue(value, *back, options);
        // Formatting what was parsed must give the same text, so any field the parser loses shows
        // here.
        EXPECT_EQ(task::FormatTaskValue(*back, options), value);
    }
}

TEST(TaskStore, RegistryKeepsTasksApartByName) {
    char pattern[] = "/tmp/vantora-task-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Storage is pointed at a fresh temporary folder and the registry reloaded, so no task from an
    // earlier run is found.
    platform::SetDataRoot(pattern);
    platform::ReloadRegistry();
    auto t = std::make_unique<task::Task>();
    t->entryCount = 50;
    t->name = "Task C";
    t->pointCount = 2;
    t->points[0].entry = 4;
    t->points[1].entry = 9;
    ASSERT_TRUE(task::SaveTask(*t, {}));
    // Stored under the task name: count 2, entries 4 and 9, then marker 0, since the default
    // options leave areas out.
    EXPECT_EQ(platform::ReadRegistryValue("Software\\CRV\\VTRX", "Task C").value_or(""), "2, 4, 9, 0");
    t->name = "Task D";
    task::LoadTask(*t, {});
    EXPECT_EQ(t->pointCount, 0);  // never stored: empty
    t->name = "Task C";
    // Loading by the first name restores its two points after the empty load of Task D cleared
    // them.
    task::LoadTask(*t, {});
    EXPECT_EQ(t->pointCount, 2);
    std::filesystem::remove_all(pattern);
}

}  // namespace
