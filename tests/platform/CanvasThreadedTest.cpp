// The map thread and the user-interface thread draw at the same time, each
// on its own canvas, with fonts from the one library: the pictures must be
// the same as when drawn alone, and clean under ThreadSanitizer.
#include "platform/Thread.h"
#include "tests/platform/CanvasTestScreen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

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


// Waypoint labels as the map draws them, in fonts whose glyphs nobody has
// rasterised yet: the first frame of the map thread meets the first dialog of
// the user-interface thread, both making fonts and filling the glyph caches
// at once. `reversed` walks the fonts the other way round, so one thread
// draws with a font while the other is still making its next one.
void DrawLabels(FontLibrary& library, Bitmap& bitmap, bool reversed) {
    static const char* const kLabels[] = {" 12 Lasham",      " 7 Dunstable",   " 231 Husbands Bosworth",
                                          " 44 Sutton Bank", " 3 Aston Down",  " 98 Bicester",
                                          "No Storage Card.", "Could not save IGC file", " 501 Gransden Lodge",
                                          " 6 Pocklington",  " 77 Wolds",      "QUICKJUMPXYZ 0123456789"};
    // The map's label font, the dialogs' two fonts and some of the screen's.
    static const FontRequest kFonts[] = {{16, 6, 600, ""}, {16, 0, 400, ""}, {16, 0, 700, ""},
                                         {12, 4, 600, ""}, {20, 7, 600, ""}, {25, 9, 600, ""}};
    constexpr int kCount = static_cast<int>(std::size(kFonts));
    Canvas canvas(bitmap);
    canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()}, Brush::White());
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    for (int n = 0; n < kCount; ++n) {
        const int f = reversed ? kCount - 1 - n : n;
        canvas.SetFont(library.Create(kFonts[f]));
        int line = 0;
        for (const char* label : kLabels) {
            canvas.TextOut({(f * 37 + line * 11) % 120, (f * 53 + line * 25) % 300}, label);
            ++line;
        }
    }
}

TEST(CanvasThreaded, FirstLabelsDrawnOnTwoThreadsAtOnceMatchOneThread) {
    Bitmap reference(240, 320);
    {
        FontLibrary alone;
        DrawLabels(alone, reference, false);
    }
    // Every round takes a fresh library, so no glyph is cached when both
    // threads start; the start flag lets them begin together.
    for (int round = 0; round < 8; ++round) {
        FontLibrary library;
        Bitmap first(240, 320);
        Bitmap second(240, 320);
        std::atomic<int> ready{0};
        auto draw = [&](Bitmap& bitmap, bool reversed) {
            return [&library, &bitmap, &ready, reversed] {
                ready.fetch_add(1);
                while (ready.load() < 2) {
                }
                DrawLabels(library, bitmap, reversed);
            };
        };
        Thread a;
        Thread b;
        ASSERT_TRUE(a.Start(draw(first, false)));
        ASSERT_TRUE(b.Start(draw(second, true)));
        a.Join();
        b.Join();
        EXPECT_TRUE(SamePixels(first, reference)) << "round " << round;
        EXPECT_TRUE(SamePixels(second, reference)) << "round " << round;
    }
}

}  // namespace
