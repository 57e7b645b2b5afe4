#pragma once
// Whole stores of one pixel word, planned ahead (texts, sprites): `width`
// pixels (1, 2 or 4) at each byte offset from a corner. Four stores a step,
// so a store costs little more than itself. The corner is an address: a
// text cut on the left may have it outside the bitmap, where a pointer may
// not point, though every store lands inside.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

template <int width>
inline void StorePixels(uintptr_t corner, const int32_t* offsets, size_t count, uint32_t value) {
    static_assert(width == 1 || width == 2 || width == 4);
    const uint32_t quad[4] = {value, value, value, value};
    const auto at = [corner](int32_t offset) {
        return reinterpret_cast<uint8_t*>(corner + static_cast<uintptr_t>(static_cast<intptr_t>(offset)));
    };
    size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        std::memcpy(at(offsets[k]), quad, width * 4);
        std::memcpy(at(offsets[k + 1]), quad, width * 4);
        std::memcpy(at(offsets[k + 2]), quad, width * 4);
        std::memcpy(at(offsets[k + 3]), quad, width * 4);
    }
    for (; k < count; ++k) std::memcpy(at(offsets[k]), quad, width * 4);
}

}  // namespace platform
