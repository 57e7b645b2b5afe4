// The airspace warning in the real window: the simulator flies from the demo
// site into the demo danger area, the warning appears with its buttons and
// the alarm, and a click on "Off" silences the area while the glider stays in it.
#include <gtest/gtest.h>

#include <string>

#include "tests/window/WindowSession.h"

namespace {

using windowtest::WindowSession;

constexpr int kNoButtonX = 172, kNoButtonY = 227;  // "No" of "Search for GPS?"
constexpr int kOffX = 200, kOffY = 22;              // "Off" under "SUA Alarm Off"
constexpr int kSnoozeX = 200, kSnoozeY = 154;       // "5 Min"

// Starts the simulator and flies until the warning is on screen.
std::string FlyIntoTheWarning(WindowSession& session) {
    if (session.DumpUntil("Search for GPS?").find("Search for GPS?") == std::string::npos) return "";
    if (!session.Click(kNoButtonX, kNoButtonY)) return "";
    return session.DumpUntil("\"value\":\"SUA Warning\"", 200, 5);
}

TEST(SuaWarningWindow, OffSilencesTheWarnedArea) {
    ASSERT_TRUE(windowtest::MissingTools().empty()) << "the window suite needs " << windowtest::MissingTools();
    WindowSession session("--time-scale 20");
    ASSERT_TRUE(session.Started()) << session.Error() << session.ErrorOutput();
    const std::string warned = FlyIntoTheWarning(session);
    ASSERT_NE(warned.find("\"value\":\"SUA Warning\""), std::string::npos) << warned;
    EXPECT_NE(warned.find(R"("warnedName":"SANDBERGE D-12")"), std::string::npos) << warned;
    EXPECT_NE(warned.find(R"("alarm":true)"), std::string::npos);
    EXPECT_NE(warned.find(R"("title":"SUA Alarm Off","value":"5 Min")"), std::string::npos);

    ASSERT_TRUE(session.Click(kOffX, kOffY));
    const std::string silenced = session.DumpUntil(R"("sua":{"warnedSua":-1,)", 20);
    EXPECT_NE(silenced.find(R"("alarm":false)"), std::string::npos) << silenced;
    session.Send("wait 5\n");
    const std::string later = session.Dump();
    EXPECT_EQ(later.find("\"value\":\"SUA Warning\""), std::string::npos) << "still inside, silent: " << later;
    EXPECT_EQ(session.Quit(), 0) << session.ErrorOutput();
}

TEST(SuaWarningWindow, FiveMinutesSilenceEveryArea) {
    ASSERT_TRUE(windowtest::MissingTools().empty()) << "the window suite needs " << windowtest::MissingTools();
    WindowSession session("--time-scale 20");
    ASSERT_TRUE(session.Started()) << session.Error() << session.ErrorOutput();
    ASSERT_NE(FlyIntoTheWarning(session).find("\"value\":\"SUA Warning\""), std::string::npos);
    ASSERT_TRUE(session.Click(kSnoozeX, kSnoozeY));
    const std::string snoozed = session.DumpUntil(R"("sua":{"warnedSua":-1,)", 20);
    EXPECT_NE(snoozed.find(R"("alarm":false)"), std::string::npos) << snoozed;
    EXPECT_EQ(snoozed.find(R"("snoozeTime":-1)"), std::string::npos) << "the snooze runs: " << snoozed;
    session.Send("wait 5\n");
    EXPECT_EQ(session.Dump().find("\"value\":\"SUA Warning\""), std::string::npos);
    EXPECT_EQ(session.Quit(), 0) << session.ErrorOutput();
}

}  // namespace
