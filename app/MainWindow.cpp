/*
 * Routes the main window's messages to the application. The first message of any kind builds the
 * shell and installs settings, dump sections, paint, warning, touch and menu hooks; after that
 * each message is dispatched by its id. Until start-up has finished, paints, keys, pen moves and
 * pen ups, new data and map-ready messages are ignored, and kMsgCreate runs the start-up with the
 * choices stored through SetStartChoices. A close runs the shutdown and destroys the window, and
 * the destroy message that follows stops the workers and ends the loop.
 */
#include "app/MainWindow.h"
#include "app/SettingsMenus.h"

#include "app/NewDataCycle.h"
#include "app/ScreenDump.h"
#include "app/ScreenPaint.h"
#include "app/Shell.h"
#include "app/StateDump.h"
#include "app/SuaWarnings.h"
#include "app/TaskDump.h"
#include "app/TaskPaint.h"
#include "app/TouchInput.h"
#include "app/Startup.h"
#include "app/Workers.h"
#include "map/MapScreen.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "platform/Window.h"

namespace {

// A function-local static, so the choices exist from the first call whatever the order of static
// initialisation, and choices set before the window is created are the ones the kMsgCreate handler
// reads.
StartChoices& Choices() {
    static StartChoices choices;
    return choices;
}

void Paint(Shell& shell) {
    AppState& app = shell.app;
    if (app.initialising) return;  // nothing is drawn until start-up is done
    // While simulating, each paint hands the simulator the current track and speed from the app
    // state.
    if (app.simulating) shell.simulator.SetSimulatorParameters(app.simTrack, app.simSpeed);
    // A map dragged aside goes back to the glider after 30 seconds.
    (void)ExpirePan(shell.mapView, platform::LocalSecondsOfDay());
    PaintScreen(shell);
}

}  // namespace

void SetStartChoices(const StartChoices& choices) { Choices() = choices; }
const StartChoices& GetStartChoices() { return Choices(); }

platform::LResult MainWindowProcedure(platform::WindowHandle, platform::MessageId message, platform::WParam wParam,
                                      platform::LParam lParam) {
    // The application object is built by the very first message.
    bool first = TheShell() == nullptr;
    // The null test above must come before this call, because afterwards TheShell no longer
    // answers null and the hooks below would never be installed.
    Shell& shell = CreateShell();
    AppState& app = shell.app;
    if (first) {
        LoadSettings(shell);
        RegisterStateDump(shell);
        RegisterTaskDump(shell);
        RegisterScreenDump(shell);
        RegisterSuaDump(shell);
        InstallScreenHooks(shell);
        InstallTaskPaintHooks(shell);
        InstallSuaWarningHooks(shell);
        InstallTouchHandlers(shell);
        InstallSettingsMenus(shell);
    }
    // Expired pages are closed on every message once start-up is done, before the message itself
    // is handled.
    if (!app.initialising && shell.touch.closeExpiredPages) shell.touch.closeExpiredPages();
    switch (message) {
        case platform::kMsgCreate:
            if (app.initialising) RunStartup(shell, GetStartChoices());
            return 0;
        case platform::kMsgPaint:
            Paint(shell);
            return 0;
        case platform::kMsgClose:
            RunShutdown(shell);
            platform::DestroyMainWindow();
            return 0;
        case platform::kMsgDestroy:
            StopWorkers(shell);
            platform::PostQuit(0);
            return 0;
        case platform::kMsgKeyDown:
            if (app.initialising) return 0;
            if (OnArrowKey(shell, static_cast<platform::Key>(wParam))) platform::Invalidate();
            return 0;
        case platform::kMsgPenDown:
            // The pen state is set even during start-up, while pen moves are passed on only
            // between a down and an up once start-up is done.
            shell.penDown = true;
            if (shell.touch.penDown) shell.touch.penDown(platform::PointX(lParam), platform::PointY(lParam));
            return 0;
        case platform::kMsgPenMove:
            if (shell.penDown && !app.initialising && shell.touch.penMove)
                shell.touch.penMove(platform::PointX(lParam), platform::PointY(lParam));
            return 0;
        case platform::kMsgPenUp:
            if (app.initialising) return 0;
            shell.penDown = false;
            if (shell.touch.penUp) shell.touch.penUp(platform::PointX(lParam), platform::PointY(lParam));
            return 0;
        case platform::kMsgNewData:
            if (!app.initialising) OnNewData(app);
            return 0;
        case platform::kMsgMapReady:
            if (app.initialising) return 0;
            OnMapReady(shell.mapView);
            app.mapReady = true;
            platform::Invalidate();
            return 0;
        default:
            return 0;
    }
}
