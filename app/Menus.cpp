/*
 * Builds the two menu dialogs from button lists and chains the menus together. RunMenus loops over
 * a Next state and opens Menu 1, Menu 2 or Menu 3 in turn, while FlightAction and SettingsAction
 * turn the clicked code into work and into the menu to show next. A click ends the dialog with the
 * button's id as its result, and that result is how the actions learn the choice. An entry that
 * ended with "Menu" reopens its own menu, "Next" and "Prev" step between menus, and "OK" or any
 * unhandled code ends the loop.
 */
#include "app/Menus.h"

#include <string>
#include <vector>

#include "app/MenuActions.h"
#include "app/SettingsMenus.h"
#include "app/Shell.h"
#include "app/TaskWiring.h"
#include "app/TouchInput.h"
#include "task/TaskEditor.h"
#include "logger/GetFlightLog.h"
#include "logger/MarkPoint.h"
#include "map/MapRenderer.h"
#include "platform/Dialog.h"
#include "platform/MessageLoop.h"
#include "platform/Window.h"
#include "ui/MessageKit.h"

using namespace platform;
using namespace menu_codes;

namespace {

struct MenuButton {
    int code;
    const char* text;
};

constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 3;

// A column of wide buttons a finger can hit, "OK" at the bottom.
DialogTemplate MenuTemplate(const char* caption, std::initializer_list<MenuButton> buttons) {
    DialogTemplate menu;
    menu.caption = caption;
    menu.rect = {0, 0, kScreenWidth, kScreenHeight};
    int top = 6;
    for (const MenuButton& b : buttons) {
        menu.controls.push_back({b.code, ControlKind::Button, b.text, {20, top, 218, top + kButtonHeight}, kStyleNone});
        top += kButtonHeight + kButtonGap;
    }
    return menu;
}

LResult MenuProcedure(WindowHandle dialog, MessageId message, WParam wParam, LParam) {
    // Only a click notification ends the dialog, with the control's id as the result; every other
    // message answers 0.
    if (message == kMsgCommand && CommandCode(wParam) == kNotifyClick) {
        EndDialog(dialog, CommandId(wParam));
        return 1;
    }
    return 0;
}

enum class Next { None, Flight, Settings, More };

// "Quit Program": asks, offers the flight log of a logger, then closes the
// main window so that the shutdown runs as for any close.
void QuitProgram(Shell& shell) {
    // Any answer but Yes leaves the program running.
    if (ShowMessage(shell.kit, kMainWindow, "Quit Vantora?", "Exit Program", MessageStyle::YesNo) != kAnswerYes) {
        return;
    }
    const LinkMode mode = shell.app.link.mode.load();
    // The log is offered only on a real link that is not NMEA-only; the simulator never asks.
    if (!shell.app.simulating && mode != LinkMode::NmeaOnly) {
        if (ShowMessage(shell.kit, kMainWindow, "Transfer flight log from GPS?", "Transfer Log?",
                        MessageStyle::YesNo) == kAnswerYes) {
            GetFlightLog(shell.app.instrument, shell.downloadLink);
        }
    }
    // FlightAction answers Next::None after this, so the menus close before the posted close is
    // handled.
    Post(kMainWindow, kMsgClose);
}

Next FlightAction(Shell& shell, int code) {
    ScreenState& s = shell.app.screen;
    switch (code) {
        case kShowTask: s.statsPageShown = true; break;
        case kBallastBugs: s.ballastPageShown = true; break;
        case kMarkPoint: {
            MapRenderer& map = shell.map;
            (void)MarkPoint(shell.Waypoints(), shell.app.latitude, shell.app.longitude,
                            [&map] { return LockMapData(map); });
            break;
        }
        case kQuit: QuitProgram(shell); break;
        case kGoTo:
            if (RunGoToEntry(shell)) return Next::Flight;
            break;
        case kEditTask:
            if (RunEditTaskEntry(shell)) return Next::Flight;
            break;
        case kNextFromFlight: return Next::Settings;
        default: break;  // "OK", and commands whose dialogs are not reachable yet
    }
    return Next::None;
}

Next SettingsAction(Shell& shell, int code) {
    switch (code) {
        case kGpsInfo: shell.app.screen.positionPageShown = true; break;
        case kTracks:
            if (RunTracksEntry(shell)) return Next::Settings;
            break;
        case kDataFiles: ReloadDataFromMenu(shell); break;
        case kSuaWarnings:
            if (RunSuaWarningsEntry(shell)) return Next::Settings;
            break;
        case kTaskOptions:
            if (RunTaskOptionsEntry(shell)) return Next::Settings;
            break;
        case kFinalGlide:
            // The final glide options are compared with kBack, which has the same value, 41, as
            // the "Menu" answer of the other entries.
            if (RunFinalGlideOptions(shell) == kBack) return Next::Settings;
            break;
        case kNextFromSettings: return Next::More;
        case kBack: return Next::Flight;
        default: break;
    }
    return Next::None;
}

void RunMenus(Shell& shell, Next next) {
    while (next != Next::None) {
        if (next == Next::Flight) {
            next = FlightAction(shell, RunDialog("MainDlg", kMainWindow, MenuProcedure));
        } else if (next == Next::More) {
            // Menu 3 can send the loop back to Menu 2; any other exit ends the menus.
            next = RunMenu3(shell) == MenuExit::Menu2 ? Next::Settings : Next::None;
        } else {
            next = SettingsAction(shell, RunDialog("Configure", kMainWindow, MenuProcedure));
        }
        // Invalidated after every menu, so the screen repaints between one menu and the next.
        Invalidate();
    }
}

}  // namespace

void RegisterMenuTemplates() {
    RegisterDialogTemplate("MainDlg", MenuTemplate("Menu 1, Flight Menu", {
                                                       {kShowTask, "Show Task"},
                                                       {kMarkPoint, "Mark Point"},
                                                       {kBallastBugs, "Ballast and Bugs"},
                                                       {kGoTo, "Go To Waypoint"},
                                                       {kEditTask, "Edit Task"},
                                                       {kQuit, "Quit Program"},
                                                       {kNextFromFlight, "Next"},
                                                       {kOk, "OK"},
                                                   }));
    RegisterDialogTemplate("Configure", MenuTemplate("Menu 2, Preferences and Settings", {
                                                         {kTracks, "Tracks"},
                                                         {kDataFiles, "SUA, WP Files"},
                                                         {kSuaWarnings, "SUA Warnings"},
                                                         {kTaskOptions, "Task Options"},
                                                         {kFinalGlide, "Final Glide Options"},
                                                         {kGpsInfo, "GPS Info"},
                                                         {kNextFromSettings, "Next"},
                                                         {kBack, "Prev"},
                                                         {kOk, "OK"},
                                                     }));
}

// Opens at Menu 1; the settings entry below opens at Menu 2, and both can step on to the other
// menus.
void RunFlightMenu(Shell& shell) { RunMenus(shell, Next::Flight); }
void RunSettingsMenu(Shell& shell) { RunMenus(shell, Next::Settings); }
