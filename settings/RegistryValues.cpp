/*
 * Reads and writes text values under kRegistryKey and turns read text into numbers and flags;
 * every failed read gives "00", which reads as 0 and as off.
 */
#include "settings/RegistryValues.h"

#include <optional>

#include "platform/Registry.h"

namespace settings {
namespace {

// The reader's buffer holds 200 bytes: 99 wide characters and the NUL.
constexpr size_t kLongestValue = 99;

}  // namespace

bool WriteRegistryString(const std::string& name, const std::string& text) {
    return platform::WriteRegistryValue(kRegistryKey, name, text);
}

bool WriteRegistryNumber(const std::string& name, int value) {
    return WriteRegistryString(name, std::to_string(value));
}

// Only an absent value sets missing, and nothing here clears it, so the caller's flag stays set
// over later reads; text longer than 99 characters gives "00" without setting it.
std::string ReadRegistryString(const std::string& name, bool& missing) {
    std::optional<std::string> value = platform::ReadRegistryValue(kRegistryKey, name);
    if (!value) {
        missing = true;
        return "00";
    }
    if (value->size() > kLongestValue) return "00";
    return *value;
}

// "  -12ab" gives -12; "99999999999" gives 2147483647 and its negative -2147483647.
int NumberFromText(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > 2147483647LL) v = 2147483647LL;  // saturate instead of overflowing
    }
    return static_cast<int>(negative ? -v : v);
}

int ReadRegistryNumber(const std::string& name, bool& missing) {
    return NumberFromText(ReadRegistryString(name, missing));
}

bool ReadRegistryFlag(const std::string& name, bool& missing) {
    return ReadRegistryString(name, missing) == "true";
}

}  // namespace settings
