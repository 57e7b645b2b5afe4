/*
 * Manages the main window's lifetime in the shared loop state. Opening picks a backend and starts
 * the optional script; only then does it fill the loop state, open the message queue and send
 * kMsgCreate. Destroying sends kMsgDestroy and closes the queue. Closing also drops the script,
 * the backend and every hook, so a later open starts from scratch. Painting runs the underlay, the
 * window procedure and the overlay on the screen bitmap before the backend presents it.
 */
#include "platform/Window.h"

#include <cstdio>
#include <cstdlib>

#include "platform/MessageLoop.h"
#include "platform/MessageLoopState.h"
#include "platform/ScriptRunner.h"

namespace platform {

bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

namespace {

std::unique_ptr<WindowBackend> OpenBackend(const WindowOptions& options, bool& headless) {
    // Auto without a display goes straight to headless; an explicit Window request never falls
    // back to headless.
    headless = options.display == Display::Headless || (options.display == Display::Auto && !DisplayAvailable());
    if (!headless) {
        auto backend = MakeSdlBackend();
        if (backend->Open(options)) return backend;
        if (options.display == Display::Window) return nullptr;
        std::fprintf(stderr, "no window could be opened; running headless\n");
        headless = true;
    }
    auto backend = MakeHeadlessBackend();
    return backend->Open(options) ? std::move(backend) : nullptr;
}

}  // namespace

bool OpenMainWindow(const WindowOptions& options, WindowProcedure procedure) {
    LoopState& loop = Loop();
    // Opening again while a backend exists is refused.
    if (loop.backend) return false;
    bool headless = false;
    auto backend = OpenBackend(options, headless);
    if (!backend) return false;
    auto script = std::make_unique<ScriptRunner>();
    // The script starts before any loop state is written, so a failure here leaves the loop
    // untouched and releases the backend that was just opened.
    if (!options.scriptPath.empty() && !script->StartReading(options.scriptPath)) {
        std::fprintf(stderr, "cannot read the script %s\n", options.scriptPath.c_str());
        return false;
    }
    loop.backend = std::move(backend);
    loop.script = std::move(script);
    loop.headless = headless;
    loop.procedure = std::move(procedure);
    loop.quit = false;
    loop.exitCode = 0;
    loop.timers.clear();
    loop.screen.Fill(0xFFFFFF);
    loop.windowAlive = true;
    loop.uiThread.store(std::this_thread::get_id());
    // The wake callback holds the backend's raw pointer, which stays valid until CloseMainWindow
    // resets the backend after closing the queue.
    loop.queue.Open([b = loop.backend.get()] { b->Wake(); });
    DispatchMessage(Message{kMainWindow, kMsgCreate, 0, 0});
    Invalidate();
    return true;
}

bool IsMainWindowOpen() { return Loop().windowAlive; }
bool IsHeadless() { return Loop().headless; }

void DestroyMainWindow() {
    LoopState& loop = Loop();
    if (!loop.windowAlive) return;
    DispatchMessage(Message{kMainWindow, kMsgDestroy, 0, 0});
    // The flag is cleared only after the dispatch, so the procedure still receives kMsgDestroy
    // while the window counts as alive.
    loop.windowAlive = false;
    // Nothing can answer a sender from here on.
    loop.queue.Close();
}

void CloseMainWindow() {
    LoopState& loop = Loop();
    DestroyMainWindow();
    loop.queue.Close();
    // Resetting the script runner stops and joins its reader thread before the backend goes away.
    loop.script.reset();
    loop.backend.reset();
    loop.procedure = nullptr;
    loop.dispatcher = nullptr;
    loop.filter = nullptr;
    loop.overlay = nullptr;
    loop.underlay = nullptr;
    loop.timers.clear();
    loop.headless = false;
    loop.uiThread.store(std::thread::id());
}

Bitmap& ScreenBitmap() { return Loop().screen; }

void Invalidate() { Loop().queue.Invalidate(); }

void UpdateWindow() {
    if (Loop().queue.TakeInvalidation()) PaintScreen();
}

void PaintScreen() {
    LoopState& loop = Loop();
    if (!loop.windowAlive || !loop.backend) return;
    if (loop.underlay) loop.underlay(loop.screen);
    DispatchMessage(Message{kMainWindow, kMsgPaint, 0, 0});
    if (loop.overlay) loop.overlay(loop.screen);
    loop.backend->Present(loop.screen);
}

void BringMainWindowToFront() {
    if (Loop().backend) Loop().backend->BringToFront();
}

bool SaveScreenshot(const std::string& hostPath) { return Loop().screen.SavePng(hostPath); }

void SetWindowDispatcher(WindowDispatcher dispatcher) { Loop().dispatcher = std::move(dispatcher); }
void SetInputFilter(InputFilter filter) { Loop().filter = std::move(filter); }
void SetOverlayPainter(OverlayPainter painter) { Loop().overlay = std::move(painter); }
void SetUnderlayPainter(OverlayPainter painter) { Loop().underlay = std::move(painter); }
WindowHandle NewWindowHandle() { return Loop().nextHandle++; }

}  // namespace platform
