#include "data/DataFileReader.h"

#include <cstring>

#include "data/WaypointLine.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Comment marks; a line holding only its line ending is a comment too, in
// every format and before detection.
bool IsComment(char first) { return first == '*' || first == '#' || first == '\r' || first == ' ' || first == '\n'; }

}  // namespace

bool DataFileReader::OnLine(const char* line, int length, bool& newFile, platform::File&) {
    length_ = length < 0 ? 0 : (length > kMaxLine ? kMaxLine : length);
    std::memcpy(line_, line, static_cast<size_t>(length_));
    line_[length_] = '\0';
    if (newFile) {
        newFile = false;
        format_ = FileFormat::Detect;
        keyed_ = KeyedSuaState{};
        // A file ending inside an INCLUDE=NO block must not silently swallow
        // the areas of the next file: every file starts with including on.
        trautenberg_.include = true;
    }
    if (length_ == 0 || IsComment(line_[0])) return true;
    switch (format_) {
        case FileFormat::Detect: return Detect();
        case FileFormat::Waypoints: return ParseWaypointLine(waypoints_, line_, length_);
        case FileFormat::KeyedSua: return ParseKeyedSuaLine(sua_, keyed_, line_, length_);
        case FileFormat::Trautenberg: return ParseTrautenbergLine(sua_, trautenberg_, line_, length_);
    }
    return false;
}

bool DataFileReader::Detect() {
    char first = line_[0], second = line_[1];
    if (first == '/') return true;
    if (IsDigit(first)) {
        if (second != ',' && !IsDigit(second)) return false;
        format_ = FileFormat::Waypoints;
        return ParseWaypointLine(waypoints_, line_, length_);
    }
    if (first == 'A') {
        format_ = FileFormat::KeyedSua;
        return ParseKeyedSuaLine(sua_, keyed_, line_, length_);
    }
    if (first == 'I' || first == 'T') {
        format_ = FileFormat::Trautenberg;
        return ParseTrautenbergLine(sua_, trautenberg_, line_, length_);
    }
    return false;
}
