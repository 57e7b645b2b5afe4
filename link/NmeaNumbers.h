#pragma once
// Number, field and checksum helpers for the sentences on the serial line.
// The conversions follow the instruments' conventions exactly; none of them
// reads beyond the text it is given.
#include <cstddef>
#include <string>
#include <string_view>

// The standard integer conversion: optional blanks, optional sign, digits;
// stops at the first other character. Saturates instead of overflowing.
int ParseInt(std::string_view text);
int ParseInt(std::wstring_view text);

// Unsigned decimal text ("4847.79"): the integer conversion rounded to single
// precision plus the leading nine digits after the last '.' scanned as a
// fraction (the rest are ignored, so a long fraction cannot saturate). Text
// starting with anything but a digit or '.' gives the integer conversion
// alone, so "-12.5" gives -12 and an empty field 0.
double ParseDecimal(std::string_view text);
double ParseDecimal(std::wstring_view text);  // the same rules, for dialogs

// A latitude ddmm.mm (`degreeDigits` 2) or longitude dddmm.mm (3) in
// degrees: floor(ParseDecimal(field) / 100) plus ParseDecimal of the text from
// the minutes' first character / 60. Plain fields are read in one pass with
// the same arithmetic, so the result is the same to the last bit.
double ParseDegreesMinutes(std::string_view field, size_t degreeDigits);

// Up to 10 characters, stopping at a comma or at anything that is not a letter
// or digit. Letters count as (code - 55), so only 'A'-'F' are meaningful; the
// result is the unsigned value, with no sign extension.
int ParseHex(std::string_view text);

// The XOR of the characters after the start character up to the first '*'
// equals the two hexadecimal digits after it (either letter case). A '*'
// beyond position 130 fails, as does a missing or malformed checksum.
bool VerifyChecksum(std::string_view line);
inline constexpr size_t kLastChecksumStar = 130;

// The value of each character as a hexadecimal digit (either letter case),
// -1 for any other character.
inline constexpr auto kHexDigitValue = [] {
    struct Table {
        signed char value[256];
    } t{};
    for (int c = 0; c < 256; ++c) {
        t.value[c] = c >= '0' && c <= '9'   ? static_cast<signed char>(c - '0')
                     : c >= 'A' && c <= 'F' ? static_cast<signed char>(c - 'A' + 10)
                     : c >= 'a' && c <= 'f' ? static_cast<signed char>(c - 'a' + 10)
                                            : static_cast<signed char>(-1);
    }
    return t;
}();

// The same check when the first '*' (at `star`, -1 for none) and the XOR of
// the characters before it are already known (inline: the framer checks
// every line).
inline bool ChecksumMatches(std::string_view line, int star, unsigned xorBeforeStar) {
    if (star < 1 || static_cast<size_t>(star) > kLastChecksumStar || static_cast<size_t>(star) + 2 >= line.size()) return false;
    const int high = kHexDigitValue.value[static_cast<unsigned char>(line[static_cast<size_t>(star) + 1])];
    const int low = kHexDigitValue.value[static_cast<unsigned char>(line[static_cast<size_t>(star) + 2])];
    return (high | low) >= 0 && xorBeforeStar == static_cast<unsigned>(high * 16 + low);
}

// Appends '*', the XOR of the characters after the start character as two
// upper-case hexadecimal digits, and CR LF.
void AppendChecksum(std::string& line);
// The same into a fixed buffer holding `length` characters; false (and the
// buffer unchanged) when the five characters do not fit in `capacity`.
[[nodiscard]] bool AppendChecksum(char* buffer, size_t& length, size_t capacity);

// Fields are counted after the sentence name: field 1 follows the first comma.
// The field runs to the next comma or the end of the line.
std::string_view Field(std::string_view line, int n);
// Commas in the line: a field n exists when this is at least n.
int FieldCount(std::string_view line);
// The field's text from its k-th character (1-based); empty when shorter.
std::string_view FromCharacter(std::string_view field, size_t k);
