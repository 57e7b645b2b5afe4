// Fonts and text: the six screen fonts have the cells they are asked for,
// and text lands where DrawText's format puts it, cut by its rectangle.
#include "platform/Canvas.h"
#include "platform/FontText.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace platform;

// This holds a screen font's name with the cell height and average width it is created with.
struct ScreenFont {
    const char* name;
    int height;
    int width;
};

constexpr ScreenFont kScreenFonts[] = {
    {"FontHuge", 38, 14}, {"FontLarge", 29, 10}, {"FontMedium", 25, 9},
    {"FontSmall", 20, 7}, {"FontTiny", 16, 6},   {"FontTitle", 12, 4},
};

// Every screen font is asked for at weight 600.
Font ScreenFontNamed(const ScreenFont& f) { return Fonts().Create({f.height, f.width, 600, f.name}); }

// The rendered advances of a-z and space weighted by English letter
// frequency, the way GDI defines a font's average width.
double WeightedAverage(const Font& font) {
    // The weights sum to 834, and with space's 166 they make 1000, so dividing by 1000 gives the
    // frequency-weighted mean advance.
    constexpr int weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                 56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
    double sum = 0;
    // The loop runs to 26 inclusive; the last pass, i = 26, measures a space.
    for (int i = 0; i <= 26; ++i) {
        const char text[2] = {i < 26 ? static_cast<char>('a' + i) : ' ', '\0'};
        cairo_text_extents_t extents;
        cairo_scaled_font_text_extents(font.Scaled(), text, &extents);
        sum += (i < 26 ? weights[i] : 166) * extents.x_advance;
    }
    return sum / 1000;
}

// The bounding box of every pixel that is not `background`.
Rect Ink(const Bitmap& bitmap, Rect area, Colour background = kWhite) {
    // The box starts inverted, at bottom-right to top-left, and each inked pixel widens it. If no
    // pixel differs from the background, it stays inverted, which callers test with Empty().
    Rect ink{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (bitmap.Pixel(x, y) != background.Rgb24()) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
    }
    return ink;
}

const Rect kWholeScreen{0, 0, 240, 320};

TEST(CanvasFonts, ScreenFontsHaveTheirCellAndAverageWidth) {
    for (const ScreenFont& f : kScreenFonts) {
        const Font font = ScreenFontNamed(f);
        ASSERT_TRUE(font.Valid()) << f.name;
        EXPECT_TRUE(font.Bold()) << f.name;
        EXPECT_EQ(font.Height(), f.height) << f.name;
        // Ascent plus descent must add up to exactly the requested cell height.
        EXPECT_EQ(font.Ascent() + font.Descent(), f.height) << f.name;
        EXPECT_EQ(font.AverageWidth(), f.width) << f.name;
        EXPECT_NEAR(WeightedAverage(font), f.width, 0.5) << f.name;
        EXPECT_EQ(font.Name(), f.name);
    }
    // This runs only when the face file's path contains "tahoma", because the exact ascent and
    // descent depend on that face's metrics.
    if (Fonts().FaceFile().find("tahoma") != std::string::npos) {
        const Font huge = ScreenFontNamed(kScreenFonts[0]);
        EXPECT_EQ(huge.Ascent(), 31) << "38 x 2049 / 2472, rounded";
        EXPECT_EQ(huge.Descent(), 7);
    }
    // Creating the same font again must give a Font equal to the first.
    EXPECT_EQ(Fonts().Create({38, 14, 600, "FontHuge"}), ScreenFontNamed(kScreenFonts[0])) << "made once";
}

TEST(CanvasFonts, EveryScreenFontDrawsInsideItsBox) {
    Bitmap bitmap(240, 320);
    Canvas canvas(bitmap);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    // Each box is the font's height plus 6 pixels tall, with a 2-pixel gap below it. FontHuge
    // takes {10, 2, 230, 46}, and the next box starts at 48.
    int top = 2;
    for (const ScreenFont& f : kScreenFonts) {
        const Rect box{10, top, 230, top + f.height + 6};
        canvas.FillRect(box, Brush::White());
        canvas.SetFont(ScreenFontNamed(f));
        canvas.DrawText(box, "12.3 km", TextFormat::Centre | TextFormat::Bottom);
        // The ink is searched across the whole bitmap width, so glyphs that spill sideways out of
        // the box are still found.
        const Rect ink = Ink(bitmap, {0, box.top, 240, box.bottom});
        ASSERT_FALSE(ink.Empty()) << f.name;
        EXPECT_GE(ink.top, box.bottom - f.height) << f.name << ": inside the cell";
        // Digits stand on the baseline, descent pixels above the bottom.
        EXPECT_NEAR(ink.bottom, box.bottom - canvas.State().font.Descent(), 1) << f.name;
        const int inkCentre = (ink.left + ink.right) / 2;
        EXPECT_NEAR(inkCentre, (box.left + box.right) / 2, 2) << f.name << ": centred";
        top = box.bottom + 2;
    }
    EXPECT_TRUE(canvas.Ok());
    EXPECT_TRUE(bitmap.SavePng("canvas-fonts.png"));
}

TEST(CanvasText, FormatsPlaceTheCellInTheRectangle) {
    Bitmap bitmap(240, 320);
    Canvas canvas(bitmap);
    canvas.SetFont(ScreenFontNamed(kScreenFonts[4]));  // 16 high
    // An opaque light-grey background paints the whole text cell, so the inked box is the cell
    // itself rather than the glyphs.
    canvas.SetBackgroundColour(kLightGrey);             // opaque: the cell shows
    const Size size = canvas.MeasureText("Wind");
    EXPECT_EQ(size.height, 16);
    EXPECT_GT(size.width, 0);
    // The rectangle is 100 × 60. Right and bottom put the cell's right side at 200 and its bottom
    // at 160. VCentre puts its top at 100 + (60 − 16) / 2 = 122.
    struct Case { TextFormat format; Rect expected; const char* legend; } cases[] = {
        {TextFormat::Left | TextFormat::Top, {100, 100, 100 + size.width, 116}, "left, top"},
        {TextFormat::Right | TextFormat::Bottom, {200 - size.width, 144, 200, 160}, "right, bottom"},
        {TextFormat::Centre | TextFormat::VCentre,
         {100 + (100 - size.width) / 2, 122, 100 + (100 - size.width) / 2 + size.width, 138}, "centre, vcentre"},
    };
    for (const Case& c : cases) {
        canvas.FillRect(kWholeScreen, Brush::White());
        canvas.DrawText({100, 100, 200, 160}, "Wind", c.format);
        EXPECT_EQ(Ink(bitmap, kWholeScreen), c.expected) << c.legend;
        EXPECT_EQ(bitmap.Pixel(c.expected.left, c.expected.top), kLightGrey.Rgb24()) << c.legend;
    }
}

TEST(CanvasText, TooWideCentredTextIsCutOnBothSides) {
    Bitmap bitmap(240, 320);
    Canvas canvas(bitmap);
    canvas.SetFont(ScreenFontNamed(kScreenFonts[0]));
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    const Rect box{100, 50, 140, 100};
    // Ten W's in the 38-high font are wider than the 40-pixel box. Centring lets them overflow on
    // both sides, and the rectangle cuts the ink exactly at 100 and 140.
    canvas.DrawText(box, "WWWWWWWWWW", TextFormat::Centre | TextFormat::Bottom);
    const Rect ink = Ink(bitmap, kWholeScreen);
    EXPECT_EQ(ink.left, box.left);
    EXPECT_EQ(ink.right, box.right);
    EXPECT_LE(ink.bottom, box.bottom);

    canvas.FillRect(kWholeScreen, Brush::White());
    canvas.DrawText(box, "WWWWWWWWWW", TextFormat::Centre | TextFormat::Bottom | TextFormat::NoClip);
    EXPECT_LT(Ink(bitmap, kWholeScreen).left, box.left) << "NoClip lets it run out";
}

TEST(CanvasText, TitleHangsFromTheTopAndTextOutFromItsOrigin) {
    Bitmap bitmap(240, 320);
    Canvas canvas(bitmap);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.SetFont(ScreenFontNamed(kScreenFonts[5]));
    // With Centre alone and no vertical flag, the cell hangs from the top of the rectangle, so the
    // ink stays within rows 40 to 51.
    canvas.DrawText({0, 40, 240, 84}, "Distance", TextFormat::Centre);
    const Rect title = Ink(bitmap, kWholeScreen);
    EXPECT_GE(title.top, 40);
    EXPECT_LE(title.bottom, 40 + 12);

    canvas.FillRect(kWholeScreen, Brush::White());
    canvas.SetFont(ScreenFontNamed(kScreenFonts[4]));
    canvas.SetTextColour(Colour::FromColorRef(7));
    canvas.TextOut({104, 92}, " 12 Lasham");
    const Rect label = Ink(bitmap, kWholeScreen);
    EXPECT_GE(label.left, 104);
    EXPECT_GE(label.top, 92);
    EXPECT_LE(label.bottom, 92 + 16);
    EXPECT_EQ(Ink(bitmap, kWholeScreen, Colour::FromColorRef(7)), kWholeScreen) << "ink is the text colour";
}

TEST(CanvasText, WordBreakFillsLinesDownFromTheTop) {
    Bitmap bitmap(240, 320);
    Canvas canvas(bitmap);
    canvas.SetFont(ScreenFontNamed(kScreenFonts[3]));  // 20 high
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    // Every case below wraps at the width of "Search for", so that phrase exactly fills one line.
    const int width = canvas.MeasureText("Search for").width;
    struct Case { const char* text; int lines; int widest; const char* legend; } cases[] = {
        {"Search for GPS?", 2, width, "breaks before the word that does not fit"},
        {"Search for", 1, width, "fits exactly"},
        {"Search\r\nfor", 2, canvas.MeasureText("Search").width, "line feeds break"},
        {"Searchforgpsnow", 1, canvas.MeasureText("Searchforgpsnow").width, "a long word stands alone"},
        {"Search for     GPS?", 2, width, "runs of spaces at a break vanish"},
    };
    for (const Case& c : cases) {
        const Size size = canvas.MeasureWrapped(c.text, width);
        EXPECT_EQ(size.height, c.lines * 20) << c.legend;
        EXPECT_EQ(size.width, c.widest) << c.legend;
    }
    const Rect box{20, 60, 20 + width, 260};
    // Although Bottom is asked for, the wrapped lines are checked to start at the top of the box.
    // Two 20-high lines end by row 100.
    canvas.DrawText(box, "Search for GPS?", TextFormat::Left | TextFormat::Bottom | TextFormat::WordBreak);
    const Rect ink = Ink(bitmap, kWholeScreen);
    EXPECT_GE(ink.top, 60);
    EXPECT_GT(ink.bottom, 80) << "a second line";
    EXPECT_LE(ink.bottom, 100);
    EXPECT_LE(ink.right, box.right);
}

TEST(CanvasText, EveryWindows1252ByteDrawsWithoutBreakingTheCanvas) {
    Bitmap bitmap(240, 320);
    Canvas canvas(bitmap);
    canvas.SetFont(ScreenFontNamed(kScreenFonts[3]));
    std::string all;
    // The loop covers bytes 1 to 255. They are drawn 20 at a time in rows 20 pixels apart, 13 rows
    // in all.
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    for (size_t at = 0; at < all.size(); at += 20) {
        canvas.DrawText({0, int(at), 240, int(at) + 20}, all.substr(at, 20), TextFormat::Left);
    }
    EXPECT_TRUE(canvas.Ok());
    canvas.FillRect({0, 300, 10, 310}, Brush::Black());
    // A pixel value of 0 is black, so the fill after drawing the strange bytes has taken effect.
    EXPECT_EQ(bitmap.Pixel(5, 305), 0u) << "later drawing still works";
}

TEST(CanvasFonts, FallsBackToDejaVuAndSurvivesNoFontAtAll) {
    // The first path does not exist, so the library takes the next file in the list. If that file
    // is missing too, the face file is empty and the test is skipped.
    FontLibrary fallback({"/nonexistent/tahoma.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    if (fallback.FaceFile().empty()) {
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
    const Font huge = fallback.Create({38, 14, 600, "FontHuge"});
    ASSERT_TRUE(huge.Valid());
    EXPECT_EQ(huge.Ascent() + huge.Descent(), 38);
    // The fallback face still meets the requested cell height, and its weighted average width is
    // within half a pixel of 14.
    EXPECT_NEAR(WeightedAverage(huge), 14, 0.5);

    FontLibrary none({"/nonexistent/tahoma.ttf"});
    EXPECT_TRUE(none.FaceFile().empty());
    // With no face file the font is invalid. Drawing with it inks nothing, measuring it gives
    // width 0, and the canvas still reports Ok.
    const Font missing = none.Create({38, 14, 600, "FontHuge"});
    EXPECT_FALSE(missing.Valid());
    Bitmap bitmap(40, 40);
    Canvas canvas(bitmap);
    canvas.SetFont(missing);
    canvas.DrawText({0, 0, 40, 40}, "12", TextFormat::Centre | TextFormat::Bottom);
    EXPECT_EQ(canvas.MeasureText("12").width, 0);
    EXPECT_TRUE(canvas.Ok());
}

TEST(CanvasFonts, WeightAbove550IsBolder) {
    Bitmap bitmap(240, 100);
    Canvas canvas(bitmap);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    // Each count clears the bitmap, draws "Distance" at the given weight with an empty name and
    // counts pure black pixels.
    auto inkCount = [&](int weight) {
        canvas.FillRect({0, 0, 240, 100}, Brush::White());
        canvas.SetFont(Fonts().Create({29, 10, weight, ""}));
        canvas.DrawText({0, 0, 240, 100}, "Distance", TextFormat::Left);
        int count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 240; ++x) count += bitmap.Pixel(x, y) == 0;
        return count;
    };
    // Weight 600 must ink more than 5/4 of what weight 400 does.
    EXPECT_GT(inkCount(600), inkCount(400) * 5 / 4);
}

// A canvas keeps the runs of texts it drew; a font made by a later library
// may land at the address of a destroyed one, and must not be drawn with
// the old font's runs. The libraries are made the same way each time so
// that the allocator is likely to hand out the same address.
TEST(CanvasFonts, AFontFromANewLibraryIsNotDrawnWithAnOldFontsRuns) {
    auto draw = [](Canvas& canvas, const Font& font) {
        canvas.FillRect({0, 0, 240, 60}, Brush::White());
        canvas.SetFont(font);
        canvas.SetBackgroundMode(BackgroundMode::Transparent);
        canvas.TextOut({2, 2}, " 12 HOLLI");
    };
    Bitmap reused(240, 60), fresh(240, 60);
    Canvas reusedCanvas(reused);
    uint64_t firstSerial = 0;
    {
        // The first library and its font are destroyed at the end of this block, before the second
        // library is made, so the new font can reuse the old one's address.
        auto small = std::make_unique<FontLibrary>();
        const Font font = small->Create({12, 4, 400, "Small"});
        ASSERT_TRUE(font.Valid());
        firstSerial = font.Serial();
        draw(reusedCanvas, font);
    }
    auto large = std::make_unique<FontLibrary>();
    const Font font = large->Create({29, 10, 400, "Large"});
    EXPECT_NE(font.Serial(), firstSerial);
    // reusedCanvas has already drawn with the destroyed font. Its pixels must match those of a
    // canvas that never saw that font.
    draw(reusedCanvas, font);
    Canvas freshCanvas(fresh);
    draw(freshCanvas, font);
    int differing = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 240; ++x) differing += reused.Pixel(x, y) != fresh.Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
