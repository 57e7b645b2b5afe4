// The "Units" dialog in the real window under Xvfb, tapped through X: speed
// in mph and distance in miles change the wind box and the map scale at once;
// then Menus 4 and 5 are walked and left by "Prev".
#include <gtest/gtest.h>

#include <string>

#include "tests/window/WindowSession.h"

namespace {

using windowtest::WindowSession;

constexpr int kNoButtonX = 172, kNoButtonY = 227;  // "No" of "Search for GPS?"
constexpr int kMenuX = 120;
constexpr int MenuRowY(int row) { return 1 + 22 + 6 + row * 31 + 14; }
// Screen pixels of the "Units" dialog's buttons: the middle of a row of
// three in the first two groups, and "OK" at the bottom right.
constexpr int kMphX = 120, kMphY = 1 + 22 + 32;
constexpr int kMilesX = 120, kMilesY = 1 + 22 + 82;
constexpr int kOkX = 175, kOkY = 1 + 22 + 278;

TEST(SettingsWindow, UnitsChangeTheBoxesAtOnce) {
    const std::string missing = windowtest::MissingTools();
    ASSERT_TRUE(missing.empty()) << "the window suite needs " << missing << "; it does not skip";
    WindowSession session("--time-scale 10");
    ASSERT_TRUE(session.Started()) << session.Error() << session.ErrorOutput();
    ASSERT_NE(session.DumpUntil("Search for GPS?").find("Search for GPS?"), std::string::npos);
    ASSERT_TRUE(session.Click(kNoButtonX, kNoButtonY));
    // The simulator's wind, 5 m/s, shows as 18 kph; the scale as 10 km.
    std::string dump = session.DumpUntil("\"value\":\"18\"", 20);
    ASSERT_NE(dump.find("{\"kind\":\"wind\",\"rect\":[0,280,60,320],\"title\":\"\",\"value\":\"18\"}"), std::string::npos)
        << dump;

    ASSERT_TRUE(session.Click(200, 20));  // Menu 1
    ASSERT_NE(session.DumpUntil("Menu 1, Flight Menu", 10).find("Menu 1"), std::string::npos);
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(6)));  // "Next": Menu 2
    ASSERT_NE(session.DumpUntil("Menu 2, Preferences", 10).find("Menu 2"), std::string::npos);
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(6)));  // "Next": Menu 3
    ASSERT_NE(session.DumpUntil("Menu 3, Preferences", 10).find("Menu 3"), std::string::npos);
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(3)));  // "Units"
    ASSERT_NE(session.DumpUntil("\"caption\":\"Units\"", 10).find("Units"), std::string::npos);
    ASSERT_TRUE(session.Click(kMphX, kMphY));
    ASSERT_TRUE(session.Click(kMilesX, kMilesY));
    dump = session.DumpUntil("\"distanceUnit\":\"mi\"", 10);
    EXPECT_NE(dump.find("\"speedUnit\":\"mph\",\"windUnit\":\"kts\",\"distanceUnit\":\"mi\""), std::string::npos) << dump;
    ASSERT_TRUE(session.Click(kOkX, kOkY));
    dump = session.DumpUntil("\"value\":\"10\"}", 20);
    EXPECT_NE(dump.find("\"dialogs\":[]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("{\"kind\":\"wind\",\"rect\":[0,280,60,320],\"title\":\"\",\"value\":\"10\"}"), std::string::npos)
        << "the wind in knots: " << dump;
    EXPECT_NE(dump.find("{\"kind\":\"scale\",\"rect\":[145,291,206,314],\"title\":\"\",\"value\":\"6\"}"),
              std::string::npos)
        << "10 km as 6 miles: " << dump;

    // On through Menus 4 and 5 of the simulator's GPS-NAV and back by "Prev".
    ASSERT_TRUE(session.Click(200, 20));
    ASSERT_NE(session.DumpUntil("Menu 1, Flight Menu", 10).find("Menu 1"), std::string::npos);
    for (const char* caption : {"Menu 2, Preferences", "Menu 3, Preferences", "Menu 4, Cambridge GPS-NAV Logger"}) {
        ASSERT_TRUE(session.Click(kMenuX, MenuRowY(6)));  // "Next"
        ASSERT_NE(session.DumpUntil(caption, 10).find(caption), std::string::npos) << caption;
    }
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(5)));  // Menu 4's "Next"
    ASSERT_NE(session.DumpUntil("Menu 5, Cambridge GPS-NAV settings", 10).find("Menu 5"), std::string::npos);
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(5)));  // Menu 5's "Prev"
    ASSERT_NE(session.DumpUntil("Menu 4, Cambridge GPS-NAV Logger", 10).find("Menu 4"), std::string::npos);
    ASSERT_TRUE(session.Click(kMenuX, MenuRowY(6)));  // Menu 4's "Prev"
    ASSERT_NE(session.DumpUntil("Menu 3, Preferences", 10).find("Menu 3"), std::string::npos);
    EXPECT_EQ(session.Quit(), 0) << session.ErrorOutput();
}

}  // namespace
