/*
 * Reads the platform clock and turns fix stamps into seconds of the day, shifted times and
 * fixed-width text; time arithmetic goes through epoch milliseconds.
 */
#include "nav/TimeHelpers.h"

#include <cstdio>

namespace nav {

UtcStamp UtcNow() {
    const platform::DateTime t = platform::UtcNow();
    UtcStamp s;
    // Only the last two digits of the year are kept, as in the fix stamp.
    s.year = static_cast<uint8_t>(t.year % 100);
    s.month = static_cast<uint8_t>(t.month);
    s.day = static_cast<uint8_t>(t.day);
    s.hour = static_cast<uint8_t>(t.hour);
    s.minute = static_cast<uint8_t>(t.minute);
    s.second = static_cast<uint8_t>(t.second);
    return s;
}

int SecondsOfLocalDay() { return platform::LocalSecondsOfDay(); }

// Example: 13:05:09 gives 46800 + 300 + 9 = 47109.
int SecondsOfDay(const UtcStamp& stamp) { return stamp.hour * 3600 + stamp.minute * 60 + stamp.second; }

platform::DateTime AddSeconds(const platform::DateTime& time, int64_t seconds) {
    // Going through epoch milliseconds carries the seconds across day, month and year boundaries.
    return platform::DateTimeFromEpochMs(platform::EpochMsFromDateTime(time) + seconds * 1000);
}

bool StillWithin12Hours(const platform::DateTime& time) {
    return platform::EpochMsFromDateTime(time) + 43200 * 1000LL >= platform::EpochMsFromDateTime(platform::LocalNow());
}

std::string FormatStamp(const UtcStamp& s) {
    char text[32];
    // Each field is zero-padded to two digits; a value over 99 prints three.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d  %02d:%02d:%02d", s.day, s.month, s.year, s.hour, s.minute,
                  s.second);
    return text;
}

std::string FormatTime(const UtcStamp& s) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", s.hour, s.minute, s.second);
    return text;
}

std::string FormatDate(const UtcStamp& s) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", s.day, s.month, s.year);
    return text;
}

}  // namespace nav
