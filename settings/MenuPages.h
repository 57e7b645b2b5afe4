#pragma once
// Menu pages 3 to 5: "MoreConfig" and one page for each equipment in Menus
// 4 and 5, with their button codes. A button ends its page with its code;
// what each code does is the menus' business (app/SettingsMenus).
#include <string>

namespace settings {

namespace menu3_codes {
inline constexpr int kArrivalRadius = 8, kMapOrientation = 6, kStartGates = 14, kUnits = 27, kPolar = 28;
inline constexpr int kDisplayOptions = 29;
}  // namespace menu3_codes
namespace menu4_codes {
inline constexpr int kFlightLog = 18, kAltimeter = 26, kDeclare = 44, kEquipment = 52, kFlashCard = 55;
}  // namespace menu4_codes
namespace menu5_codes {
inline constexpr int kWaypointsToLogger = 19, kPilotSettings = 20, kPilotName = 57, kExchange = 58, kCommPort = 59;
}  // namespace menu5_codes
inline constexpr int kPageNext = 43;
inline constexpr int kPagePrev = 41;
inline constexpr int kPageOk = 1;

// The page names: "MoreConfig", and "Menu4-<type>" / "Menu5-<type>" for the
// pages of Menus 4 and 5 (every type without a page of its own shares the
// unknown one's).
std::string Menu4Name(char equipmentType);
std::string Menu5Name(char equipmentType);
// The captions of Menus 4 and 5 for an equipment type.
const char* Menu4Caption(char equipmentType);
const char* Menu5Caption(char equipmentType);

void RegisterMenuPageTemplates();

}  // namespace settings
