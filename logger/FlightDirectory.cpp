/*
 * Reads a CAI-302's flight directory over the link's port and names the flights for saving.
 * ReadFlightDirectory enters upload mode and fetches group 0 through ReadGroup, whose reply also
 * carries the flight count, then any further groups. ExchangeLongFrame sends each request and
 * reads its length-prefixed reply, and TakeEntries decodes the 36-byte entries into link.flights.
 * MakeCaiFileNames runs last over link.flightCount entries, using link.loggerId as it then stands.
 */
#include "logger/FlightDirectory.h"

#include <algorithm>

#include "link/SerialPort.h"
#include "logger/CambridgeFrames.h"
#include "logger/CambridgeLink.h"
#include "logger/LogFiles.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"

namespace {

constexpr int kGroupFrameLength = 300;
constexpr int kEntriesPerGroup = 8;
constexpr size_t kEntryLength = 36;
constexpr int kGroupAttempts = 3;

// Directory entry: 0 year - 2000, 1 month, 2 day, 3-5 start h m s, 6-8 not
// used, 9-11 end h m s, 12-35 the flight's name.
CaiFlightEntry DecodeEntry(const uint8_t* e) {
    CaiFlightEntry f;
    f.year = 2000 + e[0], f.month = e[1], f.day = e[2];
    f.startHour = e[3], f.startMinute = e[4], f.startSecond = e[5];
    f.endHour = e[9], f.endMinute = e[10], f.endSecond = e[11];
    f.name.assign(reinterpret_cast<const char*>(e + 12), 24);
    return f;
}

// Group g: "b " (196 + g), a 300-byte long frame; up to 3 attempts 30 ms apart.
bool ReadGroup(CambridgeLink& link, int group, WireReply& reply) {
    const std::string command = "b " + std::to_string(196 + group) + "\r";
    for (int attempt = 0; attempt < kGroupAttempts; ++attempt) {
        if (attempt > 0) platform::SleepMs(30);
        // An attempt succeeds only with a checked frame of exactly 300 bytes; a shorter frame that
        // passes the check still counts as a failed attempt.
        if (ExchangeLongFrame(link, command, kGroupFrameLength, reply) && reply.count == kGroupFrameLength) return true;
    }
    return false;
}

void TakeEntries(CambridgeLink& link, int group, const WireReply& reply) {
    for (int j = 0; j < kEntriesPerGroup; ++j) {
        const int flight = group * kEntriesPerGroup + j;
        if (flight >= link.flightCount) break;
        // Entries start at byte 6, after five bytes and the byte that in group 0 holds the count.
        // Entry j of a group is at 6 + 36·j, so entry 7 ends at 294, within the 300-byte frame.
        link.flights[static_cast<size_t>(flight)] = DecodeEntry(reply.bytes + 5 + 1 + kEntryLength * static_cast<size_t>(j));
    }
}

}  // namespace

bool ExchangeLongFrame(CambridgeLink& link, std::string_view command, int maxLength, WireReply& reply) {
    SerialPort* port = link.Port();
    reply.count = 0;
    if (!port) return false;
    // The limit is also capped by the reply buffer's capacity, so the reads below stay within
    // reply.bytes.
    maxLength = std::min({maxLength, kLongFrameMax, kWireReplyCapacity});
    (void)port->BytesWaiting();
    port->Purge();
    if (!port->Write(command.data(), command.size())) return false;
    platform::SleepMs(30);
    size_t got = 0;
    if (!port->Read(reply.bytes, 2, got) || got < 2) {
        reply.count = static_cast<int>(got);
        return false;
    }
    reply.count = 2;
    const int length = LongFrameLength(reply.bytes);
    // A length under 5 or over the limit is refused, with reply.count left at 2.
    if (length < 5 || length > maxLength) return false;
    while (reply.count < length) {
        got = 0;
        // Reads go on until the announced length is reached; a failed or empty read ends the loop,
        // and the count check below then fails.
        if (!port->Read(reply.bytes + reply.count, static_cast<size_t>(length - reply.count), got) || got == 0) break;
        reply.count += static_cast<int>(got);
    }
    return reply.count == length && CheckLongReply(reply.bytes, length, command);
}

bool ReadFlightDirectory(CambridgeLink& link) {
    link.flightCount = 0;
    if (!link.ConnectUploadMode()) return false;
    WireReply reply;
    if (!ReadGroup(link, 0, reply)) {
        platform::ShowPrompt("Could not get first FAT group.", "Error");
        return false;
    }
    link.flightCount = std::min<int>(reply.bytes[5], kMaxCaiFlights);
    TakeEntries(link, 0, reply);
    // Further groups are read only when there are more than eight flights: with 20 flights, groups
    // 1 and 2 are read for flights 8-15 and 16-19.
    for (int group = 1; group <= link.flightCount / kEntriesPerGroup && link.flightCount > kEntriesPerGroup; ++group) {
        if (!ReadGroup(link, group, reply)) {
            platform::ShowPrompt("Could not get FAT.", "Error");
            link.flightCount = 0;
            return false;
        }
        TakeEntries(link, group, reply);
    }
    (void)link.TestConnection(4);
    platform::SleepMs(10);
    MakeCaiFileNames(link);
    return true;
}

void MakeCaiFileNames(CambridgeLink& link) {
    for (int j = 0; j < link.flightCount; ++j) {
        CaiFlightEntry& f = link.flights[static_cast<size_t>(j)];
        int number = 1;
        for (int k = j + 1; k < link.flightCount; ++k) {
            const CaiFlightEntry& other = link.flights[static_cast<size_t>(k)];
            // Counts the later entries that share the date, so three flights of one date at
            // indices 0, 1 and 2 get numbers 3, 2 and 1.
            number += other.year == f.year && other.month == f.month && other.day == f.day;
        }
        f.fileName.clear();
        f.fileName += static_cast<char>('0' + f.year % 10);
        f.fileName += MonthCharacter(f.month);
        f.fileName += DayCharacter(f.day);
        f.fileName += "C" + link.loggerId;
        f.fileName += FlightNumberCharacter(number);
        f.fileName += ".IGC";
    }
}
