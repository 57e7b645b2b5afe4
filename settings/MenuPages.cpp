/*
 * Defines the settings menu pages and registers one template per page name. Menus 4 and 5 vary
 * with the equipment type: KindOf turns the type character into a PageKind. That kind indexes the
 * two caption tables and kPageTypes, so all three arrays must stay in PageKind order. A type
 * without pages of its own maps to the last kind and shares the '3' pages.
 */
#include "settings/MenuPages.h"

#include "settings/DialogLayout.h"

namespace settings {

using namespace platform;
using namespace layout;

namespace {

// The equipment types with pages of their own; any other is shown the
// unknown equipment's pages (Generic GPS among them).
enum class PageKind { GpsNav, Cai302, Zander, Volkslogger, Colibri, Unknown };

// Any character not listed, '3' among them, gives Unknown.
PageKind KindOf(char type) {
    switch (type) {
        case '0': return PageKind::GpsNav;
        case '1': return PageKind::Cai302;
        case '2': return PageKind::Zander;
        case '8': return PageKind::Volkslogger;
        case '<': return PageKind::Colibri;
        default: return PageKind::Unknown;
    }
}

constexpr const char* kMenu4Captions[] = {
    "Menu 4, Cambridge GPS-NAV Logger", "Menu 4, Cambridge 302 Logger", "Menu 4, Zander GPS Settings",
    "Menu 4, Volkslogger GPS",          "Menu 4, Colibri or LX20 GPS",  "Menu 4, Unknown GPS or Logger",
};
constexpr const char* kMenu5Captions[] = {
    "Menu 5, Cambridge GPS-NAV settings", "Menu 5, Cambridge 302 Settings",   "Menu 5, Zander GPS Settings",
    "Menu 5, Volkslogger GPS Settings",   "Menu 5, Colibri/LX20 GPS Settings", "Menu 5,  Unknown GPS settings",
};
// kPageTypes[k] is the character used in the template names of kind k, so Menu4Name('7') gives
// "Menu4-3".
constexpr char kPageTypes[] = {'0', '1', '2', '8', '<', '3'};

// Buttons that do not apply stay visible but disabled.
uint32_t EnabledIf(bool on) { return on ? kStyleNone : kStyleDisabled; }

DialogTemplate Menu3() {
    using namespace menu3_codes;
    return MenuPage("Menu 3, Preferences and Settings", {
                                                            {kStartGates, "Start Gates"},
                                                            {kArrivalRadius, "WP Arrival Radius"},
                                                            {kPolar, "Polar Data"},
                                                            {kUnits, "Units"},
                                                            {kMapOrientation, "Map Orientation"},
                                                            {kDisplayOptions, "Display Options"},
                                                            {kPageNext, "Next"},
                                                            {kPagePrev, "Prev"},
                                                            {kPageOk, "OK"},
                                                        });
}

// Loggers with a download and a declaration: GPS-NAV and CAI-302.
DialogTemplate Menu4(PageKind kind) {
    using namespace menu4_codes;
    // Flight log and declaration are enabled for the first two kinds only; the altimeter is
    // enabled for every kind except Unknown.
    const bool cambridge = kind == PageKind::GpsNav || kind == PageKind::Cai302;
    return MenuPage(kMenu4Captions[static_cast<int>(kind)], {
                                                                {kEquipment, "Select GPS Logger"},
                                                                {kFlashCard, "PDA Logger"},
                                                                {kFlightLog, "Get Flight Log", EnabledIf(cambridge)},
                                                                {kDeclare, "IGC Task Declaration", EnabledIf(cambridge)},
                                                                {kAltimeter, "Set Altimeter", EnabledIf(kind != PageKind::Unknown)},
                                                                {kPageNext, "Next"},
                                                                {kPagePrev, "Prev"},
                                                                {kPageOk, "OK"},
                                                            });
}

// Only the GPS-NAV page has every button; the CAI-302 page lacks the pilot
// record and the logger waypoints; the others have the port and the pilot
// name only.
DialogTemplate Menu5(PageKind kind) {
    using namespace menu5_codes;
    const char* caption = kMenu5Captions[static_cast<int>(kind)];
    // Pilot name is disabled for types '8' and '<'.
    const bool pilotName = kind != PageKind::Volkslogger && kind != PageKind::Colibri;
    // The first two kinds share a seven-button page, on which two buttons are enabled for the
    // first kind only. No Menu 5 page has a Next button.
    if (kind == PageKind::GpsNav || kind == PageKind::Cai302) {
        const uint32_t gpsNavOnly = EnabledIf(kind == PageKind::GpsNav);
        return MenuPage(caption, {
                                     {kCommPort, "Set Up Comm Port"},
                                     {kExchange, "Mc and WP Exchange"},
                                     {kWaypointsToLogger, "Waypoints to Logger", gpsNavOnly},
                                     {kPilotSettings, "Pilot/Glider Settings", gpsNavOnly},
                                     {kPilotName, "Pilot Name"},
                                     {kPagePrev, "Prev"},
                                     {kPageOk, "OK"},
                                 });
    }
    return MenuPage(caption, {
                                 {kCommPort, "Set Up Comm Port"},
                                 {kPilotName, "Pilot Name", EnabledIf(pilotName)},
                                 {kPagePrev, "Prev"},
                                 {kPageOk, "OK"},
                             });
}

}  // namespace

// Names and captions come from the kind, so they match the names registered below for any type
// character.
std::string Menu4Name(char type) { return std::string("Menu4-") + kPageTypes[static_cast<int>(KindOf(type))]; }
std::string Menu5Name(char type) { return std::string("Menu5-") + kPageTypes[static_cast<int>(KindOf(type))]; }
const char* Menu4Caption(char type) { return kMenu4Captions[static_cast<int>(KindOf(type))]; }
const char* Menu5Caption(char type) { return kMenu5Captions[static_cast<int>(KindOf(type))]; }

// Registers "MoreConfig" plus one Menu4 and one Menu5 template for each of the six type
// characters, twelve in all. EnsureTemplate leaves a name that is already registered untouched, so
// a second call adds nothing. Each lambda captures the kind by value and builds its page only when
// the name is missing.
void RegisterMenuPageTemplates() {
    EnsureTemplate("MoreConfig", Menu3);
    for (char type : kPageTypes) {
        const PageKind kind = KindOf(type);
        EnsureTemplate(Menu4Name(type), [kind] { return Menu4(kind); });
        EnsureTemplate(Menu5Name(type), [kind] { return Menu5(kind); });
    }
}

}  // namespace settings
