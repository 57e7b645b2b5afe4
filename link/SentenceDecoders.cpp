#include "link/SentenceDecoders.h"

#include <cmath>
#include <cstdint>

#include "link/NmeaNumbers.h"
#include "link/SentenceFields.h"

namespace {

uint8_t Byte(int v) { return static_cast<uint8_t>(v); }

// hhmmss or ddmmyy: ParseInt of the field / 10000, of its text from the 3rd
// character / 100 and from the 5th. Six digits and no seventh, the form
// nearly every receiver sends, are read once with the same result.
struct Pairs {
    int first, second, third;
};

Pairs ReadPairs(std::string_view field) {
    constexpr size_t kDigits = 6;
    const auto digit = [field](size_t k) { return static_cast<unsigned>(field[k] - '0'); };
    if (field.size() >= kDigits && (field.size() == kDigits || digit(kDigits) > 9)) {
        unsigned value = 0;
        bool digits = true;
        for (size_t k = 0; k < kDigits; ++k) {
            digits = digits && digit(k) <= 9;
            value = value * 10 + digit(k);
        }
        if (digits) {
            const int v = static_cast<int>(value);
            return {v / 10000, v / 100 % 100, v % 100};
        }
    }
    return {ParseInt(field) / 10000, ParseInt(FromCharacter(field, 3)) / 100, ParseInt(FromCharacter(field, 5))};
}

}  // namespace

// $GPRMC,hhmmss,A,ddmm.mm,N,dddmm.mm,E,kts,track,ddmmyy,var,E*cs
//        1      2 3       4 5        6 7   8     9
// Any of the talkers GP, GN, GL, GA, GB, BD. Time and date digits are read by
// position, so fractional seconds ("032908.379", gpsbabel_track.nmea) do no harm.
bool ParseRmc(const SentenceFields& f, FlightData& data) {
    const Pairs time = ReadPairs(f[1]);
    data.utc.hour = Byte(time.first);
    data.utc.minute = Byte(time.second);
    data.utc.second = Byte(time.third);

    if (f[2].starts_with('V')) {
        data.fixStatus = FixStatus::NoFix;
    } else if (data.fixStatus != FixStatus::Fix3d) {
        data.fixStatus = FixStatus::Fix;
    }

    // A blank hemisphere counts as south but as east (gpsd_foretrex-201.log).
    const double latitude = ParseDegreesMinutes(f[3], 2);
    data.latitude = static_cast<float>(f[4].starts_with('N') ? latitude : -latitude);
    const double longitude = ParseDegreesMinutes(f[5], 3);
    data.longitude = static_cast<float>(f[6].starts_with('W') ? -longitude : longitude);

    data.groundSpeed = static_cast<float>(ParseDecimal(f[7]));
    data.track = static_cast<float>(ParseDecimal(f[8]));

    const Pairs date = ReadPairs(f[9]);
    data.utc.day = Byte(date.first);
    data.utc.month = Byte(date.second);
    data.utc.year = Byte(date.third);
    return true;
}

// $GPRMB,A,xte,L,origin,dest,lat,N,lon,E,range,bearing,vel,status*cs
//        1 2   3 4      5
// gpsd_bundg_zeus_9.log sends every field empty: destination 0.
bool ParseRmb(const SentenceFields& f, FlightData& data) {
    data.destinationNumber = ParseInt(f[5]);
    return true;
}

// $PCAID,L,alt,...*cs      logger recording (L) or not, pressure altitude in m
//        1 2
bool ParseCaid(const SentenceFields& f, FlightData& data) {
    data.loggerRecording = f[1].starts_with('L');
    data.pressureAltitude = ParseInt(f[2]);
    return true;
}

// $PCAIC,f1,f2,f3,taskleg*cs<CR>   taskleg = task * 256 + leg
//        1  2  3  4
// Only a line of exactly 28 characters before its CR is taken.
bool ParseCaic(const SentenceFields& f, FlightData& data) {
    constexpr size_t kCrPosition = 28;
    const std::string_view line = f.Line();
    if (line.size() <= kCrPosition || line[kCrPosition] != '\r') return false;
    const auto v = static_cast<unsigned>(ParseInt(f[4]));
    data.instrumentTask = Byte(static_cast<int>((v >> 8) & 0xFF));
    data.instrumentLeg = Byte(static_cast<int>(v & 0xFF));
    return true;
}

// $PGCS,1,pressure,alt,...*cs   altitude in metres as a 16-bit two's
//       1 2        3               complement in hex (FFCE = -50 m)
// Read unsigned, a glider at a low field would show 65 km.
bool ParsePgcs(const SentenceFields& f, FlightData& data) {
    data.pressureAltitude = static_cast<std::int16_t>(static_cast<std::uint16_t>(ParseHex(f[3]) & 0xFFFF));
    return true;
}

// $PZAN1,alt,...*cs   pressure altitude in metres
//        1
bool ParseZan1(const SentenceFields& f, FlightData& data) {
    data.pressureAltitude = ParseInt(f[1]);
    return true;
}

// $GPGGA,time,lat,N,lon,E,quality,sats,hdop,alt,M,geoid,M,age,station*cs
//        1    2   3 4   5 6       7    8    9
// "-12.5" reads as -12: ParseDecimal takes a sign as an integer.
bool ParseGga(const SentenceFields& f, FlightData& data) {
    data.gpsAltitude = ParseDecimal(f[9]);
    return true;
}

// $GPGSA,A,mode,sv...*cs   mode 1 no fix, 2 fix, 3 three-dimensional fix
//        1 2
// Other values (an empty field) leave the fix status alone.
bool ParseGsa(const SentenceFields& f, FlightData& data) {
    const int mode = ParseInt(f[2]);
    if (mode < 1 || mode > 3) return false;
    data.fixStatus = static_cast<FixStatus>(mode);
    return true;
}

// $LXWP0,logging,tas,alt,...*cs   altitude in metres ("504.7" reads as 504)
//        1       2   3
bool ParseLxwp0(const SentenceFields& f, FlightData& data) {
    data.pressureAltitude = ParseInt(f[3]);
    return true;
}

// $LXWP1,...: recognised so that it is not mistaken for anything else; nothing
// of it is used.
bool ParseLxwp1(const SentenceFields&, FlightData&) { return true; }
