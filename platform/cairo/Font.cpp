#include "platform/Font.h"

#include "platform/cairo/GlyphCache.h"
#include "platform/cairo/TextLock.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <deque>
#include <atomic>
#include <mutex>

namespace platform {

struct FontData {
    FontRequest request;
    int height = 0;
    int averageWidth = 0;
    int ascent = 0;
    int descent = 0;
    bool bold = false;
    std::string name;
    cairo_scaled_font_t* scaled = nullptr;
    uint64_t serial = 0;
    // Made on first use, under TextLock().
    mutable std::unique_ptr<GlyphCache> glyphs;
};

int Font::Height() const { return data_ ? data_->height : 0; }
int Font::AverageWidth() const { return data_ ? data_->averageWidth : 0; }
int Font::Ascent() const { return data_ ? data_->ascent : 0; }
int Font::Descent() const { return data_ ? data_->descent : 0; }
bool Font::Bold() const { return data_ && data_->bold; }
uint64_t Font::Serial() const { return data_ ? data_->serial : 0; }
_cairo_scaled_font* Font::Scaled() const { return data_ ? data_->scaled : nullptr; }

GlyphCache* GlyphsOf(const Font& font) {
    const FontData* data = font.Data();
    if (data == nullptr || data->scaled == nullptr) {
        return nullptr;
    }
    if (!data->glyphs) {
        data->glyphs = std::make_unique<GlyphCache>(data->scaled, data->height);
    }
    return data->glyphs.get();
}

const std::string& Font::Name() const {
    static const std::string none = "NoFont";
    return data_ ? data_->name : none;
}

std::vector<std::string> DefaultFontFiles() {
    std::vector<std::string> files;
    if (const char* chosen = std::getenv("VANTORA_FONT"); chosen != nullptr && *chosen != '\0') {
        files.emplace_back(chosen);
    }
    files.emplace_back("/usr/share/wine/fonts/tahoma.ttf");
    files.emplace_back("/usr/share/fonts/truetype/wine/tahoma.ttf");
    files.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return files;
}

std::mutex& TextLock() {
    static std::mutex lock;
    return lock;
}

namespace {

// One FreeType library for the process, never freed: cairo may keep faces
// alive in its caches until exit. Every face is created and released under
// this lock because FT_Library itself is not thread-safe.
std::mutex& FreeTypeLock() {
    static std::mutex lock;
    return lock;
}

FT_Library FreeType() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            created = nullptr;
        }
        return created;
    }();
    return library;
}

const cairo_user_data_key_t kFaceKey{};

void ReleaseFace(void* face) {
    std::lock_guard<std::mutex> guard(FreeTypeLock());
    FT_Done_Face(static_cast<FT_Face>(face));
}


// English letter frequencies of a-z, then space, per thousand characters.
constexpr int kLetterWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                    56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
constexpr int kSpaceWeight = 166;

struct LoadedFace {
    cairo_font_face_t* face = nullptr;
    double unitsPerEm = 0;
    double winAscent = 0;
    double winDescent = 0;
    double weightedAverage = 0;  // font units
};

void DoneFace(FT_Face face) {
    std::lock_guard<std::mutex> guard(FreeTypeLock());
    FT_Done_Face(face);
}

// Only FT_New_Face and FT_Done_Face take the FreeType lock: cairo calls
// ReleaseFace from inside its own locks, so no cairo call may run under it.
LoadedFace Load(const std::string& file, bool synthesizeBold) {
    LoadedFace loaded;
    FT_Face ft = nullptr;
    {
        std::lock_guard<std::mutex> guard(FreeTypeLock());
        if (FreeType() == nullptr || FT_New_Face(FreeType(), file.c_str(), 0, &ft) != 0) {
            return loaded;
        }
    }
    if (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0) {
        DoneFace(ft);
        return loaded;
    }
    loaded.unitsPerEm = ft->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        loaded.winAscent = os2->usWinAscent;
        loaded.winDescent = os2->usWinDescent;
    } else {
        loaded.winAscent = ft->ascender;
        loaded.winDescent = -ft->descender;
    }
    double sum = 0;
    for (int i = 0; i <= 26; ++i) {
        const FT_ULong code = i < 26 ? FT_ULong('a' + i) : FT_ULong(' ');
        const int weight = i < 26 ? kLetterWeights[i] : kSpaceWeight;
        if (FT_Load_Glyph(ft, FT_Get_Char_Index(ft, code), FT_LOAD_NO_SCALE) == 0) {
            sum += weight * static_cast<double>(ft->glyph->metrics.horiAdvance);
        }
    }
    loaded.weightedAverage = sum / 1000.0;
    if (loaded.weightedAverage <= 0 || loaded.winAscent + loaded.winDescent <= 0) {
        DoneFace(ft);
        return loaded;
    }
    loaded.face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_set_user_data(loaded.face, &kFaceKey, ft, ReleaseFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(loaded.face);
        DoneFace(ft);
        loaded.face = nullptr;
        return loaded;
    }
    if (synthesizeBold) {
        cairo_ft_font_face_set_synthesize(loaded.face, CAIRO_FT_SYNTHESIZE_BOLD);
    }
    return loaded;
}

// DejaVu ships a real bold face; Tahoma's bold file is not visibly bold.
std::string BoldSibling(const std::string& file) {
    const std::string regular = "DejaVuSans.ttf";
    if (file.size() >= regular.size() && file.compare(file.size() - regular.size(), regular.size(), regular) == 0) {
        return file.substr(0, file.size() - regular.size()) + "DejaVuSans-Bold.ttf";
    }
    return {};
}

// Letter-frequency weighted average advance, in pixels, as rendered.
double MeasuredAverage(cairo_scaled_font_t* scaled) {
    double sum = 0;
    for (int i = 0; i <= 26; ++i) {
        const char text[2] = {i < 26 ? static_cast<char>('a' + i) : ' ', '\0'};
        cairo_text_extents_t extents;
        cairo_scaled_font_text_extents(scaled, text, &extents);
        sum += (i < 26 ? kLetterWeights[i] : kSpaceWeight) * extents.x_advance;
    }
    return sum / 1000.0;
}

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

// Hinting rounds every advance to whole pixels and synthetic bold widens
// them, and the rendered average is not even monotonic in the scale, so the
// horizontal scale is chosen by trying steps of 1% around the nominal one.
cairo_scaled_font_t* ScaleToAverage(const LoadedFace& face, double ppemY, int averageWidth) {
    const double target = averageWidth;
    const double nominal = target * face.unitsPerEm / face.weightedAverage;
    cairo_scaled_font_t* best = nullptr;
    double bestError = 0;
    // 0, +1%, -1%, +2%, ...: on equal error the scale nearest the nominal wins.
    for (int step = 0; step <= 50 && (best == nullptr || bestError > 0.02); ++step) {
        const int percent = step % 2 == 1 ? (step + 1) / 2 : -(step / 2);
        cairo_scaled_font_t* scaled = CreateScaled(face.face, nominal * (1 + percent / 100.0), ppemY);
        const double error = std::fabs(MeasuredAverage(scaled) - target);
        if (best == nullptr || error < bestError - 1e-9) {
            cairo_scaled_font_destroy(best);
            best = scaled;
            bestError = error;
        } else {
            cairo_scaled_font_destroy(scaled);
        }
    }
    return best;
}

}  // namespace

struct FontLibrary::Impl {
    std::string file;
    LoadedFace regular;
    LoadedFace bold;
    std::mutex lock;
    std::deque<FontData> fonts;
};

FontLibrary::FontLibrary(const std::vector<std::string>& files) : impl_(std::make_unique<Impl>()) {
    for (const std::string& file : files) {
        LoadedFace regular = Load(file, false);
        if (regular.face == nullptr) {
            continue;
        }
        const std::string boldFile = BoldSibling(file);
        LoadedFace bold = boldFile.empty() ? LoadedFace{} : Load(boldFile, false);
        if (bold.face == nullptr) {
            bold = Load(file, true);
        }
        impl_->file = file;
        impl_->regular = regular;
        impl_->bold = bold.face != nullptr ? bold : regular;
        if (bold.face == nullptr) {
            cairo_font_face_reference(regular.face);
        }
        return;
    }
}

FontLibrary::~FontLibrary() {
    std::lock_guard<std::mutex> text(TextLock());
    for (FontData& font : impl_->fonts) {
        cairo_scaled_font_destroy(font.scaled);
    }
    if (impl_->regular.face != nullptr) {
        cairo_font_face_destroy(impl_->regular.face);
        cairo_font_face_destroy(impl_->bold.face);
    }
}

const std::string& FontLibrary::FaceFile() const { return impl_->file; }

Font FontLibrary::Create(const FontRequest& request) {
    std::lock_guard<std::mutex> guard(impl_->lock);
    if (impl_->regular.face == nullptr || request.height <= 0) {
        return Font();
    }
    for (const FontData& font : impl_->fonts) {
        if (font.request.height == request.height && font.request.averageWidth == request.averageWidth &&
            font.request.weight == request.weight && font.request.name == request.name) {
            return Font(&font);
        }
    }
    std::lock_guard<std::mutex> text(TextLock());
    FontData data;
    static std::atomic<uint64_t> serials{0};
    data.serial = serials.fetch_add(1, std::memory_order_relaxed) + 1;
    data.request = request;
    data.bold = request.weight > 550;
    const LoadedFace& face = data.bold ? impl_->bold : impl_->regular;
    const double cell = face.winAscent + face.winDescent;
    const double ppemY = face.unitsPerEm * request.height / cell;
    data.height = request.height;
    data.ascent = static_cast<int>(std::lround(request.height * face.winAscent / cell));
    data.descent = request.height - data.ascent;
    if (request.averageWidth <= 0) {
        data.scaled = CreateScaled(face.face, ppemY, ppemY);
        data.averageWidth = static_cast<int>(std::lround(MeasuredAverage(data.scaled)));
    } else {
        data.scaled = ScaleToAverage(face, ppemY, request.averageWidth);
        data.averageWidth = request.averageWidth;
    }
    data.name = !request.name.empty() ? request.name
                                   : "Font" + std::to_string(request.height) + "x" + std::to_string(request.averageWidth);
    impl_->fonts.push_back(std::move(data));
    return Font(&impl_->fonts.back());
}

// Never destroyed: worker threads may still draw while the process exits.
FontLibrary& Fonts() {
    static FontLibrary* library = new FontLibrary;
    return *library;
}

}  // namespace platform
