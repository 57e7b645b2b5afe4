#include "platform/Font.h"

#include "platform/cairo/FontAverage.h"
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


struct LoadedFace {
    cairo_font_face_t* face = nullptr;
    std::string file;
    bool synthesizedBold = false;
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
FT_Face OpenFace(const std::string& file) {
    std::lock_guard<std::mutex> guard(FreeTypeLock());
    FT_Face face = nullptr;
    if (FreeType() == nullptr || FT_New_Face(FreeType(), file.c_str(), 0, &face) != 0) {
        return nullptr;
    }
    return face;
}

LoadedFace Load(const std::string& file, bool synthesizeBold) {
    LoadedFace loaded;
    FT_Face ft = OpenFace(file);
    if (ft == nullptr) {
        return loaded;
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
        if (FT_Load_Glyph(ft, FT_Get_Char_Index(ft, code), FT_LOAD_NO_SCALE) == 0) {
            sum += kLetterWeights[i] * static_cast<double>(ft->glyph->metrics.horiAdvance);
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
    loaded.file = file;
    loaded.synthesizedBold = synthesizeBold;
    return loaded;
}

// A synthetic bold over the regular face's own FreeType face, so the file is
// mapped and its tables loaded once. cairo hands back the face it already
// has for the same FreeType face and options, so the face made first becomes
// the bold one before the regular face is made anew.
bool AddSynthesizedBold(LoadedFace& regular, LoadedFace& bold) {
    auto* ft = static_cast<FT_Face>(cairo_font_face_get_user_data(regular.face, &kFaceKey));
    {
        std::lock_guard<std::mutex> guard(FreeTypeLock());
        if (ft == nullptr || FT_Reference_Face(ft) != 0) {
            return false;
        }
    }
    cairo_ft_font_face_set_synthesize(regular.face, CAIRO_FT_SYNTHESIZE_BOLD);
    cairo_font_face_t* plain = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (plain == regular.face || cairo_font_face_set_user_data(plain, &kFaceKey, ft, ReleaseFace) != CAIRO_STATUS_SUCCESS) {
        cairo_ft_font_face_unset_synthesize(regular.face, CAIRO_FT_SYNTHESIZE_BOLD);
        cairo_font_face_destroy(plain);
        DoneFace(ft);
        return false;
    }
    bold = regular;
    bold.synthesizedBold = true;
    regular.face = plain;
    return true;
}

// DejaVu ships a real bold face; Tahoma's bold file is not visibly bold.
std::string BoldSibling(const std::string& file) {
    const std::string regular = "DejaVuSans.ttf";
    if (file.size() >= regular.size() && file.compare(file.size() - regular.size(), regular.size(), regular) == 0) {
        return file.substr(0, file.size() - regular.size()) + "DejaVuSans-Bold.ttf";
    }
    return {};
}

// Hinting rounds every advance to whole pixels and synthetic bold widens
// them, and the rendered average is not even monotonic in the scale, so the
// horizontal scale is chosen by trying steps of 1% around the nominal one.
// 0, +1%, -1%, +2%, ...: on equal error the scale nearest the nominal wins.
// `measure` gives the rendered average at a horizontal scale; the best
// scale comes back with its average.
template <typename Measure>
double BestScale(double nominal, int averageWidth, Measure&& measure, double& bestAverage) {
    const double target = averageWidth;
    double best = 0;
    double bestError = 0;
    bool found = false;
    for (int step = 0; step <= 50 && (!found || bestError > 0.02); ++step) {
        const int percent = step % 2 == 1 ? (step + 1) / 2 : -(step / 2);
        const double ppemX = nominal * (1 + percent / 100.0);
        const double average = measure(ppemX);
        const double error = std::fabs(average - target);
        if (!found || error < bestError - 1e-9) {
            best = ppemX;
            bestError = error;
            bestAverage = average;
            found = true;
        }
    }
    return best;
}

// The trials are measured on a private FreeType face (see FontAverage.h),
// and only the chosen scale becomes a cairo font. Should the private
// measure ever disagree with cairo on the chosen font, the trials are made
// as cairo fonts after all.
cairo_scaled_font_t* ScaleToAverage(const LoadedFace& face, double ppemY, int averageWidth) {
    const double nominal = averageWidth * face.unitsPerEm / face.weightedAverage;
    if (FT_Face trials = OpenFace(face.file); trials != nullptr) {
        double predicted = 0;
        const double ppemX = BestScale(
            nominal, averageWidth,
            [&](double x) { return HintedAverage(trials, face.synthesizedBold, x, ppemY); }, predicted);
        DoneFace(trials);
        cairo_scaled_font_t* chosen = CreateScaled(face.face, ppemX, ppemY);
        if (RenderedAverage(chosen) == predicted) {
            return chosen;
        }
        cairo_scaled_font_destroy(chosen);
    }
    double average = 0;
    const double ppemX = BestScale(
        nominal, averageWidth,
        [&](double x) {
            cairo_scaled_font_t* trial = CreateScaled(face.face, x, ppemY);
            const double measured = RenderedAverage(trial);
            cairo_scaled_font_destroy(trial);
            return measured;
        },
        average);
    return CreateScaled(face.face, ppemX, ppemY);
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
        if (bold.face == nullptr && !AddSynthesizedBold(regular, bold)) {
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
        data.averageWidth = static_cast<int>(std::lround(RenderedAverage(data.scaled)));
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
