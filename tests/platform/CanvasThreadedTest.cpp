// The map thread and the user-interface thread draw at the same time, each
// on its own canvas, with fonts from the one library: the pictures must be
// the same as when drawn alone, and clean under ThreadSanitizer.
#include "platform/Thread.h"
#include "tests/platform/CanvasTestScreen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace platform;

bool SamePixels(const Bitmap& a, const Bitmap& b) {
    for (int y = 0; y < a.Height(); ++y) {
        if (std::memcmp(a.Data() + y * a.Stride(), b.Data() + y * b.Stride(), a.Width() * 4) != 0) {
            return false;
        }
    }
    return true;
}

TEST(CanvasThreaded, TwoThreadsDrawOnTheirOwnCanvases) {
    const canvastest::ScreenFonts fonts;  // created on this thread, at start-up
    Bitmap reference(240, 320);
    {
        Canvas canvas(reference);
        canvastest::DrawTestScreen(canvas, fonts);
    }
    Bitmap first(240, 320);
    Bitmap second(240, 320);
    auto draw = [&fonts](Bitmap& bitmap) {
        return [&fonts, &bitmap] {
            Canvas canvas(bitmap);
            for (int i = 0; i < 20; ++i) {
                canvastest::DrawTestScreen(canvas, fonts);
                // A font size nobody made yet, created while the other draws.
                canvas.SetFont(Fonts().Create({14 + i % 3, 5, 600, ""}));
                canvas.DrawText({0, 0, 10, 10}, "x", TextFormat::Left);
                canvastest::DrawTestScreen(canvas, fonts);
            }
        };
    };
    Thread a;
    Thread b;
    ASSERT_TRUE(a.Start(draw(first)));
    ASSERT_TRUE(b.Start(draw(second)));
    a.Join();
    b.Join();
    EXPECT_TRUE(SamePixels(first, reference));
    EXPECT_TRUE(SamePixels(second, reference));
}

}  // namespace
