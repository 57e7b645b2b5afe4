#include "app/NineDigits.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kPowersOfTen[] = {1,           10,           100,           1000,         10000,
                                     100000,      1000000,      10000000,      100000000,    1000000000,
                                     10000000000, 100000000000, 1000000000000, 10000000000000};

char* Slow(char* out, float value) {
    return std::to_chars(out, out + kNineDigitsMax, static_cast<double>(value), std::chars_format::general, 9).ptr;
}

// floor(m * 10^k / 2^shift) and the bits shifted out.
struct Scaled {
    uint64_t quotient, remainder;
};
Scaled Scale(uint64_t mantissa, int k, int shift) {
    const uint64_t n = mantissa * kPowersOfTen[k];
    if (shift <= 0) return {n << -shift, 0};
    return {n >> shift, n & ((uint64_t{1} << shift) - 1)};
}

}  // namespace

// A float is m * 2^e exactly. Scaled by 10^(8 - x), x its decimal exponent,
// it becomes a nine-digit integer plus a binary fraction that decides the
// rounding (to nearest, ties to even, as printf rounds): all in 64-bit
// integers for magnitudes from 2^-9 to 2^29, the range of coordinates.
// Anything else (zero, tiny, huge) takes the general conversion.
char* WriteNineDigits(char* out, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int exponent2 = static_cast<int>((bits >> 23) & 0xFF) - 127;  // floor(log2 |value|)
    if (exponent2 < -9 || exponent2 > 28) return Slow(out, value);
    const uint64_t mantissa = (bits & 0x7FFFFF) | 0x800000;  // |value| = mantissa * 2^(exponent2 - 23)
    const int shift = 23 - exponent2;
    int x = (exponent2 * 1233) >> 12;  // floor(exponent2 * log10(2)): x or x - 1
    Scaled s = Scale(mantissa, 8 - x, shift);
    if (s.quotient >= kPowersOfTen[9]) s = Scale(mantissa, 8 - ++x, shift);
    uint64_t digits = s.quotient;
    if (shift > 0) {
        const uint64_t half = uint64_t{1} << (shift - 1);
        if (s.remainder > half || (s.remainder == half && (digits & 1))) ++digits;
    }
    if (digits == kPowersOfTen[9]) {
        digits = kPowersOfTen[8];
        ++x;
    }
    char text[9];
    for (int i = 8; i >= 0; --i, digits /= 10) text[i] = static_cast<char>('0' + digits % 10);
    int used = 9;
    while (used > 1 && text[used - 1] == '0') --used;

    if (bits >> 31) *out++ = '-';
    if (x >= 0) {  // x is at most 8: the point falls inside the nine digits
        std::memcpy(out, text, static_cast<size_t>(x + 1));
        out += x + 1;
        if (used > x + 1) {
            *out++ = '.';
            std::memcpy(out, text + x + 1, static_cast<size_t>(used - x - 1));
            out += used - x - 1;
        }
        return out;
    }
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > x; --i) *out++ = '0';
    std::memcpy(out, text, static_cast<size_t>(used));
    return out + used;
}
