/*
 * Bitmap wraps a cairo RGB24 image surface whose pixels are also read and written directly, one
 * 32-bit word per pixel with the top byte masked off. Two relaxed atomic flags keep the two kinds
 * of access in step. Surface() reports pending direct writes to cairo with mark_dirty before
 * handing the surface over, and records that cairo may draw. FinishCairo clears that record and
 * flushes the surface. A surface cairo cannot create leaves the bitmap 0×0 with a null surface,
 * which the pixel, fill, copy and PNG methods here check for.
 */
#include "platform/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

// Negative sizes become 0 before cairo sees them.
Bitmap::Bitmap(int width, int height, BitmapFill fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    // On failure the surface is destroyed and width and height drop to 0, so bounds checks reject
    // every pixel.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        width_ = height_ = 0;
        return;
    }
    // Rows can be padded, so all row addressing uses stride_, never width_ * 4.
    stride_ = cairo_image_surface_get_stride(surface_);
    data_ = cairo_image_surface_get_data(surface_);
    // Goes through Fill so the first colour is marked dirty for cairo like any other direct write.
    Fill(fill == BitmapFill::White ? 0xFFFFFFu : 0u);
}

// Delegates to move assignment, so the same take-and-reset rules apply.
Bitmap::Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this != &other) {
        // Drops this bitmap's own surface first; the source ends as an empty bitmap whose
        // destructor has nothing to destroy.
        Release();
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        stride_ = std::exchange(other.stride_, 0);
        surface_ = std::exchange(other.surface_, nullptr);
        data_ = std::exchange(other.data_, nullptr);
        // Pending state moves with the surface: an unreported direct write or unflushed cairo
        // drawing stays pending on the new owner.
        cairoDrew_.store(other.cairoDrew_.exchange(false, std::memory_order_relaxed), std::memory_order_relaxed);
        pixelsWritten_.store(other.pixelsWritten_.exchange(false, std::memory_order_relaxed),
                             std::memory_order_relaxed);
    }
    return *this;
}

Bitmap::~Bitmap() { Release(); }

// Only the surface is owned; data_ points into it and is never freed on its own.
void Bitmap::Release() {
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
}

void Bitmap::FinishCairo() const {
    cairoDrew_.store(false, std::memory_order_relaxed);
    cairo_surface_flush(surface_);
}

// Reports direct writes once per batch; without mark_dirty cairo could keep cached state and miss
// pixels written in place.
void Bitmap::TellCairo() const {
    if (pixelsWritten_.load(std::memory_order_relaxed)) {
        pixelsWritten_.store(false, std::memory_order_relaxed);
        cairo_surface_mark_dirty(surface_);
    }
}

// Pending writes are reported before cairo gets the surface, and the drew flag is set so the next
// direct access flushes first.
_cairo_surface* Bitmap::Surface() const {
    if (surface_ != nullptr) {
        TellCairo();
        cairoDrew_.store(true, std::memory_order_relaxed);
    }
    return surface_;
}

// Out-of-range reads give 0. memcpy avoids alignment assumptions; the mask drops the top byte
// cairo sets.
uint32_t Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const uint8_t* row = Data() + static_cast<size_t>(y) * stride_;
    uint32_t value;
    std::memcpy(&value, row + static_cast<size_t>(x) * 4, 4);
    return value & 0xFFFFFFu;
}

// Out-of-range writes are ignored; the stored word always has a zero top byte.
void Bitmap::SetPixel(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    uint8_t* row = MutableData() + static_cast<size_t>(y) * stride_;
    const uint32_t value = rgb & 0xFFFFFFu;
    std::memcpy(row + static_cast<size_t>(x) * 4, &value, 4);
    MarkDirty();
}

// Fills only width_ words per row, leaving any stride padding as it was.
void Bitmap::Fill(uint32_t rgb) {
    if (surface_ == nullptr) {
        return;
    }
    uint8_t* data = MutableData();
    const uint32_t value = rgb & 0xFFFFFFu;
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride_);
        std::fill(row, row + width_, value);
    }
    MarkDirty();
}

// Clipping example: sx=-3, dx=5, w=10 becomes sx=0, dx=8, w=7; w and h are then cut to what
// remains in both bitmaps.
void Bitmap::CopyFrom(const Bitmap& source, int dx, int dy, int sx, int sy, int w, int h) {
    if (surface_ == nullptr || source.surface_ == nullptr) {
        return;
    }
    // Clip the source rectangle, then the destination, moving both together.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min({w, source.width_ - sx, width_ - dx});
    h = std::min({h, source.height_ - sy, height_ - dy});
    if (w <= 0 || h <= 0) {
        return;
    }
    const uint8_t* from = source.Data();
    uint8_t* to = MutableData();
    // Within one bitmap the rectangles may overlap: walk the rows away from
    // the overlap and move each row as a whole.
    const bool upwards = &source == this && dy > sy;
    // Copying down within one bitmap goes bottom-up: with dy = sy + 1, copying top-down would
    // overwrite source row 1 before reading it.
    for (int i = 0; i < h; ++i) {
        const int row = upwards ? h - 1 - i : i;
        std::memmove(to + static_cast<size_t>(dy + row) * stride_ + static_cast<size_t>(dx) * 4,
                     from + static_cast<size_t>(sy + row) * source.stride_ + static_cast<size_t>(sx) * 4,
                     static_cast<size_t>(w) * 4);
    }
    MarkDirty();
}

// Copies the whole source to (dx, dy), clipped as above.
void Bitmap::CopyFrom(const Bitmap& source, int dx, int dy) {
    CopyFrom(source, dx, dy, 0, 0, source.width_, source.height_);
}

// An empty bitmap writes no file and returns false.
bool Bitmap::SavePng(const std::string& hostPath) const {
    if (surface_ == nullptr || width_ == 0 || height_ == 0) {
        return false;
    }
    Pixels();  // cairo's drawing finished
    // Direct writes must be reported so the PNG holds them.
    TellCairo();
    return cairo_surface_write_to_png(surface_, hostPath.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Decodes into a temporary and replaces this bitmap only on success; on any failure this bitmap is
// left unchanged.
bool Bitmap::LoadPng(const std::string& hostPath) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(hostPath.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return false;
    }
    Bitmap loaded(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
    if (loaded.surface_ != nullptr) {
        // Going through Surface() sets the drew flag, so the painted pixels are flushed before
        // direct reads.
        cairo_t* cr = cairo_create(loaded.Surface());
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(png);
    if (loaded.surface_ == nullptr) {
        return false;
    }
    *this = std::move(loaded);
    return true;
}

// Returns -1 for different sizes, else the count of pixels whose low 24 bits differ; identical
// bitmaps give 0.
int DifferentPixels(const Bitmap& a, const Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return -1;
    }
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            count += a.Pixel(x, y) != b.Pixel(x, y);
        }
    }
    return count;
}

}  // namespace platform
