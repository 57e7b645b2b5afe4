// The program in its real window under Xvfb, driven as a pilot drives it:
// the start-up answered by clicks, the simulator flying over the demo data,
// the main boxes with their values, the up and down keys zooming. Missing
// Xvfb or xdotool fails the suite: the window must be tested wherever it runs.
#include <gtest/gtest.h>

#include <string>

#include "tests/window/WindowSession.h"

namespace {

using windowtest::WindowSession;

// The "No" button of "Search for GPS?", in screen pixels.
constexpr int kNoButtonX = 172, kNoButtonY = 227;

double Number(const std::string& dump, const std::string& key) {
    const size_t at = dump.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::stod(dump.substr(at + key.size() + 3));
}

// The value text of the first screen item with this title, or "?".
std::string ItemValue(const std::string& dump, const std::string& title) {
    const size_t at = dump.find("\"title\":\"" + title + "\",\"value\":\"");
    if (at == std::string::npos) return "?";
    const size_t start = at + title.size() + 20;
    return dump.substr(start, dump.find('"', start) - start);
}

class MainScreenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = windowtest::MissingTools();
        ASSERT_TRUE(missing.empty()) << "the window suite needs " << missing
                                     << " (apt-get install xvfb xdotool); it does not skip";
    }
};

TEST_F(MainScreenWindow, StartUpByClicksThenTheSimulatorFliesUnderTheBoxes) {
    WindowSession session("--time-scale 10");
    ASSERT_TRUE(session.Started()) << session.Error() << session.ErrorOutput();

    const std::string question = session.DumpUntil("Search for GPS?");
    ASSERT_NE(question.find("Search for GPS?"), std::string::npos) << question;
    ASSERT_TRUE(session.Click(kNoButtonX, kNoButtonY));

    // The simulator starts over the demo data and the paint draws the boxes.
    const std::string first = session.DumpUntil("\"title\":\"Distance\"");
    ASSERT_NE(first.find("\"simulating\":true"), std::string::npos) << first;
    EXPECT_NE(first.find("\"dialogs\":[]"), std::string::npos) << "the question was answered by the click";
    for (const char* title : {"MC", "Distance", "Alt. Differential"}) {
        EXPECT_NE(ItemValue(first, title), "?") << title << "\n" << first;
    }
    EXPECT_EQ(ItemValue(first, "MC"), "0.0");
    for (const char* kind : {"\"kind\":\"scale\"", "\"kind\":\"wind\"", "\"kind\":\"glider\"", "\"kind\":\"north\""}) {
        EXPECT_NE(first.find(kind), std::string::npos) << kind;
    }

    // It flies: the position moves between dumps.
    session.Send("wait 3\n");
    const std::string later = session.Dump();
    EXPECT_NE(Number(first, "flightLatitude"), Number(later, "flightLatitude")) << later;

    // Up zooms out one ladder step, down zooms back in; the scale box follows.
    const double scale = Number(later, "scaleValue");
    ASSERT_TRUE(session.Key("Up"));
    std::string zoomed = session.DumpUntil("\"kind\":\"scale\",\"rect\":[145,291,206,314],\"title\":\"\",\"value\":\"20\"", 10);
    EXPECT_GT(Number(zoomed, "scaleValue"), scale * 1.5) << zoomed;
    ASSERT_TRUE(session.Key("Down"));
    zoomed = session.DumpUntil("\"value\":\"10\"},{\"kind\":", 10);
    EXPECT_NEAR(Number(zoomed, "scaleValue"), scale, 0.01) << zoomed;

    // The window's own screenshot shows the boxes: the MC box is white with black text.
    const std::string shot = session.Folder().File("screen.png");
    ASSERT_TRUE(session.Screenshot(shot));
    programtest::Picture picture(shot);
    int black = 0;
    for (int y = 14; y < 44; ++y) {
        for (int x = 101; x < 159; ++x) black += picture.Pixel(x, y) == 0;
    }
    EXPECT_GT(black, 50) << "the MC value is drawn";
    EXPECT_EQ(session.Quit(), 0) << session.ErrorOutput();
}

}  // namespace
