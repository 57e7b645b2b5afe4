#pragma once
// The program's one 240 x 320 window. The thread that opens it becomes the
// user-interface thread: it runs the message loop (MessageLoop.h) and every
// call of the window procedure. The window shows the screen bitmap; the
// procedure draws it when it gets kMsgPaint, and the backend puts it on the
// display (an SDL2 window) or keeps it for screenshots (headless).
#include <functional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Message.h"

namespace platform {

inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 320;

enum class Display {
    Auto,      // a window when DISPLAY or WAYLAND_DISPLAY is set, headless otherwise
    Window,    // SDL2
    Headless,  // no window: input from a script or the test API
};

struct WindowOptions {
    Display display = Display::Auto;
    int scale = 2;  // window pixels per screen pixel
    bool fullscreen = false;
    std::string title = "Vantora";
    std::string scriptPath;  // host path of a script; empty for none
};

using WindowProcedure = std::function<LResult(WindowHandle window, MessageId message, WParam wParam, LParam lParam)>;

// Opens the window, makes the calling thread the user-interface thread and
// sends kMsgCreate to `procedure`. False when no window could be opened.
[[nodiscard]] bool OpenMainWindow(const WindowOptions& options, WindowProcedure procedure);
bool IsMainWindowOpen();
bool IsHeadless();
// True when DISPLAY or WAYLAND_DISPLAY names a display to open a window on.
bool DisplayAvailable();
// Sends kMsgDestroy; afterwards messages for the window are dropped and
// every sender waiting on it is released with 0.
void DestroyMainWindow();
// After the loop: destroys the window if needed, releases waiting senders and
// closes the backend; a later OpenMainWindow starts afresh.
void CloseMainWindow();

// What the window shows (user-interface thread only).
Bitmap& ScreenBitmap();
// Any thread: asks for one kMsgPaint; requests made before it is handled merge.
void Invalidate();
// Paints now when a paint is pending (user-interface thread).
void UpdateWindow();
void BringMainWindowToFront();
[[nodiscard]] bool SaveScreenshot(const std::string& hostPath);

// Hooks for the dialog engine, set on the user-interface thread:
// messages for handles other than kMainWindow go to the dispatcher;
using WindowDispatcher = std::function<LResult(const Message& message)>;
void SetWindowDispatcher(WindowDispatcher dispatcher);
// input messages for the main window pass the filter first (true consumes them);
using InputFilter = std::function<bool(const Message& message)>;
void SetInputFilter(InputFilter filter);
// after every paint of the main window, the overlay draws on the screen bitmap;
using OverlayPainter = std::function<void(Bitmap& screen)>;
void SetOverlayPainter(OverlayPainter painter);
// before it, the underlay puts the main window's own last picture back on the
// screen bitmap, so the paint draws on that and not on the overlay's pixels.
void SetUnderlayPainter(OverlayPainter painter);
// A fresh handle for a window of the dialog engine.
WindowHandle NewWindowHandle();

}  // namespace platform
