/*
 * Builds and checks the three reply layouts described in the header, using two primitives: a byte
 * XOR and a 16-bit wrapping sum. The Check functions read what the logger sent, and the Make
 * functions lay out the same format for the emulator. The baud table maps rates to the codes of
 * the "bau" command and back again.
 */
#include "logger/CambridgeFrames.h"

#include <array>
#include <utility>

uint8_t XorOf(const uint8_t* bytes, int count) {
    uint8_t x = 0;
    // The XOR of no bytes is 0, so an empty command or k = 0 gives 0.
    for (int i = 0; i < count; ++i) x ^= bytes[i];
    return x;
}

uint8_t XorOf(std::string_view text) {
    return XorOf(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
}

uint16_t Sum16(const uint8_t* bytes, int count) {
    uint16_t sum = 0;
    // The sum wraps at 65536: 0xFFFF plus 2 gives 1.
    for (int i = 0; i < count; ++i) sum = static_cast<uint16_t>(sum + bytes[i]);
    return sum;
}

bool CheckShortReply(const uint8_t* reply, int length, std::string_view command, int k) {
    // These bounds keep the substr and the reply indexing inside their buffers. k may equal the
    // command's size.
    if (length < 3 || k < 0 || k > static_cast<int>(command.size())) return false;
    // Byte 0 must equal the length asked for. Because it is a single byte, a length above 255 can
    // never match.
    if (reply[0] != static_cast<uint8_t>(length)) return false;
    if (reply[1] != XorOf(command.substr(0, static_cast<size_t>(k)))) return false;
    // For a 13-byte "c" reply, this check covers bytes 3 to 12.
    return reply[2] == XorOf(reply + 3, length - 3);
}

int LongFrameLength(const uint8_t* reply) { return reply[0] * 256 + reply[1]; }

bool CheckLongReply(const uint8_t* reply, int length, std::string_view command) {
    if (length < 5) return false;
    int total = LongFrameLength(reply);
    // The frame's own length decides where it ends, and any bytes received after it are ignored.
    if (total < 5 || total > kLongFrameMax || total > length) return false;
    // Only one trailing CR is removed, so "ABC\r" is checked as the XOR of "ABC".
    if (!command.empty() && command.back() == '\r') command.remove_suffix(1);
    if (reply[2] != XorOf(command)) return false;
    return Sum16(reply + 5, total - 5) == reply[3] * 256 + reply[4];
}

bool CheckBlock(const uint8_t* data, int dataCount, uint8_t hi, uint8_t lo) {
    // The check word added to the data sum must wrap to 0. For example, data summing to 0x1234
    // needs hi 0xED and lo 0xCC, since 0x1234 + 0xEDCC = 0x10000.
    return static_cast<uint16_t>(Sum16(data, dataCount) + hi * 256 + lo) == 0;
}

std::string MakeShortReply(std::string_view command, int k, std::string_view payload, int totalLength) {
    // A frame is at least 3 bytes long. A payload longer than the frame is cut, and a shorter one
    // leaves zero padding that byte 2 also covers.
    std::string frame(static_cast<size_t>(totalLength < 3 ? 3 : totalLength), '\0');
    for (size_t i = 0; i < payload.size() && i + 3 < frame.size(); ++i) frame[i + 3] = payload[i];
    // Byte 0 keeps totalLength as given, even when the frame was widened to 3 bytes.
    frame[0] = static_cast<char>(totalLength);
    frame[1] = static_cast<char>(XorOf(command.substr(0, static_cast<size_t>(k))));
    frame[2] = static_cast<char>(XorOf(std::string_view(frame).substr(3)));
    return frame;
}

std::string MakeLongReply(std::string_view command, std::string_view payload) {
    if (!command.empty() && command.back() == '\r') command.remove_suffix(1);
    size_t total = payload.size() + 5;
    std::string frame(5, '\0');
    frame += payload;
    uint16_t sum = Sum16(reinterpret_cast<const uint8_t*>(payload.data()), static_cast<int>(payload.size()));
    // The total length, payload plus the 5 header bytes, is stored big-endian in bytes 0 and 1.
    frame[0] = static_cast<char>(total >> 8);
    frame[1] = static_cast<char>(total & 0xFF);
    frame[2] = static_cast<char>(XorOf(command));
    frame[3] = static_cast<char>(sum >> 8);
    frame[4] = static_cast<char>(sum & 0xFF);
    return frame;
}

std::string MakeBlock(std::string_view data) {
    uint16_t sum = Sum16(reinterpret_cast<const uint8_t*>(data.data()), static_cast<int>(data.size()));
    // In 16 bits this is the negation of the sum. A zero sum gives check 0, which CheckBlock still
    // accepts.
    uint16_t check = static_cast<uint16_t>(0x10000 - sum);
    std::string block(data);
    block += static_cast<char>(check >> 8);
    block += static_cast<char>(check & 0xFF);
    return block;
}

namespace {
constexpr std::array<std::pair<int, int>, 10> kBaudCodes{{
    {300, 2}, {600, 3}, {1200, 4}, {2400, 5}, {4800, 6},
    {9600, 7}, {19200, 8}, {38400, 9}, {57600, 10}, {115200, 11},
}};
}  // namespace

int BaudCode(int baud) {
    for (auto [rate, code] : kBaudCodes) {
        if (rate == baud) return code;
    }
    // A rate not in the table gives 255, which also reaches the "bau" command as is.
    return 255;
}

int BaudOfCode(int code) {
    for (auto [rate, c] : kBaudCodes) {
        if (c == code) return rate;
    }
    return 0;
}
