#include "platform/CanvasMask.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

void PixelMask::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    words_ = (width_ + 63) / 64;
    bits_.assign(static_cast<size_t>(words_) * static_cast<size_t>(height_), 0);
}

bool PixelMask::Full(const Rect& r) const {
    if (r.Empty()) return true;
    const int first = r.left >> 6, last = (r.right - 1) >> 6;
    // The bits outside the rectangle in its first and last words, set so
    // that a full row reads as all ones.
    uint64_t outsideHead = ~(~uint64_t{0} << (r.left & 63));
    uint64_t outsideTail = ~(~uint64_t{0} >> (63 - ((r.right - 1) & 63)));
    const uint64_t all = ~uint64_t{0};
    const size_t step = static_cast<size_t>(words_);
    const uint64_t* row = bits_.data() + static_cast<size_t>(r.top) * step + static_cast<size_t>(first);
    // Most fills are narrow: one or two words a row, each with its own loop.
    if (first == last) {
        const uint64_t outside = outsideHead | outsideTail;
        for (int y = r.top; y < r.bottom; ++y, row += step) {
            if ((row[0] | outside) != all) return false;
        }
        return true;
    }
    if (last == first + 1) {
        for (int y = r.top; y < r.bottom; ++y, row += step) {
            if (((row[0] | outsideHead) & (row[1] | outsideTail)) != all) return false;
        }
        return true;
    }
    const int span = last - first;
    for (int y = r.top; y < r.bottom; ++y, row += step) {
        uint64_t marked = (row[0] | outsideHead) & (row[span] | outsideTail);
        for (int w = 1; w < span; ++w) marked &= row[w];
        if (marked != all) return false;
    }
    return true;
}

}  // namespace platform
