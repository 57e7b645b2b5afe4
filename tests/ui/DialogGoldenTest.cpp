// Screenshots of the kit's dialogs compared with reviewed golden images in
// tests/golden. VANTORA_REBASELINE=1 writes new goldens; a mismatch leaves
// <name>.actual.png in the test's temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Dialog.h"
#include "platform/Script.h"
#include "tests/platform/DialogTestSupport.h"
#include "ui/MessageKit.h"

using namespace platform;

namespace {

class DialogGoldenTest : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        InstallMessageKit(kit);
    }
    void TearDown() override {
        UninstallMessageKit();
        DialogFixture::TearDown();
    }

    // The screenshot line runs once the dialog has been painted.
    static std::string ShotLine(const std::string& name) { return "screenshot " + dialogtest::ActualShotPath(name); }

    static void Compare(const std::string& name) { dialogtest::ExpectMatchesGolden(name); }

    MessageKit kit;
};

TEST_F(DialogGoldenTest, MessageBox) {
    Queue({ShotLine("dialog-message"), "click 1"});
    ShowMessage(kit, kMainWindow, "Can't download flight logs while simulating.", "Simulating", MessageStyle::Ok);
    Compare("dialog-message");
}

TEST_F(DialogGoldenTest, YesNoQuestion) {
    Queue({ShotLine("dialog-question"), "click 1006"});
    ShowMessage(kit, kMainWindow, "Yes to run with GPS,\nNo to run simulator.", "Search for GPS?", MessageStyle::YesNo);
    Compare("dialog-question");
}

// A refused line of a file in a long folder: the box grows and the path
// breaks at its separators, so every character shows.
TEST_F(DialogGoldenTest, LongMessageWrapsInAGrownBox) {
    Queue({ShotLine("dialog-long-message"), "click 1"});
    ShowMessage(kit, kMainWindow,
                "\\My Documents\\SUAsandWPs\\uk_asdatasource_2017_with_a_long_name.sua, Line says:"
                "\nAN ACTIVE AREA WITH A NAME THAT RUNS ON AND ON PAST THE EDGE OF THE BOX\r\n",
                "Error in file", MessageStyle::Ok);
    Compare("dialog-long-message");
}

TEST_F(DialogGoldenTest, PickListOfTwelve) {
    std::vector<std::string> entries = {"Mifflin County Airport", "Ridge Soaring Gliderport", "Julian Pass",
                                        "Tussey Mountain", "R-5802 Restricted Area",  "State College Class D",
                                        "Lock Haven Airport",     "Bald Eagle Ridge",      "Jersey Shore",
                                        "Williamsport Class C",   "Penns Cave Airport",    "Centre Hall"};
    Queue({"tap 229 290", ShotLine("dialog-pick12"), "click 1005"});
    PickOne(entries);
    Compare("dialog-pick12");
}

}  // namespace
