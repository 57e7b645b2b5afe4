#include "platform/cairo/FontAverage.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>

namespace platform {

cairo_scaled_font_t* CreateScaled(cairo_font_face_t* face, double ppemX, double ppemY) {
    cairo_matrix_t matrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&matrix, ppemX, ppemY);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &matrix, &identity, options);
    cairo_font_options_destroy(options);
    return scaled;
}

double RenderedAverage(cairo_scaled_font_t* scaled) {
    double sum = 0;
    for (int i = 0; i <= 26; ++i) {
        const char text[2] = {i < 26 ? static_cast<char>('a' + i) : ' ', '\0'};
        cairo_text_extents_t extents;
        cairo_scaled_font_text_extents(scaled, text, &extents);
        sum += kLetterWeights[i] * extents.x_advance;
    }
    return sum / 1000.0;
}

// cairo's FreeType backend splits the font matrix into a character size
// (the matrix's basis scale factors, at least 1) and a remaining shape given
// to FT_Set_Transform in 16.16 fixed point. That shape is not always the
// identity: 1/x * x can fall a hair short of 1, and the minor factor is the
// determinant divided by the major one. Each step below is cairo's own
// arithmetic, in its order, so the rounding comes out the same.
double HintedAverage(FT_FaceRec_* face, bool emboldened, double ppemX, double ppemY) {
    const double determinant = ppemX * ppemY - 0.0 * 0.0;
    const double major = std::hypot(ppemX, 0.0);
    const double minor = major != 0 ? std::fabs(determinant) / major : 0.0;
    const double xScale = major < 1.0 ? 1.0 : major;
    const double yScale = minor < 1.0 ? 1.0 : minor;
    const double shapeXX = ppemX * (1.0 / xScale) + 0.0 * 0.0;
    const double shapeYY = ppemY * (1.0 / yScale) + 0.0 * 0.0;
    FT_Matrix shape;
    shape.xx = static_cast<FT_Fixed>(shapeXX * 65536.0);
    shape.xy = 0;
    shape.yx = 0;
    shape.yy = static_cast<FT_Fixed>(shapeYY * 65536.0);
    FT_Set_Transform(face, &shape, nullptr);
    if (FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(xScale * 64.0 + .5),
                         static_cast<FT_F26Dot6>(yScale * 64.0 + .5), 0, 0) != 0) {
        return NAN;
    }
    double sum = 0;
    for (int i = 0; i <= 26; ++i) {
        const FT_ULong code = i < 26 ? FT_ULong('a' + i) : FT_ULong(' ');
        // Errors are ignored as cairo ignores them (a missing glyph measures as glyph 0).
        FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_TARGET_MONO | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH);
        if (emboldened) {
            FT_GlyphSlot_Embolden(face->glyph);
        }
        // Font space (divided by the character size), then back through the font matrix.
        const double fontSpace = static_cast<double>(face->glyph->metrics.horiAdvance) / 64.0 * (1 / xScale);
        sum += kLetterWeights[i] * (ppemX * fontSpace + 0.0 * (0 * (1 / yScale)));
    }
    return sum / 1000.0;
}

}  // namespace platform
