/*
 * Tests choosing between waypoints read from files and those held in the logger, and merging the
 * two sets. It also covers helpers that work on the waypoint database: finding home, building map
 * labels, checking airspace longitudes and seeding demo data. Sets puts file waypoints and logger
 * waypoints into one DataSet. Answers queued in a PromptRecorder drive the yes/no questions that
 * ChooseWaypointSet asks in turn. A send callback records what would go to the logger, and a map
 * reference hook records the map updates that merging and rebuilding trigger.
 */
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/DataExtents.h"
#include "data/DemoData.h"
#include "data/DerivedData.h"
#include "data/SuaCheck.h"
#include "data/Text.h"
#include "data/WaypointSet.h"

namespace {

// Short names for the platform's yes and no answers, used in the answer queues below.
constexpr int Y = platform::kAnswerYes, N = platform::kAnswerNo;

// Two file waypoints and three logger waypoints.
struct Sets : DataSet {
    std::string dataSetName = "files";
    std::vector<std::string> sent;
    // Records each send as the set name and the database's logger count at the time of the call.
    // For example, "files:2" appears after the two file waypoints replace the logger set.
    SendToLogger send = [this](WaypointDb& db, const std::string& name) {
        sent.push_back(name + ":" + std::to_string(db.loggerCount));
    };

    // File waypoints go through StoreWaypoint, numbered from 100 at latitudes 52, 53 and so on,
    // flagged as turnpoints. Logger waypoints are written straight into LoggerWaypoints, numbered
    // from 1 at latitude 50, and only then is loggerCount set.
    explicit Sets(int loggerCount = 3, int fileCount = 2) {
        for (int i = 0; i < fileCount; ++i) {
            Waypoint w;
            w.number = 100 + i;
            CopyText(w.name, "FILE" + std::to_string(i));
            w.latitude = 52.0f + static_cast<float>(i);
            w.longitude = 10.0f;
            w.turnpoint = true;
            EXPECT_TRUE(StoreWaypoint(*waypoints, w));
        }
        for (int i = 0; i < loggerCount; ++i) {
            Waypoint& w = waypoints->LoggerWaypoints[static_cast<size_t>(i)];
            w.number = i + 1;
            CopyText(w.name, "LOGGER" + std::to_string(i));
            w.latitude = 50.0f;
            w.longitude = 9.0f + static_cast<float>(i);
        }
        waypoints->loggerCount = loggerCount;
        waypoints->LoggerSetName = "LOGSET";
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < waypoints->count; ++i) names.emplace_back(Wp(i).name);
        return names;
    }
    bool Choose(LoggerAvailable logger = LoggerAvailable::Yes) {
        // Uses this object's own send recorder and dataSetName, so tests can check what was sent
        // and whether the name changed.
        return ChooseWaypointSet(*waypoints, *sua, logger, send, 3047.9, dataSetName);
    }
};

TEST(ChooseWaypointSet, QuestionSequences) {
    struct Case {
        const char* legend;
        std::vector<int> answers;
        std::vector<std::string> titles;
        std::vector<std::string> names;
        bool loggerRemains;
        std::vector<std::string> sent;
    };
    const std::vector<std::string> both = {"LOGGER0", "LOGGER1", "LOGGER2", "FILE0", "FILE1"};
    // Answers are consumed in order and each case lists the questions it expects, so an extra or a
    // missing question changes the titles. Declining all three questions still merges both sets.
    // After the replace question, a yes sends the file set and returns true, while a no sends
    // nothing and returns false.
    const Case cases[] = {
        {"logger only", {Y}, {"Use GPS-NAV points?"}, {"LOGGER0", "LOGGER1", "LOGGER2"}, true, {}},
        {"both", {N, Y}, {"Use GPS-NAV points?", "Use both?"}, both, true, {}},
        {"neither: merged all the same", {N, N, N}, {"Use GPS-NAV points?", "Use both?", "Use Vantora waypoints?"},
         both, true, {}},
        {"files only, logger replaced", {N, N, Y, Y},
         {"Use GPS-NAV points?", "Use both?", "Use Vantora waypoints?", "GPS-NAV data will be lost"},
         {"FILE0", "FILE1"}, true, {"files:2"}},
        {"files only, logger kept", {N, N, Y, N},
         {"Use GPS-NAV points?", "Use both?", "Use Vantora waypoints?", "GPS-NAV data will be lost"},
         {"FILE0", "FILE1"}, false, {}},
    };
    for (const Case& c : cases) {
        PromptRecorder prompts;
        // The recorder answers each question from the front of this queue.
        prompts.answers = {c.answers.begin(), c.answers.end()};
        Sets s;
        EXPECT_EQ(s.Choose(), c.loggerRemains) << c.legend;
        EXPECT_EQ(prompts.Titles(), c.titles) << c.legend;
        EXPECT_EQ(s.Names(), c.names) << c.legend;
        EXPECT_EQ(s.sent, c.sent) << c.legend;
    }
}

TEST(ChooseWaypointSet, WithoutLoggerWaypointsOnlyTheReplaceQuestion) {
    PromptRecorder prompts;
    prompts.answers = {Y};
    // With no logger waypoints the first three questions are skipped, and a yes to the replace
    // question sends the two file waypoints.
    Sets s(0);
    EXPECT_TRUE(s.Choose());
    EXPECT_EQ(prompts.Titles(), std::vector<std::string>{"GPS-NAV data will be lost"});
    EXPECT_EQ(s.sent, std::vector<std::string>{"files:2"});
    PromptRecorder quiet;
    Sets simulating(0);
    // Without a logger nothing is asked or sent, and the call returns false.
    EXPECT_FALSE(simulating.Choose(LoggerAvailable::No));
    EXPECT_TRUE(quiet.seen.empty());
    Sets onlyLogger(3, 0);  // no file waypoints: merged without a question
    EXPECT_TRUE(onlyLogger.Choose());
    EXPECT_TRUE(quiet.seen.empty());
    EXPECT_EQ(onlyLogger.waypoints->count, 3);
    // The merged set takes the logger's set name in place of "files".
    EXPECT_EQ(onlyLogger.dataSetName, "LOGSET");
}

TEST(MergeLoggerWaypoints, RefusedBeyondCapacityAndMovesOnlyTheReference) {
    std::vector<std::pair<DataExtents, MapUpdate>> updates;
    // Every map reference change is appended here with its extents and kind. The hook captures
    // updates by reference, so it is removed at the end of the test.
    InstallMapReferenceHook([&](const DataExtents& e, MapUpdate u) { updates.emplace_back(e, u); });
    {
        PromptRecorder prompts;
        Sets s(3, 1999);
        // 1999 file waypoints plus 3 logger waypoints make 2002, past the 2000 limit. The merge is
        // refused, the file set is kept as it was, and no map update is sent.
        EXPECT_FALSE(MergeLoggerWaypoints(*s.waypoints, *s.sua, 3047.9, s.dataSetName));
        EXPECT_EQ(s.waypoints->count, 1999);
        ASSERT_EQ(prompts.seen.size(), 1u);
        EXPECT_EQ(prompts.seen[0].text, "Can't load more than 2000 waypoints, tried to load 2002.");
        EXPECT_TRUE(updates.empty());
    }
    Sets s;
    RebuildDerived(*s.waypoints, *s.sua, 3047.9);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].second, MapUpdate::ResetView);
    // With points at latitudes 52 and 53, the view is reset to start at their midpoint, 52.5.
    EXPECT_DOUBLE_EQ(updates[0].first.startLat, 52.5);
    EXPECT_EQ(s.waypoints->taskCapableCount, 2);
    // Merging places the three logger waypoints before the file ones, so the file turnpoints shift
    // from indices 0 and 1 to 3 and 4.
    EXPECT_TRUE(MergeLoggerWaypoints(*s.waypoints, *s.sua, 3047.9, s.dataSetName));
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].second, MapUpdate::ReferenceOnly);
    // The reference moves to the midpoint of the new extent, (50 + 53) / 2 = 51.5, and the view is
    // not reset.
    EXPECT_DOUBLE_EQ(updates[1].first.refLat, 51.5);  // the logger's points lie at 50 N
    EXPECT_EQ(s.waypoints->taskCapable[0], 3);  // the file turnpoints moved up
    // Removing the hook keeps later tests from calling into this test's destroyed updates vector.
    InstallMapReferenceHook(nullptr);
}

TEST(WaypointDb, HomeAndLabels) {
    Sets s(0);
    EXPECT_EQ(FindHome(*s.waypoints), 0);  // no home flag: waypoint 0
    s.waypoints->waypoints[1].home = true;
    EXPECT_EQ(FindHome(*s.waypoints), 1);
    s.waypoints->waypoints[1].turnpoint = false;
    CopyText(s.waypoints->waypoints[0].name, "HOLLISTER");
    LabelSettings settings;  // turnpoint numbers on, everything else off
    // Default settings label a turnpoint with its number padded by spaces and give a non-turnpoint
    // no label.
    EXPECT_EQ(LabelText(*s.waypoints, 0, settings), " 100 ");
    EXPECT_EQ(LabelText(*s.waypoints, 1, settings), "");
    settings.showTPnames = 2;
    settings.showOtherWPnumbers = true;
    settings.showOtherWPnames = 1;
    // With these settings both kinds of waypoint show their number and the first five characters
    // of their name.
    EXPECT_EQ(LabelText(*s.waypoints, 0, settings), " 100 HOLLI");
    EXPECT_EQ(LabelText(*s.waypoints, 1, settings), " 101 FILE1");
    // Index 5 is past the two stored waypoints and yields an empty label.
    EXPECT_EQ(LabelText(*s.waypoints, 5, settings), "");
}

TEST(SuaCheck, ReportsTheLastLongitudeOffTheGlobe) {
    DataSet d;
    d.sua->count = 2;
    CopyText(d.sua->areas[1].name, "BROKEN");
    d.sua->areas[0].pointCount = 1;
    d.sua->areas[0].lon[0] = 180.9f;  // whole degrees 180: sound
    EXPECT_FALSE(CheckSuaLongitudes(*d.sua, "x.sua").has_value());
    d.sua->areas[1].pointCount = 3;
    d.sua->areas[1].lon[0] = 250;
    d.sua->areas[1].lon[2] = -181.5f;
    auto report = CheckSuaLongitudes(*d.sua, "x.sua");
    ASSERT_TRUE(report.has_value());
    // Area 1 has two off-globe longitudes, 250 at point 0 and -181.5 at point 2. Only the last one
    // is reported, as value, area index, point index, area name and file name.
    EXPECT_EQ(*report, "-181.500000, 1, 2, BROKEN, x.sua");
    EXPECT_STREQ(kSuaCorruptionTitle, "Initialized SUA data corruption error");
}

TEST(DemoData, SeedsAnEmptyRootOnceAndItsFilesLoadCleanly) {
    TempRoot root;
    // Seeding needs an empty root, which TempRoot provides. It returns the two data files it wrote
    // as program-style paths.
    DemoSeed seed = SeedDemoData(VANTORA_SOURCE_DIR);
    ASSERT_TRUE(seed.seeded);
    ASSERT_EQ(seed.dataFiles, (std::vector<std::string>{"\\My Documents\\SUAsandWPs\\Vantfeld.dat",
                                                        "\\My Documents\\SUAsandWPs\\Vantfeld.sua"}));
    EXPECT_FALSE(SeedDemoData(VANTORA_SOURCE_DIR).seeded);  // no longer empty
    PromptRecorder prompts;
    DataSet d;
    // Both seeded files are read through the reader's text-file path and rebuilt without raising
    // any prompt.
    for (const std::string& file : seed.dataFiles) EXPECT_TRUE(d.reader.ReadTextFile(file)) << file;
    RebuildDerived(*d.waypoints, *d.sua, 3047.9);
    EXPECT_TRUE(prompts.seen.empty());
    EXPECT_EQ(d.waypoints->count, 30);
    EXPECT_TRUE(d.Wp(FindHome(*d.waypoints)).home);
    EXPECT_EQ(d.sua->count, 7);
    int active = 0;
    // Counts the areas that are both active and closed.
    for (int i = 0; i < d.sua->count; ++i) active += d.Area(i).active && d.Area(i).closed ? 1 : 0;
    EXPECT_EQ(active, 6);  // all but the one above FL100
}

}  // namespace
