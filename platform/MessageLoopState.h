#pragma once
// The state behind Window.h and MessageLoop.h, shared by their sources and
// the script runner. Everything but `queue` and `uiThread` belongs to the
// user-interface thread.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "platform/WindowBackend.h"

namespace platform {

class ScriptRunner;

// Posted by the single-instance listener; the loop handles it itself.
inline constexpr MessageId kMsgBringToFront = 0x8001;

struct LoopTimer {
    WindowHandle window = kNoWindow;
    uint32_t id = 0;
    int64_t intervalMs = 0;
    int64_t dueMs = 0;
};

struct LoopState {
    MessageQueue queue;
    std::atomic<std::thread::id> uiThread{};
    std::unique_ptr<WindowBackend> backend;
    std::unique_ptr<ScriptRunner> script;
    WindowProcedure procedure;
    WindowDispatcher dispatcher;
    InputFilter filter;
    OverlayPainter overlay;
    OverlayPainter underlay;
    Bitmap screen{kScreenWidth, kScreenHeight};
    bool windowAlive = false;
    bool headless = false;
    bool quit = false;
    int exitCode = 0;
    std::vector<LoopTimer> timers;
    WindowHandle nextHandle = kMainWindow + 1;
};

LoopState& Loop();
// Hands a message to its window on the user-interface thread.
LResult DispatchMessage(const Message& message);
// One kMsgPaint, the overlay and the backend's present.
void PaintScreen();

}  // namespace platform
