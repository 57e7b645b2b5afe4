// What the main window paints while a dialog is open is what shows when the
// dialog closes, pixel for pixel, also where the new picture has the colour
// the dialog showed at that place (a black label under a dialog's black
// text): the map's labels under the "No Storage Card." question.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Window.h"

namespace {

using namespace platform;

TEST(DialogBackdrop, MainWindowPaintUnderAnOpenDialogShowsWholeWhenItCloses) {
    ManualClock clock;
    InstallClock(&clock);
    WindowOptions options;
    options.display = Display::Headless;
    Colour ink = kWhite;
    ASSERT_TRUE(OpenMainWindow(options, [&ink](WindowHandle, MessageId id, WParam, LParam) {
        if (id == kMsgPaint) {
            Canvas canvas(ScreenBitmap());
            canvas.FillRect({0, 0, kScreenWidth, kScreenHeight}, Brush::Solid(ink));
        }
        return LResult{0};
    }));
    InstallDialogEngine();
    Invalidate();
    UpdateWindow();

    DialogTemplate box;
    box.caption = "No Storage Card.";
    box.rect = {10, 70, 230, 250};
    box.controls = {{1, ControlKind::Static, "Could not save IGC file on a storage card.", {6, 32, 212, 134},
                     kStyleMultiLine | kStyleCentre},
                    {2, ControlKind::Button, "Yes", {14, 140, 100, 172}, kStyleNone}};
    WindowHandle dialog = CreateDialog(box, kMainWindow, [](WindowHandle, MessageId, WParam, LParam) {
        return LResult{0};
    });
    ASSERT_NE(dialog, kNoWindow);
    UpdateWindow();
    // A new picture in black while the dialog (with its black text and
    // frame) is up, then the dialog goes.
    ink = kBlack;
    Invalidate();
    UpdateWindow();
    // Closing shows what lay under the dialog at once, before any new paint.
    ASSERT_TRUE(DestroyDialog(dialog));

    Bitmap& screen = ScreenBitmap();
    int notBlack = 0;
    for (int y = 0; y < screen.Height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(screen.Data() + y * screen.Stride());
        for (int x = 0; x < screen.Width(); ++x) notBlack += (row[x] & 0xFFFFFF) != 0;
    }
    EXPECT_EQ(notBlack, 0);
    DestroyAllDialogs();
    CloseMainWindow();
    InstallClock(nullptr);
}

}  // namespace
