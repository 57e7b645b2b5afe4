#pragma once
// The flight directory of a CAI-302 and the exchanges of its flight
// transfer, on a CambridgeLink's borrowed port.
#include <string>
#include <string_view>

#include "link/CambridgeWire.h"

class CambridgeLink;

// One long-frame exchange: the command, then the frame's two length bytes
// and the rest of the frame they announce (at most `maxLength` bytes), so a
// frame shorter than the longest allowed is not waited out. True when a
// whole frame came and passed the long-frame check.
[[nodiscard]] bool ExchangeLongFrame(CambridgeLink& link, std::string_view command, int maxLength, WireReply& reply);

// Upload mode, directory group 0 and the further groups the count needs
// (eight flights a group; a count above 64 is cut), then the file names.
// Tells the pilot when a group cannot be read; false then.
[[nodiscard]] bool ReadFlightDirectory(CambridgeLink& link);

// File names of the flights held in `link`: year digit, month and day
// characters, "C", the logger identification and the number of the day
// ("1"-"9", then "A" on), counted from the oldest flight of that date.
void MakeCaiFileNames(CambridgeLink& link);
