#pragma once
// An off-screen 32-bit bitmap: the map bitmaps, the back buffer and
// screenshots. Pixels are 0x00RRGGBB words, rows `Stride()` bytes apart (the
// layout of CAIRO_FORMAT_RGB24 and SDL_PIXELFORMAT_RGB888), so the window can
// upload `Data()` as it is. A Canvas draws on it.
#include <atomic>
#include <cstdint>
#include <string>

struct _cairo_surface;

namespace platform {

enum class BitmapFill { White, Black };

class Bitmap {
public:
    Bitmap() = default;  // 0 x 0
    Bitmap(int width, int height, BitmapFill fill = BitmapFill::White);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return stride_; }  // bytes per row

    // 0x00RRGGBB; reading outside the bitmap gives 0, writing there does nothing.
    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t rgb);
    void Fill(uint32_t rgb);

    // Row-major pixels, complete up to the last drawing call.
    const uint8_t* Data() const { return Pixels(); }
    uint8_t* MutableData() { return Pixels(); }
    // Call after writing through MutableData(), before drawing on it again.
    // Cheap: cairo hears of it only when it next uses the surface.
    void MarkDirty() { pixelsWritten_.store(true, std::memory_order_relaxed); }

    // BitBlt copy: the source rectangle (sx, sy, w, h) goes to (dx, dy);
    // both rectangles are clipped to their bitmaps. The source may be this
    // bitmap, the rectangles overlapping (a scroll).
    void CopyFrom(const Bitmap& source, int dx, int dy, int sx, int sy, int w, int h);
    // The whole source at (dx, dy).
    void CopyFrom(const Bitmap& source, int dx = 0, int dy = 0);

    // Writes an exact PNG to a host path; false when it cannot be written.
    [[nodiscard]] bool SavePng(const std::string& hostPath) const;
    // Replaces this bitmap with a PNG's pixels (alpha dropped, for golden
    // screenshots); false, leaving the bitmap as it was, when unreadable.
    [[nodiscard]] bool LoadPng(const std::string& hostPath);

    // The cairo image surface behind the pixels, for cairo to draw on or
    // read now: it learns of the pixels written directly first, and the next
    // direct access waits for what it draws. Ask again for every use.
    _cairo_surface* Surface() const;

private:
    void Release();
    // Direct access: cairo's drawing, if any since the last access, finished.
    uint8_t* Pixels() const {
        if (cairoDrew_.load(std::memory_order_relaxed)) FinishCairo();
        return data_;
    }
    void FinishCairo() const;
    // Tells cairo of the pixels written directly since it last used the surface.
    void TellCairo() const;

    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    _cairo_surface* surface_ = nullptr;
    uint8_t* data_ = nullptr;
    // The surface is flushed and marked dirty only when the other side has
    // touched it: the map writes pixels directly thousands of times a frame
    // and lets cairo draw only now and then. Atomic because a bitmap drawn
    // on one thread may be read on another (after a handover).
    mutable std::atomic<bool> cairoDrew_{false};
    mutable std::atomic<bool> pixelsWritten_{false};
};

// How many pixels differ; -1 when the sizes differ.
int DifferentPixels(const Bitmap& a, const Bitmap& b);

}  // namespace platform
