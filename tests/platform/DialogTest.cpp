// The dialog engine on the headless window: modal result codes, timers on the
// manual clock, list boxes, touch and script input, and the dump.
#include <gtest/gtest.h>

#include <vector>

#include "platform/MessageLoopState.h"
#include "tests/platform/DialogTestSupport.h"

using namespace platform;

namespace {

// Dialog used by most tests: an enabled button 1 that the recording procedure ends on, a disabled
// button 2, a check box, a digits-only edit and a sorted list box.
DialogTemplate TestDialog() {
    DialogTemplate t;
    t.caption = "Test";
    t.rect = {20, 40, 220, 280};  // client origin (21, 63)
    t.controls = {
        {1, ControlKind::Button, "OK", {10, 10, 90, 38}, kStyleNone},
        {2, ControlKind::Button, "Menu", {100, 10, 180, 38}, kStyleDisabled},
        {3, ControlKind::CheckBox, "Tracks", {10, 44, 180, 66}, kStyleNone},
        {4, ControlKind::Edit, "", {10, 70, 90, 94}, kStyleDigitsOnly},
        {5, ControlKind::ListBox, "", {10, 100, 150, 210}, kStyleSorted},  // 5 rows of 22
        {-1, ControlKind::Static, "Meters", {100, 70, 180, 94}, kStyleNone},
    };
    return t;
}

struct Seen {
    std::vector<std::pair<int, int>> commands;  // id, notification
};

// Records every command as its control id and notification code, and ends the dialog with 41 when
// control 1 sends one; init, if given, runs on the dialog's init message.
DialogProcedure Recording(Seen& seen, std::function<void(WindowHandle)> init = nullptr) {
    return [&seen, init](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog && init) init(dialog);
        if (message == kMsgCommand) {
            seen.commands.emplace_back(CommandId(w), CommandCode(w));
            if (CommandId(w) == 1) EndDialog(dialog, 41);
        }
        return 0;
    };
}

using DialogEngineTest = dialogtest::DialogFixture;

TEST_F(DialogEngineTest, ModalDialogAnswersTheCodeOfEndDialogAndCloses) {
    Seen seen;
    // Script lines are queued before the modal loop starts and are played by it: the check box
    // click is recorded, then the click on 1 ends the dialog.
    Queue({"click 3", "click 1"});
    EXPECT_EQ(RunDialog(TestDialog(), kMainWindow, Recording(seen)), 41);
    EXPECT_EQ(seen.commands, (std::vector<std::pair<int, int>>{{3, kNotifyClick}, {1, kNotifyClick}}));
    EXPECT_EQ(DialogCount(), 0);
    // An unknown template name opens nothing and answers -1.
    EXPECT_EQ(RunDialog("NoSuchTemplate", kMainWindow, nullptr), -1);
}

TEST_F(DialogEngineTest, TimersRunOnTheProgramClockAndEndWithTheDialog) {
    int64_t start = MonotonicMs();
    auto procedure = [start](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            StartDialogTimer(dialog, 7, 30000);
            StartDialogTimer(dialog, 8, 50);
        }
        // Timer 8 stops itself on its first tick, so it fires once, 50 ms in.
        if (message == kMsgTimer && w == 8) StopDialogTimer(dialog, 8);  // a one-shot start
        if (message == kMsgTimer && w == 7) EndDialog(dialog, static_cast<int>((MonotonicMs() - start) / 1000));
        return 0;
    };
    // 10 + 19.9 + 0.1 seconds bring program time to exactly 30 s, when timer 7 fires: (30000 - 0)
    // / 1000 gives the result 30.
    Queue({"advance 10", "advance 19.9", "advance 0.1"});
    EXPECT_EQ(RunDialog(TestDialog(), kMainWindow, procedure), 30);
    // Ending the dialog removes its timer 7 as well as any stopped ones.
    EXPECT_TRUE(Loop().timers.empty());
}

TEST_F(DialogEngineTest, ModelessDialogsNestUnderModalOnesAndCloseOnDestroy) {
    Seen seen;
    WindowHandle notice = CreateDialog(TestDialog(), kMainWindow, Recording(seen));
    ASSERT_TRUE(IsDialog(notice));
    Queue({"click 1"});
    EXPECT_EQ(RunDialog(TestDialog(), kMainWindow, Recording(seen)), 41);
    // When the modal dialog closes, the modeless one opened before it is on top again.
    EXPECT_EQ(TopDialog(), notice);
    EXPECT_TRUE(DestroyDialog(notice));
    // A second destroy of the same handle finds no dialog and fails.
    EXPECT_FALSE(DestroyDialog(notice));
    EXPECT_EQ(DialogCount(), 0);
}

TEST_F(DialogEngineTest, ControlsKeepTextsNumbersMarksAndEnabling) {
    Seen seen;
    WindowHandle d = CreateDialog(TestDialog(), kMainWindow, Recording(seen));
    SetControlInt(d, 4, -250);
    EXPECT_EQ(ControlInt(d, 4), -250);
    SetControlText(d, 4, "12x");
    // Text that is not wholly a number reads as no number, as does a control that does not exist.
    EXPECT_EQ(ControlInt(d, 4), std::nullopt);
    EXPECT_EQ(ControlInt(d, 99), std::nullopt);
    SetChecked(d, 3, Check::Yes);
    EXPECT_TRUE(IsChecked(d, 3));
    EXPECT_FALSE(IsControlEnabled(d, 2));
    EnableControl(d, 2, Enable::Yes);
    EXPECT_TRUE(IsControlEnabled(d, 2));
    EXPECT_FALSE(HasControl(d, 1019));
    // Checking 1 in the range 1 to 3 clears the other marks in that range, here the check box.
    CheckRadioButton(d, 1, 3, 1);
    EXPECT_FALSE(IsChecked(d, 3));
}

TEST_F(DialogEngineTest, SortedListsSortInCaseBlindAndTrackTheSelection) {
    Seen seen;
    WindowHandle d = CreateDialog(TestDialog(), kMainWindow, Recording(seen));
    EXPECT_EQ(ListAdd(d, 5, "Mifflin"), 0);
    // Sorting ignores case, so "bald eagle" goes before "Mifflin".
    EXPECT_EQ(ListAdd(d, 5, "bald eagle"), 0);
    EXPECT_EQ(ListAdd(d, 5, "Zelienople"), 2);
    // A duplicate goes after its equal, pushing "Zelienople" to index 3.
    EXPECT_EQ(ListAdd(d, 5, "Mifflin"), 2);  // after its equal
    SetListSelection(d, 5, 3);
    EXPECT_EQ(ListText(d, 5, 3), "Zelienople");
    EXPECT_TRUE(ListDelete(d, 5, 0));
    // Deleting a row above the selection moves the selection up with its item, from 3 to 2.
    EXPECT_EQ(ListSelection(d, 5), 2);
    EXPECT_TRUE(ListDelete(d, 5, 2));
    // Deleting the selected row leaves nothing selected.
    EXPECT_EQ(ListSelection(d, 5), -1);
    EXPECT_FALSE(ListDelete(d, 5, 7));
    EXPECT_EQ(ListCount(d, 5), 2);
}

TEST_F(DialogEngineTest, LongListsScrollBySelectionTopIndexAndTheirScrollBar) {
    Seen seen;
    WindowHandle d = CreateDialog(TestDialog(), kMainWindow, Recording(seen));
    for (int i = 0; i < 12; ++i) ListInsert(d, 5, -1, "WP" + std::to_string(10 + i));
    SetListSelection(d, 5, 11);
    // The list is 110 pixels high, 5 rows of 22; scrolling to show item 11 at the bottom puts item
    // 11 - 5 + 1 = 7 at the top.
    EXPECT_EQ(ListTopIndex(d, 5), 7);  // 5 rows show items 7 to 11
    SetListTopIndex(d, 5, 100);
    // The top index is held at 12 - 5 = 7, the last top that still fills all five rows.
    EXPECT_EQ(ListTopIndex(d, 5), 7);
    SetListTopIndex(d, 5, 0);
    // The list spans (31..171, 163..273) on the screen; its scroll bar is the
    // right 18 pixels, the down arrow at its bottom.
    Queue({"tap 160 266", "tap 160 266"});
    PumpUntil([&] { return ListTopIndex(d, 5) >= 2; });
    // Each tap on the down arrow scrolls one row, so two taps move the top from 0 to 2.
    EXPECT_EQ(ListTopIndex(d, 5), 2);
    // A tap on the first row shown selects item 2 and tells the procedure.
    Queue({"tap 60 170"});
    PumpUntil([&] { return !seen.commands.empty(); });
    EXPECT_EQ(ListSelection(d, 5), 2);
    EXPECT_EQ(seen.commands.back(), (std::pair<int, int>{5, kNotifySelChange}));
}

TEST_F(DialogEngineTest, PenGoesToTheControlUnderItAndNeverToTheMainWindow) {
    Seen seen;
    // Outside the dialog, on the disabled button, then on the check box.
    Queue({"tap 5 5", "tap 150 90", "tap 60 117", "click 1"});
    EXPECT_EQ(RunDialog(TestDialog(), kMainWindow, Recording(seen)), 41);
    EXPECT_EQ(seen.commands, (std::vector<std::pair<int, int>>{{3, kNotifyClick}, {1, kNotifyClick}}));
    // No tap reached the main window, not even the one outside the dialog.
    EXPECT_EQ(mainWindowPenMessages, 0);
}

TEST_F(DialogEngineTest, ScriptTypesIntoTheFocusedEditAndSelectsListItems) {
    Seen seen;
    std::string typed;
    int selected = -2;
    auto procedure = [&](WindowHandle d, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            for (const char* name : {"Alpha", "Bravo", "Charlie"}) ListAdd(d, 5, name);
        }
        if (message == kMsgCommand && CommandId(w) == 5 && CommandCode(w) == kNotifySelChange) selected = ListSelection(d, 5);
        if (message == kMsgCommand && CommandId(w) == 1) {
            typed = ControlText(d, 4);
            EndDialog(d, 1);
        }
        return 0;
    };
    // The edit takes digits only, so "12a3" becomes "123", Backspace leaves "12" and "7" makes
    // "127"; "select 5 2" picks "Charlie" and sends a selection change.
    Queue({"type 12a3", "key Backspace", "type 7", "select 5 2", "click 1"});
    EXPECT_EQ(RunDialog(TestDialog(), kMainWindow, procedure), 1);
    EXPECT_EQ(typed, "127");
    EXPECT_EQ(selected, 2);
}

TEST_F(DialogEngineTest, ScriptRefusesWhatATouchCouldNotDo) {
    Seen seen;
    // Each refused line returns its reason as error text; the last, accepted one returns an empty
    // error.
    EXPECT_EQ(RunScriptLine("click 1").error, "click: no dialog is open to take it");
    WindowHandle d = CreateDialog(TestDialog(), kMainWindow, Recording(seen));
    ListAdd(d, 5, "One");
    EXPECT_EQ(RunScriptLine("click 2").error, "click: control 2 is disabled");
    EXPECT_EQ(RunScriptLine("click 77").error, "click: the top dialog has no control 77");
    EXPECT_EQ(RunScriptLine("select 5 1").error, "select: no item 1 in control 5");
    EXPECT_EQ(RunScriptLine("select 1 0").error, "select: control 1 is no list");
    EXPECT_EQ(RunScriptLine("select 5 0").error, "");
}

TEST_F(DialogEngineTest, ScrollBarsReportTheirPartsAndComboBoxesDropTheirList) {
    DialogTemplate t;
    // The scroll bar lies at screen x 201..219, y 1..181, so the taps at y 5 and 175 hit its
    // arrows.
    t.rect = {0, 0, 240, 320};  // client origin (1, 1)
    t.controls = {
        {1036, ControlKind::ScrollBar, "", {200, 0, 218, 180}, kStyleNone},
        {1040, ControlKind::ComboBox, "", {10, 0, 150, 24}, kStyleNone},
    };
    std::vector<std::pair<int, int>> scrolls;  // code, position
    int comboChanges = 0;
    auto procedure = [&](WindowHandle d, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            // Of these four values the last is the position, read back as 50 below.
            SetScrollInfo(d, 1036, {0, 100, 10, 50});
            for (const char* baud : {"4800", "9600", "19200", "57600"}) ListAdd(d, 1040, baud);
        }
        // The scroll code is in the low 16 bits of the parameter and the position in the high 16.
        if (message == kMsgVScroll) scrolls.emplace_back(static_cast<int>(w & 0xFFFF), static_cast<int>(w >> 16));
        if (message == kMsgCommand && CommandId(w) == 1040 && CommandCode(w) == kNotifySelChange) ++comboChanges;
        return 0;
    };
    WindowHandle d = CreateDialog(t, kMainWindow, procedure);
    EXPECT_EQ(GetScrollInfo(d, 1036).position, 50);
    // Up arrow, the track just below the up arrow (above the thumb), the down arrow.
    Queue({"tap 210 5", "tap 210 25", "tap 210 175"});
    PumpUntil([&] { return scrolls.size() == 3; });
    // Each expected report carries 50, the position set at init.
    EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{kScrollLineUp, 50}, {kScrollPageUp, 50}, {kScrollLineDown, 50}}));
    // The combo box opens below itself; its second row is 9600.
    Queue({"tap 50 10", "tap 50 51"});
    PumpUntil([&] { return comboChanges == 1; });
    // Choosing a row from the dropped list puts its text in the combo box and makes it the
    // selection.
    EXPECT_EQ(ControlText(d, 1040), "9600");
    EXPECT_EQ(ListSelection(d, 1040), 1);
}

TEST_F(DialogEngineTest, DumpListsTheOpenDialogsBottomToTop) {
    DialogTemplate small;
    small.caption = "Select Map Orientation and Pan";
    small.rect = {0, 0, 240, 100};
    small.controls = {
        {1000, ControlKind::RadioButton, "Track Up", {0, 0, 100, 24}, kStyleNone},
        {1000 + 1, ControlKind::ListBox, "", {0, 30, 100, 60}, kStyleDisabled},
    };
    WindowHandle d = CreateDialog(small, kMainWindow, nullptr);
    SetChecked(d, 1000, Check::Yes);
    ListAdd(d, 1001, "A \"quoted\" name");
    SetListSelection(d, 1001, 0);
    // The dump escapes the quotes in item text, and a list box adds its items, selection and top
    // index to the common id, kind, text, checked and enabled fields.
    EXPECT_EQ(DialogsJson(),
              "[{\"caption\":\"Select Map Orientation and Pan\",\"controls\":["
              "{\"id\":1000,\"kind\":\"radio\",\"text\":\"Track Up\",\"checked\":true,\"enabled\":true},"
              "{\"id\":1001,\"kind\":\"listbox\",\"text\":\"\",\"checked\":false,\"enabled\":false,"
              "\"items\":[\"A \\\"quoted\\\" name\"],\"selected\":0,\"top\":0}]}]");
    // The full dump carries the same dialogs array under a "dialogs" key.
    EXPECT_NE(DumpJson().find(",\"dialogs\":[{\"caption\""), std::string::npos);
}

}  // namespace
