// The recording canvas: one line per drawing call, with the state that
// shapes it, for golden text tests of screens and map layers.
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// Every drawing call must add one text line, and state changes must add none. No line may be added
// after recording stops.
TEST(CanvasRecord, WritesOneLinePerDrawingCall) {
    Bitmap bitmap(240, 320);
    Canvas canvas(bitmap);
    std::string lines;
    // Recording appends to the given string. Passing nullptr, as at the end, stops it.
    canvas.Record(&lines);
    const Font huge = Fonts().Create({38, 14, 600, "FontHuge"});
    const Font title = Fonts().Create({12, 4, 600, "FontTitle"});

    // A distance box, as the main screen draws it.
    canvas.FillRect({160, 0, 240, 44}, Brush::White());
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.SetFont(huge);
    canvas.DrawText({160, 0, 240, 44}, "12", TextFormat::Centre | TextFormat::Bottom);
    canvas.SetFont(title);
    // With no vertical flag, the recorded format shows "top".
    canvas.DrawText({160, 0, 240, 44}, "Distance", TextFormat::Centre);
    canvas.DrawEdge({160, 0, 240, 44}, EdgeStyle::Bump);
    // State changes alone write nothing.
    canvas.SetPen(Pen::Solid(2, Colour::FromColorRef(7)));
    canvas.SetBrush(Brush::LightGrey());
    const Point arrow[] = {{225, 295}, {220, 310}, {225, 306}, {230, 310}};
    // Filled shapes record the current pen and brush, because these change how they are drawn.
    canvas.Polygon(arrow);
    canvas.SetPen(Pen::None());
    // MoveTo only sets the current point. The next LineTo records a line from that point.
    canvas.MoveTo({0, 0});
    canvas.LineTo({5, 5});
    canvas.RoundRect({94, 94, 107, 107}, 3, 3);
    canvas.SetPixel({3, 4}, kBlack);
    canvas.SetClip({0, 0, 100, 100});
    canvas.SetBackgroundMode(BackgroundMode::Opaque);
    canvas.SetTextColour(kWhite);
    // Quotes are escaped in the record, and each byte 0xE9 comes out as the two bytes C3 A9. With
    // an opaque background, the line also records the fill colour.
    canvas.TextOut({104, 92}, "Say \"\xE9t\xE9\"");
    canvas.ClearClip();
    canvas.Blit({0, 0, 240, 320}, bitmap, {0, 0});
    canvas.Rectangle({1, 2, 3, 4});

    EXPECT_EQ(lines,
              "FillRect 160,0,240,44 white\n"
              "Text 160,0,240,44 \"12\" FontHuge centre|bottom\n"
              "Text 160,0,240,44 \"Distance\" FontTitle centre|top\n"
              "Edge 160,0,240,44 bump\n"
              "Polygon 225,295 220,310 225,306 230,310 pen=#070000/2 brush=lightgrey\n"
              "Line 0,0 5,5 pen=none\n"
              "RoundRect 94,94,107,107 3,3 pen=none brush=lightgrey\n"
              "Pixel 3,4 black\n"
              "Clip 0,0,100,100\n"
              "TextOut 104,92 \"Say \\\"\xC3\xA9t\xC3\xA9\\\"\" FontTitle colour=white opaque=white\n"
              "Clip none\n"
              "Blit 0,0,240,320 from 0,0\n"
              "Rectangle 1,2,3,4 pen=none brush=lightgrey\n");

    canvas.Record(nullptr);
    canvas.FillRect({0, 0, 1, 1}, Brush::Black());
    // After Record(nullptr), FillRect must leave the text exactly as it was.
    EXPECT_EQ(lines.back(), '\n') << "nothing more after recording stops";
    EXPECT_EQ(lines.find("FillRect 0,0,1,1"), std::string::npos);
}

}  // namespace
