// The drawing kit on a recording canvas: what each piece draws, in which
// font and where, what it notes in the screen record, and that the canvas
// state comes back as it was.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "map/ScreenLayout.h"
#include "platform/Canvas.h"
#include "ui/DrawKit.h"

namespace {

using namespace platform;

// Runs the drawing kit against a canvas that writes each drawing call as a text line into `lines`,
// and a ScreenRecord that lists each drawn box, button and panel band with its kind, title, value
// and rectangle. Each test compares the text or the record with expected values, so the exact
// pixel rectangles, fonts and alignments are pinned down. The free tests at the end check the
// three font selector tables and the shared font set without any canvas.
class DrawKitTest : public ::testing::Test {
protected:
    // Recording is switched on before any test body runs, so `lines` holds every call the test
    // makes.
    DrawKitTest() { canvas.Record(&lines); }

    Bitmap bitmap{240, 320};
    Canvas canvas{bitmap};
    std::string lines;
    ScreenRecord record;
    // The painter draws with the shared font set and notes each piece it draws in `record`.
    Painter painter{canvas, CreateFonts(), &record};
};

TEST_F(DrawKitTest, BoxesAndButtonsDrawValueTitleAndEdge) {
    // The expected text shows the cell grid: rows are 44 pixels high and columns 20 pixels wide,
    // so CellRect(1, 6, 3) is x 100 to 160, y 0 to 44, and CellRect(3, 9, 4) is x 160 to 240, y 88
    // to 132. 2.96 with one decimal shows as "3.0".
    DrawNumberBox(painter, 2.96, 1, "MC", CellRect(1, 6, 3), Edge::Raised);
    // With Edge::None no Edge line is drawn for this box.
    DrawIntBox(painter, -20, "Track Error", CellRect(3, 9, 4), Edge::None);
    DrawSmallButton(painter, "Reset Pan", "", CellRect(2, 9, 4), ScreenFont::Small, Edge::Raised);
    EXPECT_EQ(lines,
              "FillRect 100,0,160,44 white\n"
              "Text 100,0,160,44 \"3.0\" FontHuge centre|bottom\n"
              "Text 100,0,160,44 \"MC\" FontTitle centre|top\n"
              "Edge 100,0,160,44 bump\n"
              "FillRect 160,88,240,132 white\n"
              "Text 160,88,240,132 \"-20\" FontHuge centre|bottom\n"
              "Text 160,88,240,132 \"Track Error\" FontTitle centre|top\n"
              "FillRect 160,44,240,88 white\n"
              "Text 160,44,240,88 \"Reset Pan\" FontSmall centre|bottom\n"
              "Edge 160,44,240,88 bump\n");
    // One record entry per drawn piece, in drawing order.
    ASSERT_EQ(record.Count(), 3u);
    EXPECT_EQ(record[0].kind, DrawnKind::Box);
    EXPECT_STREQ(record[0].value, "3.0");
    EXPECT_EQ(record[2].kind, DrawnKind::Button);
    EXPECT_STREQ(record[2].value, "Reset Pan");
    EXPECT_EQ(canvas.State().font, Font()) << "the kit puts the canvas font back";
    EXPECT_EQ(canvas.State().backgroundMode, BackgroundMode::Opaque);
}

TEST_F(DrawKitTest, ArrowButtonsMirrorEachOther) {
    // The two arrows mirror each other: the up arrow's tip is at the top of its cell (y 0) with
    // the stem below it, the down arrow's tip at the bottom of its cell (y 132) with the stem
    // above it. Both are centred on x 50, the middle of the 20 to 80 span of columns 2 to 4.
    DrawSpinBox(painter, 40, "Water Ballast %", CellRect(2, 1, 6), CellRect(1, 2, 3), CellRect(3, 2, 3));
    EXPECT_NE(lines.find("FillRect 38,10,62,42 black\nPolygon 50,0 32,10 68,10 pen=black brush=black"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("FillRect 38,90,62,122 black\nPolygon 50,132 32,122 68,122 pen=black brush=black"),
              std::string::npos)
        << lines;
    // Both arrows are recorded before the number box, which carries the title and the value.
    ASSERT_EQ(record.Count(), 3u);
    EXPECT_EQ(record[0].kind, DrawnKind::UpButton);
    EXPECT_EQ(record[1].kind, DrawnKind::DownButton);
    EXPECT_STREQ(record[2].title, "Water Ballast %");
    EXPECT_STREQ(record[2].value, "40");
}

// One info panel case: the lines given, the bands expected in the record, and a label for
// failures.
struct PanelCase {
    std::vector<std::string_view> lines;
    std::vector<Rect> bands;
    const char* legend;
};

TEST_F(DrawKitTest, InfoPanelGrowsOneBandPerLine) {
    // The panel rectangle is 84 high, so each band is a third of it, 28 pixels; bands past the
    // third continue below the rectangle, and seven lines still give only six bands.
    const PanelCase cases[] = {
        {{"#12, VANTFELD"}, {{0, 0, 240, 28}}, "one line: the top third"},
        {{"#12, VANTFELD", "", "  350m"}, {{0, 0, 240, 28}, {0, 28, 240, 56}}, "an empty second line is left out"},
        {{"a", "b", "c", "d", "e", "f", "g"},
         {{0, 0, 240, 28}, {0, 28, 240, 56}, {0, 56, 240, 84}, {0, 84, 240, 112}, {0, 112, 240, 140},
          {0, 140, 240, 168}},
         "six lines at most, growing below the rectangle"},
        {{"x", "", ""}, {{0, 0, 240, 28}, {0, 28, 240, 56}}, "a later empty line keeps its band"},
    };
    for (const PanelCase& c : cases) {
        // Record and text are cleared so each case is checked on its own drawing.
        record.Clear();
        lines.clear();
        DrawInfoPanel(painter, {0, 0, 240, 84}, ScreenFont::Large, c.lines);
        ASSERT_EQ(record.Count(), c.bands.size()) << c.legend;
        for (size_t i = 0; i < c.bands.size(); ++i) EXPECT_EQ(record[i].rect, c.bands[i]) << c.legend << " " << i;
        // The etched edge spans the drawn bands only, for example 0 to 56 for two bands, not the
        // 84-high rectangle passed in.
        const std::string edge = "Edge 0,0,240," + std::to_string(c.bands.back().bottom) + " etched\n";
        EXPECT_TRUE(lines.ends_with(edge)) << c.legend << "\n" << lines;
    }
}

TEST_F(DrawKitTest, StandByNoticeIsCentredInTheHugeFont) {
    DrawStandBy(painter);
    // The text rectangle starts 2 pixels right of the fill and the edge.
    EXPECT_EQ(lines,
              "FillRect 20,60,220,260 white\n"
              "Text 22,60,220,260 \"Stand By...\" FontHuge centre|vcentre\n"
              "Edge 20,60,220,260 etched\n");
}

struct SelectorCase {
    int selector;
    ScreenFont box, panel, textPanel;
};

TEST(FontSelectors, EachFamilyMapsItsOwnNumbers) {
    // One number maps to different fonts per family, for example 1 is Tiny for boxes but Huge for
    // panels; -1 gives Small in all three.
    const SelectorCase cases[] = {
        {0, ScreenFont::Huge, ScreenFont::Small, ScreenFont::Title},
        {1, ScreenFont::Tiny, ScreenFont::Huge, ScreenFont::Tiny},
        {2, ScreenFont::Small, ScreenFont::Large, ScreenFont::Small},
        {3, ScreenFont::Medium, ScreenFont::Medium, ScreenFont::Medium},
        {4, ScreenFont::Large, ScreenFont::Small, ScreenFont::Large},
        {5, ScreenFont::Huge, ScreenFont::Tiny, ScreenFont::Huge},
        {6, ScreenFont::Small, ScreenFont::Title, ScreenFont::Small},
        {-1, ScreenFont::Small, ScreenFont::Small, ScreenFont::Small},
    };
    for (const SelectorCase& c : cases) {
        EXPECT_EQ(BoxFontSelector(c.selector), c.box) << c.selector;
        EXPECT_EQ(PanelFontSelector(c.selector), c.panel) << c.selector;
        EXPECT_EQ(TextPanelFontSelector(c.selector), c.textPanel) << c.selector;
    }
}

TEST(CreateFonts, MakesTheSixFontsOnce) {
    const ScreenFonts& fonts = CreateFonts();
    // A second call returns the same reference, so the fonts are made once.
    EXPECT_EQ(&fonts, &CreateFonts());
    const struct {
        const Font& font;
        int height, width;
    } sizes[] = {{fonts.huge, 38, 14}, {fonts.large, 29, 10}, {fonts.medium, 25, 9},
                 {fonts.small, 20, 7}, {fonts.tiny, 16, 6},   {fonts.title, 12, 4}};
    // Heights and average widths are in pixels, and every font is bold.
    for (const auto& s : sizes) {
        EXPECT_EQ(s.font.Height(), s.height) << s.font.Name();
        EXPECT_EQ(s.font.AverageWidth(), s.width) << s.font.Name();
        EXPECT_TRUE(s.font.Bold()) << s.font.Name();
    }
}

}  // namespace
