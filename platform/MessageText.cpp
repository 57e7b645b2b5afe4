/*
 * Decodes UTF-8 one sequence at a time and maps each code point back to one Windows-1252 byte.
 */
#include "platform/MessageText.h"

#include "platform/FontText.h"

namespace platform {
namespace {

char FromCodePoint(char32_t c) {
    // ASCII and 0xA0-0xFF mean the same in both; only code points elsewhere need a search of the
    // bytes 0x80-0x9F.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int b = 0x80; b < 0xA0; ++b) {
        if (Windows1252ToUnicode(static_cast<unsigned char>(b)) == c) return static_cast<char>(b);
    }
    return '?';
}

}  // namespace

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        // A lead needing extra bytes is cut when i + extra reaches the end, e.g. a two-byte lead
        // as the last byte.
        if (extra < 0 || (extra > 0 && i + extra >= utf8.size())) {
            ++i;  // a stray continuation byte or a cut sequence
            continue;
        }
        // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        // An invalid sequence skips only its lead, so a following lead byte is decoded afresh.
        i += valid ? extra + 1 : 1;
        if (valid) out += FromCodePoint(c);
    }
    return out;
}

}  // namespace platform
