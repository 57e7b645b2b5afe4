#pragma once
// The log image of a GPS-NAV flight, held whole and written unchanged as the
// .CAI file. Sections in order:
//   header 100      text: eighteen fields separated by "," and ended by "|"
//   signature 64    the first 34 bytes hold the "b 128" reply's payload
//   log LogLen      the flight's data set as read in block mode
//   configuration   100, the pilot record payload
//   declaration     69, the "d" payload
//   status          32, the status record
//   waypoints       AuxLen + NWPRecs x WPRecLen, the beginning of data set 130
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "logger/PilotRecord.h"

inline constexpr size_t kHeaderLength = 100;
inline constexpr size_t kSignatureLength = 64;
inline constexpr size_t kSignatureRecordLength = 34;
inline constexpr size_t kConfigurationLength = 100;
inline constexpr size_t kDeclarationLength = 69;
inline constexpr size_t kStatusLength = 32;
// Far beyond any logger's memory; a header announcing more is not believed.
inline constexpr size_t kMaxLogLength = 16 * 1024 * 1024;
inline constexpr size_t kMaxWaypointSection = 1024 * 1024;

struct LogImage {
    std::vector<uint8_t> bytes;
    size_t logLength = 0;
    size_t waypointRecordLength = 0, waypointRecords = 0, auxLength = 0;

    size_t LogOffset() const { return kHeaderLength + kSignatureLength; }
    size_t ConfigurationOffset() const { return LogOffset() + logLength; }
    size_t DeclarationOffset() const { return ConfigurationOffset() + kConfigurationLength; }
    size_t StatusOffset() const { return DeclarationOffset() + kDeclarationLength; }
    size_t WaypointOffset() const { return StatusOffset() + kStatusLength; }
    size_t TotalLength() const { return WaypointOffset() + auxLength + waypointRecords * waypointRecordLength; }
    const uint8_t* Log() const { return bytes.data() + LogOffset(); }
    const uint8_t* Configuration() const { return bytes.data() + ConfigurationOffset(); }
    const uint8_t* Declaration() const { return bytes.data() + DeclarationOffset(); }
    const uint8_t* Status() const { return bytes.data() + StatusOffset(); }
    // Waypoint record k of the image's table (k < waypointRecords).
    const uint8_t* WaypointRecord(size_t k) const {
        return bytes.data() + WaypointOffset() + auxLength + k * waypointRecordLength;
    }
};

// A text from the logger as a line may carry it: up to a first zero byte,
// control characters as blanks, trailing blanks dropped.
std::string PrintableText(const std::string& text);

// The firmware version of a status record (bytes 9-14).
std::string StatusFirmware(const uint8_t* status);
// The site name: the first 32 bytes of the waypoint section (when present).
std::string SiteName(const LogImage& image);

// "C" and the logger identification in three upper-case base-36 digits;
// a number that needs four digits keeps its lowest three.
std::string BibId(int loggerId);

// Lays the image out from the parts read from the logger; `waypointSet` is
// the whole data set 130, of which AuxLen + NWPRecs x WPRecLen are kept.
LogImage BuildLogImage(const PilotRecord& pilot, const std::vector<uint8_t>& signature,
                       const std::vector<uint8_t>& log, const std::vector<uint8_t>& configuration,
                       const std::vector<uint8_t>& declaration, const std::vector<uint8_t>& status,
                       const std::vector<uint8_t>& waypointSet, size_t waypointRecordLength, size_t firstRecordOffset);

// Reads a kept .CAI file: the header gives the sections' lengths and the
// bytes must hold them all. False with the reason in `error`.
[[nodiscard]] bool ReadLogImage(const std::string& bytes, LogImage& image, std::string& error);
