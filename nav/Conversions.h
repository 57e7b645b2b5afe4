#pragma once
// Altitude correction, rounding and the number formats of loggers and IGC.
#include <cstdint>
#include <string>

namespace nav {

inline constexpr double kStandardQnh = 1013.2;  // the "Kollsman" default, hectopascal

// Altitude in metres above sea level from a standard-atmosphere pressure
// altitude (metres) and the QNH (hectopascal).
double QnhAltitude(double pressureAltitudeMetres, double qnhHectopascal);

// Truncates toward zero, then adds 1 when the fraction exceeds 0.5:
// 2.5 -> 2, 2.51 -> 3, -2.7 -> -2. Values beyond int clamp to its range.
int RoundHalf(double x);

// IGC position text: DDMMmmm + N/S for a latitude, DDDMMmmm + E/W for a
// longitude (thousandths of a minute truncated), e.g. -7.5 -> "00730000W".
std::string FormatCoordinate(double value, bool isLatitude);

// A 24-bit two's-complement angle: a full turn is 2^24.
double AngleFrom24Bit(uint32_t v);

// Whole degrees, whole minutes (the top bit of the minutes byte is the sign)
// and hundredths of a minute.
double DegreesFromMinutesRecord(int degrees, uint8_t minutesAndSign, int hundredths);

// a / b * 100 truncated to a byte (0 when b is 0 or the ratio is not finite).
uint8_t Percent(double a, double b);

}  // namespace nav
