#pragma once
// Time of the fixes and of the pocket computer's clock. Every reading of the
// clock goes through the platform clock, so tests can set it.
#include <cstdint>
#include <string>

#include "platform/Clock.h"

namespace nav {

// A fix time as the receiver gives it.
struct UtcStamp {
    uint8_t year = 0;  // modulo 100
    uint8_t month = 0, day = 0;
    uint8_t hour = 0, minute = 0, second = 0;
};

UtcStamp UtcNow();
int SecondsOfLocalDay();
int SecondsOfDay(const UtcStamp& stamp);

// Calendar arithmetic on local or UTC times.
platform::DateTime AddSeconds(const platform::DateTime& time, int64_t seconds);
// True while time + 12 hours is not earlier than the local time now.
bool StillWithin12Hours(const platform::DateTime& time);

std::string FormatStamp(const UtcStamp& stamp);  // "dd/mm/yy  hh:mm:ss"
std::string FormatTime(const UtcStamp& stamp);   // "hhmmss"
std::string FormatDate(const UtcStamp& stamp);   // "ddmmyy"

}  // namespace nav
