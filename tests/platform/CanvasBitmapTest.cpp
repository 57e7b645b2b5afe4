/*
 * Tests Bitmap, a 32-bit RGB pixel buffer that cairo draws into through its surface. It covers
 * creation as white or black, pixel reads and writes with bounds, and clipped copies, including
 * overlapping copies within one bitmap. It also covers moves and PNG round trips. Direct writes
 * have to be reported to cairo before cairo draws again, and one test checks each kind of direct
 * write for that.
 */
#include "platform/Bitmap.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

using platform::Bitmap;
using platform::BitmapFill;

TEST(Bitmap, CreatedWhiteOrBlackWithRgb24Layout) {
    Bitmap white(7, 3);
    Bitmap black(7, 3, BitmapFill::Black);
    EXPECT_EQ(white.Width(), 7);
    EXPECT_EQ(white.Height(), 3);
    // Rows may be padded, so a row starts every Stride bytes, not every Width × 4.
    EXPECT_GE(white.Stride(), 7 * 4);
    EXPECT_EQ(white.Pixel(6, 2), 0xFFFFFFu);
    EXPECT_EQ(black.Pixel(0, 0), 0u);
    black.SetPixel(2, 1, 0x123456);
    // Little-endian 32-bit words: blue, green, red, unused.
    const uint8_t* p = black.Data() + black.Stride() + 2 * 4;
    EXPECT_EQ(p[0], 0x56);
    EXPECT_EQ(p[1], 0x34);
    EXPECT_EQ(p[2], 0x12);
    EXPECT_EQ(black.Pixel(2, 1), 0x123456u);
    // A read outside the bitmap returns 0 instead of touching memory.
    EXPECT_EQ(black.Pixel(-1, 0), 0u);
    black.SetPixel(7, 0, 0xFF);  // outside: ignored
}

// Pixels written directly reach cairo only when it next takes the surface;
// it must hear of them then: a clear of a surface cairo believes already
// clear is skipped. Each way of writing directly, after cairo has drawn.
TEST(Bitmap, CairoHearsOfDirectWritesBeforeItDraws) {
    // A CLEAR paint on a surface without alpha leaves every pixel at 0.
    const auto cairoClears = [](Bitmap& bitmap) {
        cairo_t* cr = cairo_create(bitmap.Surface());
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_destroy(cr);
    };
    const Bitmap source(4, 4, BitmapFill::White);
    const struct {
        const char* legend;
        void (*write)(Bitmap&, const Bitmap&);
    } writes[] = {
        {"Fill", [](Bitmap& b, const Bitmap&) { b.Fill(0x123456); }},
        {"SetPixel", [](Bitmap& b, const Bitmap&) { b.SetPixel(2, 1, 0x123456); }},
        {"CopyFrom", [](Bitmap& b, const Bitmap& from) { b.CopyFrom(from, 1, 0); }},
        {"MutableData", [](Bitmap& b, const Bitmap&) {
             // Byte Stride + 8 is the blue byte of pixel (2, 1). Raw writes through MutableData
             // need an explicit MarkDirty, which the other three writes do not call here.
             b.MutableData()[b.Stride() + 8] = 0x56;
             b.MarkDirty();
         }},
    };
    for (const auto& write : writes) {
        Bitmap bitmap(4, 4);
        cairoClears(bitmap);  // cairo now takes it for clear
        ASSERT_EQ(bitmap.Pixel(2, 1), 0u) << write.legend;
        write.write(bitmap, source);
        // If cairo were not told of the write, the second clear would be skipped and the pixel
        // would stay non-zero.
        ASSERT_NE(bitmap.Pixel(2, 1), 0u) << write.legend;
        cairoClears(bitmap);
        EXPECT_EQ(bitmap.Pixel(2, 1), 0u) << write.legend;
    }
}

TEST(Bitmap, CopyFromClipsBothRectangles) {
    Bitmap source(4, 4, BitmapFill::Black);
    source.SetPixel(0, 0, 0xFF0000);
    source.SetPixel(3, 3, 0x00FF00);
    Bitmap target(5, 5);
    // Source (0, 0) lands at (2, 2), and source (2, 2) lands at (4, 4). Pixel (1, 1) is outside
    // the copy and stays white.
    target.CopyFrom(source, 2, 2);  // only the top-left 3 x 3 fits
    EXPECT_EQ(target.Pixel(1, 1), 0xFFFFFFu);
    EXPECT_EQ(target.Pixel(2, 2), 0xFF0000u);
    EXPECT_EQ(target.Pixel(4, 4), 0u);
    // With an offset of −3, only source pixel (3, 3) falls inside, at (0, 0).
    target.CopyFrom(source, -3, -3);  // only the bottom-right pixel lands, at 0,0
    EXPECT_EQ(target.Pixel(0, 0), 0x00FF00u);
    EXPECT_EQ(target.Pixel(1, 0), 0xFFFFFFu);
    // This copies a 1 × 1 block from source (3, 3) to target (0, 4).
    target.CopyFrom(source, 0, 4, 3, 3, 1, 1);
    EXPECT_EQ(target.Pixel(0, 4), 0x00FF00u);
}

TEST(Bitmap, CopyWithinOneBitmapScrolls) {
    Bitmap bitmap(3, 4, BitmapFill::Black);
    for (int y = 0; y < 4; ++y) {
        bitmap.SetPixel(0, y, 0x10 * (y + 1));
    }
    // Rows 0 to 2 move to rows 1 to 3. For row 3 to get 0x30, each source row must be read before
    // the copy overwrites it.
    bitmap.CopyFrom(bitmap, 0, 1, 0, 0, 3, 3);  // down by one row
    EXPECT_EQ(bitmap.Pixel(0, 0), 0x10u);
    EXPECT_EQ(bitmap.Pixel(0, 1), 0x10u);
    EXPECT_EQ(bitmap.Pixel(0, 2), 0x20u);
    EXPECT_EQ(bitmap.Pixel(0, 3), 0x30u);
    bitmap.CopyFrom(bitmap, 0, 0, 0, 1, 3, 3);  // and back up
    EXPECT_EQ(bitmap.Pixel(0, 0), 0x10u);
    EXPECT_EQ(bitmap.Pixel(0, 1), 0x20u);
    EXPECT_EQ(bitmap.Pixel(0, 2), 0x30u);
    // Column 0 moves to column 1. Column 2 gets the old column 1, which was black.
    bitmap.CopyFrom(bitmap, 1, 0, 0, 0, 2, 4);  // right by one column
    EXPECT_EQ(bitmap.Pixel(1, 1), 0x20u);
    EXPECT_EQ(bitmap.Pixel(2, 1), 0u);
}

TEST(Bitmap, MovesAndSavesPng) {
    Bitmap a(3, 2, BitmapFill::Black);
    Bitmap b = std::move(a);
    // The moved-from bitmap is left empty with width 0, so saving it fails.
    EXPECT_EQ(a.Width(), 0);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_FALSE(a.SavePng("/nonexistent/x.png"));
    EXPECT_FALSE(b.SavePng("/nonexistent-dir/x.png"));
    b.SetPixel(1, 1, 0x123456);
    const std::string path = testing::TempDir() + "bitmap-test.png";
    EXPECT_TRUE(b.SavePng(path));
    Bitmap loaded;
    ASSERT_TRUE(loaded.LoadPng(path));
    // DifferentPixels counts mismatched pixels and returns −1 when the sizes differ.
    EXPECT_EQ(platform::DifferentPixels(loaded, b), 0) << "PNG round trip is exact";
    loaded.SetPixel(0, 0, 0xFFFFFF);
    EXPECT_EQ(platform::DifferentPixels(loaded, b), 1);
    EXPECT_EQ(platform::DifferentPixels(loaded, Bitmap(2, 3)), -1);
    EXPECT_FALSE(loaded.LoadPng("/nonexistent-dir/x.png"));
    EXPECT_EQ(loaded.Width(), 3) << "a failed load keeps the bitmap";
    std::remove(path.c_str());
}

}  // namespace
