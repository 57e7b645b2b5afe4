#pragma once
// The comma-separated waypoint format most waypoint files come in today:
//   name,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc,userdata,pics
//   "Bergneustadt","",,5103.117N  ,00742.367E,  488.0m,  5  ,040,590m,15m,"123.650","Rabbit holes, 20" ditch"
//   -----Related Tasks-----
// A header line names the columns (11 to 14 of them, read by name). Fields may
// be double-quoted to hold commas; a doubled quote is one quote, and a quote
// not followed by the field's end is kept as written. Blanks around fields are
// dropped. Latitude ddmm.mmmN, longitude dddmm.mmmE; elevation with m or ft.
// Waypoints end at the related-tasks line.
#include <string_view>

struct WaypointDb;

struct CupColumns {
    static constexpr int kMaxFields = 16;
    int name = 0, latitude = 3, longitude = 4, elevation = 5, style = 6, description = 10;
};

// Kept from line to line within one file.
struct CupState {
    CupColumns columns;
    int nextNumber = 1;         // waypoints are numbered in file order
    bool tasksReached = false;  // past the related-tasks line: nothing more to read
};

// The columns of a header line that names at least the name, latitude and
// longitude columns; false for any other line.
[[nodiscard]] bool ReadCupHeader(std::string_view line, CupColumns& columns);

// True when `line` reads as a waypoint in the standard column order (a file
// without a header line).
[[nodiscard]] bool LooksLikeCupWaypoint(std::string_view line);

// One line after the header. False stops the file (a line that cannot be read,
// or the database is full).
[[nodiscard]] bool ParseCupLine(WaypointDb& db, CupState& state, std::string_view line);
