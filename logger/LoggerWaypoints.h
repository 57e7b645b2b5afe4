#pragma once
// The site waypoints of a GPS-NAV: read from the logger into the link's
// table and the waypoint database's logger list, and written back.
//
// "c" reply payload: 0-1 waypoint count (big-endian), 2 record length,
// 3 offset of the first record. Data set 130: bytes 0-31 the site name, then
// the records, each:
//   0 latitude, 3 longitude (24-bit binary angles, big-endian),
//   12 altitude in metres (2), 14 number (2), 16 attributes (2),
//   18 name (12), 31 remark (12)
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/CambridgeWaypoint.h"

class InstrumentLink;
struct Waypoint;
struct WaypointDb;

inline constexpr int kSiteNameRead = 32;
inline constexpr int kSiteNameSent = 64;
inline constexpr int kWaypointSetDataSet = 130;

struct WaypointSetLayout {
    int count = 0;
    int recordLength = 0;
    int firstOffset = 0;
};

// A 24-bit two's-complement binary angle in degrees.
float DecodeBinaryAngle(const uint8_t* bytes);

// Decodes the records of data set 130 into `table`: a count up to 256 is cut
// to 250, a larger one gives none, and records that would reach beyond the
// data (or a record length too small for its fields) end the table there.
int DecodeWaypointSet(const std::vector<uint8_t>& data, const WaypointSetLayout& layout,
                      std::array<CambridgeWaypoint, kLoggerWaypointCapacity>& table, std::string& siteName);

// "Y", the name cut or blank-padded to 64 characters (separators and control
// characters as blanks), "\r".
std::string SiteNameLine(const std::string& siteName);

// The status line of the transfer dialog.
using TransferStatus = std::function<void(const std::string& text)>;

// The exchanges themselves, on the user-interface thread with the listener
// stopped for their time. Reading answers the count (0 on any failure) and
// leaves the table and site name in the link; writing answers the count sent.
int ReadWaypointTable(InstrumentLink& link, std::string& siteName, const TransferStatus& status);
int WriteWaypointTable(InstrumentLink& link, int count, const std::string& siteName, const TransferStatus& status);

// Start-up: nothing without a link mode; otherwise the read in the
// "WAITDIALOG", then the logger list and set name of `db` and the link's
// waypoint count. Answers the count.
int ReadLoggerWaypoints(InstrumentLink& link, WaypointDb& db);
// Writes the first (at most 250) of `waypoints` to a GPS-NAV under `siteName`
// in the "WAITDIALOG"; answers the count sent (0 when refused).
int SendLoggerWaypoints(InstrumentLink& link, const Waypoint* waypoints, int count, const std::string& siteName);

// The menu action "Waypoints to Logger": the question, the copy of the file
// waypoints into the logger list and the transfer.
void WaypointsToLogger(InstrumentLink& link, WaypointDb& db, const std::string& dataSetName, bool simulating);
