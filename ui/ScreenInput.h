#pragma once
// Everything the main screen's paint reads, as one plain record: the
// application fills it from its state and settings before each paint, so the
// screen code needs nothing of the application object.
#include "link/FlightData.h"
#include "nav/Units.h"

struct Waypoint;
struct SuaArea;

struct ScreenSettings {
    bool finalGlideInfoOn = true;     // "Final Glide Info On"
    bool differentialAlt = true;      // "Differential Alt."
    bool showBearing = false;
    bool showTrack = false;
    bool showTrackError = false;
    bool showAverageNetto = false;
    bool showSpeedToFly = false;
    bool showNumericWindDirection = false;
    bool showDeltaWind = false;
    bool showWaypointComments = false;
    bool showWaypointCoordinates = false;
    bool autoSwitchTPs = false;       // "Auto Switch TPs"
    bool autoZoomTPs = false;         // "Auto Zoom at TPs"
    bool maxAltitudeWarning = false;  // "Max Altitude"
    nav::Units units;
};

// A wind in metres per second and the direction the air moves to, degrees.
struct WindValue {
    double speed = 0;
    int direction = 0;
};

struct WindSources {
    bool manualOn = false;
    WindValue manual;
    bool instrumentReports = false;  // the instrument sends its wind (and headwind)
    WindValue instrument;
    WindValue computed;              // estimated from circling drift
    WindValue simulator;
};

struct ScreenInput {
    ScreenSettings settings;

    // The aircraft and the map.
    float latitude = 0;
    float longitude = 0;
    int trackDegrees = 0;
    bool trackUp = false;
    int gliderX = 120;
    int gliderY = 176;
    bool areaEditorActive = false;
    bool circling = false;
    bool panActive = false;          // shows "Reset Pan"
    double scaleValue = 10;          // distance unit per 60 pixels

    // The fix and the instrument.
    bool simulating = false;
    FixStatus fixStatus = FixStatus::NoData;
    EquipmentType equipment = EquipmentType::GpsNav;
    UtcStamp utc;
    double groundSpeed = 0;          // knots
    int pressureAltitude = -1000;    // metres; -1000: none
    double gpsAltitude = -1000;      // metres; -1000: none
    double qnhAltitude = 0;          // metres, pressure altitude corrected for QNH
    double altitude = 0;             // metres: the altitude the glide is computed from
    double nettoVario = 0;           // metres per second
    double headwind = 0;             // the instrument's, metres per second
    double expectedHeadwind = 0;     // from the wind shown, the ground speed and the track

    // Glide settings.
    double mcCready = 0;             // metres per second
    double speedToFly = 0;           // metres per second at that McCready
    double ballast = 0;              // fraction of the capacity
    double bugs = 0;                 // percent

    WindSources wind;

    // What a touch on the map picked (null when none or out of range).
    const Waypoint* pickedWaypoint = nullptr;
    const SuaArea* pickedSua = nullptr;
    int nowSecond = 0;               // seconds of the local day
};
