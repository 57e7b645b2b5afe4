#pragma once
// How numbers reach the screen: the one rounding rule and the box format
// with a fixed number of decimals. Texts live in a small fixed buffer so a
// paint allocates nothing.
#include <cstddef>
#include <string_view>

// A short text built on the stack.
struct BoxText {
    static constexpr size_t kSize = 112;  // a waypoint comment line fits
    char chars[kSize] = {};

    const char* c_str() const { return chars; }
    std::string_view View() const { return chars; }
    bool Empty() const { return chars[0] == '\0'; }
};

// printf into a BoxText, cut to its size.
BoxText Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Truncates, plus one when the fraction exceeds 0.5 (so 2.5 gives 2 and
// -1.6 gives -1). Saturates at the int range; NaN gives 0.
int Rounded(double value);

// With 0 decimals Rounded(value); else at most 2 decimals, a whole number
// when they round up to it ("3.0" for 2.96 with 1). Negative values are a
// minus sign before the magnitude's text; a value whose text is all zeros
// shows no sign.
BoxText FormatNumber(double value, int decimals);
