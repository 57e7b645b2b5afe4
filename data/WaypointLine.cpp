#include "data/WaypointLine.h"

#include <cstdio>
#include <string>

#include "data/LineView.h"
#include "data/Text.h"
#include "data/WaypointDb.h"
#include "platform/Prompt.h"

namespace {

// Degrees (up to 3 digits), a separator, minutes (2 digits), then '.' and up
// to 3 digits of decimal minutes, or a separator and 2 digits of seconds. Leaves
// `pos` on the hemisphere letter.
float ReadAngle(const LineView& line, int& pos) {
    int n = 0;
    double degrees = static_cast<double>(line.Digits(pos, 3, n));
    pos += n + 1;
    double minutes = static_cast<double>(line.Digits(pos, 2, n));
    pos += n;
    double value = degrees + minutes / 60;
    if (line.At(pos) == '.') {
        ++pos;
        double fraction = static_cast<double>(line.Digits(pos, 3, n));
        pos += n;
        double scale = 60;
        for (int i = 0; i < n; ++i) scale *= 10;
        value += fraction / scale;
    } else {
        ++pos;
        double seconds = static_cast<double>(line.Digits(pos, 2, n));
        pos += n;
        value += seconds / 3600;
    }
    char hemisphere = line.At(pos);
    if (hemisphere == 'S' || hemisphere == 'W') value = -value;
    return static_cast<float>(value);
}

void ReadElevation(const LineView& line, int& pos, Waypoint& w) {
    int n = 0;
    if (line.At(pos) == '-') {
        char title[32];
        std::snprintf(title, sizeof title, "Waypoint #%d", w.number);
        platform::ShowPrompt("Below sea level elevations are set to zero.", title);
        w.elevation = 0;
        line.Decimal(pos + 1, 6, n);
        pos += 1 + n;
        return;
    }
    double value = line.Decimal(pos, 6, n);
    pos += n;
    auto whole = static_cast<int32_t>(value);
    char unit = line.At(pos);
    w.elevation = unit == 'M' || unit == 'm' ? static_cast<int32_t>(whole * 3.28084) : whole;
}

// Characters up to the next comma or the line ending; `pos` ends on that mark.
std::string_view ReadField(const LineView& line, int& pos) {
    int start = pos;
    while (line.At(pos) != ',' && !line.IsLineEndAt(pos) && pos < 99) ++pos;
    if (start >= line.length) return {};
    return {line.text + start, static_cast<size_t>(std::min(pos, line.length) - start)};
}

void SetAttributes(std::string_view letters, Waypoint& w) {
    for (char c : letters) {
        switch (c) {
            case 'L': w.landable = true; break;
            case 'T': w.turnpoint = true; break;
            case 'A': w.airport = true; break;
            case 'H': w.home = true; break;
            case 'S': w.start = true; break;
            case 'F': w.finish = true; break;
            default: break;
        }
    }
}

}  // namespace

bool ParseWaypointLine(WaypointDb& db, const char* text, int length) {
    if (length <= 21) return true;
    LineView line{text, length};
    Waypoint w;
    int pos = 0, n = 0;
    w.number = static_cast<int32_t>(line.Digits(pos, 4, n));
    pos += n + 1;
    w.latitude = ReadAngle(line, pos);
    pos += 2;
    w.longitude = ReadAngle(line, pos);
    pos += 2;
    ReadElevation(line, pos, w);
    pos += 2;
    SetAttributes(ReadField(line, pos), w);
    // Name and comment end at a comma or at the line ending; once the line has
    // ended, the fields after it are empty. Longer names are cut to 39.
    if (line.At(pos) == ',') {
        ++pos;
        CopyText(w.name, ReadField(line, pos));
        if (line.At(pos) == ',') {
            ++pos;
            CopyText(w.comment, ReadField(line, pos));
        }
    }
    return StoreWaypoint(db, w);
}
