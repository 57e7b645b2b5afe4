#pragma once
// The task declared in a GPS-NAV, as IGC C records.
#include <cstdint>
#include <string>

#include "logger/NibbleRecords.h"

struct LogImage;

// Position in IGC form: latitude "DDMMmmmN", longitude "DDDMMmmmE"
// (minutes x 1000, truncated), 17 characters.
std::string IgcPosition(float latitude, float longitude);

// Appends the C records of the image's declaration block ("d" payload:
// 0-5 date and time, then nine entries of number, latitude and longitude in
// 3 bytes each: degrees, minutes + 128 south or west, hundredths), with the
// names from the image's waypoint table and the first and last fix of its
// log for take-off and landing.
void WriteDeclarationRecords(const LogImage& image, const LogFix& firstFix, const LogFix& lastFix, std::string& out);
