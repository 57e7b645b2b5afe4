/*
 * Turns the text lines a logger receives in download mode into changes to a DeviceMemory, and
 * renders that memory as a readable account. ApplyLine cuts a line at every comma with SplitFields
 * and picks a handler by the first field; a site-name line is the one exception and is taken
 * whole. The waypoint and declaration handlers rejoin fields 2 and 3, because a coordinate pair
 * itself contains a comma, and parse the pair through ParseCambridgeCoordinates and ParseAngle.
 * Each handler checks field count and ranges before writing, so a rejected line leaves the memory
 * unchanged.
 */
#include "tools/emulator/DeviceMemory.h"

#include <cstdio>
#include <cstdlib>

namespace emulator {
namespace {

// Splits at every comma without trimming: "a,,b" gives "a", "" and "b", a trailing comma gives an
// empty last field, and an empty line gives one empty field.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

// Reads leading decimal digits; a field with none, such as an empty one, reads as 0, and trailing
// characters are ignored.
int ToInt(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }

// Removes trailing blanks only, since names arrive blank-padded to a fixed width; an all-blank
// string becomes empty.
std::string Trimmed(const std::string& s) {
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// "ddmm.mmmmH" with `degreeDigits` digits of degrees.
bool ParseAngle(const std::string& text, int degreeDigits, char positive, char negative, double& out) {
    // The length and the dot position fix the layout: with two degree digits "4730.1234N" is ten
    // characters, with its dot at index 4.
    if (text.size() != static_cast<size_t>(degreeDigits + 8) || text[degreeDigits + 2] != '.') return false;
    int degrees = ToInt(text.substr(0, static_cast<size_t>(degreeDigits)));
    int minutes = ToInt(text.substr(static_cast<size_t>(degreeDigits), 2));
    int fraction = ToInt(text.substr(static_cast<size_t>(degreeDigits + 3), 4));
    char hemisphere = text.back();
    if (hemisphere != positive && hemisphere != negative) return false;
    // Traced: degrees 47, minutes 30 and fraction 1234 give 47 + 30.1234 / 60 = 47.502057.
    out = degrees + (minutes + fraction / 10000.0) / 60.0;
    if (hemisphere == negative) out = -out;
    return true;
}

bool ApplyWaypoint(DeviceMemory& m, const std::vector<std::string>& f) {
    // Fields are "C", number, latitude, longitude, altitude, id, attributes, name and remark;
    // extra fields are ignored.
    if (f.size() < 9) return false;
    int number = ToInt(f[1]);
    if (number < 1 || number > 250) return false;
    LoggerWaypoint w;
    // SplitFields cut the coordinate pair at its comma, so the two halves are rejoined before
    // parsing.
    if (!ParseCambridgeCoordinates(f[2] + "," + f[3], w.latitude, w.longitude)) return false;
    w.altitude = ToInt(f[4]);
    w.id = ToInt(f[5]);
    w.attributes = ToInt(f[6]);
    w.name = f[7];
    w.remark = f[8];
    w.used = true;
    // Number 1 lands in slot 0; the whole slot is replaced, so a resent number overwrites the
    // earlier waypoint.
    m.waypoints[static_cast<size_t>(number - 1)] = w;
    return true;
}

bool ApplyDeclaration(DeviceMemory& m, const std::vector<std::string>& f, const std::array<int, 6>& now) {
    // ApplyLine has already required at least two fields, so f[1] exists here.
    int n = ToInt(f[1]);
    // A bare "D,n" line closes the declaration: it records n, whatever its value, and the time
    // handed to ApplyLine.
    if (f.size() == 2) {
        m.declared = true;
        m.declaredNumber = n;
        m.declaredAt = now;
        return true;
    }
    // Point lines carry numbers 128 to 137, which map to task point slots 0 to 9.
    if (f.size() < 6 || n < 128 || n >= 138) return false;
    CaiTaskPoint p;
    if (!ParseCambridgeCoordinates(f[2] + "," + f[3], p.latitude, p.longitude)) return false;
    p.name = f[4];
    p.altitude = ToInt(f[5]);
    int index = n - 128;
    m.caiPoints[static_cast<size_t>(index)] = p;
    // Point 0 restarts the task: after 128, 129 and 130 the count is 3, and a further 128 sets it
    // back to 1 so the following points rebuild it.
    if (index + 1 > m.caiPointCount || index == 0) m.caiPointCount = index + 1;
    return true;
}

bool ApplyTaskTable(DeviceMemory& m, const std::vector<std::string>& f) {
    // Exactly "T", the task number and nine waypoint numbers.
    if (f.size() != 11) return false;
    int task = ToInt(f[1]);
    if (task < 0 || task > 9) return false;
    // Each number keeps only its low byte, so 300 is stored as 44.
    for (size_t i = 0; i < 9; ++i) m.taskTable[static_cast<size_t>(task)][i] = static_cast<uint8_t>(ToInt(f[i + 2]));
    return true;
}

bool ApplyPilot(DeviceMemory& m, const std::string& line, const std::vector<std::string>& f) {
    if (f.size() < 8) return false;
    m.pilotLine = line;
    m.pilotName = Trimmed(f[2]);
    // The glider field holds the type in its first nine characters and the id after them.
    m.gliderType = Trimmed(f[3].substr(0, 9));
    m.gliderId = f[3].size() > 9 ? Trimmed(f[3].substr(9)) : std::string();
    m.units = ToInt(f[1]);
    m.datum = ToInt(f[4]);
    m.approachRadius = ToInt(f[5]);
    m.arrivalRadius = ToInt(f[6]);
    // Field 7 packs two codes: 9276 (0x243C) gives en-route code 60 from the low byte and arrival
    // code 36 from the high byte.
    m.enrouteCode = ToInt(f[7]) & 0xFF;
    m.arrivalCode = ToInt(f[7]) >> 8 & 0xFF;
    return true;
}

}  // namespace

// Counts used slots, which can be fewer than the highest used number when slots are skipped.
int DeviceMemory::WaypointCount() const {
    int count = 0;
    for (const LoggerWaypoint& w : waypoints) {
        if (w.used) ++count;
    }
    return count;
}

// Both halves must parse; when only the longitude fails, the latitude output has already been
// written.
bool ParseCambridgeCoordinates(const std::string& text, double& latitude, double& longitude) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    return ParseAngle(text.substr(0, comma), 2, 'N', 'S', latitude) &&
           ParseAngle(text.substr(comma + 1), 3, 'E', 'W', longitude);
}

// The date and time are used only by a "D" line that closes a declaration.
bool ApplyLine(DeviceMemory& m, const std::string& line, int yy, int mo, int dd, int hh, int mi, int ss) {
    if (line.empty()) return false;
    // The site name is everything after the "Y", commas included, so this line never goes through
    // SplitFields.
    if (line[0] == 'Y') {
        m.siteName = line.substr(1);
        return true;
    }
    std::vector<std::string> f = SplitFields(line);
    if (f.size() < 2) return false;
    if (f[0] == "C") return ApplyWaypoint(m, f);
    if (f[0] == "D") return ApplyDeclaration(m, f, {yy, mo, dd, hh, mi, ss});
    if (f[0] == "T") return ApplyTaskTable(m, f);
    // The pilot line keeps its raw text as well, for DescribeMemory.
    if (f[0] == "x") return ApplyPilot(m, line, f);
    return false;
}

// Only reads the memory; each snprintf line is cut at 159 characters, so a very long pilot line or
// name is shortened in the account.
std::string DescribeMemory(const DeviceMemory& m) {
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "site: %s\nwaypoints: %d\n", Trimmed(m.siteName).c_str(), m.WaypointCount());
    out += line;
    for (size_t i = 0; i < m.waypoints.size(); ++i) {
        const LoggerWaypoint& w = m.waypoints[i];
        if (!w.used) continue;
        std::snprintf(line, sizeof line, "waypoint %zu: %.5f %.5f %d m id %d attr %d \"%s\"\n", i + 1, w.latitude,
                      w.longitude, w.altitude, w.id, w.attributes, Trimmed(w.name).c_str());
        out += line;
    }
    out += "task 0:";
    // Only task 0 of the task table is shown.
    for (uint8_t n : m.taskTable[0]) out += " " + std::to_string(n);
    out += "\n";
    for (int i = 0; i < m.caiPointCount; ++i) {
        const CaiTaskPoint& p = m.caiPoints[static_cast<size_t>(i)];
        std::snprintf(line, sizeof line, "task point %d: %.5f %.5f \"%s\" %d m\n", i, p.latitude, p.longitude,
                      Trimmed(p.name).c_str(), p.altitude);
        out += line;
    }
    std::snprintf(line, sizeof line, "declared: %s (D,%d)\npilot: %s\n", m.declared ? "yes" : "no",
                  m.declaredNumber, m.pilotLine.empty() ? "(not sent)" : m.pilotLine.c_str());
    out += line;
    std::snprintf(line, sizeof line, "mccready %d ballast %d bugs %d destination %d task/leg %d alarms %d\n",
                  m.mcCready, m.ballast, m.bugs, m.destination, m.taskLeg, m.alarms);
    out += line;
    for (const std::string& r : m.received) out += "received: " + r + "\n";
    return out;
}

}  // namespace emulator
