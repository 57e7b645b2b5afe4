/*
 * Turns a GPS-NAV log image into IGC text. ConvertLogToIgc writes the header from the
 * configuration's pilot record and the first fix. It then writes L records for the stored
 * waypoints and the declaration, using the first and last fixes. Finally it walks the log record
 * by record with DecodeFixRecord and writes each decoded fix. Binary fields are read big-endian
 * through Big.
 */
#include "logger/IgcConversion.h"

#include <algorithm>
#include <cstdio>

#include "logger/DeclarationRecords.h"
#include "logger/LogImage.h"

namespace {

constexpr size_t kLastFixWindow = 60;

std::string Format(const char* format, auto... args) {
    char buffer[256];
    // snprintf cuts any output longer than 255 characters.
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// A value in a fixed IGC column: kept within the column so that the fields
// behind it stay where the I record says they are.
long Column(long value, long low, long high) { return std::clamp(value, low, high); }

const char* UnitsLine(int units) {
    switch (units) {
        case 0: return "HFUNTUnits: nmi,ft,kt\n";
        case 1: return "HFUNTUnits: km,m,m/s\n";
        case 2: return "HFUNTUnits: km,ft,kt\n";
        case 3: return "HFUNTUnits: mi,ft,kt\n";
        default: return "";
    }
}

std::string AttributeLetters(int attributes) {
    static const char kLetters[] = "TAMLSFHE";
    std::string letters;
    for (int bit = 0; bit < 8; ++bit) {
        // Bit n gives letter n: attributes 0x05 set bits 0 and 2 and give "TM", padded with six
        // blanks to eight columns.
        if (attributes & (1 << bit)) letters += kLetters[bit];
    }
    letters.resize(8, ' ');
    return letters;
}

int Big(const uint8_t* p, int bytes) {
    int value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
    return value;
}

float BinaryAngleDegrees(const uint8_t* p) {
    int value = Big(p, 3);
    // A 24-bit two's-complement angle in which 2^24 is a full turn: 0x400000 gives 90 degrees and
    // 0xC00000 gives -90.
    if (value >= 0x800000) value -= 0x1000000;
    return static_cast<float>(value * 360.0 / 16777216.0);
}

std::string Printable(const uint8_t* p, size_t count) {
    std::string s(reinterpret_cast<const char*>(p), count);
    for (char& c : s) {
        if (c == '\0' || c == '\r' || c == '\n') c = ' ';
    }
    return s;
}

void WriteHeader(const LogImage& image, const LogFix& first, std::string& out) {
    PilotRecord pilot = DecodePilotRecord(image.Configuration());
    for (std::string* text : {&pilot.pilotName, &pilot.gliderType, &pilot.gliderId}) *text = PrintableText(*text);
    out += "ACAM" + BibId(pilot.loggerId) + "\r\n";
    out += Format("HFDTE%02d%02d%02d\n", first.day, first.month, first.year);
    out += "HFFXA050\n";
    out += "HFPLTPilot: " + pilot.pilotName + "\n";
    out += "HFGYTGliderType: " + pilot.gliderType + "\n";
    out += "HFGIDGliderID: " + pilot.gliderId + "\n";
    out += Format("HFDTM%03d%s %s\n", pilot.datum, "GPSDatum:", pilot.datum == 100 ? "WGS-84" : "??????");
    out += "HFRFWFIRMWAREVERSION: " + StatusFirmware(image.Status()) + "\n";
    out += "HFRHWHARDWAREVERSION: 0\n";
    out += "HFCIDCompetitionID: " + pilot.gliderId + "\n";
    out += "HFSITSite: " + SiteName(image) + "\n";
    // The header's TZ field, always 0. Written without a blank after the
    // colon: IGC readers take the offset as the number right after it.
    out += "HFTZNTimezone:0\n";
    out += UnitsLine(pilot.units);
    out += "I033638FXA3941ENL4247REX\n";
    out += "LCAMM CAI Utilities 0.0.0\n";
}

void WriteWaypoints(const LogImage& image, std::string& out) {
    for (size_t k = 0; k < image.waypointRecords; ++k) {
        const uint8_t* r = image.WaypointRecord(k);
        // Each record is read at fixed offsets: angles at 0 and 3, two-byte values at 12, 14 and
        // 16, and 12 name bytes at 18, so a record must hold at least 30 bytes.
        out += "LCAMN" + Format("%05d", Big(r + 14, 2)) + IgcPosition(BinaryAngleDegrees(r), BinaryAngleDegrees(r + 3)) +
               Format("%06d", Big(r + 12, 2)) + AttributeLetters(Big(r + 16, 2)) + Printable(r + 18, 12) + "\r\n";
    }
}

void WriteFix(const LogFix& f, std::string& out) {
    const long flags = f.fields[7];
    if (flags & kFlagPilotEvent) out += Format("E%02d%02d%02dPEV\n", f.hour, f.minute, f.second);
    out += Format("B%02d%02d%02d", f.hour, f.minute, f.second) + IgcPosition(f.latitude, f.longitude);
    out += flags >= kFlagsInvalidFrom ? 'V' : 'A';
    // Fields 4 and 3, less 1000, fill the two five-digit columns, so field 4 at 1500 gives
    // "00500". Fields 5 and 6 are multiplied by 15, and every value is clamped to its column's
    // width.
    out += Format("%05ld%05ld%03ld%03ld%03ld%03ld\r\n", Column(f.fields[4] - 1000, -9999, 99999),
                  Column(f.fields[3] - 1000, -9999, 99999), Column(f.fields[5] * 15, 0, 999),
                  Column(f.fields[8], 0, 999), Column(f.fields[6] * 15, 0, 999), Column(flags, 0, 999));
}

}  // namespace

LogFix FirstLogFix(const LogImage& image) {
    LogFix fix;
    if (image.logLength > 0) (void)DecodeFixRecord(image.Log(), image.logLength, 0, fix);
    return fix;
}

LogFix LastLogFix(const LogImage& image) {
    LogFix fix = FirstLogFix(image);
    // With a 1000-byte log the search begins at byte 940, and SkipRecord moves it to the next
    // record. When no record begins there, the first fix stands.
    const size_t start = image.logLength > kLastFixWindow ? image.logLength - kLastFixWindow : 0;
    const size_t next = SkipRecord(image.Log(), image.logLength, start);
    if (next < image.logLength) (void)DecodeFixRecord(image.Log(), image.logLength, next, fix);
    return fix;
}

std::string ConvertLogToIgc(const LogImage& image) {
    std::string out;
    out.reserve(image.logLength * 3 + 4096);
    const LogFix first = FirstLogFix(image);
    WriteHeader(image, first, out);
    WriteWaypoints(image, out);
    WriteDeclarationRecords(image, first, LastLogFix(image), out);
    LogFix fix;
    size_t position = 0;
    for (int count = 0; count < kMaxConvertedFixes && image.logLength > 0; ++count) {
        bool decoded = false;
        // The same fix object is passed back each time, so any field DecodeFixRecord leaves unset
        // carries over from the previous record.
        const size_t next = DecodeFixRecord(image.Log(), image.logLength, position, fix, &decoded);
        // A record too short to decode holds no fix of its own.
        if (decoded) WriteFix(fix, out);
        // A next position of 0 ends the walk, as does reaching kMaxConvertedFixes records.
        if (next == 0) break;
        position = next;
    }
    return out;
}
