#pragma once
// The Trautenberg SUA format, one keyword per line:
//   INCLUDE=YES|NO   TITLE=<name>   TYPE=<type>   CLASS=<letter>   TOPS=<limit>
//   BASE=<limit>     POINT=N522632 W0003702
//   CIRCLE RADIUS=02.00 CENTRE=N525747 W0003337
//   CLOCKWISE RADIUS=17.00 CENTRE=N522722 W0014502 TO=N521039 W0014012
//   ANTI-CLOCKWISE RADIUS=... CENTRE=... TO=...
//   WIDTH=<nm>   AWY=N522632 W0003702   RADIO=...   ACTIVE=...   END
// Coordinates and radii sit at fixed columns.
#include <optional>

#include "data/SuaOutline.h"

struct SuaDb;

// Kept from line to line and from file to file (the include switch is set
// again at the start of every file by the reader).
struct TrautenbergState {
    bool include = true;
    char typeText[40] = {};
    char classLetters[40] = {};  // the CLASS= value, empty when none
    char topsText[40] = {};
    char baseText[40] = {};
    double airwayWidth = 10.0;  // nautical miles
    int area = -1;              // the current area, -1 when none
    bool areaOpen = false;      // still takes tops and base lines
    bool airwayStartedArea = false;
    // The airway point that the next AWY line joins, with the width then in force.
    bool haveAirwayPoint = false;
    SuaPoint airwayPoint;
    double airwayPointWidth = 10.0;
    // Tops and base an AWY line handed on to the next area.
    bool nextAreaHasLimits = false;
    char nextTops[40] = {};
    char nextBase[40] = {};
};

// False stops the file.
[[nodiscard]] bool ParseTrautenbergLine(SuaDb& sua, TrautenbergState& state, const char* line, int length);
