/*
 * Builds the reply to the declaration read-back and classifies incoming data lines, applying the
 * declaration-related fault settings. DeclarationAnswer picks the memory to show, builds the reply
 * for the device kind, and optionally moves one point's longitude. The move is made on the
 * unframed payload for GpsNav and on the framed reply for Cai302. Shortening comes last and
 * applies to the whole framed reply.
 */
#include "tools/emulator/DeviceDeclaration.h"

#include <cstdint>

#include "logger/CambridgeFrames.h"
#include "tools/emulator/DeviceRecords.h"

namespace emulator {
namespace {

constexpr size_t kShortCut = 10;

// A GPS-NAV entry's longitude: degrees, minutes (+128 west), hundredths.
void ShiftGpsNavLongitude(std::string& payload, int point, int tenThousandths) {
    // A 6-byte header, then 7 bytes per point, with the longitude at +4, so point 1 is at 17.
    // Nothing is changed when the entry's first byte is 0 or the bytes run past the payload.
    const size_t at = 6 + 7 * static_cast<size_t>(point) + 4;
    if (at + 2 >= payload.size() || payload[at - 4] == 0) return;
    auto minutes = static_cast<uint8_t>(payload[at + 1]);
    const int west = minutes & 0x80;
    // For example, 8 degrees 15.50 minutes shifted by 2500 gives hundredths 1550 + 25 = 1575,
    // which is 8 degrees 15.75 minutes. Every 6000 hundredths carry into the degree byte.
    int hundredths = (minutes & 0x7F) * 100 + static_cast<uint8_t>(payload[at + 2]) + tenThousandths / 100;
    int degrees = static_cast<uint8_t>(payload[at]) + hundredths / 6000;
    hundredths %= 6000;
    payload[at] = static_cast<char>(degrees);
    payload[at + 1] = static_cast<char>(hundredths / 100 | west);
    payload[at + 2] = static_cast<char>(hundredths % 100);
}

void ShiftCaiLongitude(std::string& reply, int point, int tenThousandths) {
    // A 5-byte frame header plus 8, then 20 bytes per point, with the longitude at +4 as a 32-bit
    // big-endian count. The addition wraps modulo 2^32.
    const size_t at = 5 + 8 + 20 * static_cast<size_t>(point) + 4;
    if (at + 4 > reply.size()) return;
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(reply[at + i]);
    v += static_cast<uint32_t>(tenThousandths);
    for (size_t i = 0; i < 4; ++i) reply[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

bool Begins(const std::string& line, const std::string& prefix) {
    // An empty prefix never matches, so an unset silentLines or refusedLines field affects no
    // line.
    return !prefix.empty() && line.rfind(prefix, 0) == 0;
}

}  // namespace

std::string DeclarationAnswer(const DeviceMemory& memory, const Faults& faults, bool gpsNav) {
    // A GPS-NAV holds no declaration until a declare line arrives (its task
    // table is apart); a CAI-302 holds the task points as they are sent.
    DeviceMemory undeclared;
    const DeviceMemory& m = memory.declared || !gpsNav ? memory : undeclared;
    std::string reply;
    if (gpsNav) {
        std::string payload = GpsNavDeclarationPayload(m);
        if (faults.shiftedPoint >= 0) ShiftGpsNavLongitude(payload, faults.shiftedPoint, faults.shiftTenThousandths);
        reply = MakeShortReply("d", 1, payload, 78);
    } else {
        reply = CaiDeclarationReply(m);
        if (faults.shiftedPoint >= 0) ShiftCaiLongitude(reply, faults.shiftedPoint, faults.shiftTenThousandths);
    }
    if (faults.shortDeclaration) reply.resize(reply.size() - kShortCut);
    return reply;
}

LineAnswer AnswerForLine(const Faults& faults, const std::string& line) {
    // Silent is checked first, so a line matching both prefixes goes unanswered.
    if (Begins(line, faults.silentLines)) return LineAnswer::Silent;
    if (Begins(line, faults.refusedLines)) return LineAnswer::Refused;
    return LineAnswer::Normal;
}

}  // namespace emulator
