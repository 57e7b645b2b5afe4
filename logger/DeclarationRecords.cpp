/*
 * Writes the task declared in a GpsNav log image as IGC C records. First comes a header record
 * with the declaration time, the flight date and the turnpoint count. A take-off record from the
 * first fix follows, then one record per non-empty declaration entry with its waypoint name, and a
 * landing record from the last fix. Declared entries keep the logger's own minutes and hundredths,
 * while fix positions are split from floats by IgcPosition.
 */
#include "logger/DeclarationRecords.h"

#include <cmath>
#include <cstdio>

#include "logger/LogImage.h"

namespace {

constexpr int kDeclarationEntries = 9;
constexpr size_t kEntryLength = 7;

std::string Format(const char* format, auto... args) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Degrees and thousandths of a minute; never 60000 from rounding.
void Split(float angle, int& degrees, int& milliMinutes) {
    // The sign is dropped here; callers pick the hemisphere letter from the signed angle.
    const float a = std::fabs(angle);
    degrees = static_cast<int>(a);
    // Example: 51.5 gives 51 degrees and 0.5 × 60000 = 30000 thousandths; the clamps keep float
    // error out of 0 to 59999.
    milliMinutes = static_cast<int>((a - static_cast<float>(degrees)) * 60000.0f);
    if (milliMinutes > 59999) milliMinutes = 59999;
    if (milliMinutes < 0) milliMinutes = 0;
}

// A 3-byte declaration angle: degrees, minutes (+128 south or west), hundredths.
std::string DeclaredAngle(const uint8_t* p, int degreeDigits, char positive, char negative) {
    const bool minus = (p[1] & 0x80) != 0;
    const int minutes = p[1] & 0x7F, hundredths = p[2];
    // Hundredths become thousandths by times ten, so 30 minutes and 25 hundredths print as 30250.
    return Format(degreeDigits == 2 ? "%02d%05d%c" : "%03d%05d%c", p[0], minutes * 1000 + hundredths * 10,
                  minus ? negative : positive);
}

std::string WaypointName(const LogImage& image, int number) {
    // Numbers outside 1 to waypointRecords give twelve blanks, so the record keeps its width.
    if (number < 1 || static_cast<size_t>(number) > image.waypointRecords) return std::string(12, ' ');
    const uint8_t* record = image.WaypointRecord(static_cast<size_t>(number - 1));
    // The name is the 12 bytes at offset 18 of the record; zero, CR and LF become spaces to keep
    // the record on one line.
    std::string name(reinterpret_cast<const char*>(record + 18), 12);
    for (char& c : name) {
        if (c == '\0' || c == '\r' || c == '\n') c = ' ';
    }
    return name;
}

}  // namespace

std::string IgcPosition(float latitude, float longitude) {
    int latDegrees = 0, latMinutes = 0, lonDegrees = 0, lonMinutes = 0;
    Split(latitude, latDegrees, latMinutes);
    Split(longitude, lonDegrees, lonMinutes);
    // The modulo keeps the degrees within the two and three digits the fixed width allows.
    return Format("%02d%05d%c%03d%05d%c", latDegrees % 100, latMinutes, latitude < 0 ? 'S' : 'N', lonDegrees % 1000,
                  lonMinutes, longitude < 0 ? 'W' : 'E');
}

void WriteDeclarationRecords(const LogImage& image, const LogFix& first, const LogFix& last, std::string& out) {
    const uint8_t* d = image.Declaration();
    int entries = 0;
    for (int i = 0; i < kDeclarationEntries; ++i) entries += d[6 + kEntryLength * static_cast<size_t>(i)] != 0;
    // The first and last declared entries are not counted as turnpoints, so two are subtracted;
    // fewer than two entries give 0.
    const int turnpoints = entries >= 2 && entries <= 22 ? entries - 2 : 0;
    // The declaration time comes from payload bytes 2, 1, 0 (day, month, year), then hour, minute,
    // second; the flight date comes from the first fix.
    out += Format("C%02d%02d%02d%02d%02d%02d%02d%02d%02d0001%02d\n", d[2], d[1], d[0], d[3], d[4], d[5], first.day,
                  first.month, first.year, turnpoints);
    out += "C" + IgcPosition(first.latitude, first.longitude) + "0000TakeOff     \r\n";
    for (int i = 0; i < kDeclarationEntries; ++i) {
        const uint8_t* e = d + 6 + kEntryLength * static_cast<size_t>(i);
        if (e[0] == 0) continue;
        out += "C" + DeclaredAngle(e + 1, 2, 'N', 'S') + DeclaredAngle(e + 4, 3, 'E', 'W') + Format("%04d", e[0]) +
               WaypointName(image, e[0]) + "\r\n";
    }
    out += "C" + IgcPosition(last.latitude, last.longitude) + "0000Landing     \r\n";
}
