#pragma once
// What the message loop needs from a display: input turned into posted
// messages, a wait that a wake-up from any thread ends, and a place to show
// the screen bitmap.
#include <cstdint>
#include <memory>

#include "platform/Bitmap.h"
#include "platform/Window.h"

namespace platform {

class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    [[nodiscard]] virtual bool Open(const WindowOptions& options) = 0;
    // Turns native events waiting now into posted messages; never blocks.
    virtual void PollInput() = 0;
    // Blocks until native input arrives, Wake is called, or the program
    // clock reaches deadlineMs (-1: no deadline).
    virtual void WaitForInput(int64_t deadlineMs) = 0;
    // Any thread: ends the current or next WaitForInput.
    virtual void Wake() = 0;
    virtual void Present(const Bitmap& screen) = 0;
    virtual void BringToFront() = 0;
    virtual void KeepAwake() = 0;
};

std::unique_ptr<WindowBackend> MakeSdlBackend();
std::unique_ptr<WindowBackend> MakeHeadlessBackend();

}  // namespace platform
