// Touch flows in the real window under Xvfb, clicked through X as a finger
// would: the McCready controls opened and stepped up, Menu 1 opened from the
// distance box, on to Menu 2 and back.
#include <gtest/gtest.h>

#include <string>

#include "tests/window/WindowSession.h"

namespace {

using windowtest::WindowSession;

constexpr int kNoButtonX = 172, kNoButtonY = 227;  // "No" of "Search for GPS?"

// The centre of the menu button in row `row` (from 0), in screen pixels:
// the menus fill the screen below their 22-pixel title bar.
constexpr int kMenuX = 120;
constexpr int MenuRowY(int row) { return 1 + 22 + 6 + row * 31 + 14; }

class TouchWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = windowtest::MissingTools();
        ASSERT_TRUE(missing.empty()) << "the window suite needs " << missing << "; it does not skip";
    }
};

TEST_F(TouchWindow, McCreadyStepsUpAndTheMenusGoForthAndBack) {
    WindowSession session("--time-scale 10");
    ASSERT_TRUE(session.Started()) << session.Error() << session.ErrorOutput();
    ASSERT_NE(session.DumpUntil("Search for GPS?").find("Search for GPS?"), std::string::npos);
    ASSERT_TRUE(session.Click(kNoButtonX, kNoButtonY));
    ASSERT_NE(session.DumpUntil("\"title\":\"Distance\"").find("\"title\":\"Distance\""), std::string::npos);

    // The MC box opens the controls; its place then holds the up arrow.
    ASSERT_TRUE(session.Click(130, 20));
    std::string dump = session.DumpUntil("\"mcAdjustShown\":true", 10);
    ASSERT_NE(dump.find("\"mcAdjustShown\":true"), std::string::npos) << dump;
    ASSERT_TRUE(session.Click(130, 20));
    dump = session.DumpUntil("\"mcCready\":0.2000", 10);
    EXPECT_NE(dump.find("\"mcCready\":0.2000"), std::string::npos) << dump;
    ASSERT_TRUE(session.Click(120, 200));  // anywhere else closes them
    dump = session.DumpUntil("\"mcAdjustShown\":false", 10);
    EXPECT_NE(dump.find("\"mcAdjustShown\":false"), std::string::npos) << dump;

    // The distance box opens Menu 1; "Next" goes to Menu 2, "Prev" back, "OK" closes.
    ASSERT_TRUE(session.Click(200, 20));
    dump = session.DumpUntil("Menu 1, Flight Menu", 10);
    ASSERT_NE(dump.find("Menu 1, Flight Menu"), std::string::npos) << dump;
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(6)));
    dump = session.DumpUntil("Menu 2, Preferences and Settings", 10);
    ASSERT_NE(dump.find("Menu 2, Preferences and Settings"), std::string::npos) << dump;
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(7)));
    dump = session.DumpUntil("Menu 1, Flight Menu", 10);
    ASSERT_NE(dump.find("Menu 1, Flight Menu"), std::string::npos) << dump;
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(7)));
    dump = session.DumpUntil("\"dialogs\":[]", 10);
    EXPECT_NE(dump.find("\"dialogs\":[]"), std::string::npos) << dump;

    EXPECT_EQ(session.Quit(), 0) << session.ErrorOutput();
}

TEST_F(TouchWindow, TracksFromMenu2ComeBackAndAFingerPansAndSteers) {
    WindowSession session("--time-scale 10");
    ASSERT_TRUE(session.Started()) << session.Error() << session.ErrorOutput();
    ASSERT_NE(session.DumpUntil("Search for GPS?").find("Search for GPS?"), std::string::npos);
    ASSERT_TRUE(session.Click(kNoButtonX, kNoButtonY));
    ASSERT_NE(session.DumpUntil("\"title\":\"Distance\"").find("\"title\":\"Distance\""), std::string::npos);

    // Menu 1, "Next", "Tracks" (Menu 2's first row), "Long Tracks 5000", "Menu": Menu 2 again.
    ASSERT_TRUE(session.Click(200, 20));
    ASSERT_NE(session.DumpUntil("Menu 1, Flight Menu", 10).find("Menu 1"), std::string::npos);
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(6)));
    ASSERT_NE(session.DumpUntil("Menu 2, Preferences", 10).find("Menu 2"), std::string::npos);
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(0)));
    std::string dump = session.DumpUntil("Configure Tracks", 10);
    ASSERT_NE(dump.find("Configure Tracks"), std::string::npos) << dump;
    ASSERT_TRUE(session.Click(120, 22 + 8 + 3 * 32 + 14));  // the fourth row
    const std::string marked = "\"text\":\"Long Tracks 5000\",\"checked\":true";
    dump = session.DumpUntil(marked, 10);
    EXPECT_NE(dump.find(marked), std::string::npos) << dump;
    ASSERT_TRUE(session.Click(60, 320 - 8 - 18));  // "Menu" at the bottom left
    dump = session.DumpUntil("Menu 2, Preferences", 10);
    ASSERT_NE(dump.find("Menu 2, Preferences"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"tracksLength\":5000"), std::string::npos) << dump;
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(8)));  // "OK"
    ASSERT_NE(session.DumpUntil("\"dialogs\":[]", 10).find("\"dialogs\":[]"), std::string::npos);

    // A finger on the simulator's knob steers; one on the open map pans it.
    ASSERT_TRUE(session.Drag(101, 282, 111, 262));
    dump = session.DumpUntil("\"simSpeed\":100", 10);
    EXPECT_NE(dump.find("\"simSpeed\":100,\"simTurnRate\":2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"panActive\":false"), std::string::npos) << dump;
    ASSERT_TRUE(session.Drag(40, 200, 100, 200));
    dump = session.DumpUntil("\"panActive\":true", 10);
    EXPECT_NE(dump.find("\"panActive\":true"), std::string::npos) << dump;

    EXPECT_EQ(session.Quit(), 0) << session.ErrorOutput();
}

}  // namespace
