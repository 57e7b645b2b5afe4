#pragma once
// Every setting that outlives a run, in one plain record: the application
// object holds it, the dialogs change it in place, the ConfigStore reads it at
// start and writes it back. Settings of subsystems not built yet live here too,
// so a save never loses a value that an older or newer run wrote.
// Comments give the ConfigFile.dat line of each value.
#include <string>

#include "nav/Units.h"

namespace settings {

struct Settings {
    // Map and screen.
    bool trackUp = true;                // 2: map orientation, else north up
    bool panningAllowed = true;         // 3: kept by the map while running
    bool finalGlideInfoHidden = false;  // 4: "Final Glide Info On" off
    bool trackHistoryShown = true;      // 5
    bool spareFlag = false;             // 6: no use; written back as read

    // Airspace and gates, metres.
    double suaWarningMargin = 30.48;  // 7
    double ignoreSuasAbove = 3047.90; // 8: "Ignore SUAs above"
    int GateLength = 0;               // 9
    double ArrivalRadius = 500.0;     // 10

    // 11-15 and 35: the unit names, with their factors derived on loading.
    nav::Units units;

    bool exchangeActiveWaypoint = true;    // 16: "Exchange Active Waypoint"
    bool exchangeMacCready = true;         // 17: "Exchange MacCready"
    bool showBearing = false;              // 18
    bool showTrack = false;                // 19
    bool showAverageNetto = false;         // 20
    bool showDeltaWind = false;            // 21
    bool showNumericWindDirection = false; // 22

    double BeepMargin = 100.0;   // 23: SUA horizontal margin, metres
    double Liters = 0;           // 24: water ballast
    double EmptyWeight = 375.0;  // 25: kilograms
    double BestGlide = 40.0;     // 26: glide ratio
    double VBestGlide = 27.77;   // 27: metres per second
    double V2 = 48.61;           // 28: metres per second
    double HeightMargin = 304.79;// 29: finish height, metres

    bool AutoSwitchTPs = true;       // 30
    bool AutoZoomTPs = false;        // 31
    bool ShowFAIsector = false;      // 32
    bool MultTasksOn = false;        // 33
    bool DeclareTasksOn = false;     // 34
    int PNenableLevel = 0;           // 36: LinkMode of the last detection
    bool LNAVpresent = false;        // 37
    bool TrackUpNotCircling = false; // 38
    bool TEfinalglide = true;        // 39: "Total Energy FG"
    bool DiffAlt = true;             // 40: "Differential Alt."
    int TracksOnShort = 2000;        // 41: track history length in points
    bool ShowWPInfoCoords = false;   // 42
    bool ShowWPInfoComments = false; // 43
    bool ShowTPnumbers = true;       // 44
    bool ShowOtherWPnumbers = false; // 45
    int ShowTPnames = 0;             // 46: 0 none, 1 whole name, 2 first five letters
    int ShowOtherWPnames = 0;        // 47
    double Kollsman = 1013.2;        // 48: QNH, hectopascal
    bool PressUnitMillibars = true;  // 49
    int USGateHeight = 5000;         // 50: feet
    int USGateRadius = 5;            // 51: statute miles
    bool USGateOn = false;           // 52
    bool PrescrAreaTaskOn = false;   // 53
    std::string spareText54;         // 54: no use; written back as read
    int LoggingInterval = 0;         // 55: seconds, 0 = the PDA recorder is off
    bool activeNorthArrow = false;   // 56: "Active North Arrow"
    char EquipmentType = '0';        // 57: stored as the character's code
    int GateTimeLimit = 0;           // 58: minutes
    int dayAltitudeLimit = 2150;     // 59: metres
    bool showSpeedToFly = false;     // 60: "Show Speed-to-fly"
    bool ArcGateOn = false;          // 61
    bool PerpendicularGateOn = false;// 62
    bool GateAltLimitOn = false;     // 63
    bool maxAltitudeWarning = false; // 64: "Max Altitude"
    bool ArgentineArcOn = false;     // 65
    int GpsPort = 1;                 // 66: bit mask
    int GpsBaud = 4800;              // 67
    bool showTrackError = false;     // 68: "Show Track Error"
    std::string spareText69;         // 69: no use; written back as read

    // Registry values of "Software\CRV\VTRX".
    int ArcGateRadius = 0;
    int ArcGateRadial1 = 0;
    int ArcGateRadial2 = 0;
};

}  // namespace settings
