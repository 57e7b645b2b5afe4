#pragma once
// "SelectWP", "Select Destination Waypoint ": every waypoint name in a sorted
// list with its own scroll bar; "GoTo" chooses, "Exit" and "Menu" leave.
struct WaypointDb;

inline constexpr int kWaypointPickerMenu = 41;

void RegisterWaypointPickerTemplate();

struct WaypointChoice {
    int index = 0;  // the chosen waypoint, or the current one when none was chosen
    int code = 0;   // 41 after "Menu", else 0
};

// Starts at `current`. "GoTo" with no name touched chooses the waypoint whose
// name was sorted in last.
WaypointChoice SelectWaypoint(const WaypointDb& waypoints, int current);
