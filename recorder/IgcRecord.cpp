/*
 * Builds the text of the recorder's IGC file: the short file name, the header lines, the angles,
 * the B record and lines ending in CR LF. Each input is clamped before snprintf writes it into a
 * fixed array, so every field keeps its width. FormatBRecord joins the time, FormatAltitude and
 * both angle texts (each split by SplitAngle) into one record for WriteIgcLine.
 */
#include "recorder/IgcRecord.h"

#include <cmath>
#include <cstdio>

#include "recorder/IgcRecorder.h"

namespace recorder {
namespace {

// Months and days 1 to 9 stay digits and 10 to 31 become letters, so month 12 gives 'C' and day 31
// gives 'V'; any other value gives '0'.
char MonthOrDayChar(int value) {
    if (value >= 1 && value <= 9) return static_cast<char>('0' + value);
    if (value >= 10 && value <= 31) return static_cast<char>('A' + value - 10);
    return '0';
}

struct AngleParts {
    int degrees = 0;
    int minutes = 0;
    int thousandths = 0;
    bool negative = false;
};

// Whole degrees, then minutes computed in double and kept in single
// precision, then thousandths: each step truncates, nothing is rounded.
AngleParts SplitAngle(float value, float limit) {
    AngleParts p;
    if (!std::isfinite(value)) value = 0;
    if (value > limit) value = limit;
    if (value < -limit) value = -limit;
    p.negative = value < 0;
    // The cast truncates towards zero, so -10.125 gives -10 before it is made positive; that value
    // then gives 7 minutes (0.125 * 60 = 7.5) and 500 thousandths, with the sign kept in negative.
    p.degrees = static_cast<int>(value);
    if (p.degrees < 0) p.degrees = -p.degrees;
    float minutes = static_cast<float>((std::fabs(static_cast<double>(value)) - p.degrees) * 60.0);
    p.minutes = static_cast<int>(minutes);
    p.thousandths = static_cast<int>((minutes - static_cast<float>(p.minutes)) * 1000.0f);
    // Single precision cannot reach 60 minutes here; the guards keep a
    // reader's "minutes below 60" true whatever the compiler does.
    if (p.minutes > 59) p.minutes = 59;
    if (p.thousandths > 999) p.thousandths = 999;
    return p;
}

// The IGC standard's five altitude characters: "%5.5d" up, a minus sign and
// four digits below zero, so the record keeps its 47 characters.
void FormatAltitude(int altitude, char (&out)[6]) {
    if (altitude < 0) {
        // Clamped so that four digits follow the minus: -12 prints "-0012" and -20000 prints
        // "-9999".
        if (altitude < -9999) altitude = -9999;
        std::snprintf(out, sizeof out, "-%4.4d", -altitude);
    } else {
        if (altitude > 99999) altitude = 99999;
        std::snprintf(out, sizeof out, "%5.5d", altitude);
    }
}

}  // namespace

std::string MakeShortFileName(int year, int month, int day, int flight) {
    if (flight < 1 || flight > kMaxFlightsPerDay) return {};
    char flightChar = flight <= 9 ? static_cast<char>('0' + flight) : static_cast<char>('A' + flight - 10);
    int lastDigit = ((year % 10) + 10) % 10;
    // The name is always 12 characters (three date characters, "V", "TRA", the flight and ".IGC"),
    // which leaves room for the NUL.
    char name[16];
    std::snprintf(name, sizeof name, "%c%c%cV%s%c.IGC", static_cast<char>('0' + lastDigit), MonthOrDayChar(month),
                  MonthOrDayChar(day), "TRA", flightChar);
    return name;
}

std::array<std::string, 13> IgcHeaderLines(int year, int month, int day) {
    char date[32];
    // Two-digit year kept in 0 to 99 on either side of 2000: 1999 gives (-1 + 100) % 100 = 99.
    int yy = ((year - 2000) % 100 + 100) % 100;
    std::snprintf(date, sizeof date, "HFDTE%2.2d%2.2d%2.2d", day % 100, month % 100, yy);
    return {
        "AXXXVTX  Corvane VTRA",
        date,
        "HFFXA050",
        "HFPLT PILOT\t\t: ",
        "HFGTY GLIDERTYPE\t: ",
        "HFGID GLIDERID\t\t: ",
        "HFDTM100 GPS Datum      :Probably WGS84",
        "HFRFW Firmware Version  :VTRA Version 2.4",
        "HFRHW Hardware version  :Unknown",
        "HFFTY FR Type           :Generic GPS",
        "HFGPS                   :Unknown,generic,12,30000",
        "HFPRS Press Alt Sensor  :None, GPS altitude used,20000",
        "I013640FXA",
    };
}

LatitudeText FormatIgcLatitude(float latitude) {
    AngleParts p = SplitAngle(latitude, 90.0f);
    LatitudeText out{};
    std::snprintf(out.data(), out.size(), "%2.2d%2.2d%3.3d%c", p.degrees, p.minutes, p.thousandths,
                  p.negative ? 'S' : 'N');
    return out;
}

LongitudeText FormatIgcLongitude(float longitude) {
    AngleParts p = SplitAngle(longitude, 180.0f);
    LongitudeText out{};
    std::snprintf(out.data(), out.size(), "%3.3d%2.2d%3.3d%c", p.degrees, p.minutes, p.thousandths,
                  p.negative ? 'W' : 'E');
    return out;
}

BRecordText FormatBRecord(const IgcFix& fix) {
    // A leap second or a garbled time must not give hour 24 or a longer record.
    int s = fix.secondsOfDay;
    if (s < 0) s = 0;
    if (s > 86399) s = 86399;
    char time[8];
    // Hours, minutes and seconds from the seconds of the day: 45296 gives "123456".
    std::snprintf(time, sizeof time, "%2.2d%2.2d%2.2d", s / 3600, s % 3600 / 60, s % 60);
    char altitude[6];
    FormatAltitude(fix.altitude, altitude);
    LatitudeText lat = FormatIgcLatitude(fix.latitude);
    LongitudeText lon = FormatIgcLongitude(fix.longitude);
    // Only fix status 2 or 3 marks the record valid with "A"; every other status gives "V".
    const char* validity = fix.fixStatus == 2 || fix.fixStatus == 3 ? "A" : "V";
    BRecordText out{};
    // 1 + 6 + 8 + 9 + 1 + 5 + 5 + 12 characters make the 47; the altitude fills the first
    // five-character altitude field and zeros fill all the rest.
    std::snprintf(out.data(), out.size(), "B%s%s%s%s%s%s000000000000", time, lat.data(), lon.data(), validity,
                  altitude, "00000");
    return out;
}

bool WriteIgcLine(platform::File& file, std::string_view text) {
    char line[kMaxIgcLineText + 2];
    // Longer text is cut at 98 characters, not split across lines.
    size_t n = text.size() < kMaxIgcLineText ? text.size() : kMaxIgcLineText;
    for (size_t i = 0; i < n; ++i) line[i] = text[i];
    line[n] = '\r';
    line[n + 1] = '\n';
    return file.Write(line, n + 2);
}

}  // namespace recorder
