/*
 * Converts NMEA field text to numbers, splits sentences at commas and writes or checks the XOR
 * checksum that follows '*'. The integer and decimal conversions first try a one-pass reading of
 * plain digits (LeadingDigits, ReadPlainNumber). Only signs, blanks, more than nine digits or
 * extra points fall back to a general scan, and both paths use the same arithmetic, so their
 * results agree. ParseDegreesMinutes is built on ParseDecimal and FromCharacter, and both checksum
 * writers share XorAfterStart and kUpperHex.
 */
#include "link/NmeaNumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

template <typename Char>
bool IsDigit(Char c) {
    return c >= '0' && c <= '9';
}

template <typename Char>
bool IsBlank(Char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Counts 0 to 15 come from the table, e.g. PowerOfTen(2) is 100; longer counts fall back to
// std::pow.
double PowerOfTen(size_t n) {
    static constexpr double kTable[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return n < std::size(kTable) ? kTable[n] : std::pow(10.0, static_cast<double>(n));
}

// Up to nine leading digits, the form of nearly every field: `digits` tells
// how many were read. Nine digits cannot overflow.
template <typename Char>
int LeadingDigits(std::basic_string_view<Char> text, size_t& digits) {
    const size_t n = text.size() < 9 ? text.size() : 9;
    int value = 0;
    size_t i = 0;
    for (; i < n && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
    digits = i;
    return value;
}

template <typename Char>
bool DigitOrPointAt(std::basic_string_view<Char> text, size_t i) {
    return i < text.size() && (IsDigit(text[i]) || text[i] == '.');
}

template <typename Char>
int ParseIntOf(std::basic_string_view<Char> text) {
    size_t digits = 0;
    const int plain = LeadingDigits(text, digits);
    // Fast path: one to nine digits that end the text or are followed by a non-digit, e.g. "504.7"
    // gives 504. Only text starting with a non-digit, or holding ten or more digits, reaches the
    // scan below.
    if (digits > 0 && (digits == text.size() || !IsDigit(text[digits]))) return plain;
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 keeps the long long from overflowing on long digit runs and lets
        // a negative result reach INT_MIN; a positive one is clamped to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}


// "ddd.fff" read in one pass, when the text is that plain.
struct PlainNumber {
    int integer = 0;
    size_t integerDigits = 0;
    bool point = false;
    int fraction = 0;
    size_t fractionDigits = 0;

    // What the general rules give for the text, bit for bit.
    double Value() const { return Value(integer); }
    // The same with another integer part (the minutes of ddmm.mmm).
    double Value(int integerPart) const {
        // The integer part passes through float, rounded as the general path rounds ParseInt; e.g.
        // "4847.79" gives 4847 + 79 / 100.
        double value = static_cast<float>(integerPart);
        if (point) value += fraction / PowerOfTen(fractionDigits);
        return value;
    }
};

template <typename Char>
bool ReadPlainNumber(std::basic_string_view<Char> text, PlainNumber& n) {
    n.integer = LeadingDigits(text, n.integerDigits);
    if (n.integerDigits == 0) return false;
    if (n.integerDigits == text.size()) return true;
    const Char next = text[n.integerDigits];
    if (IsDigit(next)) return false;  // more than nine digits
    if (next != '.') return true;
    n.point = true;
    const std::basic_string_view<Char> after = text.substr(n.integerDigits + 1);
    n.fraction = LeadingDigits(after, n.fractionDigits);
    // A long fraction or a second point: the general rules decide.
    return !DigitOrPointAt(after, n.fractionDigits);
}

template <typename Char>
double ParseDecimalOf(std::basic_string_view<Char> text) {
    PlainNumber plain;
    if (ReadPlainNumber(text, plain)) return plain.Value();
    // A sign, blank or other leading character gives the integer conversion alone: "-12.5" is -12
    // and an empty text 0.
    double value = static_cast<float>(ParseIntOf(text));
    if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return value;
    size_t end = 0;
    size_t point = std::basic_string_view<Char>::npos;
    // The fraction follows the last '.' in the run of digits and points: "1.2.3" gives 1 + 3 / 10
    // = 1.3, and ".5" gives 0 + 0.5.
    for (; end < text.size() && (IsDigit(text[end]) || text[end] == '.'); ++end) {
        if (text[end] == '.') point = end;
    }
    if (point != std::basic_string_view<Char>::npos) {
        // Nine digits fit an int and are more than a single-precision value
        // holds; further digits change nothing a pilot could see.
        constexpr size_t kFractionDigits = 9;
        const size_t digits = std::min(end - point - 1, kFractionDigits);
        value += ParseIntOf(text.substr(point + 1, digits)) / PowerOfTen(digits);
    }
    return value;
}

unsigned XorAfterStart(std::string_view line, size_t end) {
    unsigned sum = 0;
    // Starting at index 1 leaves out the start character; `end` must not exceed the line's size.
    for (size_t i = 1; i < end; ++i) sum ^= static_cast<unsigned char>(line[i]);
    return sum;
}

constexpr char kUpperHex[] = "0123456789ABCDEF";

}  // namespace

int ParseInt(std::string_view text) { return ParseIntOf(text); }
int ParseInt(std::wstring_view text) { return ParseIntOf(text); }
double ParseDecimal(std::string_view text) { return ParseDecimalOf(text); }
double ParseDecimal(std::wstring_view text) { return ParseDecimalOf(text); }

double ParseDegreesMinutes(std::string_view field, size_t degreeDigits) {
    // The common form, digits only, exactly the degree and minute digits
    // before the point, read once with the same arithmetic as below.
    PlainNumber plain;
    if (ReadPlainNumber(field, plain) && plain.integerDigits == degreeDigits + 2) {
        // The integer part has no sign, so integer division equals the floor below: "4847.79" with
        // 2 degree digits gives 48 + 47.79 / 60.
        const double whole = plain.integer / 100;
        return whole + plain.Value(plain.integer % 100) / 60;
    }
    const double whole = std::floor(ParseDecimal(field) / 100);
    return whole + ParseDecimal(FromCharacter(field, degreeDigits + 1)) / 60;
}

int ParseHex(std::string_view text) {
    unsigned value = 0;
    for (size_t i = 0; i < text.size() && i < 10; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (c == ',' || !(letter || IsDigit(c))) break;
        // 'A' to 'F' give 10 to 15, so "FFCE" gives 65486; unsigned arithmetic keeps the low 32
        // bits of up to ten digits.
        const unsigned digit = IsDigit(c) ? static_cast<unsigned>(c - '0') : static_cast<unsigned>(c - 55);
        value = value * 16u + digit;
    }
    return static_cast<int>(value);
}

bool VerifyChecksum(std::string_view line) {
    // Searching from index 1 ignores a '*' in the start position.
    const size_t star = line.find('*', 1);
    if (star == std::string_view::npos || star > kLastChecksumStar) return false;
    return ChecksumMatches(line, static_cast<int>(star), XorAfterStart(line, star));
}

void AppendChecksum(std::string& line) {
    // "$A" gives sum 0x41 and becomes "$A*41\r\n".
    const unsigned sum = XorAfterStart(line, line.size());
    line += '*';
    line += kUpperHex[(sum >> 4) & 0xF];
    line += kUpperHex[sum & 0xF];
    line += "\r\n";
}

bool AppendChecksum(char* buffer, size_t& length, size_t capacity) {
    // No terminating NUL is written, so `length` alone marks the end.
    if (length + 5 > capacity) return false;
    const unsigned sum = XorAfterStart(std::string_view(buffer, length), length);
    buffer[length++] = '*';
    buffer[length++] = kUpperHex[(sum >> 4) & 0xF];
    buffer[length++] = kUpperHex[sum & 0xF];
    buffer[length++] = '\r';
    buffer[length++] = '\n';
    return true;
}

std::string_view Field(std::string_view line, int n) {
    size_t start = 0;
    // Each pass skips one comma, and an n of 0 gives the sentence name. Fewer than n commas gives
    // an empty view, the same as an empty field, so only FieldCount tells them apart.
    for (int i = 0; i < n; ++i) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
    const size_t end = line.find(',', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

int FieldCount(std::string_view line) {
    int count = 0;
    for (char c : line) count += c == ',';
    return count;
}

std::string_view FromCharacter(std::string_view field, size_t k) {
    // k of 0 wraps k - 1 to the largest size_t and gives an empty view; FromCharacter("4847.79",
    // 3) is "47.79".
    return k - 1 < field.size() ? field.substr(k - 1) : std::string_view{};
}
