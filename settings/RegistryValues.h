#pragma once
// String values under the program's registry key "Software\CRV\VTRX".
// Reads share one missing mark: the first value found missing sets it, and
// the callers stop taking values from then on.
#include <string>

namespace settings {

inline constexpr const char* kRegistryKey = "Software\\CRV\\VTRX";

bool WriteRegistryString(const std::string& name, const std::string& text);
bool WriteRegistryNumber(const std::string& name, int value);  // as "%d"

// The value's text; "00" when it cannot be read. A value that is not there
// sets `missing`; one that is there but cannot be read (longer than the
// 99-character buffer) gives "00" without setting it.
std::string ReadRegistryString(const std::string& name, bool& missing);
int ReadRegistryNumber(const std::string& name, bool& missing);
bool ReadRegistryFlag(const std::string& name, bool& missing);  // on when "true"

// Decimal text to a number as the registry readers take it: leading blanks,
// an optional sign, digits; anything else ends the number (no digits is 0).
int NumberFromText(const std::string& text);

}  // namespace settings
