#pragma once
// A main screen's worth of drawing: map layers, information boxes in all six
// fonts, buttons, edges, the wind indicator and the scale. Shared by the
// canvas test (which checks its pixels) and the canvas benchmark.
#include "platform/Canvas.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace canvastest {

using namespace platform;

struct ScreenFonts {
    Font huge = Fonts().Create({38, 14, 600, "FontHuge"});
    Font large = Fonts().Create({29, 10, 600, "FontLarge"});
    Font medium = Fonts().Create({25, 9, 600, "FontMedium"});
    Font small = Fonts().Create({20, 7, 600, "FontSmall"});
    Font tiny = Fonts().Create({16, 6, 600, "FontTiny"});
    Font title = Fonts().Create({12, 4, 600, "FontTitle"});
};

inline void Box(Canvas& canvas, const Rect& r, const char* value, const char* title, const Font& valueFont,
                const Font& titleFont, bool edged) {
    CanvasSaver saver(canvas);
    canvas.FillRect(r, Brush::White());
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.SetFont(valueFont);
    canvas.DrawText(r, value, TextFormat::Centre | TextFormat::Bottom);
    canvas.SetFont(titleFont);
    canvas.DrawText(r, title, TextFormat::Centre | TextFormat::Top);
    if (edged) {
        canvas.DrawEdge(r, EdgeStyle::Bump);
    }
}

inline void DrawTestScreen(Canvas& canvas, const ScreenFonts& f) {
    canvas.FillRect({0, 0, 240, 320}, Brush::White());
    // Airspace: light-grey fill with the default pen, then its outline.
    {
        CanvasSaver saver(canvas);
        canvas.SetBrush(Brush::LightGrey());
        const Point sua[] = {{20, 140}, {110, 120}, {130, 200}, {60, 230}, {20, 140}};
        canvas.Polygon(sua);
        canvas.Polyline(sua);
    }
    // Turnpoint circle of 361 points, the course line, the dotted-free task leg.
    std::vector<Point> circle;
    for (int i = 0; i <= 360; ++i) {
        circle.push_back({180 + static_cast<int>(30 * std::cos(i * std::numbers::pi / 180)),
                          170 + static_cast<int>(30 * std::sin(i * std::numbers::pi / 180))});
    }
    canvas.Polyline(circle);
    {
        CanvasSaver saver(canvas);
        canvas.SetPen(Pen::Solid(2, Colour::FromColorRef(7)));
        const Point course[] = {{120, 250}, {180, 170}};
        canvas.Polyline(course);
    }
    // A landable waypoint with its reachable mark, symbol and label.
    {
        CanvasSaver saver(canvas);
        canvas.SetPen(Pen::Solid(1, Colour::FromColorRef(7)));
        canvas.SetBrush(Brush::LightGrey());
        canvas.RoundRect({194, 224, 207, 237}, 3, 3);
        canvas.SetPen(Pen{});
        canvas.MoveTo({196, 230});
        canvas.LineTo({205, 230});
        canvas.MoveTo({200, 226});
        canvas.LineTo({200, 235});
        canvas.SetFont(f.tiny);
        canvas.SetBackgroundMode(BackgroundMode::Transparent);
        canvas.TextOut({204, 222}, " 12 Lasha");
    }
    // Glider arrow and north arrow.
    {
        CanvasSaver saver(canvas);
        canvas.SetBrush(Brush::Black());
        const Point glider[] = {{120, 235}, {115, 258}, {120, 251}, {125, 258}};
        canvas.Polygon(glider);
        const Point north[] = {{225, 295}, {220, 310}, {225, 306}, {230, 310}};
        canvas.Polygon(north);
    }
    // Information boxes in every font.
    Box(canvas, {0, 0, 100, 44}, "1234", "Alt. Required", f.huge, f.title, false);
    Box(canvas, {100, 0, 160, 44}, "1.5", "MC", f.huge, f.title, true);
    Box(canvas, {160, 0, 240, 44}, "12.3", "Distance", f.huge, f.title, true);
    Box(canvas, {0, 44, 160, 88}, "Lasham", "Target", f.large, f.title, true);
    Box(canvas, {160, 44, 240, 88}, "Reset Pan", "", f.small, f.title, true);
    Box(canvas, {160, 88, 240, 132}, "Manual", "Touch for Auto", f.medium, f.title, true);
    // An information panel line with an etched edge.
    {
        CanvasSaver saver(canvas);
        canvas.FillRect({0, 88, 160, 116}, Brush::White());
        canvas.SetFont(f.tiny);
        canvas.DrawText({0, 88, 160, 116}, "  Class D Airspace", TextFormat::Left | TextFormat::VCentre);
        canvas.DrawEdge({0, 88, 160, 116}, EdgeStyle::Etched);
    }
    // Wind indicator: arrow, speed, raised edge.
    {
        CanvasSaver saver(canvas);
        canvas.FillRect({0, 280, 60, 320}, Brush::White());
        canvas.SetBrush(Brush::Black());
        const Point wind[] = {{11, 290}, {6, 300}, {9, 300}, {9, 310}, {13, 310}, {13, 300}, {16, 300}};
        canvas.Polygon(wind);
        canvas.SetFont(f.large);
        canvas.SetBackgroundMode(BackgroundMode::Transparent);
        canvas.DrawText({26, 289, 61, 314}, "12", TextFormat::Centre | TextFormat::Bottom);
        canvas.DrawEdge({0, 280, 60, 320}, EdgeStyle::Bump);
    }
    // Scale box with its 60-pixel bracket.
    {
        CanvasSaver saver(canvas);
        canvas.FillRect({145, 291, 206, 314}, Brush::White());
        canvas.SetFont(f.medium);
        canvas.SetBackgroundMode(BackgroundMode::Transparent);
        canvas.DrawText({145, 291, 206, 314}, "5", TextFormat::Centre | TextFormat::Bottom);
        const Point bracket[] = {{145, 306}, {145, 313}, {205, 313}, {205, 306}};
        canvas.Polyline(bracket);
    }
    // Trail dots.
    for (int i = 0; i < 20; ++i) {
        canvas.FillRect({60 + 3 * i, 260 + i, 62 + 3 * i, 262 + i}, Brush::Black());
    }
}

}  // namespace canvastest
