#pragma once
// The text lines a Cambridge logger is sent for waypoints and declarations,
// and the conversions between the program's waypoints and the logger's.
//
// Coordinates on the lines read "ddmm.mmmmH,dddmm.mmmmH": whole degrees,
// whole minutes and ten-thousandths of a minute, each truncated, with the
// minutes worked out in single precision as the logger's own tools do.
#include <array>
#include <cstdint>
#include <string>

#include "data/Waypoint.h"
#include "link/CambridgeWaypoint.h"

struct AngleParts {
    int degrees = 0;
    int minutes = 0;
    int tenThousandths = 0;  // of a minute
    bool operator==(const AngleParts&) const = default;
};

// The parts of |degrees| as the lines carry them.
AngleParts SplitAngle(float degrees);
// "4730.0000N,00815.0000E"
std::string CoordinateText(float latitude, float longitude);

// Names and remarks go out as 12 characters; a comma, CR or other control
// character in them would end the field or the line early (and could start a
// command of its own), so each becomes a blank.
std::array<char, 13> LoggerText(const char* text);

// Altitude: feet to metres rounded, so that a waypoint read from the logger
// (metres to feet, truncated) and written back keeps its altitude.
CambridgeWaypoint ToCambridgeWaypoint(const Waypoint& waypoint);
Waypoint ToWaypoint(const CambridgeWaypoint& waypoint);

// "C," number "," coordinates "," altitude "," id "," attributes "," name "," remark "\r"
std::string WaypointLine(int number, const CambridgeWaypoint& waypoint);
// "D," 128 + index "," coordinates "," name "," altitude "\r"
std::string CaiTaskPointLine(int index, const CambridgeWaypoint& waypoint);
// "D," n "\r": 0 declares on a GPS-NAV, 255 on a CAI-302.
std::string DeclareLine(int n);
inline constexpr int kDeclareGpsNav = 0;
inline constexpr int kDeclareCai302 = 255;

// Nine logger waypoint numbers of a GPS-NAV task (0 empty) and an end mark.
using LoggerTaskList = std::array<uint8_t, 10>;
// "T," task then nine times "," and a number, "\r".
std::string TaskListLine(int task, const LoggerTaskList& numbers);
