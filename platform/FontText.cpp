/*
 * Converts Windows-1252 text to UTF-8. Each byte becomes a code point, with 0x80-0x9F going
 * through the table, and then one to three UTF-8 bytes. The buffer form stops at a NUL or when
 * space runs out. The string form and Utf8Text both size their storage from the same
 * three-bytes-per-input worst case.
 */
#include "platform/FontText.h"

#include <cstdint>

namespace platform {
namespace {

// 0x80 to 0x9F; zero marks the undefined codes.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Encodes one code point (below 0x10000) into out; returns its length.
size_t Encode(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    // Example: 0xE9 gives 0xC3 0xA9.
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte) {
    // Bytes outside 0x80-0x9F, and those whose table entry is zero, map to the code point of the
    // same value.
    if (byte >= 0x80 && byte < 0xA0 && kHigh[byte - 0x80] != 0) {
        return kHigh[byte - 0x80];
    }
    return byte;
}

size_t Windows1252ToUtf8(std::string_view text, char* out, size_t capacity) {
    if (capacity == 0) {
        return 0;
    }
    size_t used = 0;
    for (char ch : text) {
        if (ch == '\0') {
            break;
        }
        char encoded[3];
        const size_t length = Encode(Windows1252ToUnicode(static_cast<unsigned char>(ch)), encoded);
        // One byte is kept for the terminator and a character is never split, so the output ends
        // early instead.
        if (used + length + 1 > capacity) {
            break;
        }
        for (size_t i = 0; i < length; ++i) {
            out[used++] = encoded[i];
        }
    }
    out[used] = '\0';
    return used;
}

std::string Windows1252ToUtf8(std::string_view text) {
    // No input byte needs more than three UTF-8 bytes, so size times three plus one always holds
    // the result and its terminator.
    std::string result(text.size() * 3 + 1, '\0');
    result.resize(Windows1252ToUtf8(text, result.data(), result.size()));
    return result;
}

Utf8Text::Utf8Text(std::string_view windows1252) {
    if (windows1252.size() * 3 + 1 <= kShort) {
        size_ = Windows1252ToUtf8(windows1252, short_, kShort);
    } else {
        long_ = Windows1252ToUtf8(windows1252);
        size_ = long_.size();
        // Conversion stops at a NUL, so text that starts with one leaves long_ empty, and short_
        // is then terminated too.
        if (long_.empty()) {
            short_[0] = '\0';
        }
    }
}

}  // namespace platform
