// A font's horizontal scale is searched by measuring trial scales on a
// private FreeType face rather than as cairo fonts. That keeps every font
// exactly as before only if the private measure is cairo's own figure, to
// the last bit, at every scale the search can try: regular, real bold and
// synthetic bold faces, narrow to wide.
#include "platform/cairo/FontAverage.h"

#include <cairo-ft.h>
#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace platform;

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType(&created) == 0 ? created : nullptr;
    }();
    return library;
}

const cairo_user_data_key_t kFaceKey{};

struct Case {
    const char* file;
    bool emboldened;
};

TEST(FontAverage, PrivateFaceMeasuresWhatCairoRenders) {
    const Case cases[] = {{"/usr/share/wine/fonts/tahoma.ttf", false},
                          {"/usr/share/wine/fonts/tahoma.ttf", true},
                          {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false},
                          {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", false}};
    ASSERT_NE(Library(), nullptr);
    std::mt19937 random(18);
    int faces = 0;
    for (const Case& face : cases) {
        if (!std::filesystem::exists(face.file)) {
            continue;
        }
        ++faces;
        FT_Face shared = nullptr;
        FT_Face own = nullptr;
        ASSERT_EQ(FT_New_Face(Library(), face.file, 0, &shared), 0);
        ASSERT_EQ(FT_New_Face(Library(), face.file, 0, &own), 0);
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(shared, 0);
        cairo_font_face_set_user_data(cairoFace, &kFaceKey, shared,
                                      [](void* ft) { FT_Done_Face(static_cast<FT_Face>(ft)); });
        if (face.emboldened) {
            cairo_ft_font_face_set_synthesize(cairoFace, CAIRO_FT_SYNTHESIZE_BOLD);
        }
        // Cell heights 6 to 48 pixels, average widths from a quarter of the
        // height to its whole, each with a step of the search (up to 25%).
        int mismatches = 0;
        for (int i = 0; i < 250; ++i) {
            const double ppemY = std::uniform_real_distribution<double>(5.0, 48.0)(random);
            const double nominal = ppemY * std::uniform_real_distribution<double>(0.3, 1.3)(random);
            const int percent = std::uniform_int_distribution<int>(-25, 25)(random);
            const double ppemX = nominal * (1 + percent / 100.0);
            cairo_scaled_font_t* scaled = CreateScaled(cairoFace, ppemX, ppemY);
            const double rendered = RenderedAverage(scaled);
            cairo_scaled_font_destroy(scaled);
            const double measured = HintedAverage(own, face.emboldened, ppemX, ppemY);
            if (rendered != measured && ++mismatches <= 5) {
                ADD_FAILURE() << face.file << (face.emboldened ? " emboldened" : "") << " at " << ppemX << " x "
                              << ppemY << ": cairo " << rendered << ", private face " << measured;
            }
        }
        EXPECT_EQ(mismatches, 0) << face.file;
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(own);
    }
    if (faces == 0) {
        GTEST_SKIP() << "neither Tahoma nor DejaVu Sans is installed";
    }
}

}  // namespace
