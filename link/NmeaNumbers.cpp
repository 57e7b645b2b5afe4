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

template <typename Char>
int ParseIntOf(std::basic_string_view<Char> text) {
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
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double PowerOfTen(size_t n) {
    static constexpr double kTable[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return n < std::size(kTable) ? kTable[n] : std::pow(10.0, static_cast<double>(n));
}

template <typename Char>
double ParseDecimalOf(std::basic_string_view<Char> text) {
    double value = static_cast<float>(ParseIntOf(text));
    if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return value;
    size_t end = 0;
    size_t point = std::basic_string_view<Char>::npos;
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

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

unsigned XorAfterStart(std::string_view line, size_t end) {
    unsigned sum = 0;
    for (size_t i = 1; i < end; ++i) sum ^= static_cast<unsigned char>(line[i]);
    return sum;
}

constexpr char kUpperHex[] = "0123456789ABCDEF";

}  // namespace

int ParseInt(std::string_view text) { return ParseIntOf(text); }
int ParseInt(std::wstring_view text) { return ParseIntOf(text); }
double ParseDecimal(std::string_view text) { return ParseDecimalOf(text); }
double ParseDecimal(std::wstring_view text) { return ParseDecimalOf(text); }

int ParseHex(std::string_view text) {
    unsigned value = 0;
    for (size_t i = 0; i < text.size() && i < 10; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (c == ',' || !(letter || IsDigit(c))) break;
        const unsigned digit = IsDigit(c) ? static_cast<unsigned>(c - '0') : static_cast<unsigned>(c - 55);
        value = value * 16u + digit;
    }
    return static_cast<int>(value);
}

bool VerifyChecksum(std::string_view line) {
    constexpr size_t kLastStar = 130;
    const size_t star = line.find('*', 1);
    if (star == std::string_view::npos || star > kLastStar || star + 2 >= line.size()) return false;
    const int high = HexDigit(line[star + 1]);
    const int low = HexDigit(line[star + 2]);
    if (high < 0 || low < 0) return false;
    return XorAfterStart(line, star) == static_cast<unsigned>(high * 16 + low);
}

void AppendChecksum(std::string& line) {
    const unsigned sum = XorAfterStart(line, line.size());
    line += '*';
    line += kUpperHex[(sum >> 4) & 0xF];
    line += kUpperHex[sum & 0xF];
    line += "\r\n";
}

bool AppendChecksum(char* buffer, size_t& length, size_t capacity) {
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
    return k - 1 < field.size() ? field.substr(k - 1) : std::string_view{};
}
