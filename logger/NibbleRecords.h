#pragma once
// The GPS-NAV's coded records: each byte holds two 4-bit values, high half
// first. 0 to 13 are base-14 digits, 14 separates fields, 15 (or a byte of
// 0xF0 or more) ends the record; a record is at most 80 nibbles. Fixes of a
// log and the entries of the flight list are made of them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kMaxRecordNibbles = 80;
inline constexpr int kFixFields = 13;

// A decoded fix record:
//   0 date and time (yy ? m dd hh mm ss, nibble 2 unused)
//   1 latitude, 2 longitude: three digits x 65536 + the following digits,
//     a 24-bit two's-complement binary angle
//   3 GPS altitude + 1000, 4 pressure altitude + 1000, 5 accuracy / 15,
//   6 a value written x 15, 7 flags, 8 engine noise, 9-12 kept only
struct LogFix {
    int year = 0, month = 0, day = 0;  // year modulo 100
    int hour = 0, minute = 0, second = 0;
    float latitude = 0, longitude = 0;  // degrees
    std::array<long, kFixFields> fields{};  // the number fields, 0 and 1-2 unused
};

inline constexpr int kFlagPilotEvent = 0x04;
inline constexpr int kFlagsInvalidFrom = 0x80;

// Decodes the record starting at `position` of the log into `fix` and answers
// where the next one starts, 0 at the end of the log. A record with fewer
// than five separators changes nothing in `fix`; `decoded` tells which.
size_t DecodeFixRecord(const uint8_t* log, size_t length, size_t position, LogFix& fix, bool* decoded = nullptr);

// The byte after the record that starts at `position` (never beyond length).
size_t SkipRecord(const uint8_t* log, size_t length, size_t position);

// The number held by the first field of the record at `position` (a count).
long DecodeNumberRecord(const uint8_t* log, size_t length, size_t position);

// One entry of the GPS-NAV flight list: first fix, last fix, record count.
struct GpsNavListEntry {
    LogFix first, last;
    long records = 0;
};

// Splits the bytes read after "b 129" into entries; entries of 10 bytes or
// less are skipped. Entry k is the logger's data set k + 1.
std::vector<GpsNavListEntry> ParseGpsNavFlightList(const uint8_t* bytes, size_t length);
// "%02d/%02d/%02d   %02d:%02d:%02d - %02d:%02d:%02d  %d Records"
std::string FlightListLine(const GpsNavListEntry& entry);

// The inverse, as a logger writes them (the emulator and tests use it): the
// date and time, the angles as 3 + 5 digits, then the number fields 3 to
// `lastField`, the end mark and a filler nibble to the byte boundary.
std::string EncodeFixRecord(const LogFix& fix, int lastField = 8);
std::string EncodeNumberRecord(long value);
