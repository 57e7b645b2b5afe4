#pragma once
// The waypoint file format, one waypoint per line, read strictly by position:
//   1,36:53:30N,121:24:30W,230F,TAHSF,HOLLISTER   ,24/06 23.0
//   number,latitude,longitude,elevation+unit,attributes,name,comment
// Coordinates as dd:mm:ss or dd:mm.m to dd:mm.mmm, hemisphere letter after;
// elevation in feet (F) or metres (M); attributes L T A H S F.
struct WaypointDb;

// False stops the file (the database is full).
[[nodiscard]] bool ParseWaypointLine(WaypointDb& db, const char* line, int length);
