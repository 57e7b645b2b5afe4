/*
 * Builds the bytes an emulated logger sends: checksummed NMEA and "!" sentences from live values,
 * fixed-size binary payloads laid out from a DeviceMemory, and generated flights. Binary fields go
 * through PutBig (big-endian) and PutText (blank-padded), which write into a string already sized
 * to the payload. Each builder therefore allocates its full length in zeros first, and any byte it
 * does not set stays zero. Generated flights come from FlightFix, a pure function of flight and
 * fix index, so every call rebuilds a flight with no stored state. NibbleWriter packs those fixes
 * into nibble records.
 */
#include "tools/emulator/DeviceRecords.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "logger/CambridgeFrames.h"

namespace emulator {
namespace {

// Output longer than 255 characters is cut off.
std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Writes the low `bytes` bytes of value, most significant first: 321 in two bytes gives 0x01 0x41.
// The string must already reach at + bytes.
void PutBig(std::string& s, size_t at, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        s[at + static_cast<size_t>(i)] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

// Writes exactly width characters: shorter text is padded with blanks, longer text is cut.
void PutText(std::string& s, size_t at, const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) s[at + i] = i < text.size() ? text[i] : ' ';
}

// Maps a full circle to 2^24 units: 90 degrees gives 0x400000, and a negative angle wraps within
// 24 bits, so -90 gives 0xC00000.
uint32_t BinaryAngle(double degrees) {
    auto value = static_cast<int64_t>(std::llround(degrees * 16777216.0 / 360.0));
    return static_cast<uint32_t>(value) & 0xFFFFFF;
}

// Works from the magnitude, so the caller adds the hemisphere letter; 47.5 with two degree digits
// gives "4730.0000".
std::string NmeaAngle(double degrees, int degreeDigits) {
    double a = std::fabs(degrees);
    int whole = static_cast<int>(a);
    double minutes = (a - whole) * 60.0;
    return degreeDigits == 2 ? Format("%02d%07.4f", whole, minutes) : Format("%03d%07.4f", whole, minutes);
}

// Nibble records: base-14 digits, 14 between fields, 15 at the end.
class NibbleWriter {
public:
    // Writes exactly count digits, most significant first; any higher digits of a value too large
    // for count are dropped.
    void Digits(uint32_t value, int count) {
        std::vector<uint8_t> digits(static_cast<size_t>(count));
        for (int i = count - 1; i >= 0; --i) {
            digits[static_cast<size_t>(i)] = static_cast<uint8_t>(value % 14);
            value /= 14;
        }
        nibbles_.insert(nibbles_.end(), digits.begin(), digits.end());
    }
    // Uses the fewest digits, one for zero: 20 becomes the digits 1 and 6.
    void Number(uint32_t value) {
        int count = 1;
        for (uint32_t v = value / 14; v > 0; v /= 14) ++count;
        Digits(value, count);
    }
    void Separator() { nibbles_.push_back(14); }
    // Packs two nibbles per byte, high nibble first, padding an odd count with a second 15:
    // Number(20) then End gives 1, 6, 15, 15, the bytes 0x16 0xFF. Clears itself for reuse.
    std::string End() {
        nibbles_.push_back(15);
        if (nibbles_.size() % 2) nibbles_.push_back(15);
        std::string out;
        for (size_t i = 0; i < nibbles_.size(); i += 2) out += static_cast<char>(nibbles_[i] << 4 | nibbles_[i + 1]);
        nibbles_.clear();
        return out;
    }

private:
    std::vector<uint8_t> nibbles_;
};

struct Fix {
    int yy, mo, dd, hh, mi, ss;
    double latitude, longitude;
    int gpsAltitude, pressureAltitude, flags;
};

// Fixes are 4 s apart from 10:00 plus ten minutes per flight: flight 2, fix 3 gives 36000 + 1200 +
// 12 = 37212 s, 10:20:12. Altitudes climb a metre per fix, and only fix 5 carries flag 0x04.
Fix FlightFix(int flight, int index) {
    int seconds = 10 * 3600 + flight * 600 + index * 4;
    double t = index * 0.01;
    return Fix{26, 6, 10 + flight, seconds / 3600, seconds / 60 % 60, seconds % 60, 47.5 + 0.02 * std::sin(t),
               8.25 + 0.02 * std::cos(t), 900 + index, 880 + index, index == 5 ? 0x04 : 0};
}

constexpr int kFixesPerFlight = 48;

// Date and time are fixed-width digits; the month is written as a 0 digit followed by one digit,
// which holds values up to 13.
std::string FixRecord(const Fix& f) {
    NibbleWriter w;
    w.Digits(static_cast<uint32_t>(f.yy), 2);
    w.Digits(0, 1);
    w.Digits(static_cast<uint32_t>(f.mo), 1);
    w.Digits(static_cast<uint32_t>(f.dd), 2);
    w.Digits(static_cast<uint32_t>(f.hh), 2);
    w.Digits(static_cast<uint32_t>(f.mi), 2);
    w.Digits(static_cast<uint32_t>(f.ss), 2);
    for (double angle : {f.latitude, f.longitude}) {
        uint32_t a = BinaryAngle(angle);
        w.Separator();
        // Three digits (up to 2743) hold the top 8 bits and five digits (up to 537823) the low 16
        // bits.
        w.Digits(a >> 16, 3);
        w.Digits(a & 0xFFFF, 5);
    }
    // Altitudes are offset by 1000 so they stay unsigned; the other fields are constants and the
    // flags.
    for (int value : {f.gpsAltitude + 1000, f.pressureAltitude + 1000, 3, 1, f.flags, 20}) {
        w.Separator();
        w.Number(static_cast<uint32_t>(value));
    }
    return w.End();
}

}  // namespace

std::string WithChecksum(const std::string& body) {
    // The checksum covers the body after its leading "$" or "!", and the line ends with "*HH" and
    // CR LF.
    return body + Format("*%02X\r\n", XorOf(std::string_view(body).substr(1)));
}

// The angle texts are built once and shared by RMC and RMB; the task/leg sentence is added only
// when gpsNav is set.
std::string SentenceCycle(const LiveValues& v, const DeviceMemory& m, const platform::DateTime& utc, bool gpsNav) {
    std::string out;
    std::string lat = NmeaAngle(v.latitude, 2), lon = NmeaAngle(v.longitude, 3);
    const char* ns = v.latitude < 0 ? "S" : "N";
    const char* ew = v.longitude < 0 ? "W" : "E";
    out += WithChecksum(Format("$GPRMC,%02d%02d%02d,A,%s,%s,%s,%s,%05.1f,%05.1f,%02d%02d%02d,000.0,E", utc.hour,
                               utc.minute, utc.second, lat.c_str(), ns, lon.c_str(), ew, v.groundSpeedKnots,
                               v.trackDegrees, utc.day, utc.month, utc.year % 100));
    out += WithChecksum(Format("$GPRMB,A,0.00,L,0,%d,%s,%s,%s,%s,010.0,045.0,050.0,V", m.destination,
                               lat.c_str(), ns, lon.c_str(), ew));
    if (gpsNav) out += WithChecksum(Format("$PCAIC,000,0000,000,%05d", m.taskLeg));
    out += WithChecksum(Format("$PCAID,N,%d,0,", v.pressureAltitude));
    return out;
}

std::string ReplyF(const LiveValues& v) {
    // One knot is about 0.514 m/s, so 50 knots give 2570 hundredths, truncated.
    int tas = static_cast<int>(v.groundSpeedKnots * 51.4);  // hundredths of m/s
    return WithChecksum(Format("!f,%d,%d,150,80,-20,%d,12,100,0", tas, tas - 200, v.pressureAltitude + 1000));
}

std::string ReplyH() { return WithChecksum("!h,270,150,0,0,0,0,520"); }

std::string ReplyW(const DeviceMemory& m, const LiveValues& v) {
    int tas = static_cast<int>(v.groundSpeedKnots * 51.4);
    return WithChecksum(Format("!w,270,150,000,520,%05d,00000,%05d,350,280,180,%03d,%03d,%03d",
                               v.pressureAltitude + 1000, tas, m.mcCready, m.ballast, m.bugs));
}

std::string ReplyG(const DeviceMemory& m) { return WithChecksum(Format("!g,%d,%d,%d", m.mcCready, m.ballast, m.bugs)); }

// Reports the highest used slot number, not the count of used slots: with slots 1 and 7 in use it
// reports 7, and WaypointDataSet sizes itself from this.
std::string CountPayload(const DeviceMemory& m) {
    int highest = 0;
    for (int i = 0; i < 250; ++i) {
        if (m.waypoints[static_cast<size_t>(i)].used) highest = i + 1;
    }
    std::string p(10, '\0');
    PutBig(p, 0, static_cast<uint32_t>(highest), 2);
    p[2] = static_cast<char>(kWaypointRecordLength);
    p[3] = static_cast<char>(kWaypointFirstOffset);
    return p;
}

std::string StatusPayload(bool gpsNav) {
    std::string p(38, '\0');
    p[0] = 120, p[1] = 125, p[2] = 30;  // voltages
    PutText(p, 9, "V6.0EM", 6);
    if (!gpsNav) {
        PutText(p, 18, "A1B", 3);   // identification of a type-3 logger
        PutText(p, 21, "012345", 6);
        p[30] = 3;  // logger type, where detection reads it
        p[33] = 3;  // and where the download's type check reads it
    } else {
        PutText(p, 12, "054321", 6);  // other types give only a serial number
        p[30] = 1;
        p[33] = 1;
    }
    return p;
}

// 106 bytes, of which only 0 and 2 to 45 are set; bytes 1 and 40 and everything after 45 stay
// zero.
std::string PilotPayload(const DeviceMemory& m) {
    std::string p(106, '\0');
    p[0] = static_cast<char>(m.units);
    PutBig(p, 2, 12345, 2);   // identification number
    PutText(p, 4, m.pilotName, 24);
    PutText(p, 28, m.gliderType, 9);
    PutText(p, 37, m.gliderId, 3);
    p[41] = static_cast<char>(m.datum);
    p[42] = static_cast<char>(m.approachRadius), p[43] = static_cast<char>(m.arrivalRadius);
    p[44] = static_cast<char>(m.arrivalCode), p[45] = static_cast<char>(m.enrouteCode);
    return p;
}

// Ten tasks of nine bytes fill bytes 0 to 89 in task order; bytes 90 to 95 stay zero.
std::string TaskTablePayload(const DeviceMemory& m) {
    std::string p(96, '\0');
    for (size_t t = 0; t < 10; ++t) {
        for (size_t i = 0; i < 9; ++i) p[t * 9 + i] = static_cast<char>(m.taskTable[t][i]);
    }
    return p;
}

// Six time bytes, then nine 7-byte points from task 0 in bytes 6 to 68; a number outside 1 to 250
// leaves its seven bytes zero.
std::string GpsNavDeclarationPayload(const DeviceMemory& m) {
    std::string p(75, '\0');
    for (size_t i = 0; i < 6; ++i) p[i] = static_cast<char>(m.declaredAt[i]);
    for (size_t i = 0; i < 9; ++i) {
        int number = m.taskTable[0][i];
        if (number < 1 || number > 250) continue;
        const LoggerWaypoint& w = m.waypoints[static_cast<size_t>(number - 1)];
        size_t at = 6 + 7 * i;
        p[at] = static_cast<char>(number);
        size_t part = at + 1;
        for (double angle : {w.latitude, w.longitude}) {
            double a = std::fabs(angle);
            int degrees = static_cast<int>(a);
            // Minutes in hundredths, rounded: 47.5 gives degrees 47 and 3000, written as bytes 47,
            // 30 and 0; a value that rounds to 6000 carries into the degrees.
            int hundredths = static_cast<int>(std::lround((a - degrees) * 6000.0));
            if (hundredths >= 6000) ++degrees, hundredths -= 6000;
            p[part] = static_cast<char>(degrees);
            // Bit 7 of the minutes byte marks south or west.
            p[part + 1] = static_cast<char>(hundredths / 100 + (angle < 0 ? 128 : 0));
            p[part + 2] = static_cast<char>(hundredths % 100);
            part += 3;
        }
    }
    return p;
}

std::string CaiDeclarationReply(const DeviceMemory& m) {
    // 321 bytes whose first two give that length big-endian; bytes 2 to 4 stay zero, the time
    // fills 5 to 10 and the point count is byte 11.
    std::string r(321, '\0');
    r[0] = static_cast<char>(321 >> 8);
    r[1] = static_cast<char>(321 & 0xFF);
    for (size_t i = 0; i < 6; ++i) r[5 + i] = static_cast<char>(m.declaredAt[i]);
    r[5 + 6] = static_cast<char>(m.caiPointCount);
    for (int i = 0; i < m.caiPointCount; ++i) {
        const CaiTaskPoint& p = m.caiPoints[static_cast<size_t>(i)];
        // Points start at byte 13, 20 bytes each, so ten points end at byte 212.
        size_t at = 5 + 8 + 20 * static_cast<size_t>(i);
        // Units are ten-thousandths of a minute, offset by 90 and 180 degrees so they stay
        // positive: 47.5 gives 28500000 + 54000000 = 82500000.
        auto lat = static_cast<int64_t>(std::llround(p.latitude * 600000.0)) + 54000000;
        auto lon = static_cast<int64_t>(std::llround(p.longitude * 600000.0)) + 108000000;
        PutBig(r, at, static_cast<uint32_t>(lat), 4);
        PutBig(r, at + 4, static_cast<uint32_t>(lon), 4);
        PutText(r, at + 8, p.name, 12);
    }
    return r;
}

// 49 bytes: the first 34 count up from 0x30 and the rest are zero.
std::string SignatureRecord() {
    std::string p(49, '\0');
    for (size_t i = 0; i < 34; ++i) p[i] = static_cast<char>(0x30 + i);
    return p;
}

std::string WaypointDataSet(const DeviceMemory& m) {
    // Reads the big-endian highest slot number back from CountPayload, so the set holds every slot
    // up to it, unused ones with zero coordinates and blank names.
    int highest = CountPayload(m)[0] * 256 + static_cast<uint8_t>(CountPayload(m)[1]);
    std::string set(static_cast<size_t>(kWaypointFirstOffset + highest * kWaypointRecordLength), '\0');
    PutText(set, 0, m.siteName, 32);
    for (int k = 0; k < highest; ++k) {
        const LoggerWaypoint& w = m.waypoints[static_cast<size_t>(k)];
        size_t at = static_cast<size_t>(kWaypointFirstOffset + k * kWaypointRecordLength);
        // Latitude and longitude take three bytes each and bytes 6 to 11 stay zero; altitude, id
        // and attributes follow, then the name at 18 and the remark at 31.
        PutBig(set, at, BinaryAngle(w.latitude), 3);
        PutBig(set, at + 3, BinaryAngle(w.longitude), 3);
        PutBig(set, at + 12, static_cast<uint32_t>(w.altitude), 2);
        PutBig(set, at + 14, static_cast<uint32_t>(w.id), 2);
        PutBig(set, at + 16, static_cast<uint32_t>(w.attributes), 2);
        PutText(set, at + 18, w.name, 12);
        PutText(set, at + 31, w.remark, 12);
    }
    return set;
}

// One nibble record per fix, kFixesPerFlight of them back to back.
std::string GpsNavFlightLog(int flight) {
    std::string log;
    for (int i = 0; i < kFixesPerFlight; ++i) log += FixRecord(FlightFix(flight, i));
    return log;
}

// Each flight contributes its first fix, its last fix and a record of the fix count; 48 is 3 × 14
// + 6, coded as 0x36 0xFF.
std::string GpsNavFlightList(int flights) {
    std::string list;
    for (int f = 1; f <= flights; ++f) {
        list += FixRecord(FlightFix(f, 0));
        list += FixRecord(FlightFix(f, kFixesPerFlight - 1));
        NibbleWriter count;
        count.Number(kFixesPerFlight);
        list += count.End();
    }
    return list;
}

// 295 bytes: the total count sits in byte 0 of group 0 only, followed by up to eight 36-byte
// entries from byte 1.
std::string CaiDirectoryGroupPayload(int group, int flights) {
    std::string p(295, '\0');
    if (group == 0) p[0] = static_cast<char>(flights);
    for (int j = 0; j < 8; ++j) {
        int flight = group * 8 + j;
        if (flight >= flights) break;
        size_t at = 1 + 36 * static_cast<size_t>(j);
        // Index 0 is built from FlightFix(flights), the latest start, so entries run from latest
        // to earliest: with 10 flights, group 1 holds indexes 8 and 9, from FlightFix 2 and 1, and
        // stops.
        Fix first = FlightFix(flights - flight, 0), last = FlightFix(flights - flight, kFixesPerFlight - 1);
        p[at] = static_cast<char>(first.yy), p[at + 1] = static_cast<char>(first.mo);
        p[at + 2] = static_cast<char>(first.dd);
        p[at + 3] = static_cast<char>(first.hh), p[at + 4] = static_cast<char>(first.mi);
        p[at + 5] = static_cast<char>(first.ss);
        // Bytes 6 to 8 of the entry stay zero; the last fix's time follows in 9 to 11.
        p[at + 9] = static_cast<char>(last.hh), p[at + 10] = static_cast<char>(last.mi);
        p[at + 11] = static_cast<char>(last.ss);
        // The title takes 24 blank-padded characters and numbers the flights from 1.
        PutText(p, at + 12, Format("Flight %d", flight + 1), 24);
    }
    return p;
}

// An IGC text with an A record, an HFDTE line in day, month, year order and one B record per fix;
// it holds no G records.
std::string CaiFlightText(int flight) {
    std::string text = "ACAM" "A1B" "\r\n";
    Fix first = FlightFix(100 - flight, 0);
    text += Format("HFDTE%02d%02d%02d\r\n", first.dd, first.mo, first.yy);
    for (int i = 0; i < kFixesPerFlight; ++i) {
        Fix f = FlightFix(100 - flight, i);
        double lat = f.latitude, lon = f.longitude;
        // Fractional degrees times 60000 give thousandths of a minute, the five digits that follow
        // the whole degrees in a B record: 0.5 degrees gives 30000. The letters N and E are
        // written as constants.
        int latMin = static_cast<int>((lat - static_cast<int>(lat)) * 60000);
        int lonMin = static_cast<int>((lon - static_cast<int>(lon)) * 60000);
        // After the A validity letter, the pressure altitude comes before the GPS altitude, five
        // digits each.
        text += Format("B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d\r\n", f.hh, f.mi, f.ss, static_cast<int>(lat),
                       latMin, static_cast<int>(lon), lonMin, f.pressureAltitude, f.gpsAltitude);
    }
    return text;
}

}  // namespace emulator
