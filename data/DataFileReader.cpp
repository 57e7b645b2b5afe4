#include "data/DataFileReader.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "data/WaypointLine.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Comment marks; a line holding only its line ending is a comment too, in
// every format and before detection.
bool IsComment(char first) { return first == '*' || first == '#' || first == '\r' || first == ' ' || first == '\n'; }

// Files written in UTF-8 may start with its byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view line) {
    if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    return line;
}

bool EndsWithNoCase(const std::string& name, std::string_view ending) {
    if (name.size() < ending.size()) return false;
    for (size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - ending.size() + i])) != ending[i]) return false;
    return true;
}

}  // namespace

bool DataFileReader::OnLine(const char* line, int length, bool& newFile, platform::File&) {
    // The formats below read at most kMaxLine bytes of a line. The reader
    // delivers no longer line until the format is known to be one of the two
    // that see every line, so the line is read where it lies; a longer one is
    // cut in a copy of its own.
    length_ = length < 0 ? 0 : length;
    line_ = line;
    if (length_ > kMaxLine) {
        length_ = kMaxLine;
        std::memcpy(cut_, line, kMaxLine);
        cut_[kMaxLine] = '\0';
        line_ = cut_;
    }
    if (newFile) {
        newFile = false;
        format_ = FileFormat::Detect;
        keyed_ = KeyedSuaState{};
        // A file ending inside an INCLUDE=NO block must not silently swallow
        // the areas of the next file: every file starts with including on.
        trautenberg_.include = true;
        cup_ = CupState{};
        openAir_ = OpenAirState{};
    }
    // These two formats see every line: their lines are longer than the
    // reader's copy, and blanks before a field or record are no comment mark.
    std::string_view whole(line, static_cast<size_t>(length < 0 ? 0 : length));
    if (format_ == FileFormat::Cup) return ParseCupLine(waypoints_, cup_, whole);
    if (format_ == FileFormat::OpenAir) return ParseOpenAirLine(sua_, openAir_, whole);
    if (length_ == 0 || IsComment(line_[0])) return true;
    switch (format_) {
        case FileFormat::Detect: return Detect();
        case FileFormat::Waypoints: return ParseWaypointLine(waypoints_, line_, length_);
        case FileFormat::KeyedSua: return ParseKeyedSuaLine(sua_, keyed_, line_, length_);
        case FileFormat::Trautenberg: return ParseTrautenbergLine(sua_, trautenberg_, line_, length_);
        case FileFormat::Cup:
        case FileFormat::OpenAir: break;  // handled above
    }
    return false;
}

bool DataFileReader::Detect() {
    std::string_view line = WithoutByteOrderMark(std::string_view(line_, static_cast<size_t>(length_)));
    if (line.empty() || IsComment(line[0])) return true;
    if (ReadCupHeader(line, cup_.columns)) {
        format_ = FileFormat::Cup;
        SetLineLimit(kMaxLongLine);
        return true;
    }
    // A waypoint file named ".cup" without its header line: the standard columns.
    if (EndsWithNoCase(SourceName(), ".cup") && LooksLikeCupWaypoint(line)) {
        format_ = FileFormat::Cup;
        SetLineLimit(kMaxLongLine);
        return ParseCupLine(waypoints_, cup_, line);
    }
    if (LooksLikeOpenAir(line)) {
        format_ = FileFormat::OpenAir;
        SetLineLimit(kMaxLongLine);
        return ParseOpenAirLine(sua_, openAir_, line);
    }
    return DetectByFirstCharacter();
}

// The formats known by their first character, detected as they always were.
bool DataFileReader::DetectByFirstCharacter() {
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
