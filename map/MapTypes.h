#pragma once
// The plain records the map hands between the user-interface thread and the
// map thread: the scale, the projection centre, the layers' settings and the
// read-only view of the task the layers draw.
#include <array>

#include "data/WaypointDb.h"

// Pixels per degree. latScale is the zoom state; lonScale follows it through
// the cosine of the reference latitude.
struct MapScale {
    float latScale = 666.2965f;
    double lonScale = 666.2965f * 0.87;
};

// The geographic point drawn at the centre pixel, and the orientation.
struct MapCentre {
    float lat = 0;
    float lon = 0;
    int heading = 0;  // whole degrees; track-up turns the map by 360 - heading
    bool trackUp = false;
    int x = 120;
    int y = 176;
};

// Seconds from `then` to `now`, both seconds of the local day: a time from
// before midnight is yesterday's, not tomorrow's.
constexpr int SecondsOfDaySince(int now, int then) {
    const int elapsed = now - then;
    return elapsed < 0 && then < 86400 && then >= 0 ? elapsed + 86400 : elapsed;
}

// The settings the layers read, copied with each frame request.
struct MapSettings {
    bool finalGlideInfoOn = true;  // "Final Glide Info On": reachable marks
    bool differentialAlt = true;   // "Differential Alt."
    LabelSettings labels;
    bool showFaiSector = false;    // "Show FAI Sector"
    bool areaTaskOn = false;       // "Area Task On"
    bool perpendicularGateOn = false;
    int gateLength = 0;            // metres
    bool arcGateOn = false;
    int arcGateRadius = 0;         // kilometres
    int arcGateRadial1 = 0;        // degrees
    int arcGateRadial2 = 0;
    bool argentineArcOn = false;
    bool tracksOn = true;
    int tracksLength = 2000;       // points: 300, 2000 or 5000
    // Equipment other than a CAI-302 or GPS-NAV reports no logger state:
    // then every frame records a trail point.
    bool recordTrailEveryFrame = false;
};

// One task point as the map needs it: the waypoint and, for area tasks, the
// target point inside its area.
struct MapTaskPoint {
    int waypoint = -1;
    float targetLat = 0;
    float targetLon = 0;
};

// What the task layer reads of the current task, filled by the task code and
// copied whole into each frame request.
struct MapTaskView {
    static constexpr int kMaxPoints = 14;
    static constexpr int kMaxAreaPoints = 8;  // area tasks use target points for the first 8
    std::array<MapTaskPoint, kMaxPoints> points{};
    int count = 0;
    int taskIndex = 0;  // the point being flown to; 0 before the start
};
