#pragma once
// Reads waypoint and SUA files: decides each file's format from its first
// line and hands every line to that format's parser. Comma-separated waypoint
// files are known by their header line (or, without one, by the name's ending
// ".cup"), OpenAir files by their two-letter A records.
#include <cstdint>

#include "data/CupWaypoints.h"
#include "data/KeyedSua.h"
#include "data/LineReader.h"
#include "data/OpenAirSua.h"
#include "data/TrautenbergSua.h"

struct WaypointDb;
struct SuaDb;

enum class FileFormat : uint8_t { Detect, Waypoints, KeyedSua, Trautenberg, Cup, OpenAir };

class DataFileReader final : public LineReader {
public:
    DataFileReader(WaypointDb& waypoints, SuaDb& sua) : waypoints_(waypoints), sua_(sua) {}

    FileFormat Format() const { return format_; }
    const TrautenbergState& Trautenberg() const { return trautenberg_; }

protected:
    bool OnLine(const char* line, int length, bool& newFile, platform::File& file) override;

private:
    bool Detect();
    bool DetectByFirstCharacter();

    WaypointDb& waypoints_;
    SuaDb& sua_;
    const char* line_ = "";  // the line being read (NUL-terminated), at most kMaxLine bytes
    int length_ = 0;
    char cut_[kMaxLine + 1] = {};  // a longer line cut to kMaxLine bytes
    FileFormat format_ = FileFormat::Detect;
    KeyedSuaState keyed_;
    TrautenbergState trautenberg_;
    CupState cup_;
    OpenAirState openAir_;
};
