// The rounding rule and the box number format, as tables.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/NumberFormat.h"

namespace {

// One row of the rounding table: the input, the integer Rounded must return, and a legend that is
// printed when the row fails.
struct RoundedCase {
    double value;
    int expected;
    const char* legend;
};

const RoundedCase kRoundedCases[] = {
    {2.4, 2, "fraction below a half drops"},
    {2.5, 2, "exactly a half drops"},
    {2.51, 3, "above a half rounds up"},
    {-1.6, -1, "negatives truncate toward zero: the fraction is negative"},
    {-0.4, 0, "small negative"},
    {0.0, 0, "zero"},
    {1e12, 2147483647, "saturates high"},
    {-1e12, -2147483647 - 1, "saturates low"},
    {NAN, 0, "not a number"},
};

TEST(Rounded, Table) {
    for (const RoundedCase& c : kRoundedCases) EXPECT_EQ(Rounded(c.value), c.expected) << c.legend;
}

struct FormatCase {
    double value;
    int decimals;
    const char* expected;
    const char* legend;
};

// Decimals are capped at two, so 3.14159 with 5 gives "3.14". A result that lands on a whole
// number keeps one decimal ("1.0", "10.0"). A half in the last decimal drops, so 1.25 gives "1.2".
// A negative that rounds to zero loses its sign.
const FormatCase kFormatCases[] = {
    {1.05, 2, "1.05", "two decimals with a leading zero decimal"},
    {2.96, 1, "3.0", "rounds up to the next whole number"},
    {0.5, 2, "0.50", "two decimals keep the trailing zero"},
    {0.05, 2, "0.05", "small distance"},
    {9.96, 1, "10.0", "rounds up across the tens"},
    {12.3, 0, "12", "no decimals"},
    {12.6, 0, "13", "no decimals rounds"},
    {-1.5, 1, "-1.5", "negative: sign before the magnitude"},
    {-2.96, 1, "-3.0", "negative rounding up"},
    {-1.6, 0, "-2", "negative whole number rounds its magnitude"},
    {-0.04, 1, "0.0", "a negative that shows as zero has no sign"},
    {1.0, 2, "1.0", "whole value with two decimals"},
    {0.999, 2, "1.0", "rounds to the whole number"},
    {3.14159, 5, "3.14", "at most two decimals"},
    {1.25, 1, "1.2", "a half of the last decimal drops"},
    {1e12, 1, "2147483647", "huge value stays a whole number"},
};

TEST(FormatNumber, Table) {
    for (const FormatCase& c : kFormatCases) {
        EXPECT_STREQ(FormatNumber(c.value, c.decimals).c_str(), c.expected) << c.legend << " (" << c.value << ")";
    }
}

}  // namespace
