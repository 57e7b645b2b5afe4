// Drawing cost of a whole main screen (boxes in every font, map layers,
// edges) and of its parts, on a 240 x 320 bitmap.
#include "tests/platform/CanvasTestScreen.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace platform;

void BM_TestScreen(benchmark::State& state) {
    const canvastest::ScreenFonts fonts;
    Bitmap bitmap(240, 320);
    Canvas canvas(bitmap);
    for (auto _ : state) {
        canvastest::DrawTestScreen(canvas, fonts);
    }
    // Reading a pixel after the loop keeps the drawing from being optimised away.
    benchmark::DoNotOptimize(bitmap.Pixel(0, 0));
}
BENCHMARK(BM_TestScreen);

void BM_ValueText(benchmark::State& state) {
    const canvastest::ScreenFonts fonts;
    Bitmap bitmap(240, 320);
    Canvas canvas(bitmap);
    canvas.SetFont(fonts.huge);
    // With a transparent background only the glyph pixels are written, as for a value drawn over a
    // box.
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    for (auto _ : state) {
        canvas.DrawText({160, 0, 240, 44}, "12.3", TextFormat::Centre | TextFormat::Bottom);
    }
}
BENCHMARK(BM_ValueText);

void BM_FilledAirspace400Points(benchmark::State& state) {
    Bitmap bitmap(240, 320);
    Canvas canvas(bitmap);
    canvas.SetBrush(Brush::LightGrey());
    std::vector<Point> outline;
    for (int i = 0; i < 400; ++i) {
        const double angle = i * 2 * std::numbers::pi / 400;
        // The radius swings between 70 and 130 seven times around the circle. So x runs from -10
        // to 250, crossing the 240-pixel bitmap's left and right edges.
        const double radius = 100 + 30 * std::sin(7 * angle);
        outline.push_back({120 + static_cast<int>(radius * std::cos(angle)),
                           160 + static_cast<int>(radius * std::sin(angle))});
    }
    for (auto _ : state) {
        canvas.Polygon(outline);
    }
}
BENCHMARK(BM_FilledAirspace400Points);

// The map's own Bresenham lines set one pixel at a time.
void BM_SetPixel(benchmark::State& state) {
    Bitmap bitmap(240, 320);
    Canvas canvas(bitmap);
    int i = 0;
    for (auto _ : state) {
        // Writes walk the bitmap row by row and wrap after 240 x 320 = 76800 calls.
        canvas.SetPixel({i % 240, (i / 240) % 320}, kBlack);
        ++i;
    }
}
BENCHMARK(BM_SetPixel);

void BM_Blit(benchmark::State& state) {
    Bitmap map(240, 320);
    Bitmap back(240, 320);
    Canvas canvas(back);
    for (auto _ : state) {
        // Blits a whole screen-sized bitmap onto another of the same size.
        canvas.Blit({0, 0, 240, 320}, map);
    }
}
BENCHMARK(BM_Blit);

void BM_FontLibraryStartUp(benchmark::State& state) {
    for (auto _ : state) {
        FontLibrary library;
        const canvastest::ScreenFonts created;  // from the program's library
        for (int height : {38, 29, 25, 20, 16, 12}) {
            // The width is three eighths of the height, with integer division, so 38 gives 14.
            benchmark::DoNotOptimize(library.Create({height, height * 3 / 8, 600, ""}));
        }
    }
}
// Each iteration builds a fresh library and fresh screen fonts, so three iterations are enough.
BENCHMARK(BM_FontLibraryStartUp)->Iterations(3);

}  // namespace
