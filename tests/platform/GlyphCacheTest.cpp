// Text from the cached glyphs against cairo_show_text itself: the same
// pixels and the same measured width for every byte of the code page, in
// every screen font (regular and bold), at many positions, cut by clips.
#include "platform/Canvas.h"
#include "platform/FontText.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using namespace platform;

// What the canvas drew with cairo before the glyph cache: the reference.
void CairoText(Bitmap& bitmap, const Rect& clip, const Font& font, Point origin, const std::string& text,
               Colour colour) {
    // The reference drawing: no antialiasing, clipped to the rectangle, with the baseline put at
    // origin.y plus the ascent because the origin given is the top of the text cell.
    cairo_t* cr = cairo_create(bitmap.Surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, clip.left, clip.top, clip.Width(), clip.Height());
    cairo_clip(cr);
    cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
    cairo_move_to(cr, origin.x, origin.y + font.Ascent());
    cairo_set_scaled_font(cr, font.Scaled());
    cairo_show_text(cr, Windows1252ToUtf8(text).c_str());
    cairo_destroy(cr);
    // Flushing makes cairo's drawing visible in the bitmap's pixels before DifferentPixels reads
    // them.
    cairo_surface_flush(bitmap.Surface());
}

// Cairo's advance rounded to the nearest whole pixel is the width MeasureText must report.
int CairoWidth(const Font& font, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(font.Scaled(), Windows1252ToUtf8(text).c_str(), &extents);
    return static_cast<int>(std::lround(extents.x_advance));
}

TEST(GlyphCache, SamePixelsAndWidthsAsCairo) {
    // Each request is a cell height, an average width and a weight; one request asks for width 0.
    struct Request { int height, width, weight; } requests[] = {
        {38, 14, 600}, {29, 10, 600}, {25, 9, 600}, {20, 7, 600}, {16, 6, 600}, {12, 4, 600}, {16, 0, 400}, {13, 5, 400},
    };
    std::mt19937 random(1213);
    std::uniform_int_distribution<int> byte(1, 255), length(1, 40), xs(-30, 200), ys(-20, 90);
    for (const Request& r : requests) {
        const Font font = Fonts().Create({r.height, r.width, r.weight, ""});
        ASSERT_TRUE(font.Valid());
        for (int round = 0; round < 60; ++round) {
            std::string text;
            // The first 8 rounds cover bytes 1 to 255 in runs of 32: round 0 has bytes 1 to 32,
            // and round 7 has 225 to 255, capped by min at 256. Byte 0 is left out because it
            // would end the text.
            if (round < 8) {
                for (int b = 1 + round * 32; b < std::min(256, 33 + round * 32); ++b) text += static_cast<char>(b);
            } else {
                const int n = length(random);
                // In every third round the text uses any byte from 1 to 255; in the others it uses
                // 'A' plus 0 to 57, which is 'A' up to 'z'.
                for (int i = 0; i < n; ++i) text += static_cast<char>(round % 3 == 0 ? byte(random) : 'A' + byte(random) % 58);
            }
            // Origins from -30 to 200 and from -20 to 90 often put text partly off the 240 by 100
            // bitmap.
            const Point origin{xs(random), ys(random)};
            // Even rounds clip to the whole bitmap and odd rounds to an inner rectangle, so the
            // edges of glyphs get cut.
            const Rect clip = round % 2 == 0 ? Rect{0, 0, 240, 100} : Rect{13, 9, 171, 57};
            const Colour colour = round % 4 == 1 ? kLightGrey : kBlack;
            Bitmap expected(240, 100), actual(240, 100);
            CairoText(expected, clip, font, origin, text, colour);
            Canvas canvas(actual);
            canvas.SetFont(font);
            canvas.SetTextColour(colour);
            canvas.SetBackgroundMode(BackgroundMode::Transparent);
            canvas.SetClip(clip);
            canvas.TextOut(origin, text);
            // An ASSERT stops at the first differing case, and its message names the font, origin
            // and text needed to reproduce it.
            ASSERT_EQ(DifferentPixels(expected, actual), 0) << "font " << r.height << "x" << r.width << " at "
                                                            << origin.x << "," << origin.y << " text " << text;
            ASSERT_EQ(canvas.MeasureText(text).width, CairoWidth(font, text)) << text;
        }
    }
}

// The canvas keeps each text's runs: the same text again, elsewhere and cut
// by other clips, still has cairo's pixels.
TEST(GlyphCache, RepeatedTextsFromTheCanvasCache) {
    // One canvas is reused for both passes, so the second pass draws the same texts again after
    // they were drawn once.
    const Font font = Fonts().Create({16, 6, 600, "FontTiny"});
    const std::string texts[] = {" 12 VANTFELD", "\xC5\xD1 ACCENTS \xC9", " 7 "};
    struct Place { Point origin; Rect clip; } places[] = {
        {{10, 10}, {0, 0, 240, 100}}, {{200, 10}, {0, 0, 240, 100}}, {{-5, 40}, {0, 0, 240, 100}},
        {{30, 3}, {0, 5, 240, 100}},  {{60, 80}, {0, 0, 240, 93}},  {{100, 30}, {104, 30, 130, 60}},
    };
    Bitmap actual(240, 100);
    Canvas canvas(actual);
    canvas.SetFont(font);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& text : texts) {
            for (const Place& place : places) {
                Bitmap expected(240, 100);
                CairoText(expected, place.clip, font, place.origin, text, kBlack);
                // Clears the previous place's text, so each comparison sees only this one draw.
                actual.Fill(0xFFFFFF);
                canvas.SetClip(place.clip);
                canvas.TextOut(place.origin, text);
                ASSERT_EQ(DifferentPixels(expected, actual), 0)
                    << text << " at " << place.origin.x << "," << place.origin.y << " pass " << pass;
            }
        }
    }
}

// Advances a hair off whole 1/64 pixels: the pen lands on a rounding tie,
// where only the sum from the text's own start gives cairo's pixel.
TEST(GlyphCache, PenOnARoundingTie) {
    // The text and origin are kept exactly as they are, because the case depends on this
    // particular sum of advances.
    const Font font = Fonts().Create({20, 7, 600, ""});
    const std::string text = "\x89\xA8\x3F\x28\x66\x42\x3F\xFD\x1E\x61\x15\xA2";
    Bitmap expected(240, 100), actual(240, 100);
    CairoText(expected, Rect{0, 0, 240, 100}, font, {-26, 28}, text, kBlack);
    Canvas canvas(actual);
    canvas.SetFont(font);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.TextOut({-26, 28}, text);
    EXPECT_EQ(DifferentPixels(expected, actual), 0);
}

TEST(GlyphCache, TextStopsAtTheFirstNul) {
    const Font font = Fonts().Create({16, 6, 600, "FontTiny"});
    Bitmap expected(240, 40), actual(240, 40);
    CairoText(expected, Rect{0, 0, 240, 40}, font, {5, 5}, "AB", kBlack);
    Canvas canvas(actual);
    canvas.SetFont(font);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    // The view's length is 5 and includes the NUL. Drawing and measuring must both stop at it,
    // matching cairo drawing "AB" alone.
    canvas.TextOut({5, 5}, std::string_view("AB\0CD", 5));
    EXPECT_EQ(DifferentPixels(expected, actual), 0);
    EXPECT_EQ(canvas.MeasureText(std::string_view("AB\0CD", 5)).width, CairoWidth(font, "AB"));
}

}  // namespace
