/*
 * Converts text between Windows-1252 and UTF-8 by way of Unicode code points. One direction maps
 * each byte through the 0x80-0x9F table and encodes it. The other decodes UTF-8 strictly and maps
 * each code point back, falling back to the input unchanged. No state is kept between calls.
 */
#include "data/Text.h"

#include <cstdint>
#include <optional>

namespace {

// Code points of 0x80-0x9F in Windows-1252; 0 marks the unassigned ones.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Writes one to three bytes, enough because the only caller passes table values, Latin-1 bytes or
// U+FFFD. Example: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char ToCp1252(uint32_t code) {
    // Codes below 0x80 return here, so the table's zero entries can never match code 0 in the
    // search below; 0xA0-0xFF are the same byte in both encodings.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
    return '?';
}

// The code point starting at `i` (advanced past it), or nullopt for a byte
// sequence that is not UTF-8 (overlong forms and surrogates included).
std::optional<uint32_t> NextCodePoint(std::string_view text, size_t& i) {
    auto byte = static_cast<uint8_t>(text[i]);
    // The lead byte tells how many continuation bytes follow; a stray continuation byte or a byte
    // of 0xF8 and above gives -1.
    int extra = byte < 0x80 ? 0 : (byte & 0xE0) == 0xC0 ? 1 : (byte & 0xF0) == 0xE0 ? 2 : (byte & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return std::nullopt;
    if (i + static_cast<size_t>(extra) >= text.size() && extra > 0) return std::nullopt;  // cut short
    uint32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms fail on the least code each length may hold: C0 80 decodes to 0, but two
    // bytes must give at least 0x80.
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    i += static_cast<size_t>(extra) + 1;
    return code;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<uint8_t>(c);
        uint32_t code = byte;
        if (byte >= 0x80 && byte < 0xA0) code = kHighControls[byte - 0x80] ? kHighControls[byte - 0x80] : 0xFFFD;
        AppendUtf8(out, code);
    }
    return out;
}

std::string Cp1252FromMaybeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool wide = false;
    for (size_t i = 0; i < text.size();) {
        std::optional<uint32_t> code = NextCodePoint(text, i);
        // One bad sequence means the whole text is taken as Windows-1252 and returned unchanged,
        // even when earlier characters had converted.
        if (!code) return std::string(text);
        wide = wide || *code >= 0x80;
        out += ToCp1252(*code);
    }
    return wide ? out : std::string(text);
}

std::string_view WithoutLineEnding(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return text;
}
