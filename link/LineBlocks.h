#pragma once
// The framer's look at sixteen bytes at once: which of them are commas, which
// are '*' and which are framing bytes (LF, '$', '!'), as bit masks (bit k for
// byte k). With SSE2 three compares and a mask each; elsewhere a plain loop.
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

// `p` must be readable for kLineBlock bytes.
inline BlockMarks MarkBlock(const char* p) {
    BlockMarks m;
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto bits = [v](char c) {
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
    };
    m.commas = bits(',');
    m.stars = bits('*');
    m.stops = bits('\n') | bits('$') | bits('!');
#else
    for (int k = 0; k < kLineBlock; ++k) {
        const char c = p[k];
        m.commas |= static_cast<uint32_t>(c == ',') << k;
        m.stars |= static_cast<uint32_t>(c == '*') << k;
        m.stops |= static_cast<uint32_t>(c == '\n' || c == '$' || c == '!') << k;
    }
#endif
    return m;
}

// The XOR of the first `n` (0..16) bytes at `p`, which must be readable for
// kLineBlock bytes.
inline uint8_t XorOfFirst(const char* p, int n) {
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t low, high;
        std::memcpy(&low, p, 8);
        std::memcpy(&high, p + 8, 8);
        const auto firstBytes = [](int k) { return k >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * k)) - 1; };
        uint64_t x = (low & firstBytes(n)) ^ (n > 8 ? high & firstBytes(n - 8) : 0);
        x ^= x >> 32;
        x ^= x >> 16;
        x ^= x >> 8;
        return static_cast<uint8_t>(x);
    } else {
        uint8_t x = 0;
        for (int k = 0; k < n; ++k) x ^= static_cast<uint8_t>(p[k]);
        return x;
    }
}
