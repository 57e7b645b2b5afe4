#pragma once
// A one-bit mask over a bitmap's pixels, for many fills of one colour drawn
// as one: each fill marks the pixels it would draw, and the canvas then
// paints every marked pixel once (Canvas::FillMask). Fills of one opaque
// colour give the same pixels in any order, so the result is the same as
// drawing them one by one; pixels covered many times over are written once,
// and a fill whose extent is already wholly marked need not be worked out.
#include "platform/CanvasTypes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class PixelMask {
public:
    // Sized for a width x height bitmap, every pixel clear.
    void Reset(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Whether the mask covers the rectangle (which must not be empty).
    bool Covers(const Rect& r) const {
        return r.left >= 0 && r.top >= 0 && r.right <= width_ && r.bottom <= height_;
    }

    // The caller keeps the pixels inside the mask.
    void Set(int x, int y) {
        bits_[static_cast<size_t>(y) * static_cast<size_t>(words_) + static_cast<size_t>(x >> 6)] |=
            uint64_t{1} << (x & 63);
    }
    void SetSpan(int y, int from, int to) { SetBits(Row(y), from, to); }  // [from, to), from < to
    // Marks [from, to) of the row of bits `row`, from < to.
    static void SetBits(uint64_t* row, int from, int to) {
        const int first = from >> 6, last = (to - 1) >> 6;
        const uint64_t head = ~uint64_t{0} << (from & 63);
        const uint64_t tail = ~uint64_t{0} >> (-to & 63);  // through pixel to - 1
        if (first == last) {
            row[first] |= head & tail;
            return;
        }
        row[first] |= head;
        for (int w = first + 1; w < last; ++w) row[w] = ~uint64_t{0};
        row[last] |= tail;
    }
    // Whether every pixel of the rectangle (inside the mask) is marked.
    bool Full(const Rect& r) const;
    bool Test(int x, int y) const {
        return ((bits_[static_cast<size_t>(y) * static_cast<size_t>(words_) + static_cast<size_t>(x >> 6)] >>
                 (x & 63)) & 1) != 0;
    }

    // Row y's bits, 64 pixels a word, pixel x at bit x % 64 of word x / 64.
    uint64_t* Row(int y) { return bits_.data() + static_cast<size_t>(y) * static_cast<size_t>(words_); }
    int WordsPerRow() const { return words_; }

    // Calls run(y, from, to) for each run of marked pixels [from, to) of
    // each row, rows from the top.
    template <class Run>
    void ForEachRun(Run&& run) const;

private:
    int width_ = 0;
    int height_ = 0;
    int words_ = 0;  // 64-pixel words a row
    std::vector<uint64_t> bits_;
};

template <class Run>
void PixelMask::ForEachRun(Run&& run) const {
    for (int y = 0; y < height_; ++y) {
        const uint64_t* row = bits_.data() + static_cast<size_t>(y) * static_cast<size_t>(words_);
        int start = -1;  // the open run's first pixel
        for (int w = 0; w < words_; ++w) {
            const uint64_t word = row[w];
            // Looking for a set bit outside a run, for a clear one inside.
            for (int pos = 0; pos < 64;) {
                const uint64_t rest = (start < 0 ? word : ~word) & (~uint64_t{0} << pos);
                if (rest == 0) break;
                const int bit = __builtin_ctzll(rest);
                if (start < 0) {
                    start = w * 64 + bit;
                } else {
                    run(y, start, w * 64 + bit);
                    start = -1;
                }
                pos = bit + 1;
            }
        }
        if (start >= 0) run(y, start, words_ * 64);  // only when the width is whole words
    }
}

}  // namespace platform
