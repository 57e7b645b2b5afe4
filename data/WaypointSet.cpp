/*
 * Decides through yes/no prompts whether the logger waypoints, the file waypoints or both are
 * kept. It either merges the logger set in front or replaces that set with the file waypoints and
 * sends them. The answer reports whether a logger set remains.
 */
#include "data/WaypointSet.h"

#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "platform/Prompt.h"

namespace {

bool Ask(const char* text, const char* title) {
    return platform::ShowPrompt(text, title, platform::PromptStyle::YesNo) == platform::kAnswerYes;
}

bool AskReplace() { return Ask("Replace GPS-NAV waypoints?", "GPS-NAV data will be lost"); }

void CopyAndSend(WaypointDb& db, LoggerAvailable logger, const SendToLogger& send, const std::string& name) {
    // Without an available logger the logger set is left as it was; an empty `send` skips only the
    // transmission.
    if (logger != LoggerAvailable::Yes) return;
    CopyToLogger(db);
    if (send) send(db, name);
}

}  // namespace

bool ChooseWaypointSet(WaypointDb& db, SuaDb& sua, LoggerAvailable logger, const SendToLogger& send,
                       double ignoreSuasAboveMetres, std::string& dataSetName) {
    auto merge = [&] { MergeLoggerWaypoints(db, sua, ignoreSuasAboveMetres, dataSetName); };
    if (db.loggerCount == 0) {
        if (db.count > 0 && logger == LoggerAvailable::Yes && AskReplace()) CopyAndSend(db, logger, send, dataSetName);
    } else if (db.count == 0) {
        merge();
    } else if (Ask("Use GPS-NAV waypoints only?", "Use GPS-NAV points?")) {
        // Emptying the file waypoints first also lets the merge skip its capacity check, so it
        // cannot refuse.
        db.count = 0;
        merge();
    } else if (Ask("Use both GPS-NAV and Vantora waypoints?", "Use both?")) {
        merge();
    } else if (!Ask("Use Vantora waypoints only?", "Use Vantora waypoints?")) {
        merge();
    } else if (AskReplace()) {
        // The database keeps only the file waypoints; with a logger they
        // become its set.
        CopyAndSend(db, logger, send, dataSetName);
    } else {
        db.loggerCount = 0;
    }
    return db.loggerCount > 0;
}
