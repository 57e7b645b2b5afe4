#pragma once
// The settings dialogs behind Menus 2 to 5: each edits the settings record in
// place while it is open (a tap on a check box flips the setting and sets the
// mark to match, a radio button sets its value at once) and answers its code:
// 41 for "Menu", 1 for "OK", or the code of a button that hands over to
// another dialog. The ids below are those that scripts `click`.
#include <functional>

#include "settings/Settings.h"

namespace settings {

inline constexpr int kDialogOk = 1;
inline constexpr int kDialogMenu = 41;  // the page that opened the dialog is shown again
inline constexpr int kMenuButton = 1083;

namespace final_glide_ids {  // dialog "FinalGlide"
inline constexpr int kInfoOn = 1001, kTotalEnergy = 1002, kDifferentialAlt = 1003;
inline constexpr int kFinishHeight = 1004;  // "Finish height AGL"
}  // namespace final_glide_ids
// "Finish height AGL" closes "FinalGlide" with this code; the caller runs the
// finish-height dialog.
inline constexpr int kFinishHeightRequest = 31;

namespace shown_items_ids {  // dialog "MapShownItems"
inline constexpr int kTpNumbers = 1001, kOtherNumbers = 1002, kTpNames = 1003, kTpFive = 1004;
inline constexpr int kOtherNames = 1005, kOtherFive = 1006, kComments = 1007, kCoordinates = 1008;
inline constexpr int kNext = 1020;
}  // namespace shown_items_ids
inline constexpr int kShownItemsNext = 35;  // then "Select Displayed Numbers" opens

namespace numbers_ids {  // dialog "More_Prefs"
inline constexpr int kBearing = 1001, kTrack = 1002, kTrackError = 1003, kWindDirection = 1004;
inline constexpr int kAverageNetto = 1005, kDeltaWind = 1006, kSpeedToFly = 1007;
}  // namespace numbers_ids

namespace flash_ids {  // dialog 159
inline constexpr int kLogOn = 1001, kInterval = 1002, kUp = 1003, kDown = 1004, kPilotName = 1005;
}  // namespace flash_ids
inline constexpr int kFlashCardDialog = 159;
inline constexpr int kMaxLoggingInterval = 10;
inline constexpr int kLoggingIntervalWhenTicked = 4;

namespace equipment_ids {  // dialog 152, in the order of the buttons
inline constexpr int kGpsNav = 1001, kCai302 = 1002, kZander = 1003, kVolkslogger = 1004, kColibri = 1005;
inline constexpr int kGeneric = 1006;
}  // namespace equipment_ids
inline constexpr int kEquipmentDialog = 152;

namespace exchange_ids {  // dialog 158
inline constexpr int kMcCready = 1001, kActiveWaypoint = 1002;
}  // namespace exchange_ids
inline constexpr int kExchangeDialog = 158;

namespace port_ids {  // dialog 164: "Com 1" is kCom1, "Com 9" kCom1 + 8
inline constexpr int kCom1 = 1001;
inline constexpr int kBaud4800 = 1011, kBaud9600 = 1012, kBaud19200 = 1013, kBaud57600 = 1014;
}  // namespace port_ids
inline constexpr int kCommPortDialog = 164;

namespace units_ids {  // dialog "Units"
inline constexpr int kKph = 1001, kMph = 1002, kKts = 1003;
inline constexpr int kKm = 1004, kMiles = 1005, kNm = 1006;
inline constexpr int kMetres = 1007, kFeet = 1008;
inline constexpr int kSuaMetres = 1009, kSuaFeet = 1010;
inline constexpr int kMps = 1011, kLiftKts = 1012;
}  // namespace units_ids

// Registers every template of this file (the Run functions do it when
// they find one missing).
void RegisterSettingsDialogTemplates();

// "Final Glide Configure": 41, 1, or kFinishHeightRequest.
int RunFinalGlideDialog(Settings& s);
// "Map Display Options": 41, 1, or kShownItemsNext.
int RunMapShownItemsDialog(Settings& s);
// "Select Displayed Numbers": 41 or 1.
int RunDisplayedNumbersDialog(Settings& s);
// "Log Data to Flash Card": 41 or 1.
int RunFlashCardDialog(Settings& s);
// "Select Your Equipment": 41. `changed` runs after every tap that set a
// new value, so the rest of the program follows at once.
int RunEquipmentDialog(Settings& s, const std::function<void()>& changed = {});
// "Cambridge Data Transfer": 41 or 1.
int RunExchangeDialog(Settings& s);
// "Select Comm Port for GPS": 41 or 1.
int RunCommPortDialog(Settings& s);
// "Units": 41 or 1; each tap sets its unit (and the wind unit with speed).
int RunUnitsDialog(nav::Units& units);

// The port mask of "COMn" (1 to 9), and back: 0 when the mask is not one port.
int PortMask(int port);
int PortOfMask(int mask);

}  // namespace settings
