#pragma once
// What the data-file targets share: every question the readers ask is
// answered "No" at once, and one pair of databases is emptied and reused for
// each input (wiping 800 areas per input would dominate the run).
#include <memory>
#include <string>

#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "platform/Prompt.h"

struct FuzzDatabases {
    std::unique_ptr<WaypointDb> waypoints = std::make_unique<WaypointDb>();
    std::unique_ptr<SuaDb> sua = std::make_unique<SuaDb>();
};

inline FuzzDatabases& EmptyFuzzDatabases() {
    static FuzzDatabases db = [] {
        platform::InstallPromptHandler([](const std::string&, const std::string&, platform::PromptStyle) {
            return platform::kAnswerNo;
        });
        return FuzzDatabases{};
    }();
    db.waypoints->count = 0;
    db.waypoints->loggerCount = 0;
    db.sua->count = 0;
    return db;
}
