// The message kit on the headless window and the manual clock: answers,
// time-outs, wait notices, the pick list's size and scrolling, the prompt
// handler and the data loader's wait boxes.
#include <gtest/gtest.h>

#include <vector>

#include "data/DataNotices.h"
#include "platform/Dialog.h"
#include "platform/Prompt.h"
#include "tests/platform/DialogTestSupport.h"
#include "ui/MessageKit.h"

using namespace platform;

namespace {

// Runs the kit's message boxes, prompt handler, wait notices and pick list on the headless window
// with scripted input. Each test queues script lines such as clicks, taps, list selections and
// clock advances, then calls the blocking function; the lines run inside the dialog's nested loop.
// The `probe` command runs the test's lambda from there, so a test can read the open dialog before
// the call returns and the dialog is gone. SetUp installs the kit and then the command, and
// TearDown removes them in reverse order.
class MessageKitTest : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        InstallMessageKit(kit);
        // `probe` runs the test's check inside the dialog's nested loop.
        RegisterScriptCommand("probe", [this](const std::vector<std::string>&) {
            if (probe) probe();
            return std::string();
        });
    }
    void TearDown() override {
        RegisterScriptCommand("probe", nullptr);
        UninstallMessageKit();
        DialogFixture::TearDown();
    }

    MessageKit kit;
    std::function<void()> probe;
};

TEST_F(MessageKitTest, QuestionLeftAloneAnswersNeitherAfterFifteenSeconds) {
    int openAt149 = 0;
    // The probe at 14.9 seconds sees the box still open; the next 0.1 seconds reaches 15 and it
    // closes with kAnswerNeither.
    probe = [&] { openAt149 = DialogCount(); };
    Queue({"advance 14.9", "probe", "advance 0.1"});
    EXPECT_EQ(ShowMessage(kit, kMainWindow, "Quit Vantora?", "Quit", MessageStyle::YesNo), kAnswerNeither);
    EXPECT_EQ(openAt149, 1);
    EXPECT_EQ(DialogCount(), 0);
}

TEST_F(MessageKitTest, OkMessageClosesItselfAfterThirtySeconds) {
    int openAt299 = 0;
    probe = [&] { openAt299 = DialogCount(); };
    // An OK box closes the same way at 30 seconds, answering kAnswerOk.
    Queue({"advance 29.9", "probe", "advance 0.1"});
    EXPECT_EQ(ShowMessage(kit, kMainWindow, "No WP files chosen.", "Files", MessageStyle::Ok), kAnswerOk);
    EXPECT_EQ(openAt299, 1);
    EXPECT_EQ(DialogCount(), 0);
}

TEST_F(MessageKitTest, ButtonsAnswerAndTextsAreCutTo254Characters) {
    std::string shownText, shownTitle;
    probe = [&] {
        shownText = ControlText(TopDialog(), kMessageTextId);
        shownTitle = ControlText(TopDialog(), kMessageTitleId);
    };
    Queue({"probe", "click 1005"});
    // 300 characters are cut to 254; button 1005 answers Yes, 1006 No and 1 OK.
    EXPECT_EQ(ShowMessage(kit, kMainWindow, std::string(300, 'x'), "Search for GPS?", MessageStyle::YesNo), kAnswerYes);
    EXPECT_EQ(shownText, std::string(254, 'x'));
    EXPECT_EQ(shownTitle, "Search for GPS?");
    Queue({"click 1006"});
    EXPECT_EQ(ShowMessage(kit, kMainWindow, "Replace?", "Logger", MessageStyle::YesNo), kAnswerNo);
    Queue({"click 1"});
    EXPECT_EQ(ShowMessage(kit, kMainWindow, "Done", "Logger", MessageStyle::Ok), kAnswerOk);
}

TEST_F(MessageKitTest, LowerFloorsAskThroughThePromptHandler) {
    std::string dumped;
    probe = [&] { dumped = DialogsJson(); };
    // The prompt goes through the kit's dialog: its title shows as a text control and its Yes
    // button has id 1005.
    Queue({"probe", "click 1006"});
    EXPECT_EQ(ShowPrompt("Yes will delete GPS-NAV waypoints from Vantora.", "Delete GPS-NAV waypoints?",
                         PromptStyle::YesNo),
              kAnswerNo);
    EXPECT_NE(dumped.find("\"text\":\"Delete GPS-NAV waypoints?\""), std::string::npos);
    EXPECT_NE(dumped.find("{\"id\":1005,\"kind\":\"button\",\"text\":\"Yes\""), std::string::npos);
}

TEST_F(MessageKitTest, MissingTextControlIsReportedAndTheMessageGoesOn) {
    DialogTemplate broken;
    broken.rect = {10, 70, 230, 250};
    // The template has a text control and an OK button but no title control, and the kit shows a
    // "Dialog Error" box; the two clicks close that box and the message.
    broken.controls = {{kMessageTextId, ControlKind::Static, "", {0, 30, 210, 100}, kStyleNone},
                       {kMessageOkId, ControlKind::Button, "OK", {60, 120, 150, 150}, kStyleNone}};
    RegisterDialogTemplate("MessBox", broken);
    std::string caption;
    probe = [&] { caption = DialogsJson(); };
    Queue({"probe", "click 1", "click 1"});
    EXPECT_EQ(ShowMessage(kit, kMainWindow, "Text", "Title", MessageStyle::Ok), kAnswerOk);
    EXPECT_NE(caption.find("\"caption\":\"Dialog Error\""), std::string::npos);
    EXPECT_NE(caption.find("\"text\":\"No window handle.\""), std::string::npos);
    // Puts the message templates back after the broken one replaced "MessBox".
    RegisterMessageTemplates();
}

TEST_F(MessageKitTest, WaitNoticeStaysUntilClosedAndIsReplacedWithItsTitle) {
    ASSERT_TRUE(OpenWaitNotice(kit, kMainWindow, "Loading files.", "Initializing VTRA"));
    WindowHandle first = kit.waitDialog;
    EXPECT_EQ(ControlText(first, kWaitTextId), "Loading files.");
    // A message box shown while the notice is open has a title of its own.
    Queue({"click 1"});
    ShowMessage(kit, kMainWindow, "Unable to open COM 1.", "No Comm Port Found", MessageStyle::Ok);
    // Replacing closes the first notice and opens one with the new text and the first notice's
    // title.
    ASSERT_TRUE(ReplaceWaitNotice(kit, kMainWindow, "Waiting for startup."));
    EXPECT_FALSE(IsDialog(first));
    EXPECT_EQ(DialogCount(), 1);
    EXPECT_EQ(ControlText(kit.waitDialog, kWaitTextId), "Waiting for startup.");
    EXPECT_EQ(ControlText(kit.waitDialog, kWaitTitleId), "Initializing VTRA");
    // Closing also resets waitDialog to kNoWindow.
    CloseWaitNotice(kit, kMainWindow);
    EXPECT_EQ(DialogCount(), 0);
    EXPECT_EQ(kit.waitDialog, kNoWindow);
}

TEST_F(MessageKitTest, DataLoaderWaitBoxesUseTheKit) {
    DataNotices& notices = CurrentDataNotices();
    // The data loader's notice reaches the installed kit, as the title in kit.waitDialog shows.
    notices.OpenWait("Loading files.", "Initializing VTRA");
    EXPECT_EQ(ControlText(kit.waitDialog, kWaitTitleId), "Initializing VTRA");
    notices.CloseWait();
    EXPECT_EQ(DialogCount(), 0);
    int openDuring = 0;
    probe = [&] { openDuring = DialogCount(); };
    Queue({"probe", "advance 3"});
    // The 3000 ms matches the 3-second advance that closes the box.
    notices.ShowTimedWait("No waypoint or\nSUA files chosen.", "No files", 3000);
    EXPECT_EQ(openDuring, 1);
    EXPECT_EQ(DialogCount(), 0);
}

// Names are numbered from 1; a one-digit name is 46 characters, longer than a row shows.
std::vector<std::string> Entries(int count) {
    std::vector<std::string> entries;
    for (int i = 1; i <= count; ++i) entries.push_back("Entry " + std::to_string(i) + " with a name far too long to show whole");
    return entries;
}

TEST_F(MessageKitTest, PickListOfTwelveIsThreeHundredPixelsHighAndScrolls) {
    Rect dialogRect;
    int rows = 0, topAfterTap = -1;
    std::string first;
    probe = [&] {
        WindowHandle d = TopDialog();
        dialogRect = DialogRect(d);
        rows = ListCount(d, kPickListId);
        first = ListText(d, kPickListId, 0);
        topAfterTap = ListTopIndex(d, kPickListId);
    };
    // The scroll bar's down arrow sits at the list's bottom right.
    Queue({"tap 229 290", "probe", "select 1000 11"});
    std::vector<std::string> entries = Entries(12);
    EXPECT_EQ(PickOne(entries), 11);
    EXPECT_EQ(dialogRect, (Rect{0, 0, 240, 320}));
    EXPECT_EQ(rows, 12);
    // The first row is cut from 46 to 39 characters; twelve rows fill the whole 240 by 320 screen,
    // and one tap on the down arrow scrolls the top row to index 1.
    EXPECT_EQ(first.size(), 39u);
    EXPECT_EQ(topAfterTap, 1);
}

TEST_F(MessageKitTest, PickListFitsFewEntriesAndOkChoosesNothing) {
    Rect dialogRect;
    probe = [&] { dialogRect = DialogRect(TopDialog()); };
    Queue({"probe", "click 1005"});
    std::vector<std::string> entries = Entries(3);
    EXPECT_EQ(PickOne(entries), kNothingPicked);
    // 124 pixels: three 30-pixel rows, a 32-pixel OK button and 2 pixels more.
    EXPECT_EQ(dialogRect, (Rect{0, 0, 240, 3 * 30 + 32 + 2})) << "a finger-sized OK below three rows";
    // The dialog starts at y 0, so the second row spans y 30 to 60 and y 40 picks index 1.
    Queue({"tap 100 40"});  // the second row
    EXPECT_EQ(PickOne(entries), 1);
}

TEST_F(MessageKitTest, PickListTakesAtMostFiftyEntries) {
    int rows = 0;
    probe = [&] { rows = ListCount(TopDialog(), kPickListId); };
    // Sixty entries give fifty rows, and 49 is the last of them.
    Queue({"probe", "select 1000 49"});
    std::vector<std::string> entries = Entries(60);
    EXPECT_EQ(PickOne(entries), 49);
    EXPECT_EQ(rows, 50);
}

}  // namespace
