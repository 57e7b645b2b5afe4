/*
 * Holds the slow paths of the coordinate readers: the out-of-range message, and the
 * column-by-column reading used when the eight-byte reading cannot be.
 */
#include "data/SuaCoordinate.h"

#include <cstdio>

#include "data/LineView.h"
#include "platform/Prompt.h"

void sua_coordinate::ReportRange(const char* title, int degrees, int minutes, int seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%d deg,  %d min,  %d sec", degrees, minutes, seconds);
    platform::ShowPrompt(text, title);
}

std::optional<SuaPoint> ParseSuaCoordinateByColumns(const char* text, int length, int p) {
    using namespace sua_coordinate;
    // Column p - 1 holds the latitude letter and p + 14 the last digit, which must stay below
    // column 100.
    if (p < 1 || p + 14 >= 100) return std::nullopt;
    const LineView line{text, length};
    const Parts d{static_cast<int>(line.Digits(p, 2)),      static_cast<int>(line.Digits(p + 2, 2)),
                  static_cast<int>(line.Digits(p + 4, 2)),  static_cast<int>(line.Digits(p + 8, 3)),
                  static_cast<int>(line.Digits(p + 11, 2)), static_cast<int>(line.Digits(p + 13, 2))};
    return Combine(d, line.At(p - 1) == 'S', line.At(p + 7) == 'W');
}
