#pragma once
// The lines of ConfigFile.dat: each value is its text followed by ",\r\n".
// Numbers are decimal with no sign on reading; on/off values are numbers;
// values in hundredths or thousandths are held as doubles.
#include <string>
#include <string_view>

#include "settings/Settings.h"

namespace settings {

inline constexpr int kConfigLayout = 69;  // lines of the current layout
inline constexpr size_t kUnitNameLength = 9;
inline constexpr size_t kSpareTextLength = 32;
inline constexpr size_t kPathLength = 99;

// Unit names as read, turned into the unit table once the file is read, so
// unknown names fall back to the defaults and the wind unit follows speed.
struct UnitNameTexts {
    std::string speed, windSpeed, distance, altitude, suaAltitude, lift;
};
UnitNameTexts CurrentUnitNames(const Settings& s);
void ApplyUnitNames(Settings& s, const UnitNameTexts& names);

// The number at the start of a line (line ending included): its run of
// digits among the first 10 characters; a line longer than 10 bytes reads 0.
int ReadNumber(std::string_view line);
// The text before the line's last comma (or its end), at most maxLength.
std::string ReadText(std::string_view line, size_t maxLength);

// Field `line` (2 to 69) as written, without the comma and line end.
std::string FieldText(const Settings& s, int line);
// Stores a line of the file as field `line` (2 to 69; others are ignored).
void StoreField(Settings& s, UnitNameTexts& units, int line, std::string_view text);

// The whole current-layout file: "69," and the 68 fields.
std::string ConfigFileText(const Settings& s);
// One value's line: text, comma, CR, LF.
std::string ValueLine(std::string_view text);
std::string ValueLine(long long number);

// Truncation to hundredths (thousandths) that survives a round trip: the
// value read back from the file is written again unchanged.
long long ScaledForFile(double value, double scale, bool rounded);

}  // namespace settings
