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

// The byte at `offset` from the address `corner`.
inline uint8_t* ByteAt(uintptr_t corner, int32_t offset) {
    return reinterpret_cast<uint8_t*>(corner + static_cast<uintptr_t>(static_cast<intptr_t>(offset)));
}

// `count` a multiple of four (lists padded by repeating a store).
template <int width>
inline void StorePixelFours(uintptr_t corner, const int32_t* offsets, size_t count, uint32_t value) {
    static_assert(width == 1 || width == 2 || width == 4);
    const uint32_t quad[4] = {value, value, value, value};
    for (const int32_t *at = offsets, *end = offsets + count; at != end; at += 4) {
        std::memcpy(ByteAt(corner, at[0]), quad, width * 4);
        std::memcpy(ByteAt(corner, at[1]), quad, width * 4);
        std::memcpy(ByteAt(corner, at[2]), quad, width * 4);
        std::memcpy(ByteAt(corner, at[3]), quad, width * 4);
    }
}

// A run of `length` pixels as whole stores, store(width, from) for each
// with `from` the run's pixel it starts at: one pixel alone, two as a pair,
// three as two overlapping pairs, four and more as fours, the last four
// ending on the run's end. Stores of one value may overlap.
template <class Store>
inline void SplitRun(int length, Store&& store) {
    if (length <= 0) return;
    if (length == 1) {
        store(1, 0);
    } else if (length <= 3) {
        store(2, 0);
        if (length == 3) store(2, 1);
    } else {
        for (int k = 0; k + 4 < length; k += 4) store(4, k);
        store(4, length - 4);
    }
}

template <int width>
inline void StorePixels(uintptr_t corner, const int32_t* offsets, size_t count, uint32_t value) {
    const size_t fours = count & ~size_t{3};
    StorePixelFours<width>(corner, offsets, fours, value);
    const uint32_t quad[4] = {value, value, value, value};
    for (size_t k = fours; k < count; ++k) std::memcpy(ByteAt(corner, offsets[k]), quad, width * 4);
}

}  // namespace platform
