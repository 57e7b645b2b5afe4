/*
 * Draws each Windows-1252 byte of a font once through cairo into a white RGB24 image and keeps the
 * non-white pixels as runs measured from the pen origin. Get converts the byte to UTF-8, renders
 * it on first request and stores it in that byte's slot. Once any glyph turns out to advance
 * vertically, exact_ stays false and every later Get returns nullptr.
 */
#include "platform/cairo/GlyphCache.h"

#include "platform/FontText.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Renders one glyph in black on white at a known origin and keeps the
// pixels it set, row by row.
std::unique_ptr<Glyph> Render(cairo_scaled_font_t* font, const char* utf8, int height, bool& exact) {
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(font, utf8, &extents);
    // Clearing exact is how Get learns to give up: it checks the flag right after Render, so this
    // byte's slot stays empty and no further byte is rendered.
    if (extents.y_advance != 0) {
        exact = false;
        return nullptr;
    }
    auto glyph = std::make_unique<Glyph>();
    glyph->advance = extents.x_advance;
    // Rounded to 1/256 pixel, e.g. an x_bearing of 0.5 gives a boxLeft of 128.
    glyph->boxLeft = std::lround(extents.x_bearing * 256);
    glyph->boxTop = std::lround(extents.y_bearing * 256);
    glyph->boxRight = std::lround((extents.x_bearing + extents.width) * 256);
    glyph->boxBottom = std::lround((extents.y_bearing + extents.height) * 256);
    // Room for the ink on every side of the origin, whatever the bearings.
    const int margin = 2 * height + 8;
    // Negative bearings push the origin right or down by their floor, so ink left of or above the
    // pen still lands inside the surface; e.g. a y_bearing of -9.3 floors to -10, giving originY =
    // margin + 10.
    const int originX = margin + static_cast<int>(std::max(0.0, -std::floor(extents.x_bearing)));
    const int originY = margin + static_cast<int>(std::max(0.0, -std::floor(extents.y_bearing)));
    const int width = originX + static_cast<int>(std::ceil(std::max(0.0, extents.x_bearing + extents.width))) + margin;
    const int rows = originY + static_cast<int>(std::ceil(std::max(0.0, extents.y_bearing + extents.height))) + margin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, rows);
    cairo_t* cr = cairo_create(surface);
    // Painting white first means any pixel whose low 24 bits are not all set is ink; RGB24 leaves
    // the top byte undefined, hence the mask below.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, originX, originY);
    cairo_set_scaled_font(cr, font);
    cairo_show_text(cr, utf8);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = data + static_cast<size_t>(y) * stride;
        // x only moves on inside the loop, so each run ends at the first white pixel or the row's
        // end, and the scan resumes there.
        for (int x = 0; x < width;) {
            uint32_t pixel;
            std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, 4);
            if ((pixel & 0xFFFFFFu) == 0xFFFFFFu) {
                ++x;
                continue;
            }
            const int start = x;
            for (; x < width; ++x) {
                std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, 4);
                if ((pixel & 0xFFFFFFu) == 0xFFFFFFu) break;
            }
            glyph->runs.push_back(GlyphRun{static_cast<int16_t>(y - originY), static_cast<int16_t>(start - originX),
                                           static_cast<int16_t>(x - originX)});
        }
    }
    cairo_surface_destroy(surface);
    // The box starts from the first run and widens over the rest; a glyph with no runs, such as a
    // space, keeps all four at 0.
    for (const GlyphRun& run : glyph->runs) {
        const bool first = &run == &glyph->runs.front();
        glyph->left = first ? run.x0 : std::min<int>(glyph->left, run.x0);
        glyph->right = first ? run.x1 : std::max<int>(glyph->right, run.x1);
        glyph->top = first ? run.dy : std::min<int>(glyph->top, run.dy);
        glyph->bottom = first ? run.dy + 1 : std::max<int>(glyph->bottom, run.dy + 1);
    }
    return glyph;
}

}  // namespace

const Glyph* GlyphCache::Get(unsigned char byte) {
    if (!exact_) return nullptr;
    std::unique_ptr<Glyph>& slot = glyphs_[byte];
    if (!slot) {
        char utf8[8];
        const char bytes[2] = {static_cast<char>(byte), 0};
        // cairo's text calls take UTF-8, so the single byte is converted first.
        Windows1252ToUtf8(std::string_view(bytes, 1), utf8, sizeof utf8);
        slot = Render(font_, utf8, height_, exact_);
        if (!exact_) return nullptr;
    }
    return slot.get();
}

}  // namespace platform
