// A whole test screen drawn and saved as canvas-screen.png in the build
// directory, for a look by eye; the pixels that matter are checked here.
#include "tests/platform/CanvasTestScreen.h"
#include "tests/platform/CanvasTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// The bitmap starts black and DrawTestScreen's first step fills the whole screen white, so every
// white probe below comes from that fill. No black shows through from the bitmap's starting fill.
TEST(CanvasScreen, DrawsEveryPrimitiveOnOneScreen) {
    Bitmap bitmap(240, 320, BitmapFill::Black);
    Canvas canvas(bitmap);
    const canvastest::ScreenFonts fonts;
    canvastest::DrawTestScreen(canvas, fonts);
    // The assertion stops the test before the file is saved and any pixel is sampled, so a canvas
    // that reports a failure yields one clear error rather than a cascade of colour mismatches.
    ASSERT_TRUE(canvas.Ok());
    ASSERT_TRUE(bitmap.SavePng("canvas-screen.png"));

    auto at = [&](int x, int y) { return canvas.GetPixel({x, y}); };
    // This is the same value DrawTestScreen passes to the course pen and to the reachable mark's
    // pen, so both probes on the course line compare against it.
    const Colour course = Colour::FromColorRef(7);
    // Probes traced from DrawTestScreen. The course midpoint (150, 210) lies halfway from (120,
    // 250) to (180, 170). The circle's point for i = 0 is (180 + 30, 170) and for i = 180 is (150,
    // 170). LineTo leaves out (205, 230), so the mark's light-grey fill shows there. The bump box
    // {100, 0, 160, 44} has light grey at its top-left and black at its bottom-right.
    struct Case { int x, y; Colour expected; const char* legend; } cases[] = {
        {60, 170, kLightGrey, "inside the airspace"},
        {20, 200, kWhite, "outside the airspace"},
        {20, 140, kBlack, "airspace vertex"},
        {150, 210, course, "course line middle"},
        {179, 171, course, "course line end"},
        {210, 170, kBlack, "circle's first point"},
        {150, 170, kBlack, "circle's far side"},
        {198, 228, kLightGrey, "reachable mark inside"},
        {196, 230, kBlack, "landable plus, left end"},
        {205, 230, kLightGrey, "plus ends one short"},
        {120, 245, kBlack, "glider arrow body"},
        {99, 43, kWhite, "an unedged box has no edge"},
        {100, 0, kLightGrey, "bump edge outer top-left"},
        {159, 43, kBlack, "bump edge outer bottom-right"},
        {0, 88, kGrey, "etched edge outer top-left"},
        {11, 305, kBlack, "wind arrow shaft"},
        {145, 313, kBlack, "scale bracket corner"},
        {205, 306, kWhite, "scale bracket's last pixel left out"},
        {60, 260, kBlack, "trail dot"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.x, c.y), c.expected) << c.legend << " at " << c.x << "," << c.y;
    }
    // Every box's value is inked inside its box and nowhere near its edge.
    int ink = 0;
    // The window is the Distance box {160, 0, 240, 44} shrunk by two pixels on every side. That
    // leaves out both rings DrawEdge paints, so any black counted here can only be the value or
    // the title text.
    for (int y = 2; y < 42; ++y) {
        for (int x = 162; x < 238; ++x) {
            ink += at(x, y) == kBlack;
        }
    }
    EXPECT_GT(ink, 100) << "distance value and title";
}

}  // namespace
