// The simulator's main screen headless, read back through the script's
// dump: the boxes the paint drew with their exact texts, and the scale box
// following the up key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

TEST(MainScreenHeadless, DumpListsTheBoxesWithTheirTexts) {
    TempFolder folder;
    const std::string shot = folder.File("screen.png");
    WriteText(folder.File("s.txt"), "wait 9\nwait 3\ndump\nscreenshot " + shot + "\nkey Up\nwait 1\ndump\nquit\n");
    const Outcome run = RunProgram("--headless --simulate --time-scale 10 --root " + folder.File("root") +
                                       " --script " + folder.File("s.txt"),
                                   folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    const std::string& screen = dumps[0];
    for (const char* item : {
             "{\"kind\":\"box\",\"rect\":[100,0,160,44],\"title\":\"MC\",\"value\":\"0.0\"}",
             "{\"kind\":\"box\",\"rect\":[0,0,100,44],\"title\":\"Alt. Differential\",\"value\":\"",
             "{\"kind\":\"box\",\"rect\":[160,0,240,44],\"title\":\"Distance\",\"value\":\"",
             "{\"kind\":\"scale\",\"rect\":[145,291,206,314],\"title\":\"\",\"value\":\"10\"}",
             "{\"kind\":\"wind\",\"rect\":[0,280,60,320]",
             "{\"kind\":\"glider\",\"rect\":[120,256,120,256],\"title\":\"\",\"value\":\"track-up\"}",
             "\"positionPageShown\":false",
         }) {
        EXPECT_NE(screen.find(item), std::string::npos) << item << "\n" << screen;
    }
    EXPECT_EQ(screen.find("GPS off"), std::string::npos) << "the simulator needs no receiver";
    EXPECT_NE(dumps[1].find("\"kind\":\"scale\",\"rect\":[145,291,206,314],\"title\":\"\",\"value\":\"20\""),
              std::string::npos)
        << dumps[1];

    // The screenshot shows the same: the MC box is white with a black value.
    Picture picture(shot);
    ASSERT_EQ(picture.width, 240);
    EXPECT_EQ(picture.Pixel(103, 2), 0xFFFFFFu);
    int black = 0;
    for (int y = 14; y < 44; ++y) {
        for (int x = 101; x < 159; ++x) black += picture.Pixel(x, y) == 0;
    }
    EXPECT_GT(black, 50);
}

}  // namespace
