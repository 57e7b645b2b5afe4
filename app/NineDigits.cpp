#include "app/NineDigits.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kPowersOfTen[] = {1,           10,           100,           1000,         10000,
                                     100000,      1000000,      10000000,      100000000,    1000000000,
                                     10000000000, 100000000000, 1000000000000, 10000000000000};

char* Slow(char* out, float value) {
    return std::to_chars(out, out + kNineDigitsRoom, static_cast<double>(value), std::chars_format::general, 9).ptr;
}

// "00" to "99".
constexpr std::array<char, 200> Pairs() {
    std::array<char, 200> table{};
    for (int i = 0; i < 100; ++i) {
        table[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        table[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return table;
}
constexpr std::array<char, 200> kPairs = Pairs();

// The nine digits of `value` (below 10^9) at `text`.
void NineDigitsOf(uint32_t value, char* text) {
    text[0] = static_cast<char>('0' + value / 100000000);
    value %= 100000000;
    for (int pair = 3; pair >= 0; --pair, value /= 100) std::memcpy(text + 1 + 2 * pair, &kPairs[value % 100 * 2], 2);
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
    char text[24] = {};  // nine digits, then room for the fixed-size copies below
    NineDigitsOf(static_cast<uint32_t>(digits), text);
    int used = 9;
    while (used > 1 && text[used - 1] == '0') --used;

    // Copies of fixed size, cut to length by the answered end.
    if (bits >> 31) *out++ = '-';
    if (x >= 0) {  // x is at most 8: the point falls inside the nine digits
        std::memcpy(out, text, 9);
        if (used <= x + 1) return out + x + 1;
        out[x + 1] = '.';
        std::memcpy(out + x + 2, text + x + 1, 8);
        return out + used + 1;
    }
    std::memcpy(out, "0.000", 5);  // x is -1 to -3: up to three zeros after the point
    std::memcpy(out + 1 - x, text, 9);
    return out + 1 - x + used;
}
