/*
 * Builds dialog templates with a few placement helpers. Controls span a column from x 8 to 232, so
 * each helper needs only a top coordinate. Every menu page closes itself when a button is tapped.
 */
#include "settings/DialogLayout.h"

#include "platform/Window.h"

namespace settings::layout {

using namespace platform;

namespace {
constexpr int kLeft = 8;
constexpr int kRight = 232;
constexpr int kGap = 3;
}  // namespace

DialogTemplate FullScreen(const char* caption) {
    DialogTemplate d;
    d.caption = caption;
    d.rect = {0, 0, kScreenWidth, kScreenHeight};
    return d;
}

int AddGroup(DialogTemplate& d, const char* text, int top, int rows) {
    // The frame reaches 4 past the column on each side and is 20 plus rows × kRowHeight tall. With
    // top 10 and 2 rows it spans 10 to 82, and the first row starts at 28.
    d.controls.push_back({-1, ControlKind::GroupBox, text, {kLeft - 4, top, kRight + 4, top + 20 + rows * kRowHeight},
                          kStyleNone});
    return top + 18;
}

void AddCheckBox(DialogTemplate& d, int id, const char* text, int top) {
    d.controls.push_back({id, ControlKind::CheckBox, text, {kLeft + 4, top, kRight - 4, top + kRowHeight - 2},
                          kStyleNone});
}

void AddRadioRow(DialogTemplate& d, std::initializer_list<ButtonSpec> buttons, int top) {
    // The 216-wide inner span is split evenly: three buttons are 72 wide, at 12, 84 and 156, each
    // ending 2 short of the next.
    const int width = (kRight - kLeft - 8) / static_cast<int>(buttons.size());
    int left = kLeft + 4;
    for (const ButtonSpec& b : buttons) {
        d.controls.push_back({b.id, ControlKind::RadioButton, b.text, {left, top, left + width - 2, top + kRowHeight - 2},
                              b.style});
        left += width;
    }
}

void AddBottomRow(DialogTemplate& d, std::initializer_list<ButtonSpec> buttons) {
    // Two buttons get 112 each, spanning 8 to 117 and 120 to 229, with kGap between them.
    const int width = (kRight - kLeft) / static_cast<int>(buttons.size());
    int left = kLeft;
    for (const ButtonSpec& b : buttons) {
        d.controls.push_back({b.id, ControlKind::Button, b.text,
                              {left, kBottomRowTop, left + width - kGap, kBottomRowTop + kButtonHeight}, b.style});
        left += width;
    }
}

DialogTemplate MenuPage(const char* caption, std::initializer_list<ButtonSpec> buttons) {
    DialogTemplate page = FullScreen(caption);
    int top = 6;
    for (const ButtonSpec& b : buttons) {
        // Buttons stack downwards, each kGap below the one before.
        page.controls.push_back({b.id, ControlKind::Button, b.text, {20, top, 218, top + kButtonHeight}, b.style});
        top += kButtonHeight + kGap;
    }
    return page;
}

LResult MenuPageProcedure(WindowHandle page, MessageId message, WParam w, LParam) {
    // A tap ends the page with the button's id and answers 1; every other message answers 0.
    if (message == kMsgCommand && CommandCode(w) == kNotifyClick) {
        EndDialog(page, CommandId(w));
        return 1;
    }
    return 0;
}

}  // namespace settings::layout
