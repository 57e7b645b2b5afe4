#pragma once
// A font's average character width: the letter-frequency weighted average
// advance of a-z and space (the OS/2 version 0-2 definition), as cairo
// draws our monochrome fonts with hinted metrics.
//
// Finding the horizontal scale that gives a requested average takes up to
// 51 trial scales. A cairo scaled font made for each trial stays in cairo's
// cache of destroyed fonts (up to 256, with their glyphs) until exit, about
// 8 kB each, so the trials are measured on a private FreeType face instead:
// HintedAverage loads each glyph with the size, transform and flags cairo
// uses for that scale and gives the very same double cairo's text extents
// give.
#include <cairo.h>

struct FT_FaceRec_;

namespace platform {

// Per thousand characters: a-z, then space.
constexpr int kLetterWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                    56, 17, 4,  49, 56, 71,  31, 10, 18, 3,  18, 2, 166};

// A monochrome scaled font with hinted metrics, ppemX by ppemY pixels per em.
cairo_scaled_font_t* CreateScaled(cairo_font_face_t* face, double ppemX, double ppemY);

// The average in pixels, measured through cairo.
double RenderedAverage(cairo_scaled_font_t* scaled);

// The average a font made by CreateScaled(ppemX, ppemY) on a face of the
// same file renders, `emboldened` when that face has cairo's synthetic bold.
// `face` must be one no cairo font face uses: its size and transform change.
double HintedAverage(FT_FaceRec_* face, bool emboldened, double ppemX, double ppemY);

}  // namespace platform
