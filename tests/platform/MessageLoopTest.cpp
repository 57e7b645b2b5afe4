/*
 * Tests the single-threaded message loop on a headless main window: the order of posted messages,
 * paints merging after them, Send as a direct call, input filtering, dispatch to other windows,
 * close and quit codes, and timers on a manual clock. A final test checks typed UTF-8 text
 * becoming Windows-1252. The fixture records the messages the main window receives.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "platform/MessageText.h"
#include "platform/Window.h"
#include "tests/platform/WindowTestSupport.h"

namespace {

using namespace platform;
using windowtest::Received;

struct MessageLoopTest : windowtest::HeadlessWindowFixture {};

TEST_F(MessageLoopTest, OpeningSendsCreateAndPaintsOnce) {
    // The create message has already arrived when opening returns, before any pumping.
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front().id, kMsgCreate);
    EXPECT_TRUE(IsUiThread());
    EXPECT_TRUE(IsHeadless());
    PumpMessages();
    EXPECT_EQ(Only({kMsgPaint}).size(), 1u);
}

TEST_F(MessageLoopTest, PostedMessagesComeInOrderAndPaintsMergeAfterThem) {
    PumpMessages();
    received.clear();
    // Three invalidations between two posts still give a single paint, delivered after both posted
    // messages.
    Invalidate();
    Post(kMainWindow, kMsgNewData, 1, 10);
    Invalidate();
    Post(kMainWindow, kMsgMapReady, 2, 20);
    Invalidate();
    EXPECT_TRUE(PumpMessages());
    std::vector<Received> expected = {{kMsgNewData, 1, 10}, {kMsgMapReady, 2, 20}, {kMsgPaint, 0, 0}};
    EXPECT_EQ(received, expected) << "three invalidations make one paint, after the posted messages";
}

TEST_F(MessageLoopTest, SendOnTheUserInterfaceThreadIsADirectCall) {
    onMessage = [](MessageId id, WParam w, LParam l) -> LResult {
        // A handler that sends to itself gets its answer at once too.
        if (id == kMsgTransferState) return Send(kMainWindow, kMsgTransferProgress, w + 1, l) + 1;
        return static_cast<LResult>(w) * 100 + l;
    };
    received.clear();
    EXPECT_EQ(Send(kMainWindow, kMsgTransferState, 4, 2), 503);
    std::vector<Received> expected = {{kMsgTransferState, 4, 2}, {kMsgTransferProgress, 5, 2}};
    EXPECT_EQ(received, expected) << "handled before Send returned, without the loop";
}

TEST_F(MessageLoopTest, InputPassesTheFilterAndOtherWindowsGoToTheDispatcher) {
    std::vector<Message> taken;
    SetInputFilter([&](const Message& m) {
        taken.push_back(m);
        // Returning true consumes the message, so the pen down never reaches the main window while
        // the pen up does.
        return m.id == kMsgPenDown;  // a dialog under the pen takes it
    });
    WindowHandle dialog = NewWindowHandle();
    // Messages for any window other than the main one go to the dispatcher, which answers 7 for
    // the dialog.
    SetWindowDispatcher([&](const Message& m) -> LResult { return m.target == dialog ? 7 : 0; });
    received.clear();
    Post(kMainWindow, kMsgPenDown, 0, PointParam(3, 4));
    Post(kMainWindow, kMsgPenUp, 0, PointParam(3, 4));
    Post(kMainWindow, kMsgNewData);
    PumpMessages();
    EXPECT_EQ(taken.size(), 2u) << "only input messages are filtered";
    EXPECT_EQ(Only({kMsgPenDown, kMsgPenUp, kMsgNewData}),
              (std::vector<Received>{{kMsgPenUp, 0, PointParam(3, 4)}, {kMsgNewData, 0, 0}}));
    EXPECT_EQ(Send(dialog, kMsgNewData), 7);
    // PointParam packs x and y into one parameter; 239 and 319 must come back unchanged.
    EXPECT_EQ(PointX(PointParam(239, 319)), 239);
    EXPECT_EQ(PointY(PointParam(239, 319)), 319);
}

TEST_F(MessageLoopTest, CloseDestroysAndTheLoopEndsWithTheQuitCode) {
    onMessage = [](MessageId id, WParam, LParam) -> LResult {
        // Close leads to destroy, destroy posts quit 3, and RunMessageLoop returns that code.
        if (id == kMsgClose) DestroyMainWindow();
        if (id == kMsgDestroy) PostQuit(3);
        return 0;
    };
    Post(kMainWindow, kMsgClose);
    EXPECT_EQ(RunMessageLoop(), 3);
    EXPECT_FALSE(IsMainWindowOpen());
    size_t count = received.size();
    // After destruction Send answers 0 and Post fails, neither reaching the handler.
    EXPECT_EQ(Send(kMainWindow, kMsgNewData), 0);
    EXPECT_FALSE(Post(kMainWindow, kMsgNewData));
    EXPECT_EQ(received.size(), count) << "a destroyed window gets nothing";
    // Once a quit has been posted, RunNestedLoop returns false at once even though its condition
    // asks to go on.
    EXPECT_FALSE(RunNestedLoop([] { return true; })) << "nested loops end at once after a quit";
}

TEST_F(MessageLoopTest, TimersRunOnProgramTimeAndLateOnesFireOnce) {
    ManualClock clock;
    InstallClock(&clock);
    // Timer 9 fires every 1000 ms of the installed manual clock, not of wall time.
    StartTimer(kMainWindow, 9, 1000);
    PumpMessages();
    clock.AdvanceMs(999);
    PumpMessages();
    EXPECT_TRUE(Only({kMsgTimer}).empty());
    clock.AdvanceMs(1);
    PumpMessages();
    // The timer message carries the timer id in wParam and 0 in lParam.
    EXPECT_EQ(Only({kMsgTimer}), (std::vector<Received>{{kMsgTimer, 9, 0}}));
    clock.AdvanceMs(5000);
    PumpMessages();
    // 5000 ms late adds only one message, for a total of 2.
    EXPECT_EQ(Only({kMsgTimer}).size(), 2u) << "five missed intervals give one message";
    StopTimer(kMainWindow, 9);
    clock.AdvanceMs(5000);
    PumpMessages();
    EXPECT_EQ(Only({kMsgTimer}).size(), 2u);
    InstallClock(nullptr);
}

// A sequence cut off at the end and a stray continuation byte are both dropped. A character
// outside the code page becomes "?".
TEST(MessageText, TypedTextBecomesWindows1252) {
    struct Case {
        const char* utf8;
        std::string expected;
    } cases[] = {
        {"abc 12", "abc 12"},
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},   // é: Latin-1 range
        {"\xE2\x82\xAC", "\x80"},             // €: one of the code page's own
        {"\xE2\x98\x83", "?"},                // snowman: not in the code page
        {"a\xC3", "a"},                       // cut sequence
        {"\x80x", "x"},                       // stray continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.expected) << c.utf8;
}

}  // namespace
