/*
 * Records a drawing as a Sprite by drawing it twice on a square bitmap, each time over a different
 * background word, and keeping the pixels that agree as horizontal runs of one value. PlanStores
 * then groups those runs by value into byte-offset lists for one bitmap stride. Canvas::Stamp
 * writes them at an anchor, using the planned lists when the stride matches and the runs
 * otherwise. Stamp answers false and writes nothing while recording, for a sprite that is not
 * exact, or when the box would leave the clip, so the caller must then draw the shapes itself.
 */
#include "platform/CanvasSprite.h"

#include "platform/PixelStores.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Draws on a bitmap of one colour; answers its pixel words.
std::vector<uint32_t> DrawOn(uint32_t background, int size, const CanvasState& state,
                             const std::function<void(Canvas&, Point)>& draw) {
    Bitmap bitmap(size, size);
    uint8_t* data = bitmap.MutableData();
    for (int y = 0; y < size; ++y) {
        // Rows lie Stride bytes apart, which may be more than size * 4, so each row is filled on
        // its own, one 32-bit word per pixel.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(bitmap.Stride()));
        std::fill(row, row + size, background);
    }
    // The fill wrote straight into the pixel memory, so the bitmap is marked changed before a
    // Canvas draws on it.
    bitmap.MarkDirty();
    {
        // The canvas lives only in this block, so it is gone before the pixels are read back.
        Canvas canvas(bitmap);
        canvas.SetPen(state.pen);
        canvas.SetBrush(state.brush);
        // The anchor is the centre: with reach 3 the bitmap is 7 by 7 and the anchor is (3,3).
        // Anything drawn farther than reach falls off the bitmap.
        draw(canvas, Point{size / 2, size / 2});
    }
    std::vector<uint32_t> words(static_cast<size_t>(size) * static_cast<size_t>(size));
    data = bitmap.MutableData();
    for (int y = 0; y < size; ++y) {
        // Each row is copied without the stride's padding, so the words come out packed at size
        // per row.
        std::memcpy(words.data() + static_cast<size_t>(y) * static_cast<size_t>(size),
                    data + static_cast<size_t>(y) * static_cast<size_t>(bitmap.Stride()),
                    static_cast<size_t>(size) * 4);
    }
    return words;
}

}  // namespace

Sprite RecordSprite(const CanvasState& state, int reach, const std::function<void(Canvas&, Point)>& draw) {
    const int size = 2 * reach + 1;
    // The two backgrounds differ in each colour byte, so a pixel the drawing left alone never
    // comes out equal on both.
    constexpr uint32_t kFirst = 0x00010203u, kSecond = 0x00FEFDFCu;
    const std::vector<uint32_t> a = DrawOn(kFirst, size, state, draw);
    const std::vector<uint32_t> b = DrawOn(kSecond, size, state, draw);
    Sprite sprite;
    bool any = false;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size;) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x);
            // A pixel that differs was not drawn. If it differs but is not exactly the two
            // backgrounds, it was blended with them, and exact stays false for the rest of the
            // scan.
            if (a[at] != b[at]) {
                sprite.exact = sprite.exact && a[at] == kFirst && b[at] == kSecond;
                ++x;
                continue;
            }
            // The run grows over the next pixels that agree on both bitmaps and match its first
            // value. If x=2..4 agree on one value in a 7-wide sprite of reach 3, the run has dx -1
            // and length 3.
            int end = x + 1;
            while (end < size && a[at + static_cast<size_t>(end - x)] == b[at + static_cast<size_t>(end - x)] &&
                   a[at + static_cast<size_t>(end - x)] == a[at]) {
                ++end;
            }
            const Rect run{x - reach, y - reach, end - reach, y - reach + 1};
            sprite.runs.push_back({static_cast<int16_t>(run.left), static_cast<int16_t>(run.top),
                                   static_cast<int16_t>(end - x), a[at]});
            // The box is the union of the run rectangles. The first run sets it, and a drawing
            // that touches nothing leaves the box all zero and runs empty.
            sprite.box = any ? Rect{std::min(sprite.box.left, run.left), std::min(sprite.box.top, run.top),
                                    std::max(sprite.box.right, run.right), std::max(sprite.box.bottom, run.bottom)}
                             : run;
            any = true;
            x = end;
        }
    }
    return sprite;
}

void PlanStores(Sprite& sprite, int stride) {
    sprite.stores.clear();
    sprite.stride = stride;
    for (const Sprite::Run& run : sprite.runs) {
        // Runs are grouped by pixel value with a linear search, so each Stores holds every run of
        // its value.
        auto kept = std::find_if(sprite.stores.begin(), sprite.stores.end(),
                                 [&](const Sprite::Stores& s) { return s.value == run.value; });
        if (kept == sprite.stores.end()) {
            sprite.stores.push_back({run.value, {}, {}, {}});
            kept = sprite.stores.end() - 1;
        }
        // The offset counts bytes from the anchor's pixel. For dy -1, dx 2 and stride 960, it is
        // -960 + 8 = -952.
        const int32_t offset = run.dy * stride + run.dx * 4;
        // The runs of one value never overlap another's, so stores of a run
        // may overlap each other.
        SplitRun(run.length, [&](int width, int from) {
            (width == 1 ? kept->one : width == 2 ? kept->two : kept->four).push_back(offset + from * 4);
        });
    }
    // Whole fours: a store repeated costs less than a loop for the rest.
    for (Sprite::Stores& stores : sprite.stores) {
        // An empty list has size 0 and gets no padding, so back() is only read on a list that
        // holds a store.
        for (std::vector<int32_t>* list : {&stores.one, &stores.two, &stores.four}) {
            while (list->size() % 4 != 0) list->push_back(list->back());
        }
    }
}

bool Canvas::Stamp(const Sprite& sprite, Point anchor) {
    const Rect& clip = state_.clip;
    // The box is checked against the clip edges only. Each run lies inside the box, so every pixel
    // written is then inside the clip.
    if (record_ != nullptr || !sprite.exact || anchor.x + sprite.box.left < clip.left || anchor.x + sprite.box.right > clip.right ||
        anchor.y + sprite.box.top < clip.top || anchor.y + sprite.box.bottom > clip.bottom) {
        return false;
    }
    uint8_t* data = bitmap_.MutableData();
    const size_t stride = static_cast<size_t>(bitmap_.Stride());
    // The planned offsets hold only for the stride they were planned with; any other bitmap gets
    // the slower per-run writes below.
    if (sprite.stride == bitmap_.Stride()) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(data + static_cast<size_t>(anchor.y) * stride +
                                                         static_cast<size_t>(anchor.x) * 4);
        for (const Sprite::Stores& stores : sprite.stores) {
            // For each value, the four-pixel stores go first, then two-pixel stores, then single
            // pixels.
            StorePixelFours<4>(at, stores.four.data(), stores.four.size(), stores.value);
            StorePixelFours<2>(at, stores.two.data(), stores.two.size(), stores.value);
            StorePixelFours<1>(at, stores.one.data(), stores.one.size(), stores.value);
        }
        bitmap_.MarkDirty();
        return true;
    }
    for (const Sprite::Run& run : sprite.runs) {
        auto* pixel = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(anchor.y + run.dy) * stride) +
                      (anchor.x + run.dx);
        const uint32_t quad[4] = {run.value, run.value, run.value, run.value};
        const int length = run.length;
        // For length 6 the loop writes pixels 0..3, then the final copy writes 2..5. For length 4
        // the loop does nothing and the final copy writes 0..3.
        if (length >= 4) {  // quads, the last one ending on the run's end
            for (int k = 0; k + 4 < length; k += 4) std::memcpy(pixel + k, quad, sizeof quad);
            std::memcpy(pixel + length - 4, quad, sizeof quad);
        } else {
            for (int k = 0; k < length; ++k) pixel[k] = run.value;
        }
    }
    bitmap_.MarkDirty();
    return true;
}

}  // namespace platform
