#pragma once
// Reading a line by position, as the file formats are defined: every position
// is clamped into 0 to 99, and a position at or past the line's end reads as
// NUL (never stale bytes of an earlier line).
#include <algorithm>
#include <cstdint>
#include <string_view>

struct LineView {
    const char* text = nullptr;
    int length = 0;

    char At(int pos) const {
        pos = std::clamp(pos, 0, 99);
        return pos < length ? text[pos] : '\0';
    }
    bool IsDigitAt(int pos) const { return At(pos) >= '0' && At(pos) <= '9'; }
    // CR, LF or the end of the delivered line.
    bool IsLineEndAt(int pos) const {
        char c = At(pos);
        return c == '\r' || c == '\n' || c == '\0';
    }

    // Reads at most `maxDigits` digits from `pos`; `count` tells how many.
    int64_t Digits(int pos, int maxDigits, int& count) const {
        int64_t value = 0;
        count = 0;
        while (count < maxDigits && IsDigitAt(pos + count)) value = value * 10 + (At(pos + count++) - '0');
        return value;
    }
    int64_t Digits(int pos, int maxDigits) const {
        int count = 0;
        return Digits(pos, maxDigits, count);
    }

    // Reads at most `maxChars` characters of digits and '.' from `pos` as a
    // decimal number; `count` tells how many characters were taken.
    double Decimal(int pos, int maxChars, int& count) const {
        double value = 0, scale = 0;
        count = 0;
        for (; count < maxChars; ++count) {
            char c = At(pos + count);
            if (c == '.' && scale == 0) {
                scale = 1;
            } else if (c >= '0' && c <= '9') {
                if (scale == 0) {
                    value = value * 10 + (c - '0');
                } else {
                    scale /= 10;
                    value += (c - '0') * scale;
                }
            } else {
                break;
            }
        }
        return value;
    }

    // The text from `pos` up to the line ending.
    std::string_view TextToEnd(int pos) const {
        if (pos >= length) return {};
        std::string_view rest(text + pos, static_cast<size_t>(length - pos));
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
        return rest;
    }
};
