/*
 * Tests the choosing and loading of waypoint and SUA data files. ChooseDataFiles scans the data
 * folders, fills DataFileList's found list and preselects remembered files into its chosen list.
 * DataFileList guards its Add and Delete indexes, and DataSetNameFromFile derives the set name
 * from the first chosen file. LoadDataFiles and ReloadDataFiles then read the chosen files through
 * a DataLoadContext into the waypoint and SUA databases. Each test gets its own TempRoot, and the
 * recorders capture the notices and message boxes the load would show.
 */
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/DataFileList.h"
#include "data/DataLoad.h"
#include "data/DataNotices.h"
#include "data/Text.h"

namespace {

// Two waypoint records in the .dat format, so each load of this text adds 2 waypoints; the load
// tests count in steps of 2.
const std::string kWp = "1,52:00:00N,010:00:00E,100F,TH,HOME,\r\n2,52:10:00N,010:10:00E,100F,T,TP,\r\n";
// One area with two points, so each load of this text adds 1 area.
const std::string kSua = "TITLE=AREA\r\nBASE=SFC\r\nPOINT=N520500 E0100500\r\nPOINT=N520600 E0100500\r\n";

// Records what the load shows instead of a message kit.
class NoticeRecorder final : public DataNotices {
public:
    // The hook is installed for the recorder's lifetime only, so a recorder must be created before
    // the load it observes and must outlive it.
    NoticeRecorder() { InstallDataNotices(this); }
    ~NoticeRecorder() override { InstallDataNotices(nullptr); }
    // Each notice is flattened into one string of kind, title, text and time, so a test can
    // compare the whole sequence against a single vector.
    void OpenWait(const std::string& text, const std::string& title) override { shown.push_back("open " + title + ": " + text); }
    void CloseWait() override { shown.push_back("close"); }
    void ShowTimedWait(const std::string& text, const std::string& title, int ms) override {
        shown.push_back("timed " + title + ": " + text + " " + std::to_string(ms));
    }
    void ShowScreenText(const std::string& text, int ms) override { shown.push_back("screen " + text + " " + std::to_string(ms)); }
    std::vector<std::string> shown;
};

// The databases, the lists and a load context over them.
struct Loader : DataSet {
    DataFileList files;
    RememberedFiles remembered;
    std::string dataSetName;
    NonInteractivePicker picker;
    // The context holds references to the base's databases and to the four members above it, so it
    // has to stay declared last.
    DataLoadContext context{reader, *waypoints, *sua, files, remembered, dataSetName, picker};

    // The names are handed to the picker, which adds them to the chosen list; with none, the
    // picker keeps the choice as it stands.
    explicit Loader(std::vector<std::string> add = {}) : picker(std::move(add)) {}
};

// The found list is sorted by name, even though b.sua was written first. The chosen list, however,
// follows the remembered order and drops a remembered file that no longer exists.
TEST(ChooseDataFiles, FirstFolderWithAnythingWinsAndRememberedFilesArePreselected) {
    TempRoot root;
    root.Write("My Documents/SUAsandWPs/b.sua", kSua);
    root.Write("My Documents/SUAsandWPs/a.dat", kWp);
    root.Write("My Documents/SUAsandWPs/sub/x.dat", kWp);  // folders are not offered
    root.Write("My Documents/other.dat", kWp);
    DataFileList files;
    RememberedFiles remembered{{"\\My Documents\\SUAsandWPs\\b.sua", "\\My Documents\\SUAsandWPs\\gone.dat",
                                "\\My Documents\\SUAsandWPs\\a.dat"}};
    NonInteractivePicker keep;
    ChooseDataFiles(files, remembered, keep);
    EXPECT_EQ(files.FoundNames(), (std::vector<std::string>{"a.dat", "b.sua"}));
    EXPECT_EQ(files.found[0].path, "\\My Documents\\SUAsandWPs\\a.dat");
    EXPECT_EQ(files.ChosenLines(), (std::vector<std::string>{"b.sua", "a.dat"}));

    // A storage card's SUAsandWPs comes first.
    root.Write("Storage Card/SUAsandWPs/card.dat", kWp);
    ChooseDataFiles(files, remembered, keep);
    EXPECT_EQ(files.FoundNames(), std::vector<std::string>{"card.dat"});
    EXPECT_EQ(files.found[0].path, "\\Storage Card\\SUAsandWPs\\card.dat");
    std::string card;
    EXPECT_TRUE(FindStorageCard(card));
    EXPECT_EQ(card, "Storage Card");
}

// Even with no data folder, the chosen list still shows the logger line, because loggerEntry was
// set beforehand. FindStorageCard reports failure and names the card "None".
TEST(ChooseDataFiles, NoDataFolderGivesEmptyLists) {
    TempRoot root;
    DataFileList files;
    files.loggerEntry = 12;
    NonInteractivePicker keep;
    ChooseDataFiles(files, RememberedFiles{}, keep);
    EXPECT_TRUE(files.found.empty());
    EXPECT_EQ(files.ChosenLines(), std::vector<std::string>{"GPS-NAV Waypoints"});
    std::string card;
    EXPECT_FALSE(FindStorageCard(card));
    EXPECT_EQ(card, "None");
}

TEST(DataFileList, AddAndDelGuards) {
    DataFileList files;
    files.found = {{"a.dat", "\\a.dat"}, {"b.sua", "\\b.sua"}};
    files.loggerEntry = 3;
    // Add takes an index into the found list and appends that file to the chosen list, so the same
    // file can be added more than once.
    EXPECT_TRUE(files.Add(1));
    EXPECT_TRUE(files.Add(1));  // twice: loaded twice
    EXPECT_FALSE(files.Add(-1));  // nothing selected in the found list
    // The found list holds only indexes 0 and 1, so index 2 is refused.
    EXPECT_FALSE(files.Add(2));
    EXPECT_EQ(files.ChosenLines(), (std::vector<std::string>{"GPS-NAV Waypoints", "b.sua", "b.sua"}));
    EXPECT_FALSE(files.Delete(-1));  // nothing selected in the chosen list
    // The chosen list holds the logger line and two b.sua lines, indexes 0 to 2, so index 3 is
    // refused.
    EXPECT_FALSE(files.Delete(3));
    EXPECT_TRUE(files.Delete(0));  // the logger entry
    EXPECT_EQ(files.loggerEntry, 0);
    EXPECT_TRUE(files.Delete(1));
    EXPECT_EQ(files.ChosenLines(), std::vector<std::string>{"b.sua"});
    // Adds until Add refuses, which fills the chosen list up to its limit.
    while (files.Add(0)) {
    }
    EXPECT_EQ(files.chosen.size(), 50u);  // a full list takes no more
}

// The name is the text before the last dot, with nothing when the name has no dot, and it is cut
// to 32 characters.
TEST(DataSetName, FromTheFirstFileName) {
    EXPECT_EQ(DataSetNameFromFile("Vantfeld.dat"), "Vantfeld");
    EXPECT_EQ(DataSetNameFromFile("a.b.sua"), "a.b");
    EXPECT_EQ(DataSetNameFromFile("NoDot"), "");
    EXPECT_EQ(DataSetNameFromFile(std::string(40, 'x') + ".dat"), std::string(32, 'x'));
}

// Without asking, the remembered paths are read as they stand. A missing file produces no prompt
// and does not prune the list. The set name comes from the first path that loads.
TEST(LoadDataFiles, StartUpReadsRememberedFilesAndSkipsDeletedOnesSilently) {
    TempRoot root;
    root.Write("My Documents/SUAsandWPs/a.dat", kWp);
    root.Write("My Documents/SUAsandWPs/b.sua", kSua);
    PromptRecorder prompts;
    NoticeRecorder notices;
    Loader l;
    l.remembered.paths = {"\\My Documents\\SUAsandWPs\\a.dat", "\\My Documents\\SUAsandWPs\\deleted.sua",
                          "\\My Documents\\SUAsandWPs\\b.sua"};
    LoadDataFiles(l.context, AskPilot::No);
    EXPECT_EQ(l.waypoints->count, 2);
    EXPECT_EQ(l.sua->count, 1);
    EXPECT_EQ(l.dataSetName, "a");
    EXPECT_TRUE(prompts.seen.empty());
    EXPECT_EQ(notices.shown, (std::vector<std::string>{"open Initializing VTRA: Loading files.", "close"}));
    EXPECT_EQ(l.remembered.paths.size(), 3u);  // kept as they were
}

// The inner block ends the first NoticeRecorder before the second load, so only the first load's
// notice is checked. That load has nothing remembered and the picker adds nothing, which gives the
// timed "No files" notice.
TEST(LoadDataFiles, StartUpWithoutRememberedFilesRunsTheChoice) {
    TempRoot root;
    root.Write("My Documents/SUAsandWPs/a.dat", kWp);
    {
        NoticeRecorder notices;
        Loader nothing;
        LoadDataFiles(nothing.context, AskPilot::No);
        EXPECT_EQ(notices.shown, std::vector<std::string>{"timed No files: No waypoint or\nSUA files chosen. 3000"});
        EXPECT_EQ(nothing.waypoints->count, 0);
    }
    Loader l({"a.dat", "a.dat"});
    LoadDataFiles(l.context, AskPilot::No);
    EXPECT_EQ(l.waypoints->count, 4);  // added twice, loaded twice
    EXPECT_EQ(l.remembered.paths, (std::vector<std::string>{"\\My Documents\\SUAsandWPs\\a.dat",
                                                           "\\My Documents\\SUAsandWPs\\a.dat"}));
    EXPECT_EQ(l.dataSetName, "a");
}

// Runs once answering Yes and once answering No. In both runs exactly one question is asked, and
// the file's two waypoints are loaded.
TEST(LoadDataFiles, AskedRemovingTheLoggerEntryAsksBeforeDroppingLoggerWaypoints) {
    TempRoot root;
    root.Write("My Documents/SUAsandWPs/a.dat", kWp);
    for (int answer : {platform::kAnswerYes, platform::kAnswerNo}) {
        PromptRecorder prompts;
        prompts.answers = {answer};
        NoticeRecorder notices;
        struct DropLogger final : DataFilePicker {
            void Run(DataFileList& files) override {
                EXPECT_TRUE(files.Delete(0));
                EXPECT_TRUE(files.Add(0));
            }
        } picker;
        Loader l;
        DataLoadContext context{l.reader, *l.waypoints, *l.sua, l.files, l.remembered, l.dataSetName, picker};
        // Gives the database one logger waypoint, so that removing the logger line from the choice
        // has something to ask about.
        l.waypoints->loggerCount = 1;
        CopyText(l.waypoints->LoggerWaypoints[0].name, "LOGGER");
        l.waypoints->LoggerSetName = "GPSNAV";
        LoadDataFiles(context, AskPilot::Yes);
        ASSERT_EQ(prompts.seen.size(), 1u);
        EXPECT_EQ(prompts.seen[0].title, "Delete GPS-NAV waypoints?");
        EXPECT_EQ(prompts.seen[0].text, "Yes will delete GPS-NAV waypoints from Vantora.");
        // When asking the pilot, the only notice is the Stand By screen text, shown with a time of
        // 0.
        EXPECT_EQ(notices.shown, std::vector<std::string>{"screen Stand By... 0"});
        if (answer == platform::kAnswerYes) {
            EXPECT_EQ(l.waypoints->count, 2);
        } else {
            // With No, the logger waypoint is kept, so 1 logger waypoint plus 2 from the file make
            // 3, with the logger waypoint placed at index 0.
            ASSERT_EQ(l.waypoints->count, 3);  // merged in front
            EXPECT_STREQ(l.waypoints->waypoints[0].name, "LOGGER");
        }
        EXPECT_EQ(l.dataSetName, "a");
    }
}

// The remembered path is not in the data folder that was searched and the picker adds nothing, so
// nothing is chosen and the screen text is shown.
TEST(LoadDataFiles, AskedWithNothingChosenShowsTheScreenText) {
    TempRoot root;
    NoticeRecorder notices;
    Loader l;
    l.remembered.paths = {"\\My Documents\\x.dat"};
    LoadDataFiles(l.context, AskPilot::Yes);
    EXPECT_EQ(notices.shown, std::vector<std::string>{"screen No WP files chosen. 3000"});
    EXPECT_EQ(l.remembered.paths.size(), 1u);  // nothing loaded, nothing forgotten
}

// Reloading clears both databases before the new choice is read, and it reports that an area's
// shut-off flag was cleared. The set name comes from the first chosen file, b.sua, giving "b".
TEST(ReloadDataFiles, EmptiesBothDatabasesAndLoadsTheNewChoice) {
    TempRoot root;
    root.Write("My Documents/SUAsandWPs/a.dat", kWp);
    root.Write("My Documents/SUAsandWPs/b.sua", kSua);
    Loader l({"b.sua", "a.dat"});
    // Four waypoints are read beforehand, so a count of 2 afterwards shows the old ones were
    // removed rather than kept.
    ASSERT_TRUE(l.Read(kWp + kWp));
    l.sua->count = 1;
    l.sua->areas[0].shutOff = true;
    ReloadResult result = ReloadDataFiles(l.context);
    EXPECT_EQ(l.waypoints->count, 2);
    EXPECT_EQ(l.sua->count, 1);
    EXPECT_FALSE(l.sua->areas[0].shutOff);
    EXPECT_TRUE(l.sua->areas[0].active);
    EXPECT_TRUE(result.shutOffCleared);
    EXPECT_FALSE(result.loggerWaypointsRemain);
    EXPECT_EQ(result.home, 0);
    EXPECT_EQ(l.dataSetName, "b");
    EXPECT_EQ(l.remembered.paths.front(), "\\My Documents\\SUAsandWPs\\b.sua");
}

}  // namespace
