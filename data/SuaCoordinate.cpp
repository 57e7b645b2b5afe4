#include "data/SuaCoordinate.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "data/LineView.h"
#include "platform/Prompt.h"

namespace {

// m / 60.0 and s / 3600.0 for the two-digit minutes and seconds: the same
// doubles as the divisions, which cost most of a point's reading.
template <int kDivisor>
constexpr std::array<double, 100> Fractions() {
    std::array<double, 100> table{};
    for (int i = 0; i < 100; ++i) table[static_cast<size_t>(i)] = i / static_cast<double>(kDivisor);
    return table;
}
constexpr std::array<double, 100> kMinutes = Fractions<60>();
constexpr std::array<double, 100> kSeconds = Fractions<3600>();

struct Parts {
    int latDeg, latMin, latSec, lonDeg, lonMin, lonSec;
};

void ReportRange(const char* title, int degrees, int minutes, int seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%d deg,  %d min,  %d sec", degrees, minutes, seconds);
    platform::ShowPrompt(text, title);
}

SuaPoint Combine(const Parts& d, bool south, bool west) {
    double lat = d.latDeg + kMinutes[static_cast<size_t>(d.latMin)] + kSeconds[static_cast<size_t>(d.latSec)];
    double lon = d.lonDeg + kMinutes[static_cast<size_t>(d.lonMin)] + kSeconds[static_cast<size_t>(d.lonSec)];
    if (lat > 90 || d.latMin > 60 || d.latSec > 60) [[unlikely]]
        ReportRange("SUA latitude out of range.", d.latDeg, d.latMin, d.latSec);
    if (lon > 180 || d.lonMin > 60 || d.lonSec > 60) [[unlikely]]
        ReportRange("SUA longitude out of range.", d.lonDeg, d.lonMin, d.lonSec);
    return SuaPoint{static_cast<float>(south ? -lat : lat), static_cast<float>(west ? -lon : lon)};
}

// Eight bytes as a number whose lowest byte is the first.
uint64_t Bytes(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// Digits at bytes [0, 6) of `a` and [1, 8) of `b` (the columns p to p + 5
// and p + 8 to p + 14, read as eight bytes from p and from p + 7): each byte
// minus '0' must be 0 to 9. A byte above 0xF9 may carry into the next one,
// which only ever makes the test fail; the caller then reads by columns.
bool ThirteenDigits(uint64_t a, uint64_t b) {
    constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0, kSix = 0x0606060606060606;
    constexpr uint64_t kLatColumns = 0x0000FFFFFFFFFFFF, kLonColumns = 0xFFFFFFFFFFFFFF00;
    return (((a | (a + kSix)) & kHigh & kLatColumns) | ((b | (b + kSix)) & kHigh & kLonColumns)) == 0;
}

// Bytes of digit values (0 to 9) to the two-digit numbers of bytes 0-1,
// 2-3, 4-5 and 6-7, each in the first byte of its pair (no sum passes 99).
uint64_t Pairs(uint64_t digits) { return digits * 10 + (digits >> 8); }

unsigned Byte(uint64_t word, int byte) { return static_cast<unsigned>(word >> (8 * byte)) & 0xFF; }

}  // namespace

std::optional<SuaPoint> ParseSuaCoordinate(const char* text, int length, int p) {
    if (p < 1 || p + 14 >= 100) return std::nullopt;
    if (p + 14 >= length) return ParseSuaCoordinateByColumns(text, length, p);
    constexpr uint64_t kZeros = 0x3030303030303030;
    const uint64_t a = Bytes(text + p) ^ kZeros, b = Bytes(text + p + 7) ^ kZeros;
    if (!ThirteenDigits(a, b)) return ParseSuaCoordinateByColumns(text, length, p);
    const uint64_t lat = Pairs(a), lon = Pairs(b & ~uint64_t{0xFF});  // b's first byte is the letter
    const Parts d{static_cast<int>(Byte(lat, 0)),
                  static_cast<int>(Byte(lat, 2)),
                  static_cast<int>(Byte(lat, 4)),
                  static_cast<int>(Byte(b, 1) * 100 + Byte(lon, 2)),
                  static_cast<int>(Byte(lon, 4)),
                  static_cast<int>(Byte(lon, 6))};
    return Combine(d, text[p - 1] == 'S', text[p + 7] == 'W');
}

std::optional<SuaPoint> ParseSuaCoordinateByColumns(const char* text, int length, int p) {
    if (p < 1 || p + 14 >= 100) return std::nullopt;
    const LineView line{text, length};
    const Parts d{static_cast<int>(line.Digits(p, 2)),      static_cast<int>(line.Digits(p + 2, 2)),
                  static_cast<int>(line.Digits(p + 4, 2)),  static_cast<int>(line.Digits(p + 8, 3)),
                  static_cast<int>(line.Digits(p + 11, 2)), static_cast<int>(line.Digits(p + 13, 2))};
    return Combine(d, line.At(p - 1) == 'S', line.At(p + 7) == 'W');
}
