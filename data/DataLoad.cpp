/*
 * Loads data files along two paths. With asking, the picker runs with the logger line shown, and
 * the pilot may delete logger waypoints. Without asking, the remembered files are read, or logger
 * waypoints alone are kept, or the picker runs. Every load that reads files ends in Finish, which
 * names the data set after the first file and clamps the SUA count. ReloadDataFiles empties both
 * databases before loading and rebuilds the derived data afterwards.
 */
#include "data/DataLoad.h"

#include "data/DataFileReader.h"
#include "data/DataNotices.h"
#include "data/DerivedData.h"
#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "platform/Prompt.h"

namespace {

constexpr int kNoticeMs = 3000;

// Reads the chosen files in order; they become the remembered files.
void ReadChosen(DataLoadContext& c) {
    c.remembered.paths.clear();
    for (int index : c.files.chosen) {
        const std::string& path = c.files.found[static_cast<size_t>(index)].path;
        (void)c.reader.ReadTextFile(path);
        c.remembered.paths.push_back(path);
    }
}

std::string FirstChosenName(const DataLoadContext& c) {
    if (c.files.chosen.empty()) return {};
    return c.files.found[static_cast<size_t>(c.files.chosen.front())].name;
}

void Finish(DataLoadContext& c, const std::string& firstFileName, bool haveFirstFile) {
    if (haveFirstFile) c.dataSetName = DataSetNameFromFile(firstFileName);
    if (c.sua.count > SuaDb::kCapacity) c.sua.count = SuaDb::kCapacity;
}

void LoadAsked(DataLoadContext& c) {
    bool hadLogger = c.waypoints.loggerCount > 0;
    // A positive count makes the logger line appear in the chosen list.
    c.files.loggerEntry = c.waypoints.loggerCount;
    ChooseDataFiles(c.files, c.remembered, c.picker);
    // Only when the pilot removed the logger line; answering No keeps the waypoints.
    if (hadLogger && c.files.loggerEntry <= 0) {
        int answer = platform::ShowPrompt("Yes will delete GPS-NAV waypoints from Vantora.", "Delete GPS-NAV waypoints?",
                                          platform::PromptStyle::YesNo);
        if (answer == platform::kAnswerYes) c.waypoints.loggerCount = 0;
    }
    if (c.files.chosen.empty() && c.waypoints.loggerCount == 0) {
        CurrentDataNotices().ShowScreenText("No WP files chosen.", kNoticeMs);
        return;
    }
    CurrentDataNotices().ShowScreenText("Stand By...", 0);
    // With no files chosen, this empties the remembered list.
    ReadChosen(c);
    if (c.waypoints.loggerCount > 0)
        MergeLoggerWaypoints(c.waypoints, c.sua, c.ignoreSuasAboveMetres, c.dataSetName);
    // With only logger waypoints, the data set keeps its previous name.
    Finish(c, FirstChosenName(c), !c.files.chosen.empty());
}

void LoadRemembered(DataLoadContext& c) {
    CurrentDataNotices().OpenWait("Loading files.", "Initializing VTRA");
    for (const std::string& path : c.remembered.paths) (void)c.reader.ReadTextFile(path);  // gone: skipped silently
    CurrentDataNotices().CloseWait();
    // The remembered list is non-empty here, as LoadNotAsked checked.
    const std::string& first = c.remembered.paths.front();
    // For example, "\My Documents\Alps.cup" gives "Alps.cup", and the data set is "Alps".
    size_t slash = first.find_last_of('\\');
    Finish(c, slash == std::string::npos ? first : first.substr(slash + 1), true);
}

void LoadNotAsked(DataLoadContext& c) {
    if (!c.remembered.paths.empty()) return LoadRemembered(c);
    if (c.waypoints.loggerCount > 0) return Finish(c, {}, false);
    ChooseDataFiles(c.files, c.remembered, c.picker);
    if (c.files.chosen.empty()) {
        CurrentDataNotices().ShowTimedWait("No waypoint or\nSUA files chosen.", "No files", kNoticeMs);
        return;
    }
    CurrentDataNotices().OpenWait("Loading files.", "Initializing VTRA");
    ReadChosen(c);
    CurrentDataNotices().CloseWait();
    Finish(c, FirstChosenName(c), true);
}

}  // namespace

void LoadDataFiles(DataLoadContext& context, AskPilot ask) {
    if (ask == AskPilot::Yes) {
        LoadAsked(context);
    } else {
        LoadNotAsked(context);
    }
}

ReloadResult ReloadDataFiles(DataLoadContext& context) {
    ReloadResult result;
    // Checked before Clear, which discards the shutOff flags.
    for (int i = 0; i < context.sua.count; ++i)
        if (context.sua.areas[i].shutOff) result.shutOffCleared = true;
    context.waypoints.ClearFileWaypoints();
    context.sua.Clear();
    LoadDataFiles(context, AskPilot::Yes);
    RebuildDerived(context.waypoints, context.sua, context.ignoreSuasAboveMetres);
    result.loggerWaypointsRemain = context.waypoints.loggerCount > 0;
    result.home = FindHome(context.waypoints);
    return result;
}
