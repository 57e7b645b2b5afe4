/*
 * Maps a device port name to a host serial device path. HostDeviceForPort passes a path starting
 * with '/' through unchanged. Otherwise it parses "COMn" through ComPortNumber and
 * LeadingComNumber, then tries, in order, a per-port environment variable, the ports file (parsed
 * by ComPortFromPortsFile) and finally the fixed defaults table. The letters "COM" match in any
 * ASCII case, and only one digit from kFirstComPort to kLastComPort is accepted.
 */
#include "platform/PortMap.h"

#include <cstdlib>

#include "platform/Files.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Strips spaces, tabs and carriage returns from both ends, so a CRLF line such as "COM1: x\r"
// becomes "COM1: x".
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Parses "COMn" at the start of `s`; returns n and the length consumed.
std::optional<int> LeadingComNumber(const std::string& s, size_t& length) {
    if (s.size() < 4 || Upper(s[0]) != 'C' || Upper(s[1]) != 'O' || Upper(s[2]) != 'M') return std::nullopt;
    // Accepts only a digit in kFirstComPort..kLastComPort, so "COM0" is rejected.
    if (s[3] < '0' + kFirstComPort || s[3] > '0' + kLastComPort) return std::nullopt;
    // A second digit rejects the name outright, rather than reading "COM12" as COM1 followed by
    // text.
    if (s.size() > 4 && s[4] >= '0' && s[4] <= '9') return std::nullopt;  // COM10 and above
    length = 4;
    return s[3] - '0';
}

}  // namespace

std::optional<int> ComPortNumber(const std::string& portName) {
    size_t length = 0;
    std::optional<int> n = LeadingComNumber(portName, length);
    if (!n) return std::nullopt;
    std::string rest = portName.substr(length);
    // Only a bare "COM3" or "COM3:" is taken; "COM3x" or "COM3: " give nullopt.
    if (rest.empty() || rest == ":") return n;
    return std::nullopt;
}

std::string DefaultComPortDevice(int number) {
    static const char* const kDefaults[] = {
        "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0", "/dev/ttyACM1", "/dev/rfcomm0",
        "/dev/ttyUSB2", "/dev/ttyUSB3", "/dev/ttyACM2", "/dev/rfcomm1",
    };
    // Out of range gives an empty string, not nullopt. The table index is number - 1, so 3 gives
    // "/dev/ttyACM0".
    if (number < kFirstComPort || number > kLastComPort) return {};
    return kDefaults[number - kFirstComPort];
}

std::optional<std::string> ComPortFromPortsFile(const std::string& text, int number) {
    std::optional<std::string> found;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = Trim(text.substr(pos, end - pos));
        // Moves past the newline; on the last line end is text.size(), so pos becomes size + 1 and
        // the loop ends.
        pos = end + 1;
        if (line.empty() || line[0] == '#') continue;
        size_t length = 0;
        std::optional<int> n = LeadingComNumber(line, length);
        if (!n || *n != number) continue;
        size_t p = length;
        // For "COM1: /dev/ttyUSB0", length is 4, the ':' and the blank are skipped, and the path
        // is "/dev/ttyUSB0".
        if (p < line.size() && (line[p] == ':' || line[p] == '=')) ++p;
        while (p < line.size() && (IsBlank(line[p]) || line[p] == '=' )) ++p;
        std::string path = Trim(line.substr(p));
        if (!path.empty()) found = path;  // a later line overrides an earlier one
    }
    return found;
}

std::optional<std::string> HostDeviceForPort(const std::string& portName) {
    if (!portName.empty() && portName[0] == '/') return portName;
    std::optional<int> n = ComPortNumber(portName);
    if (!n) return std::nullopt;
    std::string variable = "VANTORA_COM" + std::to_string(*n);
    // A variable set to an empty value counts as unset and falls through to the file.
    if (const char* env = std::getenv(variable.c_str()); env && *env) return std::string(env);
    // When ReadWholeFile gives nothing, or the file has no entry for this port, the defaults table
    // answers.
    if (std::optional<std::string> text = ReadWholeFile("\\Ports.txt")) {
        if (std::optional<std::string> path = ComPortFromPortsFile(*text, *n)) return path;
    }
    return DefaultComPortDevice(*n);
}

}  // namespace platform
