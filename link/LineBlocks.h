#pragma once
// The framer's look at sixteen bytes at once: which of them are commas, which
// are '*' and which are framing bytes (LF, '$', '!'), as bit masks (bit k for
// byte k), and their XOR. With SSE2 a compare and a mask each; elsewhere a
// plain loop.
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

inline constexpr int kLineBlock = 16;

struct BlockMarks {
    uint32_t commas = 0;
    uint32_t stars = 0;
    uint32_t stops = 0;  // LF, '$', '!'
};

// Sixteen bytes loaded once and looked at in several ways.
struct Block {
#if defined(__SSE2__)
    __m128i v;
    explicit Block(const char* p) : v(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) {}
    uint32_t Equal(char c) const {
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
    }
    // Bytes below '+' as signed bytes: every framing byte, '*', CR and blanks,
    // and bytes from 0x80 up. A block without one holds no byte that ends a
    // run of plain characters, which one compare shows.
    uint32_t Unusual() const {
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8('+'))));
    }
#else
    const char* p;
    explicit Block(const char* bytes) : p(bytes) {}
    uint32_t Equal(char c) const {
        uint32_t m = 0;
        for (int k = 0; k < kLineBlock; ++k) m |= static_cast<uint32_t>(p[k] == c) << k;
        return m;
    }
    uint32_t Unusual() const {
        uint32_t m = 0;
        for (int k = 0; k < kLineBlock; ++k) m |= static_cast<uint32_t>(static_cast<signed char>(p[k]) < '+') << k;
        return m;
    }
#endif
    uint32_t Commas() const { return Equal(','); }
    uint32_t Stars() const { return Equal('*'); }
    uint32_t Stops() const { return Equal('\n') | Equal('$') | Equal('!'); }
};

// `p` must be readable for kLineBlock bytes.
inline BlockMarks MarkBlock(const char* p) {
    const Block b(p);
    return {b.Commas(), b.Stars(), b.Stops()};
}

// The XOR of many bytes kept in sixteen lanes, a whole block in one
// instruction, and folded to one byte only when it is asked for.
class XorLanes {
public:
    explicit XorLanes(uint8_t start) {
#if defined(__SSE2__)
        lanes_ = _mm_cvtsi32_si128(start);
#else
        sum_ = start;
#endif
    }
    void Add(const Block& b) {
#if defined(__SSE2__)
        lanes_ = _mm_xor_si128(lanes_, b.v);
#else
        AddFirst(b, kLineBlock);
#endif
    }
    // The first `n` (0..16) bytes of the block.
    void AddFirst(const Block& b, int n) {
#if defined(__SSE2__)
        const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + kLineBlock - n));
        lanes_ = _mm_xor_si128(lanes_, _mm_and_si128(b.v, keep));
#else
        for (int k = 0; k < n; ++k) sum_ ^= static_cast<uint8_t>(b.p[k]);
#endif
    }
    uint8_t Sum() const {
#if defined(__SSE2__)
        __m128i x = _mm_xor_si128(lanes_, _mm_srli_si128(lanes_, 8));
        x = _mm_xor_si128(x, _mm_srli_si128(x, 4));
        x = _mm_xor_si128(x, _mm_srli_si128(x, 2));
        x = _mm_xor_si128(x, _mm_srli_si128(x, 1));
        return static_cast<uint8_t>(_mm_cvtsi128_si32(x));
#else
        return sum_;
#endif
    }

private:
#if defined(__SSE2__)
    // Sixteen bytes of ones, then sixteen of zeros: a window into it keeps
    // the first n bytes of a block.
    static constexpr unsigned char kKeep[2 * kLineBlock] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    __m128i lanes_;
#else
    uint8_t sum_;
#endif
};

// The XOR of the first `n` (0..16) bytes at `p`, which must be readable for
// kLineBlock bytes.
inline uint8_t XorOfFirst(const char* p, int n) {
    XorLanes sum(0);
    sum.AddFirst(Block(p), n);
    return sum.Sum();
}

// The positions of the set bits of every byte value, packed from the low
// byte of a word, and their number: the commas of eight bytes are noted with
// one store instead of a loop whose length changes from block to block.
struct BitPositions {
    uint64_t positions[256];
    uint8_t count[256];
};

inline constexpr BitPositions kBitPositions = [] {
    BitPositions t{};
    for (int value = 0; value < 256; ++value) {
        int n = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (value >> bit & 1) t.positions[value] |= uint64_t(bit) << (8 * n++);
        }
        t.count[value] = static_cast<uint8_t>(n);
    }
    return t;
}();

// Writes `base` plus the position of every set bit of the 16-bit `mask` to
// out[n...] in order and returns the new n. Up to 16 bytes from out[n] are
// written (those beyond the new n hold nothing of use); base is below 240.
inline int AppendPositions(uint8_t* out, int n, uint32_t mask, int base) {
    const uint32_t low = mask & 0xFF;
    const uint32_t high = mask >> 8 & 0xFF;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        const uint64_t at = kOnes * static_cast<uint8_t>(base);
        const uint64_t first = kBitPositions.positions[low] + at;
        const uint64_t second = kBitPositions.positions[high] + at + 8 * kOnes;
        std::memcpy(out + n, &first, 8);
        n += kBitPositions.count[low];
        std::memcpy(out + n, &second, 8);
        return n + kBitPositions.count[high];
    } else {
        for (uint32_t b = low; b != 0; b &= b - 1) out[n++] = static_cast<uint8_t>(base + std::countr_zero(b));
        for (uint32_t b = high; b != 0; b &= b - 1) out[n++] = static_cast<uint8_t>(base + 8 + std::countr_zero(b));
        return n;
    }
}
