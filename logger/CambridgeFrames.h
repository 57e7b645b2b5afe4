#pragma once
// Reply frames of the Cambridge command protocol and their checks.
//
// Short frame (text-mode queries and acknowledgements), N bytes:
//   0 N, 1 xor of the first k command characters, 2 xor of bytes 3..N-1,
//   3..N-1 payload.
// Long frame (CAI-302 file transfer), L bytes:
//   0-1 L (big-endian, at most 2048), 2 xor of the command without its final
//   CR, 3-4 16-bit sum of bytes 5..L-1, 5..L-1 payload.
// Block (binary block mode): n data bytes then hi, lo; good when the 16-bit
// sum of the data plus hi * 256 + lo is 0.
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kLongFrameMax = 2048;
inline constexpr int kBlockDataMax = 1024;

uint8_t XorOf(const uint8_t* bytes, int count);
uint8_t XorOf(std::string_view text);
uint16_t Sum16(const uint8_t* bytes, int count);

// The short-frame test: `reply` holds `length` bytes, `command` is the
// command answered and k how many of its characters byte 1 covers.
[[nodiscard]] bool CheckShortReply(const uint8_t* reply, int length, std::string_view command, int k);
// The long-frame test: the frame's own length must fit in `length` bytes
// received and be at most 2048.
[[nodiscard]] bool CheckLongReply(const uint8_t* reply, int length, std::string_view command);
int LongFrameLength(const uint8_t* reply);
// Data bytes followed by their two check bytes.
[[nodiscard]] bool CheckBlock(const uint8_t* data, int dataCount, uint8_t hi, uint8_t lo);

// Builders, the inverse of the checks (the emulator answers with them).
std::string MakeShortReply(std::string_view command, int k, std::string_view payload, int totalLength);
std::string MakeLongReply(std::string_view command, std::string_view payload);
std::string MakeBlock(std::string_view data);

// Codes sent after "bau ": 300 -> 2 .. 115200 -> 11, any other rate 255.
int BaudCode(int baud);
// The rate of a code, or 0 for an unknown code.
int BaudOfCode(int code);
