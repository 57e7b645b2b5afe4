// The main window's procedure while the start-up work runs: keys, pen moves
// and lifts and map-ready messages change nothing and a paint draws nothing;
// the same messages after start-up do their work, so the test sees both.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "app/Shell.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "platform/Script.h"
#include "platform/Window.h"

namespace {

using namespace platform;

struct Seen {
    std::string map;  // the dump's map section
    bool mapReady = false;
    std::vector<std::string> touches;
    bool screenTouched = false;
};

class StartupMessages : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantora-startup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        SetDataRoot(root);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Sends what a pilot and the map thread might send, and notes what it did.
    Seen SendAll(Shell& shell) {
        Seen seen;
        auto note = [&seen](const char* what) {
            return [&seen, what](int x, int y) {
                seen.touches.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
            };
        };
        shell.touch.penDown = note("down");
        shell.touch.penMove = note("move");
        shell.touch.penUp = note("up");
        shell.touch.closeExpiredPages = nullptr;
        Bitmap& screen = ScreenBitmap();
        std::memset(screen.MutableData(), 0x5A, static_cast<size_t>(screen.Stride()) * screen.Height());
        screen.MarkDirty();
        MainWindowProcedure(kMainWindow, kMsgKeyDown, static_cast<WParam>(Key::Up), 0);
        MainWindowProcedure(kMainWindow, kMsgPenDown, 0, PointParam(100, 150));
        MainWindowProcedure(kMainWindow, kMsgPenMove, 0, PointParam(110, 160));
        MainWindowProcedure(kMainWindow, kMsgPenUp, 0, PointParam(110, 160));
        MainWindowProcedure(kMainWindow, kMsgMapReady, 0, 0);
        MainWindowProcedure(kMainWindow, kMsgPaint, 0, 0);
        for (int y = 0; y < screen.Height() && !seen.screenTouched; ++y) {
            const uint8_t* row = screen.Data() + y * screen.Stride();
            for (int x = 0; x < screen.Width() * 4; ++x) seen.screenTouched |= row[x] != 0x5A;
        }
        seen.map = Section(DumpJson(), "map");
        seen.mapReady = shell.app.mapReady;
        return seen;
    }
    static std::string Section(const std::string& dump, const std::string& key) {
        size_t at = dump.find("\"" + key + "\":{");
        return at == std::string::npos ? std::string() : dump.substr(at, dump.find('}', at) - at);
    }

    std::string root;
};

TEST_F(StartupMessages, InputAndMapFramesWaitForTheEndOfStartUp) {
    // The first message builds the application object, still initialising.
    MainWindowProcedure(kMainWindow, kMsgNewData, 0, 0);
    Shell* shell = TheShell();
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(shell->app.initialising);
    const std::string mapBefore = Section(DumpJson(), "map");
    ASSERT_FALSE(mapBefore.empty());

    Seen during = SendAll(*shell);
    EXPECT_EQ(during.map, mapBefore) << "the up key did not zoom";
    EXPECT_FALSE(during.mapReady);
    // Only the pen going down is noted (so a lift after start-up pairs with it).
    EXPECT_EQ(during.touches, std::vector<std::string>{"down 100,150"});
    EXPECT_FALSE(during.screenTouched) << "a paint during start-up draws nothing";

    shell->app.initialising = false;
    Seen after = SendAll(*shell);
    EXPECT_NE(after.map, mapBefore) << "the up key zooms out";
    EXPECT_TRUE(after.mapReady);
    EXPECT_EQ(after.touches, (std::vector<std::string>{"down 100,150", "move 110,160", "up 110,160"}));
    EXPECT_TRUE(after.screenTouched);
}

}  // namespace
