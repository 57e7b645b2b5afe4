#pragma once
// The small check-box and choice dialogs the menus open: the tracks dialog,
// the map orientation dialog, the task options, the start-gate types and the
// SUA warnings page. Each edits the values it is given in place and answers
// its code; 41 means "Menu" was used and the opening menu runs again.
namespace option_codes {
inline constexpr int kMenu = 41;
// "TracksDlg": the code handed to the trail's reset.
inline constexpr int kTracksLong = 30;
inline constexpr int kTracksErase = 37;
inline constexpr int kTracksShort = 38;
inline constexpr int kTracksMedium = 39;
// "Gates": which gate dialog the caller runs next.
inline constexpr int kGateLength = 31;
inline constexpr int kGateCylinder = 32;
inline constexpr int kGateArc = 40;
inline constexpr int kGateAltitude = 54;
// "SUAwarnings": which dialog the caller runs next.
inline constexpr int kSuaAltitudes = 13;
inline constexpr int kSuaMargin = 24;
inline constexpr int kTwelveHourList = 33;
inline constexpr int kMaxAltitudeSet = 53;
}  // namespace option_codes

struct TrackOptions {
    bool on = true;
    int length = 2000;  // points: 300, 2000 or 5000
};

struct MapOrientationOptions {
    bool trackUp = true;
    bool activeNorthArrow = false;
    bool panningAllowed = true;
};

struct TaskOptionFlags {
    bool AutoSwitchTPs = true;
    bool AutoZoomTPs = false;
    bool MultTasksOn = false;
    bool DeclareTasksOn = false;
    bool ShowFAIsector = false;
    bool PrescrAreaTaskOn = false;
};

struct GateTypeFlags {
    bool PerpendicularGateOn = false;
    bool USGateOn = false;
    bool ArcGateOn = false;
    bool GateAltLimitOn = false;
    bool ArgentineArcOn = false;
};

void RegisterOptionDialogTemplates();

// "Configure Tracks": answers the code of the last choice (0 when "OK" came
// first), 37 when "Erase Tracks" closed it, 41 after "Menu".
int ConfigureTracks(TrackOptions& tracks);
// "Select Map Orientation and Pan": answers 1 for "OK", 41 for "Menu".
int MapOrientation(MapOrientationOptions& options);
// "Task Configuration": answers 1 for "OK", 41 for "Menu".
int TaskOptions(TaskOptionFlags& flags);
// "Select Start Gate Type": answers 1 for "OK", 41 for "Menu", or the code of
// the "Set" button used.
int StartGates(GateTypeFlags& flags);
// "SUA Warnings": "Max Altitude" toggles `maxAltitudeWarning`; answers 1 for
// "OK" or the code of the button used.
int SuaWarnings(bool& maxAltitudeWarning);
