#pragma once
// The OpenAir airspace format, one record per line, '*' starting a comment:
//   AC D                       class; starts an area
//   AN EDVE CTR                name          AY TMA   type, added to the class
//   AL 1500ft MSL              floor         AH FL 65  ceiling (both kept as written)
//   DP 52:30:00 N 010:15:30 E  outline point (also dd:mm.mmm N and dd:mm:ss.s N)
//   V X=52:30:00 N 010:15:30 E centre       V D=+ | V D=-   arc direction
//   DC 5                       circle of 5 NM around the centre
//   DA 15, 185, 155            arc of 15 NM from bearing 185 to 155
//   DB <point>, <point>        arc around the centre from one point to the other
// Every area is kept closed: its first point follows its last.
#include <string_view>

#include "data/SuaOutline.h"

struct SuaDb;

// Kept from line to line within one file.
struct OpenAirState {
    int area = -1;  // the area being filled, -1 before the file's first area
    SuaPoint centre;
    bool haveCentre = false;
    ArcTurn turn = ArcTurn::Clockwise;
    bool closingPoint = false;  // the area's last point is the copy that closes it
    bool dropping = false;      // the area grew past its points and was dropped
};

// True for a line that starts an OpenAir file: a two-letter A record (AC, AN
// and the like) followed by a blank or the line's end.
[[nodiscard]] bool LooksLikeOpenAir(std::string_view line);

// False stops the file: a record or coordinate that cannot be read, or an area
// past 800 (after its message). An outline that would pass 399 points shows
// its message and the area is dropped, the rest of the file still read: one
// long national boundary must not take every area after it along.
[[nodiscard]] bool ParseOpenAirLine(SuaDb& sua, OpenAirState& state, std::string_view line);

// The floor of an AL text in feet: SFC and GND 0, "FL 65" a flight level, feet
// or metres with or without MSL; a floor above ground is taken as the same
// height above sea level. `flightLevel` tells which.
int OpenAirFloorFeet(std::string_view text, bool& flightLevel);
