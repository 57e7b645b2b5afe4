#pragma once
// Shared pieces of the data tests: a fresh data root, captured prompts with
// scripted answers, and the databases on the heap.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/DataFileReader.h"
#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "platform/Files.h"
#include "platform/Prompt.h"

struct Prompted {
    std::string title, text;
    platform::PromptStyle style;
};

// Records every message box; questions take the scripted answers in order
// (No when none is left).
class PromptRecorder {
public:
    PromptRecorder() {
        platform::InstallPromptHandler([this](const std::string& text, const std::string& title,
                                              platform::PromptStyle style) {
            seen.push_back({title, text, style});
            if (style == platform::PromptStyle::Ok) return platform::kAnswerOk;
            if (answers.empty()) return platform::kAnswerNo;
            int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~PromptRecorder() { platform::InstallPromptHandler(nullptr); }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const Prompted& p : seen) titles.push_back(p.title);
        return titles;
    }

    std::vector<Prompted> seen;
    std::deque<int> answers;
};

// A data root of its own for one test, removed afterwards.
class TempRoot {
public:
    TempRoot() {
        char pattern[] = "/tmp/vantora-data-test-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
        previous_ = platform::DataRoot();
        platform::SetDataRoot(path_);
    }
    ~TempRoot() {
        platform::SetDataRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }
    // Writes a file at a path relative to the root ('/' separated).
    void Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path file = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::string path_, previous_;
};

// The databases and a reader over them.
struct DataSet {
    std::unique_ptr<WaypointDb> waypoints = std::make_unique<WaypointDb>();
    std::unique_ptr<SuaDb> sua = std::make_unique<SuaDb>();
    DataFileReader reader{*waypoints, *sua};

    bool Read(const std::string& bytes, const std::string& name = "test") { return reader.ReadTextBuffer(name, bytes); }
    const Waypoint& Wp(int i) const { return waypoints->waypoints[static_cast<size_t>(i)]; }
    const SuaArea& Area(int i) const { return sua->areas[static_cast<size_t>(i)]; }
};

inline std::string SharedData(const std::string& relative) { return std::string(VANTORA_SHARED_DATA) + "/" + relative; }

// Lines joined with CR LF, each ended by one.
inline std::string CrLf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}
