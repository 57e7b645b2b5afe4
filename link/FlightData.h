#pragma once
// The latest fix and air data as the sentence parser fills them, and the small
// value types that the whole program shares with it.
#include <cstdint>

// Six bytes: year modulo 100, month, day, hour, minute, second.
struct UtcStamp {
    uint8_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;

    bool operator==(const UtcStamp&) const = default;
};

// Seconds of the UTC day of a fix.
inline int SecondsOfDay(const UtcStamp& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

enum class FixStatus : uint8_t {
    NoData = 0,      // "GPS off"
    NoFix = 1,       // receiver acquiring satellites
    Fix = 2,
    Fix3d = 3,
    Connecting = 4,
};

// True for the states in which the receiver talks to us (1, 2 or 3).
inline bool ReceiverTalking(FixStatus s) {
    return s == FixStatus::NoFix || s == FixStatus::Fix || s == FixStatus::Fix3d;
}

// The configured equipment, stored and shown as one character.
enum class EquipmentType : char {
    GpsNav = '0',
    Cai302 = '1',
    Zander = '2',
    GenericGps = '3',
    Volkslogger = '8',
    ColibriLx20 = '<',
};

// How the link talks to what equipment detection found.
enum class LinkMode : uint8_t {
    NmeaOnly = 0,
    GpsNav = 3,
    NoData = 4,
    Cai302 = 6,
};

// Values read from the replies of Cambridge instruments.
struct InstrumentValues {
    uint8_t mcCready = 0;           // tenths of a knot
    uint8_t bugs = 0;               // percent
    uint8_t ballast = 0;
    float trueAirspeed = 0;
    float indicatedAirspeed = 0;
    float vario = 0;
    float averageVario = 0;
    float nettoVario = 0;
    int instrumentAltitude = 0;     // metres + 1000
    int outsideAirTemperature = 0;
    float acceleration = 0;
    uint8_t status = 0;
    int windDirection = 0;          // degrees
    float windSpeed = 0;
    float headwind = 0;

    bool operator==(const InstrumentValues&) const = default;
};

// A track of either value means "no track"; the link alternates them so that
// every loss of data shows as a change of track.
inline constexpr float kNoTrackA = 888.8f;
inline constexpr float kNoTrackB = 444.4f;

struct FlightData {
    float latitude = 0;             // degrees, north positive
    float longitude = 0;            // degrees, east positive
    UtcStamp utc;
    FixStatus fixStatus = FixStatus::NoData;
    float groundSpeed = 0;          // knots
    float track = 0;                // degrees true
    bool loggerRecording = false;
    int pressureAltitude = -1000;   // metres, standard atmosphere
    double gpsAltitude = -1000.0;   // metres
    int destinationNumber = 255;    // 1-based
    uint8_t instrumentTask = 0;
    uint8_t instrumentLeg = 255;
    InstrumentValues instrument;

    bool operator==(const FlightData&) const = default;
};

// Truncation toward zero that saturates instead of overflowing (garbled
// input can carry any number).
inline int TruncateToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// The altitude of a fix in metres as the configured equipment delivers it:
// GPS altitude for a plain receiver, barometric altitude otherwise.
inline int AltitudeSource(const FlightData& d, EquipmentType equipment) {
    return equipment == EquipmentType::GenericGps ? TruncateToInt(d.gpsAltitude) : d.pressureAltitude;
}
