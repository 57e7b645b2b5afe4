#include "nav/Conversions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace nav {

double QnhAltitude(double h, double qnh) {
    // Above about 44 km the base turns negative and pow gives NaN; a garbled
    // instrument altitude (a PGCS of FFF8 reads 65528 m) must still give a number.
    const double p = std::pow(std::max(0.0, 3.77818 - h / 11731.17), 5.2066249);
    return 44322.48 * (1 - std::pow(p / qnh, 0.192063));
}

int RoundHalf(double x) {
    if (!(x > INT_MIN && x < INT_MAX)) return std::isnan(x) ? 0 : (x > 0 ? INT_MAX : INT_MIN);
    int t = static_cast<int>(x);
    if (x - t > 0.5) ++t;
    return t;
}

std::string FormatCoordinate(double value, bool isLatitude) {
    double a = std::fabs(value);
    if (!(a <= 999)) a = 0;  // keeps the field widths for nonsense input
    const int degrees = static_cast<int>(a);
    // The tiny allowance keeps an exact value such as 33.9 (held as
    // 33.899999...) from being truncated one thousandth short.
    const int thousandths = static_cast<int>((a - degrees) * 60000 + 1e-6);
    const char hemisphere = isLatitude ? (value < 0 ? 'S' : 'N') : (value < 0 ? 'W' : 'E');
    char text[16];
    std::snprintf(text, sizeof text, isLatitude ? "%02d%05d%c" : "%03d%05d%c", degrees, thousandths, hemisphere);
    return text;
}

double AngleFrom24Bit(uint32_t v) {
    if (v < 8388608) return v * 360.0 / 16777216;
    return -(16777216.0 - v) * 360.0 / 16777216;
}

double DegreesFromMinutesRecord(int degrees, uint8_t minutesAndSign, int hundredths) {
    const double value = degrees + ((minutesAndSign & 0x7F) + hundredths / 100.0) / 60;
    return (minutesAndSign & 0x80) ? -value : value;
}

uint8_t Percent(double a, double b) {
    if (b == 0) return 0;
    const double p = a / b * 100;
    if (!(p > INT_MIN && p < INT_MAX)) return 0;
    // A byte keeps the low eight bits, as the logger's progress byte did.
    return static_cast<uint8_t>(static_cast<int>(p));
}

}  // namespace nav
