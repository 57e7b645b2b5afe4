/*
 * Formats numbers for the boxes: Truncated saturates and clears NaN, Rounded builds on it, and
 * FormatNumber splits a value into its integer part and scaled fraction digits before printing
 * through Printf into a fixed BoxText.
 */
#include "ui/NumberFormat.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// Truncation toward zero that saturates instead of overflowing.
int Truncated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

bool AllZeros(const char* text) {
    for (; *text; ++text) {
        // Dots count as zeros, so "0.00" and "0" qualify; an empty text does too.
        if (*text != '0' && *text != '.') return false;
    }
    return true;
}

}  // namespace

BoxText Printf(const char* format, ...) {
    BoxText text;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text.chars, sizeof text.chars, format, args);
    va_end(args);
    return text;
}

int Rounded(double value) {
    const int whole = Truncated(value);
    // The guard keeps INT_MAX from overflowing; for negatives value - whole is never above 0.5, so
    // -1.6 stays -1.
    if (value - whole > 0.5 && whole < 2147483647) return whole + 1;
    return whole;
}

BoxText FormatNumber(double value, int decimals) {
    if (std::isnan(value)) value = 0;
    if (value < 0) {
        BoxText magnitude = FormatNumber(-value, decimals);
        if (AllZeros(magnitude.chars)) return magnitude;
        return Printf("-%s", magnitude.chars);
    }
    // Past 21474836 the scaled value would leave the int range: whole numbers.
    if (decimals <= 0 || value > 21474836.0) return Printf("%d", Rounded(value));
    const int n = decimals < 2 ? decimals : 2;
    const int p = n == 1 ? 10 : 100;
    const int i = Truncated(value);
    const long long u = Rounded(p * value);
    const long long d = u - static_cast<long long>(i) * p;
    // Example with 2 decimals and 3.07: i is 3, u is 307 and d is 7, below 10, so a zero is
    // inserted to print "3.07".
    if (d != 0 && d < p / 10) return Printf("%d.0%lld", i, d);
    if (d == p) return Printf("%lld.0", static_cast<long long>(i) + 1);
    return Printf("%d.%lld", i, d);
}
