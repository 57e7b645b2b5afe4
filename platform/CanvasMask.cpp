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
    const uint64_t head = ~uint64_t{0} << (r.left & 63);
    const uint64_t tail = ~uint64_t{0} >> (63 - ((r.right - 1) & 63));
    for (int y = r.top; y < r.bottom; ++y) {
        const uint64_t* row = bits_.data() + static_cast<size_t>(y) * static_cast<size_t>(words_);
        if (first == last) {
            if ((row[first] & head & tail) != (head & tail)) return false;
            continue;
        }
        if ((row[first] & head) != head || (row[last] & tail) != tail) return false;
        for (int w = first + 1; w < last; ++w) {
            if (row[w] != ~uint64_t{0}) return false;
        }
    }
    return true;
}

}  // namespace platform
