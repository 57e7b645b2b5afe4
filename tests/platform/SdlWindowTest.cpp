// The SDL2 window on a virtual X display: pen, keys and typed text from
// xdotool arrive as messages in screen pixels (the window is scaled 2x).
// Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/platform/VirtualDisplay.h"
#include "tests/platform/WindowTestSupport.h"

namespace {

using namespace platform;
using windowtest::Received;

TEST(SdlWindow, PenKeysAndTextArriveInScreenPixels) {
    // Skipped, not failed, where either tool is missing.
    if (!testdisplay::Installed("Xvfb") || !testdisplay::Installed("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    char folder[] = "/tmp/vantora-sdl-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    testdisplay::VirtualDisplay display(std::string(folder) + "/display");
    ASSERT_TRUE(display.Available());
    // Points the window at the virtual X display; unsetting WAYLAND_DISPLAY keeps it off any
    // Wayland session.
    setenv("DISPLAY", display.Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");

    std::vector<Received> received;
    WindowOptions options;
    options.display = Display::Window;
    options.scale = 2;
    ASSERT_TRUE(OpenMainWindow(options, [&](WindowHandle, MessageId id, WParam w, LParam l) -> LResult {
        if (IsInputMessage(id)) received.push_back({id, w, l});
        return 0;
    }));
    EXPECT_FALSE(IsHeadless());

    // Window coordinates are twice the screen's.
    std::atomic<bool> done{false};
    int toolResult = -1;
    // The tool runs on its own thread while this thread runs the nested loop, so the window keeps
    // handling events while xdotool searches for it and sends input.
    std::thread tool([&] {
        toolResult = std::system(
            "W=$(xdotool search --sync --name '^Vantora$') && xdotool "
            "mousemove --window $W 20 40 click 1 sleep 0.6 "
            "mousemove --window $W 100 100 mousedown 1 mousemove --window $W 110 120 "
            "mousemove --window $W 120 140 mouseup 1 sleep 0.6 "
            "key Up Left && xdotool type ab && xdotool "
            "mousemove --window $W 60 60 click --repeat 2 --delay 60 1 sleep 0.3");
        done = true;
    });
    RunNestedLoop([&] { return !done.load(); });
    tool.join();
    // Delivers whatever arrived between the loop's last pass and the tool finishing.
    PumpMessages();
    CloseMainWindow();
    unsetenv("DISPLAY");
    rmdir(folder);
    ASSERT_EQ(toolResult, 0);

    std::vector<Received> withoutMoves;
    Received lastMove{};
    // Only the last move is kept and checked, so the number of moves a drag produces does not
    // matter.
    for (const Received& r : received) {
        if (r.id == kMsgPenMove) {
            lastMove = r;
        } else {
            withoutMoves.push_back(r);
        }
    }
    auto P = PointParam;
    // Each xdotool point is halved: 20,40 gives 10,20; the drag from 100,100 to 120,140 gives
    // 50,50 to 60,70; and the double click at 60,60 gives down, up, double-click, up at 30,30.
    std::vector<Received> expected = {
        {kMsgPenDown, 0, P(10, 20)},         {kMsgPenUp, 0, P(10, 20)},
        {kMsgPenDown, 0, P(50, 50)},         {kMsgPenUp, 0, P(60, 70)},
        {kMsgKeyDown, 0x26, 0},              {kMsgKeyDown, 0x25, 0},
        {kMsgChar, 'a', 0},                  {kMsgChar, 'b', 0},
        {kMsgPenDown, 0, P(30, 30)},         {kMsgPenUp, 0, P(30, 30)},
        {kMsgDoubleClick, 0, P(30, 30)},     {kMsgPenUp, 0, P(30, 30)},
    };
    EXPECT_EQ(withoutMoves, expected);
    EXPECT_EQ(lastMove, (Received{kMsgPenMove, 0, P(60, 70)}));
}

}  // namespace
