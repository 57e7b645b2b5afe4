/*
 * Runs settings menu pages 3 to 5 as a loop of modal dialogs and carries out the chosen buttons.
 * RunPages shows the current page, hands its end code to that page's action, and moves to
 * whichever page the action returns. Next and Prev step between pages, a dialog ending with the
 * Back code returns to its page, and anything else closes. Reaching Menu2 ends the loop and
 * reports it to the caller. The file also applies polar, equipment and port changes to the running
 * application and registers a "settings" dump section serialising the settings as JSON.
 */
#include "app/SettingsMenus.h"

#include <cstdio>
#include <string>

#include "app/AppState.h"
#include "app/DeclareWiring.h"
#include "app/GlideSettings.h"
#include "app/MenuActions.h"
#include "app/Shell.h"
#include "logger/GetFlightLog.h"
#include "logger/LoggerWaypoints.h"
#include "logger/PilotSettings.h"
#include "platform/Dialog.h"
#include "platform/Script.h"
#include "platform/Window.h"
#include "settings/DialogLayout.h"
#include "settings/MenuPages.h"
#include "settings/PolarDialogs.h"
#include "settings/SettingsDialogs.h"
#include "ui/MessageKit.h"

using namespace settings;

namespace {

// None ends the menu loop. Menu2 only makes RunPages return MenuExit::Menu2; it has no page action
// here.
enum class Page { None, Menu2, Menu3, Menu4, Menu5 };

// A sub-dialog that ends with the menu code means going back to the page that opened it.
constexpr int kBack = kDialogMenu;

// The pilot record last read from a GPS-NAV, shown when a read fails.
PilotRecord& HeldPilotRecord() {
    // Function-local static: one record lives for the whole program and is passed by reference to
    // each pilot-settings edit.
    static PilotRecord record;
    return record;
}

// Registers the page templates again before each dialog and answers the dialog's end code.
int RunPage(const std::string& name) {
    RegisterMenuPageTemplates();
    return platform::RunDialog(name, platform::kMainWindow, layout::MenuPageProcedure);
}

// Back returns to the page; any other code, OK included, closes the menus.
Page BackIf(int code, Page page) { return code == kBack ? page : Page::None; }

// Copies the five polar settings out and lets the dialog edit them. It writes them back and
// reapplies the glide settings whatever code the dialog ended with.
int EditPolarSettings(Shell& shell) {
    Settings& s = shell.settings;
    nav::PolarSettings polar{s.Liters, s.EmptyWeight, s.BestGlide, s.VBestGlide, s.V2};
    const int code = EditPolar(polar);
    s.Liters = polar.ballastCapacity;
    s.EmptyWeight = polar.emptyWeight;
    s.BestGlide = polar.bestLd;
    s.VBestGlide = polar.bestGlideSpeed;
    s.V2 = polar.v2Speed;
    ApplyGlideSettings(shell);
    return code;
}

// "Display Options": "Map Display Options", whose "Next" opens "Select
// Displayed Numbers".
int DisplayOptions(Shell& shell) {
    // The code returned is that of the last dialog shown: the second one when Next was pressed.
    const int code = RunMapShownItemsDialog(shell.settings);
    return code == kShownItemsNext ? RunDisplayedNumbersDialog(shell.settings) : code;
}

Page Menu3Action(Shell& shell, int code) {
    switch (code) {
        case menu3_codes::kStartGates: return BackIf(RunStartGatesEntry(shell), Page::Menu3);
        case menu3_codes::kArrivalRadius: return BackIf(RunArrivalRadiusEntry(shell), Page::Menu3);
        case menu3_codes::kPolar: return BackIf(EditPolarSettings(shell), Page::Menu3);
        case menu3_codes::kUnits: return BackIf(RunUnitsDialog(shell.settings.units), Page::Menu3);
        case menu3_codes::kMapOrientation: return BackIf(RunMapOrientationEntry(shell), Page::Menu3);
        case menu3_codes::kDisplayOptions: return BackIf(DisplayOptions(shell), Page::Menu3);
        case kPageNext: return Page::Menu4;
        case kPagePrev: return Page::Menu2;
        default: return Page::None;
    }
}

// The equipment type is a character setting, and the page names and flight-log check compare it as
// one.
char Equipment(const Shell& shell) { return shell.settings.EquipmentType; }

// "Get Flight Log": only a Cambridge logger outside the simulator starts a
// transfer; Menu 4 comes back when none was started.
Page FlightLog(Shell& shell) {
    const char type = Equipment(shell);
    // Any type other than '0' or '1' goes back to Menu 4 with no message.
    if (type != '0' && type != '1') return Page::Menu4;
    if (shell.app.simulating) {
        (void)ShowMessage(shell.kit, platform::kMainWindow, "Can't download flight logs while simulating.",
                          "Simulating", MessageStyle::Ok);
        return Page::Menu4;
    }
    // Once a download has started the menus close.
    GetFlightLog(shell.app.instrument, shell.downloadLink);
    return Page::None;
}

int CurrentAltitude(const Shell& shell) {
    // Hands the altimeter entry the altitude that the equipment type selects from the instrument's
    // flight data.
    return AltitudeSource(shell.app.instrument.Flight(), static_cast<EquipmentType>(Equipment(shell)));
}

Page Menu4Action(Shell& shell, int code) {
    switch (code) {
        case menu4_codes::kEquipment:
            return BackIf(RunEquipmentDialog(shell.settings, [&shell] { ApplyEquipmentType(shell); }), Page::Menu4);
        case menu4_codes::kFlashCard: {
            const int answer = RunFlashCardDialog(shell.settings);
            // The recorder follows the logging interval whatever button closed the dialog: an
            // interval of 0 turns it off.
            shell.app.pdaRecorderOn = shell.settings.LoggingInterval != 0;
            return BackIf(answer, Page::Menu4);
        }
        case menu4_codes::kFlightLog: return FlightLog(shell);
        // Menu 4 returns whether or not the declaration succeeded.
        case menu4_codes::kDeclare: (void)DeclareCurrentTask(shell); return Page::Menu4;
        case menu4_codes::kAltimeter:
            return BackIf(RunAltimeterEntry(shell, CurrentAltitude(shell)), Page::Menu4);
        case kPageNext: return Page::Menu5;
        case kPagePrev: return Page::Menu3;
        default: return Page::None;
    }
}

Page Menu5Action(Shell& shell, int code) {
    AppState& app = shell.app;
    switch (code) {
        case menu5_codes::kCommPort: {
            // Port and baud are saved before the dialog so that the link reopens only on a real
            // change. A changed port counts as NewPort even when the baud changed too.
            const int port = shell.settings.GpsPort;
            const int baud = shell.settings.GpsBaud;
            const int answer = RunCommPortDialog(shell.settings);
            const bool newPort = shell.settings.GpsPort != port;
            if (newPort || shell.settings.GpsBaud != baud) {
                (void)FollowPortSettings(shell, newPort ? PortChange::NewPort : PortChange::SamePort);
            }
            return BackIf(answer, Page::Menu5);
        }
        case menu5_codes::kExchange: return BackIf(RunExchangeDialog(shell.settings), Page::Menu5);
        case menu5_codes::kWaypointsToLogger:
            // Both logger actions show Menu 5 again afterwards.
            WaypointsToLogger(app.instrument, shell.Waypoints(), shell.dataSetName, app.simulating);
            return Page::Menu5;
        case menu5_codes::kPilotSettings:
            EditPilotSettings(app.instrument, app.simulating, HeldPilotRecord(),
                              [](const std::string& text) { platform::ShowScreenText(text, {20, 60, 220, 260}, 0); });
            return Page::Menu5;
        case menu5_codes::kPilotName: return Page::Menu5;  // the button has no action
        case kPagePrev: return Page::Menu4;
        default: return Page::None;
    }
}

// The Menu 4 and Menu 5 names depend on the equipment type read on each pass, so a type changed on
// Menu 4 already shapes the next page. Each pass also invalidates the window.
MenuExit RunPages(Shell& shell, Page page) {
    while (page != Page::None && page != Page::Menu2) {
        switch (page) {
            case Page::Menu3: page = Menu3Action(shell, RunPage("MoreConfig")); break;
            case Page::Menu4: page = Menu4Action(shell, RunPage(Menu4Name(Equipment(shell)))); break;
            case Page::Menu5: page = Menu5Action(shell, RunPage(Menu5Name(Equipment(shell)))); break;
            default: page = Page::None; break;
        }
        platform::Invalidate();
    }
    return page == Page::Menu2 ? MenuExit::Menu2 : MenuExit::Close;
}

const char* Flag(bool on) { return on ? "true" : "false"; }

std::string SettingsJson(Shell& shell) {
    const Settings& s = shell.settings;
    const InstrumentLink& link = shell.app.instrument;
    char text[1024];
    // Unit names are string views printed with %.*s and so need no terminating NUL; the port name
    // goes through c_str. The equipment type is printed as one quoted character.
    std::snprintf(
        text, sizeof text,
        "{\"finalGlideInfoOn\":%s,\"TEfinalglide\":%s,\"DiffAlt\":%s,\"ShowTPnumbers\":%s,\"ShowOtherWPnumbers\":%s,"
        "\"ShowTPnames\":%d,\"ShowOtherWPnames\":%d,\"ShowWPInfoComments\":%s,\"ShowWPInfoCoords\":%s,"
        "\"showBearing\":%s,\"showTrack\":%s,\"showTrackError\":%s,\"showNumericWindDirection\":%s,"
        "\"showAverageNetto\":%s,\"showDeltaWind\":%s,\"showSpeedToFly\":%s,\"LoggingInterval\":%d,"
        "\"pdaRecorderOn\":%s,\"EquipmentType\":\"%c\",\"exchangeMacCready\":%s,\"exchangeActiveWaypoint\":%s,"
        "\"GpsPort\":%d,\"GpsBaud\":%d,\"speedUnit\":\"%.*s\",\"windUnit\":\"%.*s\",\"distanceUnit\":\"%.*s\","
        "\"altitudeUnit\":\"%.*s\",\"suaAltitudeUnit\":\"%.*s\",\"liftUnit\":\"%.*s\",\"linkPort\":\"%s\","
        "\"linkBaud\":%d}",
        Flag(!s.finalGlideInfoHidden), Flag(s.TEfinalglide), Flag(s.DiffAlt), Flag(s.ShowTPnumbers),
        Flag(s.ShowOtherWPnumbers), s.ShowTPnames, s.ShowOtherWPnames, Flag(s.ShowWPInfoComments),
        Flag(s.ShowWPInfoCoords), Flag(s.showBearing), Flag(s.showTrack), Flag(s.showTrackError),
        Flag(s.showNumericWindDirection), Flag(s.showAverageNetto), Flag(s.showDeltaWind), Flag(s.showSpeedToFly),
        s.LoggingInterval, Flag(shell.app.pdaRecorderOn), s.EquipmentType, Flag(s.exchangeMacCready),
        Flag(s.exchangeActiveWaypoint), s.GpsPort, s.GpsBaud, static_cast<int>(s.units.speed.name.size()),
        s.units.speed.name.data(), static_cast<int>(s.units.windSpeed.name.size()), s.units.windSpeed.name.data(),
        static_cast<int>(s.units.distance.name.size()), s.units.distance.name.data(),
        static_cast<int>(s.units.altitude.name.size()), s.units.altitude.name.data(),
        static_cast<int>(s.units.suaAltitude.name.size()), s.units.suaAltitude.name.data(),
        static_cast<int>(s.units.lift.name.size()), s.units.lift.name.data(), link.portName.c_str(),
        link.baudRate.load());
    return text;
}

}  // namespace

MenuExit RunMenu3(Shell& shell) { return RunPages(shell, Page::Menu3); }
MenuExit RunMenu4(Shell& shell) { return RunPages(shell, Page::Menu4); }
MenuExit RunMenu5(Shell& shell) { return RunPages(shell, Page::Menu5); }

// The glide settings are applied whatever the dialog's end. A finish height request opens a second
// entry, whose Back passes through as Back while any other end becomes 0.
int RunFinalGlideOptions(Shell& shell) {
    const int code = RunFinalGlideDialog(shell.settings);
    ApplyGlideSettings(shell);
    if (code != kFinishHeightRequest) return code;
    return RunFinishHeightEntry(shell) == kBack ? kBack : 0;
}

// The dump lambda captures shell by reference and serialises the settings only when the dump is
// taken.
void InstallSettingsMenus(Shell& shell) {
    RegisterMenuPageTemplates();
    RegisterSettingsDialogTemplates();
    platform::RegisterDumpSection("settings", [&shell] { return SettingsJson(shell); });
}

void ApplyEquipmentType(Shell& shell) {
    // The setting's character is cast to the enum as it stands.
    const auto type = static_cast<EquipmentType>(shell.settings.EquipmentType);
    // The port's DTR line follows the type the next time the port opens.
    SetEquipmentType(shell.app, type);
}

bool FollowPortSettings(Shell& shell, PortChange change) {
    const Settings& s = shell.settings;
    InstrumentLink& link = shell.app.instrument;
    const int port = PortOfMask(s.GpsPort);
    // Nothing changes while simulating, nor for a new port whose mask gives port 0; both cases
    // answer false.
    if (shell.app.simulating || (change == PortChange::NewPort && port == 0)) return false;
    // A new rate alone keeps the port the link runs on, which may be a
    // device named on the command line.
    const std::string name = change == PortChange::NewPort ? "COM" + std::to_string(port) + ":" : link.portName;
    // A mask giving port 3 names "COM3:". Success means ChangePort answered 0.
    return link.ChangePort(name, s.GpsBaud) == 0;
}
