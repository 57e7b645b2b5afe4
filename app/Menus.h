#pragma once
// "Menu 1, Flight Menu" and "Menu 2, Preferences and Settings": each button
// ends its dialog with its command code, which the menu then carries out.
struct Shell;

namespace menu_codes {
inline constexpr int kEditTask = 1;
inline constexpr int kShowTask = 4;
inline constexpr int kGpsInfo = 9;
inline constexpr int kDataFiles = 12;  // "SUA, WP Files"
inline constexpr int kGoTo = 15;
inline constexpr int kBallastBugs = 16;
inline constexpr int kNextFromFlight = 21;
inline constexpr int kNextFromSettings = 22;
inline constexpr int kSuaWarnings = 23;
inline constexpr int kTaskOptions = 25;
inline constexpr int kFinalGlide = 30;
inline constexpr int kQuit = 34;
inline constexpr int kTracks = 36;
inline constexpr int kBack = 41;       // "Menu" or "Prev": back to the calling menu
inline constexpr int kMarkPoint = 42;
inline constexpr int kOk = 2;          // "OK": closes the menu
}  // namespace menu_codes

void RegisterMenuTemplates();
void RunFlightMenu(Shell& shell);
void RunSettingsMenu(Shell& shell);
