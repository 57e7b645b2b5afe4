// The nine-digit float text must be exactly what printf("%.9g") prints (the
// text `vantora data` has always printed): compared here over floats spread
// across every exponent, dense runs where the digit count or the rounding
// turns, and the ties that round to even.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/NineDigits.h"

namespace {

float FromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t BitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Answers how many values differed; the first few are shown.
int CountDifferences(const std::vector<float>& values) {
    int differences = 0;
    for (float value : values) {
        if (!std::isfinite(value)) continue;
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.9g", static_cast<double>(value));
        char text[kNineDigitsMax + 1];
        *WriteNineDigits(text, value) = '\0';
        if (std::strcmp(text, expected) != 0 && ++differences <= 5)
            ADD_FAILURE() << "bits 0x" << std::hex << BitsOf(value) << ": \"" << text << "\", printf gives \""
                          << expected << "\"";
    }
    return differences;
}

}  // namespace

TEST(NineDigits, SpreadOverEveryExponentBothSigns) {
    std::vector<float> values;
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 7919) values.push_back(FromBits(static_cast<uint32_t>(bits)));
    EXPECT_EQ(CountDifferences(values), 0);
}

// Around each power of ten the digit count and the point move; around the
// ends of the fast range (2^-9 and 2^29) the conversion changes method.
TEST(NineDigits, DenseRunsWhereTheFormChanges) {
    std::vector<float> values;
    std::vector<float> centres = {0.0f, 0.001953125f, 536870912.0f, 180.0f, 90.0f, 1e-10f, 1e20f};
    for (int k = -6; k <= 10; ++k) centres.push_back(static_cast<float>(std::pow(10.0, k)));
    for (float centre : centres) {
        const uint32_t bits = BitsOf(centre);
        for (uint32_t d = 0; d < 3000; ++d) {
            values.push_back(FromBits(bits + d));
            values.push_back(-FromBits(bits + d));
            if (bits >= d) values.push_back(FromBits(bits - d));
        }
    }
    EXPECT_EQ(CountDifferences(values), 0);
}

// Coordinates as the readers make them: whole seconds of degrees, and the
// values whose tenth digit is exactly 5 (1 + 2^-9 = 1.001953125), which
// printf rounds to the even ninth digit.
TEST(NineDigits, CoordinatesAndTies) {
    std::vector<float> values = {1.001953125f, 1.005859375f, 2.00390625f, 4.0078125f, 0.0078125f, 123.456787f};
    for (int seconds = 0; seconds < 180 * 3600; seconds += 7) {
        values.push_back(static_cast<float>(seconds / 3600.0));
        values.push_back(static_cast<float>(-seconds / 3600.0));
    }
    for (int e = -9; e <= 28; ++e)
        for (uint32_t step = 1; step < (1u << 16); step <<= 1)
            values.push_back(std::ldexp(1.0f + static_cast<float>(step) / 65536.0f, e));
    EXPECT_EQ(CountDifferences(values), 0);
}
