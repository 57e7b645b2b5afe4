#pragma once
// The 1-bit glyphs of one font, rendered once by cairo and then copied as
// horizontal runs of pixels: drawing a map label costs a few hundred
// instructions instead of a cairo text call. With antialiasing off cairo
// draws each glyph's one image at its pen position rounded to the nearest
// pixel (halves upwards), the pen moving on by the glyph's advance (a
// fraction of a pixel with synthetic bold); a text drawn the same way from
// these runs has exactly cairo_show_text's pixels. A font that advances
// vertically is marked so, and the canvas leaves its text to cairo.
//
// Every use runs under TextLock(): the glyphs are made through the font's
// shared FreeType face. One cache per font, at most 256 glyphs (one per
// Windows-1252 byte), kept for the life of the font.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct _cairo_scaled_font;

namespace platform {

struct GlyphRun {
    int16_t dy;  // row, from the baseline
    int16_t x0;  // columns [x0, x1), from the pen position
    int16_t x1;
};

struct Glyph {
    double advance = 0;
    std::vector<GlyphRun> runs;
    // The box of the runs, from the pen position: [left, right) x [top, bottom).
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // The ink box of the metrics, from the pen position, in 1/256 pixel as
    // cairo keeps it: cairo cuts a text reaching beyond the clip to these
    // boxes, and an accent may rise a row above its box.
    int64_t boxLeft = 0;
    int64_t boxTop = 0;
    int64_t boxRight = 0;
    int64_t boxBottom = 0;
};

class GlyphCache {
public:
    explicit GlyphCache(_cairo_scaled_font* font, int height) : font_(font), height_(height) {}
    // The glyph of one Windows-1252 byte; nullptr when the font cannot be
    // drawn glyph by glyph (then nothing is cached).
    const Glyph* Get(unsigned char byte);

private:
    _cairo_scaled_font* font_;
    int height_;
    bool exact_ = true;
    std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

class Font;
// The font's cache, made on first use; nullptr for no font. Call under
// TextLock().
GlyphCache* GlyphsOf(const Font& font);

}  // namespace platform
