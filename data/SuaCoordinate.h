#pragma once
// The fixed-column coordinate of the Trautenberg format, "N522632 W0003702":
// a hemisphere letter, two digits of degrees, minutes and seconds, a blank,
// a hemisphere letter, three digits of degrees, minutes and seconds.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "data/SuaOutline.h"

// The coordinate whose latitude digits start at column `p` (hemisphere letters
// at p - 1 and p + 7); nullopt when the line is too short for it. Shows a
// message for a coordinate out of range and keeps the value all the same.
inline std::optional<SuaPoint> ParseSuaCoordinate(const char* line, int length, int p);

// The same, read column by column as the format is defined (a non-digit ends
// a number early). ParseSuaCoordinate reads the common case, thirteen digits
// in place, in one go and this one otherwise; the two agree on every line.
std::optional<SuaPoint> ParseSuaCoordinateByColumns(const char* line, int length, int p);

// Inside both readers. The common case is read inline: it is most of what an
// airspace file holds.
namespace sua_coordinate {

// m / 60.0 and s / 3600.0 for the two-digit minutes and seconds: the same
// doubles as the divisions, which cost most of a point's reading.
template <int kDivisor>
constexpr std::array<double, 100> Fractions() {
    std::array<double, 100> table{};
    for (int i = 0; i < 100; ++i) table[static_cast<size_t>(i)] = i / static_cast<double>(kDivisor);
    return table;
}
inline constexpr std::array<double, 100> kMinutes = Fractions<60>();
inline constexpr std::array<double, 100> kSeconds = Fractions<3600>();

struct Parts {
    int latDeg, latMin, latSec, lonDeg, lonMin, lonSec;
};

// Shows "SUA latitude out of range." or the longitude's message.
void ReportRange(const char* title, int degrees, int minutes, int seconds);

inline SuaPoint Combine(const Parts& d, bool south, bool west) {
    double lat = d.latDeg + kMinutes[static_cast<size_t>(d.latMin)] + kSeconds[static_cast<size_t>(d.latSec)];
    double lon = d.lonDeg + kMinutes[static_cast<size_t>(d.lonMin)] + kSeconds[static_cast<size_t>(d.lonSec)];
    if (lat > 90 || d.latMin > 60 || d.latSec > 60) [[unlikely]]
        ReportRange("SUA latitude out of range.", d.latDeg, d.latMin, d.latSec);
    if (lon > 180 || d.lonMin > 60 || d.lonSec > 60) [[unlikely]]
        ReportRange("SUA longitude out of range.", d.lonDeg, d.lonMin, d.lonSec);
    return SuaPoint{static_cast<float>(south ? -lat : lat), static_cast<float>(west ? -lon : lon)};
}

// Eight bytes as a number whose lowest byte is the first.
inline uint64_t Bytes(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// Digits at bytes [0, 6) of `a` and [1, 8) of `b` (the columns p to p + 5
// and p + 8 to p + 14, read as eight bytes from p and from p + 7): each byte
// minus '0' must be 0 to 9. A byte above 0xF9 may carry into the next one,
// which only ever makes the test fail; the caller then reads by columns.
inline bool ThirteenDigits(uint64_t a, uint64_t b) {
    constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0, kSix = 0x0606060606060606;
    constexpr uint64_t kLatColumns = 0x0000FFFFFFFFFFFF, kLonColumns = 0xFFFFFFFFFFFFFF00;
    return (((a | (a + kSix)) & kHigh & kLatColumns) | ((b | (b + kSix)) & kHigh & kLonColumns)) == 0;
}

// Bytes of digit values (0 to 9) to the two-digit numbers of bytes 0-1,
// 2-3, 4-5 and 6-7, each in the first byte of its pair (no sum passes 99).
inline uint64_t Pairs(uint64_t digits) { return digits * 10 + (digits >> 8); }

inline int Byte(uint64_t word, int byte) { return static_cast<int>((word >> (8 * byte)) & 0xFF); }

}  // namespace sua_coordinate

inline std::optional<SuaPoint> ParseSuaCoordinate(const char* text, int length, int p) {
    using namespace sua_coordinate;
    if (p < 1 || p + 14 >= 100 || p + 14 >= length) [[unlikely]]
        return ParseSuaCoordinateByColumns(text, length, p);
    constexpr uint64_t kZeros = 0x3030303030303030;
    const uint64_t a = Bytes(text + p) ^ kZeros, b = Bytes(text + p + 7) ^ kZeros;
    if (!ThirteenDigits(a, b)) [[unlikely]]
        return ParseSuaCoordinateByColumns(text, length, p);
    const uint64_t lat = Pairs(a), lon = Pairs(b & ~uint64_t{0xFF});  // b's first byte is the letter
    const Parts d{Byte(lat, 0), Byte(lat, 2), Byte(lat, 4), Byte(b, 1) * 100 + Byte(lon, 2), Byte(lon, 4), Byte(lon, 6)};
    return Combine(d, text[p - 1] == 'S', text[p + 7] == 'W');
}
