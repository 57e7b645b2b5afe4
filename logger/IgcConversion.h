#pragma once
// A GPS-NAV log image converted into IGC text: the A and H records, the I
// record, the logger's waypoints as L records, the declaration as C records,
// then an E record for each pilot event and a B record for every fix.
#include <string>

#include "logger/NibbleRecords.h"

struct LogImage;

inline constexpr int kMaxConvertedFixes = 65536;

// The log's first fix (the record at position 0) and its last one (the first
// whole record that begins within the log's last 60 bytes).
LogFix FirstLogFix(const LogImage& image);
LogFix LastLogFix(const LogImage& image);

// The whole IGC file; its lines end in "\n" or "\r\n" as the logger's own
// utilities write them.
std::string ConvertLogToIgc(const LogImage& image);
