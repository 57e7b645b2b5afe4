#pragma once
// The texts of the recorder's IGC file: short file name, header and B record.
// Formatting works in caller-given buffers, so a fix costs no heap.
#include <array>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace recorder {

struct IgcFix;

inline constexpr int kMaxFlightsPerDay = 16;
inline constexpr int kBRecordLength = 47;
inline constexpr size_t kMaxIgcLineText = 98;

// "9CVVTRA1.IGC": last digit of the year, month 1-C, day 1-V, "V", "TRA" and
// the flight (1-9, then A-G for 10-16). Empty for a flight number out of range.
std::string MakeShortFileName(int year, int month, int day, int flight);

// The 13 header lines, the date from the device clock (full year).
std::array<std::string, 13> IgcHeaderLines(int year, int month, int day);

// Latitude "DDMMmmmH" (8 characters) and longitude "DDDMMmmmH" (9): truncated
// at every step, so 59.9996 minutes stay 59 and 999 with no carry.
using LatitudeText = std::array<char, 9>;
using LongitudeText = std::array<char, 10>;
LatitudeText FormatIgcLatitude(float latitude);
LongitudeText FormatIgcLongitude(float longitude);

// The 47-character B record (no line end), NUL-terminated.
using BRecordText = std::array<char, kBRecordLength + 1>;
BRecordText FormatBRecord(const IgcFix& fix);

// At most the first 98 characters, then CR LF, in one write. True when every
// byte reached the operating system.
bool WriteIgcLine(platform::File& file, std::string_view text);

}  // namespace recorder
