/*
 * Formats the "C", "D" and "T" lines and converts between the program's Waypoint and the logger's
 * CambridgeWaypoint. Coordinates are built by SplitAngle and CoordinateText. Names and remarks go
 * through LoggerText, which fixes them at 12 characters. The line builders join these pieces with
 * numbers formatted by snprintf. The two converters map the attribute bits one to one and convert
 * altitude between feet and metres.
 */
#include "logger/DeclarationLines.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr float kFeetPerMetre = 3.28084f;

std::string Format(const char* format, auto... args) {
    char buffer[160];
    // Output longer than 159 characters is cut by snprintf.
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Exactly 12 characters are taken, any NULs among them included.
std::string Text(const std::array<char, 13>& field) { return std::string(field.data(), 12); }

void CopyText(char* to, size_t size, const std::array<char, 13>& from) {
    // The target is zeroed first and gets at most size - 1 characters, so it stays terminated.
    // size must not be 0.
    std::memset(to, 0, size);
    std::memcpy(to, from.data(), std::min<size_t>(12, size - 1));
}

}  // namespace

AngleParts SplitAngle(float degrees) {
    // The sign is dropped here; CoordinateText adds the hemisphere letter instead.
    const float a = std::fabs(degrees);
    AngleParts p;
    p.degrees = static_cast<int>(std::floor(a));
    const float minutes = (a - static_cast<float>(p.degrees)) * 60.0f;
    p.minutes = static_cast<int>(std::floor(minutes));
    // Example: 47.5 gives 47 degrees, 30 minutes and 0. The remainder is truncated, not rounded.
    p.tenThousandths = static_cast<int>((minutes - static_cast<float>(p.minutes)) * 10000.0f);
    return p;
}

std::string CoordinateText(float latitude, float longitude) {
    const AngleParts lat = SplitAngle(latitude);
    const AngleParts lon = SplitAngle(longitude);
    // Latitude degrees get two zero-padded digits and longitude degrees get three.
    return Format("%02d%02d.%04d%c,%03d%02d.%04d%c", lat.degrees, lat.minutes, lat.tenThousandths,
                  latitude < 0 ? 'S' : 'N', lon.degrees, lon.minutes, lon.tenThousandths, longitude < 0 ? 'W' : 'E');
}

std::array<char, 13> LoggerText(const char* text) {
    std::array<char, 13> out{};
    size_t i = 0;
    // Reading stops at 12 characters or at the first NUL, so longer text is allowed but must be
    // terminated.
    for (; i < 12 && text[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out[i] = c < 0x20 || c == 0x7F || c == ',' ? ' ' : text[i];
    }
    // Short text is padded with blanks up to 12 characters, and out[12] stays 0.
    for (; i < 12; ++i) out[i] = ' ';
    return out;
}

CambridgeWaypoint ToCambridgeWaypoint(const Waypoint& w) {
    CambridgeWaypoint c;
    c.latitude = w.latitude;
    c.longitude = w.longitude;
    // Example: 1000 ft / 3.28084 = 304.8, which rounds to 305 m.
    c.altitude = static_cast<int>(std::lround(static_cast<float>(w.elevation) / kFeetPerMetre));
    c.id = w.number;
    c.attributes = (w.turnpoint ? 0x01 : 0) | (w.airport ? 0x02 : 0) | (w.landable ? 0x08 : 0) |
                   (w.start ? 0x10 : 0) | (w.finish ? 0x20 : 0) | (w.home ? 0x40 : 0);
    c.name = LoggerText(w.name);
    c.remark = LoggerText(w.comment);
    return c;
}

Waypoint ToWaypoint(const CambridgeWaypoint& c) {
    Waypoint w;
    w.latitude = c.latitude;
    w.longitude = c.longitude;
    // Example: 305 m × 3.28084 = 1000.66, which truncates to 1000 ft.
    w.elevation = static_cast<int32_t>(static_cast<float>(c.altitude) * kFeetPerMetre);
    w.number = c.id;
    w.turnpoint = (c.attributes & 0x01) != 0;
    w.airport = (c.attributes & 0x02) != 0;
    w.landable = (c.attributes & 0x08) != 0;
    w.start = (c.attributes & 0x10) != 0;
    w.finish = (c.attributes & 0x20) != 0;
    w.home = (c.attributes & 0x40) != 0;
    CopyText(w.name, sizeof w.name, c.name);
    CopyText(w.comment, sizeof w.comment, c.remark);
    return w;
}

std::string WaypointLine(int number, const CambridgeWaypoint& w) {
    // The fields are joined without spaces, and name and remark are 12 characters each, blanks
    // included.
    return Format("C,%d,%s,%d,%d,%d,", number, CoordinateText(w.latitude, w.longitude).c_str(), w.altitude, w.id,
                  w.attributes) +
           Text(w.name) + "," + Text(w.remark) + "\r";
}

std::string CaiTaskPointLine(int index, const CambridgeWaypoint& w) {
    // Task-point index i is numbered 128 + i; for example, index 2 gives "D,130,".
    return Format("D,%d,%s,", 128 + index, CoordinateText(w.latitude, w.longitude).c_str()) + Text(w.name) +
           Format(",%d\r", w.altitude);
}

std::string DeclareLine(int n) { return Format("D,%d\r", n); }

std::string TaskListLine(int task, const LoggerTaskList& numbers) {
    std::string line = Format("T,%d", task);
    // Only the first nine entries are written. The tenth, the end mark, stays off the line, for
    // example "T,1,5,7,0,0,0,0,0,0,0\r".
    for (size_t i = 0; i < 9; ++i) line += Format(",%d", numbers[i]);
    return line + "\r";
}
