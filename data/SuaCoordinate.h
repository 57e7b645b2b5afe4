#pragma once
// The fixed-column coordinate of the Trautenberg format, "N522632 W0003702":
// a hemisphere letter, two digits of degrees, minutes and seconds, a blank,
// a hemisphere letter, three digits of degrees, minutes and seconds.
#include <optional>

#include "data/SuaOutline.h"

// The coordinate whose latitude digits start at column `p` (hemisphere letters
// at p - 1 and p + 7); nullopt when the line is too short for it. Shows a
// message for a coordinate out of range and keeps the value all the same.
std::optional<SuaPoint> ParseSuaCoordinate(const char* line, int length, int p);

// The same, read column by column as the format is defined (a non-digit ends
// a number early). ParseSuaCoordinate reads the common case, thirteen digits
// in place, in one go and this one otherwise; the two agree on every line.
std::optional<SuaPoint> ParseSuaCoordinateByColumns(const char* line, int length, int p);
