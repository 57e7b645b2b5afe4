/*
 * Drives the script interpreter against a headless window fixture. A single line runs through
 * RunScriptLine, and the messages it posts are pumped and filtered before comparison. Queued lines
 * instead run one by one inside the message loop, and a script file opened by path plays out the
 * same way. Where timing matters a ManualClock is installed, so waits and timer intervals count
 * exactly, and it is removed at the end of that test. Commands and dump sections registered here
 * are unregistered again so other tests do not see them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Script.h"
#include "tests/platform/WindowTestSupport.h"

namespace {

using namespace platform;
using windowtest::Received;

struct ScriptTest : windowtest::HeadlessWindowFixture {
    // Closing works as the program's procedure does it.
    void CloseLikeTheProgram() {
        // Close destroys the window and destroy posts quit, so a queued quit, or a script that
        // ends, makes RunMessageLoop return 0.
        onMessage = [](MessageId id, WParam, LParam) -> LResult {
            if (id == kMsgClose) DestroyMainWindow();
            if (id == kMsgDestroy) PostQuit(0);
            return 0;
        };
    }
    std::vector<Received> Input() const {
        // Keeps only pen and key messages, so timers and other traffic do not enter the
        // comparisons.
        return Only({kMsgPenDown, kMsgPenMove, kMsgPenUp, kMsgDoubleClick, kMsgKeyDown, kMsgChar});
    }
};

constexpr auto P = PointParam;

TEST_F(ScriptTest, InputCommandsPostWhatTheScreenAndKeysWould) {
    // Drag from 0,0 to 16,8 posts two moves, the midpoint 8,4 and then the end, between down and
    // up. Doubletap posts a second up after the double-click. Backspace posts both a key-down and
    // a character. The two-byte sequence in "type" arrives as the single character 0xE9.
    struct Case {
        const char* line;
        std::vector<Received> expected;
    } cases[] = {
        {"tap 10 20", {{kMsgPenDown, 0, P(10, 20)}, {kMsgPenUp, 0, P(10, 20)}}},
        {"doubletap 5 6",
         {{kMsgPenDown, 0, P(5, 6)}, {kMsgPenUp, 0, P(5, 6)}, {kMsgDoubleClick, 0, P(5, 6)}, {kMsgPenUp, 0, P(5, 6)}}},
        {"drag 0 0 16 8",
         {{kMsgPenDown, 0, P(0, 0)}, {kMsgPenMove, 0, P(8, 4)}, {kMsgPenMove, 0, P(16, 8)}, {kMsgPenUp, 0, P(16, 8)}}},
        {"key Up", {{kMsgKeyDown, 0x26, 0}}},
        {"key Right", {{kMsgKeyDown, 0x27, 0}}},
        {"key Backspace", {{kMsgKeyDown, 0x08, 0}, {kMsgChar, 0x08, 0}}},
        {"type a b\xC3\xA9", {{kMsgChar, 'a', 0}, {kMsgChar, ' ', 0}, {kMsgChar, 'b', 0}, {kMsgChar, 0xE9, 0}}},
        {"# a comment", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that every comparison holds only that line's messages.
        received.clear();
        EXPECT_EQ(RunScriptLine(c.line).error, "") << c.line;
        // The line only posts; pumping delivers the messages to the fixture before they are
        // compared.
        PumpMessages();
        EXPECT_EQ(Input(), c.expected) << c.line;
    }
}

TEST_F(ScriptTest, BadLinesAnswerAnErrorAndPostNothing) {
    // The screen is 240 x 320, so x = 240 is already outside. The non-number in "drag 1 2 3 x" is
    // reported as a point outside, not as a count error.
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"tap 240 10", "tap: point outside the 240 x 320 screen"},
        {"tap 10", "tap: expects 2 numbers"},
        {"drag 1 2 3 x", "drag: point outside the 240 x 320 screen"},
        {"key Home", "key: unknown key Home"},
        {"wait -1", "wait: expects SECONDS"},
        {"advance 2", "advance: needs the manual clock"},
        {"jump", "jump: unknown command"},
    };
    for (const Case& c : cases) {
        received.clear();
        EXPECT_EQ(RunScriptLine(c.line).error, c.error) << c.line;
        PumpMessages();
        // A rejected line posts nothing, not even the messages for its valid part.
        EXPECT_TRUE(Input().empty()) << c.line;
    }
}

TEST_F(ScriptTest, AddedCommandsAndDumpSections) {
    std::vector<std::string> clicked;
    RegisterScriptCommand("testclick", [&](const std::vector<std::string>& args) {
        clicked = args;
        return args.size() == 1 ? std::string() : std::string("expects ID");
    });
    // The command receives the words after its name, and a non-empty return comes back prefixed
    // with the command's name.
    EXPECT_EQ(RunScriptLine("testclick 1003").error, "");
    EXPECT_EQ(clicked, std::vector<std::string>{"1003"});
    EXPECT_EQ(RunScriptLine("testclick").error, "testclick: expects ID");
    // Registering nullptr removes the command, which makes the name unknown again.
    RegisterScriptCommand("testclick", nullptr);
    EXPECT_EQ(RunScriptLine("testclick 1").error, "testclick: unknown command");

    // Other tests' sections may be registered already: look at ours only.
    RegisterDumpSection("testFirst", [] { return std::string("{\"simulating\":true}"); });
    RegisterDumpSection("testSecond", [] { return "[" + JsonQuoted("Search for GPS?") + "]"; });
    // Registering the name again swaps the body but keeps testFirst ahead of testSecond in the
    // dump.
    RegisterDumpSection("testFirst", [] { return std::string("{\"simulating\":false}"); });  // replaces, keeps its place
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunScriptLine("dump").error, "");
    std::string out = testing::internal::GetCapturedStdout();
    // The dump opens with the window size and ends with the sections in registration order.
    EXPECT_EQ(out.rfind("{\"window\":{\"width\":240,\"height\":320}", 0), 0u) << out;
    EXPECT_NE(out.find("\"testFirst\":{\"simulating\":false},\"testSecond\":[\"Search for GPS?\"]}\n"), std::string::npos)
        << out;
    // The only newline is the last character, so the whole dump is one line.
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line";
    RegisterDumpSection("testFirst", nullptr);
    RegisterDumpSection("testSecond", nullptr);
    // After both are removed with nullptr, no test section is left in DumpJson.
    EXPECT_EQ(DumpJson().find("test"), std::string::npos);
}

TEST(JsonQuotedTest, EscapesAndConvertsTheCodePage) {
    EXPECT_EQ(JsonQuoted("Vantora II \nVersion 3.0\n"), "\"Vantora II \\nVersion 3.0\\n\"");
    EXPECT_EQ(JsonQuoted("a\"b\\c\td\x01"), "\"a\\\"b\\\\c\\td\\u0001\"");
    // The single bytes 0x80 and 0xB0 are taken from the single-byte code page and come out as
    // multi-byte UTF-8 sequences.
    EXPECT_EQ(JsonQuoted("\x80 \xB0"), "\"\xE2\x82\xAC \xC2\xB0\"");
}

TEST_F(ScriptTest, LinesRunOneByOneWhenIdleAndWaitMovesTheManualClock) {
    ManualClock clock;
    InstallClock(&clock);
    CloseLikeTheProgram();
    // A 500 ms timer, so each second on the manual clock lets two intervals pass.
    StartTimer(kMainWindow, 1, 500);
    for (const char* line : {"tap 1 2", "wait 2", "key Down", "advance 10", "quit", "key Up"}) QueueScriptLine(line);
    EXPECT_EQ(RunMessageLoop(), 0);
    // "wait 2" plus "advance 10" moves the clock 12 s. The "key Up" after quit never runs, since
    // the loop has already ended.
    EXPECT_EQ(clock.MonotonicMs(), 12000);
    // The wait let four timer intervals pass between the tap and the key;
    // the advance runs its ten seconds the same way: twenty intervals.
    auto seen = Only({kMsgPenUp, kMsgTimer, kMsgKeyDown, kMsgClose});
    std::vector<MessageId> ids;
    for (const Received& r : seen) ids.push_back(r.id);
    std::vector<MessageId> expected{kMsgPenUp, kMsgTimer, kMsgTimer, kMsgTimer, kMsgTimer, kMsgKeyDown};
    expected.insert(expected.end(), 20, kMsgTimer);
    expected.push_back(kMsgClose);
    EXPECT_EQ(ids, expected);
    InstallClock(nullptr);
}

// `waitfor` ends its wait as soon as the dialog shows the text, and after
// the whole time when it never does.
TEST_F(ScriptTest, WaitForEndsOnTheDialogOrAfterItsTime) {
    ManualClock clock;
    InstallClock(&clock);
    // The timer fires once at 5 s and opens the Ready dialog, so the second waitfor should end
    // soon after that.
    StartTimer(kMainWindow, 1, 5000);
    onMessage = [](MessageId id, WParam, LParam) -> LResult {
        if (id == kMsgTimer) {
            StopTimer(kMainWindow, 1);
            DialogTemplate ready;
            ready.caption = "Ready";
            ready.rect = {0, 0, 100, 100};
            (void)CreateDialog(ready, kMainWindow, [](WindowHandle, MessageId, WParam, LParam) { return LResult{0}; });
        }
        if (id == kMsgClose) DestroyMainWindow();
        if (id == kMsgDestroy) PostQuit(0);
        return 0;
    };
    int64_t endedNever = -1, endedReady = -1;
    RegisterScriptCommand("mark", [&](const std::vector<std::string>& args) {
        (args.at(0) == "never" ? endedNever : endedReady) = clock.MonotonicMs();
        return std::string();
    });
    for (const char* line : {"waitfor 2 Never", "mark never", "waitfor 60 Ready", "mark ready", "quit"}) {
        QueueScriptLine(line);
    }
    EXPECT_EQ(RunMessageLoop(), 0);
    DestroyAllDialogs();
    // Never shows up, so its wait runs the full 2 s. Ready's wait starts at 2 s and ends once the
    // dialog exists at 5 s, within one second of it.
    EXPECT_EQ(endedNever, 2000);
    EXPECT_GE(endedReady, 5000);
    EXPECT_LE(endedReady, 6000) << "ended on the dialog, not after 60 s";
    RegisterScriptCommand("mark", nullptr);
    InstallClock(nullptr);
}

TEST_F(ScriptTest, AScriptFileThatEndsWithoutQuitClosesTheWindow) {
    platform::CloseMainWindow();
    received.clear();
    char path[] = "/tmp/vantora-script-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::string text = "tap 3 4\r\nkey Left";  // CRLF and no final newline
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    Open(path);
    CloseLikeTheProgram();
    EXPECT_EQ(RunMessageLoop(), 0);
    unlink(path);
    // The file ends without quit, yet a close still follows its two lines, and CloseLikeTheProgram
    // turns that close into the loop's exit.
    EXPECT_EQ(Only({kMsgPenUp, kMsgKeyDown, kMsgClose}),
              (std::vector<Received>{{kMsgPenUp, 0, P(3, 4)}, {kMsgKeyDown, 0x25, 0}, {kMsgClose, 0, 0}}));
}

}  // namespace
