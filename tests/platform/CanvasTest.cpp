// Shapes on a Canvas, checked pixel by pixel where GDI's rules matter: which
// pixels a fill covers, which end of a line is drawn, how edges are coloured.
#include "platform/Canvas.h"
#include "platform/CanvasSprite.h"
#include "tests/platform/CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <random>
#include <vector>

namespace {

using namespace platform;

// The bitmap is declared before the canvas, so it is constructed first; the canvas is built from
// it. Untouched pixels read as white throughout these tests.
class CanvasTest : public testing::Test {
protected:
    Bitmap bitmap{240, 320};
    Canvas canvas{bitmap};

    // Reads the bitmap directly, not through the canvas's GetPixel. Wrapping the value in a Colour
    // lets EXPECT_EQ print failures as #RRGGBB through PrintTo.
    Colour At(int x, int y) const { return Colour::FromRgb24(bitmap.Pixel(x, y)); }
};

// This is the same value the test screen uses for its course pen.
constexpr Colour kCourse = Colour::FromColorRef(7);

TEST_F(CanvasTest, FillRectCoversExactlyLeftTopInclusiveRightBottomExclusive) {
    // {10, 20, 30, 25} covers columns 10 to 29 and rows 20 to 24, which is 20 × 5 pixels. The
    // right and bottom sides are exclusive.
    canvas.FillRect({10, 20, 30, 25}, Brush::Black());
    struct Case { int x, y; Colour expected; const char* legend; } cases[] = {
        {10, 20, kBlack, "top-left corner inside"},
        {29, 24, kBlack, "last column and row inside"},
        {9, 20, kWhite, "left of it"},
        {30, 20, kWhite, "right edge excluded"},
        {10, 19, kWhite, "above it"},
        {10, 25, kWhite, "bottom edge excluded"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.x, c.y), c.expected) << c.legend;
    }
    canvas.FillRect({0, 0, 5, 5}, Brush::None());
    EXPECT_EQ(At(0, 0), kWhite) << "a null brush paints nothing";
    // The rectangle runs past the bitmap's right and bottom sides and is cut to them, so the last
    // pixel (239, 319) is still painted.
    canvas.FillRect({-50, 300, 500, 900}, Brush::LightGrey());
    EXPECT_EQ(At(239, 319), kLightGrey) << "rectangles beyond the bitmap are cut";
}

TEST_F(CanvasTest, OnePixelLinesLeaveOutTheirLastPixel) {
    // The default pen is one pixel wide and black. LineTo paints x = 5 to 14, skips its end (15,
    // 5) and moves the current position there.
    canvas.MoveTo({5, 5});
    canvas.LineTo({15, 5});
    EXPECT_EQ(At(5, 5), kBlack);
    EXPECT_EQ(At(14, 5), kBlack);
    EXPECT_EQ(At(15, 5), kWhite);
    EXPECT_EQ(canvas.State().position, (Point{15, 5}));

    // The first segment runs at 45 degrees and paints (0, 10) to (9, 19). Its end (10, 20) is
    // painted as the start of the vertical segment, which stops at (10, 29). (6, 15) is off the
    // diagonal, which passes through (5, 15).
    const Point diagonal[] = {{0, 10}, {10, 20}, {10, 30}};
    canvas.Polyline(diagonal);
    EXPECT_EQ(At(0, 10), kBlack);
    EXPECT_EQ(At(5, 15), kBlack);
    EXPECT_EQ(At(10, 20), kBlack) << "an inner vertex starts the next segment";
    EXPECT_EQ(At(10, 29), kBlack);
    EXPECT_EQ(At(10, 30), kWhite);
    EXPECT_EQ(At(6, 15), kWhite);

    // With no pen the polyline paints nothing, not even its first point.
    canvas.SetPen(Pen::None());
    const Point hidden[] = {{50, 50}, {60, 50}};
    canvas.Polyline(hidden);
    EXPECT_EQ(At(50, 50), kWhite);
}

// A long polyline (taken two one-pixel segments at a time where it can)
// draws what its segments draw one by one: outline-like walks of unit
// steps with longer jumps, repeated points, and stretches beyond a clip.
TEST(CanvasPolyline, SameAsItsSegmentsOneByOne) {
    // The fixed seed makes every round reproducible from the round number printed on failure.
    std::mt19937 random(1412);
    // Kind 0 (one in twenty) jumps anywhere in -40 to 120, past the 80 × 70 bitmap on every side.
    // Kind 1 repeats the last point. Any other kind takes a step of -1, 0 or 1 on each axis, which
    // can be zero on both.
    std::uniform_int_distribution<int> step(-1, 1), kind(0, 19), far(-40, 120), count(2, 90);
    // Even rounds clip to the whole bitmap and odd rounds clip to an inner rectangle, so segments
    // also cross clip sides that lie inside the bitmap.
    const Rect clips[] = {{0, 0, 80, 70}, {9, 5, 61, 48}};
    for (int round = 0; round < 2000; ++round) {
        std::vector<Point> points{{far(random), far(random)}};
        const int n = count(random);
        for (int i = 1; i < n; ++i) {
            const int k = kind(random);
            const Point last = points.back();
            points.push_back(k == 0 ? Point{far(random), far(random)} : k == 1 ? last
                                                                      : Point{last.x + step(random), last.y + step(random)});
        }
        Bitmap whole(80, 70), pieces(80, 70);
        const Rect& clip = clips[round % 2];
        {
            Canvas canvas(whole);
            canvas.SetClip(clip);
            canvas.Polyline(points);
        }
        {
            Canvas canvas(pieces);
            canvas.SetClip(clip);
            // Each pair is drawn as its own two-point polyline. Each piece leaves out its end, and
            // the next piece starts there, which is how an inner vertex of one long polyline is
            // drawn.
            for (size_t i = 1; i < points.size(); ++i) canvas.Polyline(std::vector<Point>{points[i - 1], points[i]});
        }
        int different = 0;
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 80; ++x) different += whole.Pixel(x, y) != pieces.Pixel(x, y) ? 1 : 0;
        }
        ASSERT_EQ(different, 0) << "round " << round;
    }
}

// Long polylines are taken four segments at a time where they can: unit
// and two-pixel steps inside the clip, runs beyond one edge of it, repeated
// points at every place in a group of four, jumps, and coordinates beyond
// 16 bits (down to INT_MIN) that saturate on the way. Each, read as Points,
// as 64-bit words or (where it fits) as 16-bit points, draws what its
// segments draw one by one.
TEST(CanvasPolyline, LongPolylinesSameAsTheirSegmentsOneByOne) {
    std::mt19937 random(2026);
    // Kind ranges out of 40: 0 jumps near, 1 to 3 repeat, 4 goes far, 5 returns from far, 6 takes
    // steps up to 3, 7 to 12 steps up to 2, and the rest unit steps. When kind 4 has no far table,
    // or kind 5 is not beyond ±200, it falls through to the two-pixel step.
    std::uniform_int_distribution<int> unit(-1, 1), two(-2, 2), three(-3, 3), kind(0, 39), near(-30, 110), count(8, 120);
    // Far ends a walk of a million pixels or more away are passed over
    // (cheap to test); those near the 16-bit limits are walked, so rarer.
    const int beyond[] = {1'500'000, -1'500'000, INT_MAX, INT_MIN, INT_MIN + 1, INT_MAX - 1};
    // These values sit on and just past the 16-bit signed limits. Values such as 32768 and -32769
    // do not fit an int16_t, so a round using them also checks that form 2 is skipped.
    const int limits[] = {32767, -32768, 32766, -32767, 32768, -32769};
    std::uniform_int_distribution<int> pick(0, 5);
    // The clips are the whole bitmap, an inner rectangle, a single column and a single pixel, used
    // in turn by round.
    const Rect clips[] = {{0, 0, 80, 70}, {9, 5, 61, 48}, {0, 0, 1, 70}, {30, 20, 31, 21}};
    // The step is added in 64 bits and clamped, so a walk that has reached INT_MAX or INT_MIN
    // stays there instead of overflowing. For example, INT_MAX + 2 gives INT_MAX.
    auto moved = [](int v, int by) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) + by, INT_MIN, INT_MAX));
    };
    // Copies Stride × Height bytes, which includes any row padding past 80 pixels. The comparison
    // therefore also catches bytes written beyond the visible width.
    auto pixelsOf = [](const Bitmap& b) {
        const uint8_t* data = b.Data();
        return std::vector<uint8_t>(data, data + static_cast<size_t>(b.Stride()) * b.Height());
    };
    // Both bitmaps are reused across rounds, which is why each drawing starts by filling them
    // white.
    Bitmap pieces(80, 70), whole(80, 70);
    for (int round = 0; round < 1000; ++round) {
        const bool wide = round % 3 == 0;  // coordinates beyond 16 bits
        // Every eighth round, from round 1, uses the 16-bit limits, even when it is also a wide
        // round. For example, round 9 is a multiple of 3 but takes the limits. Other multiples of
        // 3 use the far ends, and the remaining rounds have no far coordinates.
        const int* far = round % 8 == 1 ? limits : wide ? beyond : nullptr;
        std::vector<Point> points{{near(random), near(random)}};
        const int n = count(random);
        for (int i = 1; i < n; ++i) {
            const int k = kind(random);
            const Point last = points.back();
            if (k == 0) {
                points.push_back({near(random), near(random)});
            } else if (k <= 3) {
                points.push_back(last);
            } else if (k == 4 && far != nullptr) {
                const int v = far[pick(random)];
                // Only one coordinate is replaced, so the segment to the far point is horizontal
                // or vertical.
                points.push_back(random() % 2 == 0 ? Point{v, last.y} : Point{last.x, v});
            } else if (k == 5 && (last.x < -200 || last.x > 200 || last.y < -200 || last.y > 200)) {
                points.push_back({near(random), near(random)});  // back from far away
            } else if (k == 6) {
                points.push_back({moved(last.x, three(random)), moved(last.y, three(random))});
            } else if (k <= 12) {
                points.push_back({moved(last.x, two(random)), moved(last.y, two(random))});
            } else {
                points.push_back({moved(last.x, unit(random)), moved(last.y, unit(random))});
            }
        }
        const Rect& clip = clips[round % std::size(clips)];
        {
            Canvas canvas(pieces);
            canvas.FillRect({0, 0, 80, 70}, Brush::White());
            canvas.SetClip(clip);
            for (size_t i = 1; i < points.size(); ++i) {
                const Point segment[2] = {points[i - 1], points[i]};
                canvas.Polyline(segment);
            }
        }
        // The segment-by-segment drawing is the reference that all three forms of the whole
        // polyline must match byte for byte.
        const std::vector<uint8_t> expected = pixelsOf(pieces);

        std::vector<uint64_t> words;
        std::vector<ShortPoint> shorts;
        bool fits = true;
        for (const Point& p : points) {
            // x's 32 bits go in the low half of the word and y's in the high half. For example,
            // {-1, 2} packs to 0x00000002FFFFFFFF.
            words.push_back(static_cast<uint32_t>(p.x) | static_cast<uint64_t>(static_cast<uint32_t>(p.y)) << 32);
            // Shorts are built for every point, truncated where needed, but form 2 runs only when
            // every point fits in 16 bits.
            fits = fits && p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
            shorts.emplace_back(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
        }
        for (int form = 0; form < 3; ++form) {
            if (form == 2 && !fits) continue;
            Canvas canvas(whole);
            canvas.FillRect({0, 0, 80, 70}, Brush::White());
            canvas.SetClip(clip);
            if (form == 0) canvas.Polyline(points);
            if (form == 1) canvas.PolylineWords(words);
            if (form == 2) canvas.PolylineShort(shorts);
            // ASSERT stops at the first mismatch, reporting the round and the form (0 Points, 1
            // words, 2 shorts).
            ASSERT_EQ(pixelsOf(whole), expected) << "round " << round << " form " << form;
        }
    }
}

// Lines across, upright and at 45 degrees inside the clip take a short cut;
// they draw what the pixel-by-pixel walk draws when the clip ends just
// short of the line's end (which is never drawn).
TEST(CanvasPolyline, StraightLinesSameAsTheWalk) {
    // Eight directions times four lengths; the direction (0, 0) is skipped.
    for (int sx = -1; sx <= 1; ++sx) {
        for (int sy = -1; sy <= 1; ++sy) {
            for (int length : {2, 3, 9, 13}) {
                if (sx == 0 && sy == 0) continue;
                const Point from{30, 30}, to{30 + sx * length, 30 + sy * length};
                // This is the last pixel the line paints, one step short of its end.
                const Point last{to.x - sx, to.y - sy};
                // The clip covers from..last inclusive and leaves out `to`, so b's line is not
                // wholly inside its clip and is walked. For example, with sx = 1, sy = 0 and
                // length 2, the clip is {30, 30, 32, 31}.
                const Rect tight{std::min(from.x, last.x), std::min(from.y, last.y), std::max(from.x, last.x) + 1,
                                 std::max(from.y, last.y) + 1};
                Bitmap quick(64, 64), walked(64, 64);
                // Canvas a keeps its default clip of the whole 64 × 64 bitmap, so its line lies
                // inside the clip and takes the short cut.
                Canvas a(quick), b(walked);
                b.SetClip(tight);
                const Point line[2] = {from, to};
                a.Polyline(line);
                b.Polyline(line);
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x)
                        ASSERT_EQ(quick.Pixel(x, y), walked.Pixel(x, y)) << sx << "," << sy << " " << length;
            }
        }
    }
}

// Lines two pixels long inside the clip take a short cut; they draw what
// the walk draws when the clip stops just short of the line's end.
TEST(CanvasPolyline, TwoPixelLinesSameAsTheWalk) {
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            // This keeps the 16 offsets whose longer side is exactly 2.
            if (std::max(std::abs(dx), std::abs(dy)) != 2) continue;
            const Point from{30, 30}, to{30 + dx, 30 + dy};
            // The walk's pixels lie between the ends; the end's own column
            // (or row) is left out along the axis the line is two long.
            Rect tight{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
                       std::max(from.y, to.y) + 1};
            if (std::abs(dx) == 2) {
                (dx > 0 ? tight.right : tight.left) -= dx > 0 ? 1 : -1;
            } else {
                (dy > 0 ? tight.bottom : tight.top) -= dy > 0 ? 1 : -1;
            }
            Bitmap quick(64, 64), walked(64, 64);
            Canvas a(quick), b(walked);
            b.SetClip(tight);
            // Canvas a draws the unit step and the two-pixel segment in one call, so the short cut
            // is taken as it would be inside an outline.
            const Point line[3] = {{from.x - 1, from.y}, from, to};  // a unit step first: as in an outline
            a.Polyline(line);
            // Canvas b draws the two-pixel segment under the tight clip, then the unit step under
            // the whole-bitmap clip. The unit step paints only (29, 30), because its end is left
            // out.
            b.Polyline(std::span<const Point>(line + 1, 2));
            b.SetClip(Rect{0, 0, 64, 64});
            b.Polyline(std::span<const Point>(line, 2));
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) ASSERT_EQ(quick.Pixel(x, y), walked.Pixel(x, y)) << dx << "," << dy;
        }
    }
}

TEST_F(CanvasTest, WidePenStraddlesTheLine) {
    // A two-pixel pen on row 100 covers rows 99 and 100, one row above the line and none below. A
    // three-pixel pen covers one row on each side.
    canvas.SetPen(Pen::Solid(2, kCourse));
    const Point flat[] = {{20, 100}, {60, 100}};
    canvas.Polyline(flat);
    EXPECT_EQ(At(40, 99), kCourse);
    EXPECT_EQ(At(40, 100), kCourse);
    EXPECT_EQ(At(40, 98), kWhite);
    EXPECT_EQ(At(40, 101), kWhite);

    canvas.SetPen(Pen::Solid(3, kBlack));
    const Point wide[] = {{20, 120}, {60, 120}};
    canvas.Polyline(wide);
    for (int y : {119, 120, 121}) {
        EXPECT_EQ(At(40, y), kBlack) << y;
    }
    EXPECT_EQ(At(40, 118), kWhite);
    EXPECT_EQ(At(40, 122), kWhite);
}

TEST_F(CanvasTest, PolygonFillsEvenOddThenOutlines) {
    // The default black pen outlines the triangle after the light-grey fill, so the outline covers
    // the top edge and every vertex.
    canvas.SetBrush(Brush::LightGrey());
    const Point triangle[] = {{20, 20}, {60, 20}, {40, 60}};
    canvas.Polygon(triangle);
    EXPECT_EQ(At(40, 30), kLightGrey) << "inside";
    EXPECT_EQ(At(22, 50), kWhite) << "outside";
    EXPECT_EQ(At(40, 20), kBlack) << "outline on the top edge";
    EXPECT_EQ(At(20, 20), kBlack) << "every vertex is outlined";
    EXPECT_EQ(At(60, 20), kBlack);
    EXPECT_EQ(At(40, 60), kBlack);

    // A five-pointed star drawn in one stroke: its centre is crossed twice.
    const Point star[] = {{150, 10}, {174, 80}, {114, 36}, {186, 36}, {126, 80}};
    // With no pen only the even-odd fill is drawn, so the centre is covered twice and stays white.
    canvas.SetPen(Pen::None());
    canvas.SetBrush(Brush::Black());
    canvas.Polygon(star);
    EXPECT_EQ(At(150, 50), kWhite) << "the doubly covered centre stays empty";
    EXPECT_EQ(At(150, 25), kBlack) << "a tip is filled";
    // This pixel is one row above the top tip at (150, 10).
    EXPECT_EQ(At(150, 9), kWhite);
}

TEST_F(CanvasTest, RectangleOutlinesInsideAndFillsTheRest) {
    canvas.SetBrush(Brush::LightGrey());
    // The pen is drawn inside {10, 10, 20, 20}, so (19, 19) is outline and column 20 is outside.
    canvas.Rectangle({10, 10, 20, 20});
    EXPECT_EQ(At(10, 10), kBlack);
    EXPECT_EQ(At(19, 19), kBlack);
    EXPECT_EQ(At(20, 19), kWhite);
    EXPECT_EQ(At(15, 15), kLightGrey);

    canvas.SetPen(Pen::None());
    // Without a pen the fill covers only 30..38 × 10..18, one pixel short on the right and the
    // bottom.
    canvas.Rectangle({30, 10, 40, 20});
    EXPECT_EQ(At(30, 10), kLightGrey);
    EXPECT_EQ(At(38, 18), kLightGrey);
    EXPECT_EQ(At(39, 18), kWhite) << "without a pen GDI fills one pixel less";
}

TEST_F(CanvasTest, ReachableMarkRoundRectCutsItsCorners) {
    // The map's reachable mark about (100, 100).
    canvas.SetPen(Pen::Solid(1, kCourse));
    canvas.SetBrush(Brush::LightGrey());
    // This is a 13 × 13 box centred on (100, 100) with 3 × 3 corner curves. Sides at 94 and 106
    // are in the pen colour, the corners are cut, and 107 lies outside.
    canvas.RoundRect({94, 94, 107, 107}, 3, 3);
    EXPECT_EQ(At(94, 94), kWhite) << "corner cut";
    EXPECT_EQ(At(106, 106), kWhite) << "corner cut";
    EXPECT_EQ(At(94, 100), kCourse);
    EXPECT_EQ(At(106, 100), kCourse);
    EXPECT_EQ(At(100, 94), kCourse);
    EXPECT_EQ(At(100, 106), kCourse);
    EXPECT_EQ(At(100, 100), kLightGrey);
    EXPECT_EQ(At(107, 100), kWhite);
}

TEST_F(CanvasTest, EllipseStaysInItsBox) {
    canvas.SetBrush(Brush::Black());
    // The box is 21 wide and centred on (60, 160). Columns 50 and 70 lie on the curve, and the
    // exclusive right side, 71, stays white.
    canvas.Ellipse({50, 150, 71, 171});
    EXPECT_EQ(At(60, 160), kBlack);
    EXPECT_EQ(At(50, 160), kBlack);
    EXPECT_EQ(At(70, 160), kBlack);
    EXPECT_EQ(At(71, 160), kWhite);
    EXPECT_EQ(At(51, 151), kWhite) << "outside the curve near the corner";
}

TEST_F(CanvasTest, EdgesPaintTwoRingsInTheirColours) {
    // A bump's outer ring is light grey on the top and left and black on the bottom and right,
    // with the inner ring the reverse. An etched edge has grey then white on the outside and white
    // then grey on the inside.
    canvas.DrawEdge({10, 10, 30, 30}, EdgeStyle::Bump);
    canvas.DrawEdge({50, 10, 70, 30}, EdgeStyle::Etched);
    struct Case { int x, y; Colour expected; const char* legend; } cases[] = {
        {15, 10, kLightGrey, "bump outer top"},   {10, 15, kLightGrey, "bump outer left"},
        {15, 29, kBlack, "bump outer bottom"},    {29, 15, kBlack, "bump outer right"},
        {15, 11, kBlack, "bump inner top"},       {11, 15, kBlack, "bump inner left"},
        {15, 28, kLightGrey, "bump inner bottom"}, {28, 15, kLightGrey, "bump inner right"},
        {29, 10, kBlack, "bottom-right colour takes the top-right corner"},
        {10, 29, kBlack, "and the bottom-left corner"},
        {15, 15, kWhite, "the middle is left alone"},
        {30, 15, kWhite, "nothing outside"},
        {55, 10, kGrey, "etched outer top"},      {69, 15, kWhite, "etched outer right"},
        {55, 11, kWhite, "etched inner top"},     {55, 28, kGrey, "etched inner bottom"},
        {68, 15, kGrey, "etched inner right"},    {50, 15, kGrey, "etched outer left"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.x, c.y), c.expected) << c.legend;
    }
}

TEST_F(CanvasTest, ClipAndStateComeBackWithRestore) {
    {
        // The saver restores pen, brush and clip when the block ends, while the pixels drawn
        // inside the block stay.
        CanvasSaver saver(canvas);
        canvas.SetClip({0, 0, 20, 20});
        canvas.SetPen(Pen::Solid(1, kCourse));
        canvas.SetBrush(Brush::Black());
        // The fill is cut to the clip {0, 0, 20, 20}, so it covers only 10..19 × 10..19.
        canvas.FillRect({10, 10, 40, 40}, Brush::Black());
        canvas.SetPixel({25, 5}, kBlack);
    }
    EXPECT_EQ(At(19, 19), kBlack);
    EXPECT_EQ(At(20, 19), kWhite) << "clipped";
    EXPECT_EQ(At(25, 5), kWhite) << "clipped pixel";
    // After the block the pen is back to black, the brush to white and the clip to the whole
    // bitmap.
    EXPECT_EQ(canvas.State().pen.colour, kBlack);
    EXPECT_EQ(canvas.State().brush.colour, kWhite);
    EXPECT_EQ(canvas.State().clip, (Rect{0, 0, 240, 320}));
    canvas.Restore();  // unbalanced: ignored
    // The clip is now the whole bitmap, so the pixel that was clipped earlier is painted.
    canvas.SetPixel({25, 5}, kBlack);
    EXPECT_EQ(canvas.GetPixel({25, 5}), kBlack);
}

TEST_F(CanvasTest, BlitCopiesTheSourceRectangleInsideTheClip) {
    Bitmap map(240, 320, BitmapFill::Black);
    map.SetPixel(5, 6, 0x00FF00);
    canvas.SetClip({0, 0, 240, 100});
    // The source point (5, 6) lands on the destination's top-left (10, 90). Rows 100 and below are
    // cut by the clip, and column 50 lies outside the destination rectangle.
    canvas.Blit({10, 90, 50, 130}, map, {5, 6});
    EXPECT_EQ(At(10, 90), Colour::FromRgb24(0x00FF00));
    EXPECT_EQ(At(49, 99), kBlack);
    EXPECT_EQ(At(10, 100), kWhite) << "below the clip";
    EXPECT_EQ(At(50, 95), kWhite);
}

}  // namespace

namespace {

// A stamped sprite has the pixels of drawing its shapes at the same place,
// for several pens; near the clip's sides it declines and draws nothing.
TEST(CanvasSprite, StampsWhatTheShapesDraw) {
    // Every shape lies within 6 left/up and 7 right/down of `at`. The saver puts the caller's
    // brush back after each drawing.
    const auto shapes = [](Canvas& c, Point at) {
        CanvasSaver saver(c);
        c.SetBrush(Brush::LightGrey());
        c.RoundRect({at.x - 6, at.y - 6, at.x + 7, at.y + 7}, 3, 3);
        const Point diamond[4] = {{at.x, at.y + 3}, {at.x + 3, at.y}, {at.x, at.y - 3}, {at.x - 3, at.y}};
        c.Polygon(diamond);
        const Point cross[2] = {{at.x - 5, at.y - 5}, {at.x + 4, at.y + 4}};
        c.Polyline(cross);
        const Point slant[3] = {{at.x - 6, at.y + 2}, {at.x + 7, at.y - 3}, {at.x + 1, at.y + 6}};
        c.Polyline(slant);
    };
    std::mt19937 random(99);
    std::uniform_int_distribution<int> place(-3, 82);
    // The pens include a two-pixel pen and no pen at all. A sprite is recorded once per pen from a
    // state holding that pen.
    for (const Pen& pen : {Pen::Solid(1, kBlack), Pen::Solid(1, kLightGrey), Pen::Solid(2, kBlack), Pen::None()}) {
        CanvasState state;
        state.pen = pen;
        Sprite sprite = RecordSprite(state, 8, shapes);
        EXPECT_FALSE(sprite.runs.empty());
        int stamped = 0;
        for (int round = 0; round < 300; ++round) {
            // From the runs first, then from stores planned for these bitmaps.
            if (round == 150) PlanStores(sprite, Bitmap(80, 80).Stride());
            // Places from -3 to 82 put some shapes partly or wholly outside the 80 × 80 bitmap and
            // the inner clip.
            const Point at{place(random), place(random)};
            Bitmap drawn(80, 80), stamp(80, 80);
            Canvas direct(drawn), viaSprite(stamp);
            const Rect clip = round % 2 == 0 ? Rect{0, 0, 80, 80} : Rect{7, 9, 70, 66};
            direct.SetClip(clip);
            viaSprite.SetClip(clip);
            direct.SetPen(pen);
            viaSprite.SetPen(pen);
            shapes(direct, at);
            // A declined stamp leaves the round uncompared even though the direct canvas has
            // drawn. The count below makes sure enough rounds are compared.
            if (!viaSprite.Stamp(sprite, at)) continue;
            ++stamped;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 80; ++x)
                    ASSERT_EQ(drawn.Pixel(x, y), stamp.Pixel(x, y)) << x << "," << y << " at " << at.x << "," << at.y;
        }
        EXPECT_GT(stamped, 50);
    }
    // Declined near a side: nothing drawn.
    Bitmap untouched(80, 80);
    Canvas canvas(untouched);
    // At x = 2 the round rectangle would start at x = -4, past the left side, so the stamp is
    // declined and (2, 40) stays white.
    EXPECT_FALSE(canvas.Stamp(RecordSprite(CanvasState{}, 8, shapes), {2, 40}));
    EXPECT_EQ(untouched.Pixel(2, 40), 0xFFFFFFu);
}

}  // namespace

namespace {

// Squares filled in one call have the pixels, and the recording, of a
// FillRect each: inside the clip, cut by its sides, beyond it.
TEST(CanvasSquares, SameAsAFillRectEach) {
    std::mt19937 random(2024);
    // Corners from -4 to 63 put squares partly or wholly outside the 60 × 50 bitmap as well as the
    // inner clip.
    std::uniform_int_distribution<int> place(-4, 63);
    const struct {
        Rect clip;
        int size;
        Brush brush;
    } cases[] = {
        {{0, 0, 60, 50}, 2, Brush::Black()},
        {{5, 7, 41, 33}, 2, Brush::Solid(Colour{12, 200, 77})},
        {{5, 7, 41, 33}, 3, Brush::LightGrey()},
        {{0, 0, 60, 50}, 2, Brush::None()},
    };
    for (const auto& c : cases) {
        std::vector<Point> corners(400);
        for (Point& p : corners) p = {place(random), place(random)};
        Bitmap one(60, 50), each(60, 50);
        Canvas together(one), apart(each);
        std::string recordedTogether, recordedApart;
        together.SetClip(c.clip);
        apart.SetClip(c.clip);
        together.FillSquares(corners, c.size, c.brush);
        for (const Point& p : corners) apart.FillRect({p.x, p.y, p.x + c.size, p.y + c.size}, c.brush);
        // DifferentPixels compares colours. The memcmp below also compares any padding bytes past
        // the 60th pixel of each row.
        ASSERT_EQ(DifferentPixels(one, each), 0) << c.size << " " << c.clip.left;
        ASSERT_EQ(std::memcmp(one.Data(), each.Data(), static_cast<size_t>(one.Stride()) * 50), 0) << "unused bytes";
        // From here both canvases record their calls. Five more squares must give the same
        // recording text as five FillRects.
        together.Record(&recordedTogether);
        apart.Record(&recordedApart);
        together.FillSquares(std::span(corners).first(5), c.size, c.brush);
        for (const Point& p : std::span(corners).first(5)) apart.FillRect({p.x, p.y, p.x + c.size, p.y + c.size}, c.brush);
        EXPECT_EQ(recordedTogether, recordedApart);
    }
}

}  // namespace
