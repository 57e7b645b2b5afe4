#pragma once
// Which host device stands for the device's "COM1:" to "COM9:".
//
// In order of precedence:
// 1. the environment: VANTORA_COM1=/dev/ttyUSB3 (one variable per port);
// 2. the ports file "Ports.txt" in the data root, one port a line:
//        # comments and blank lines are ignored
//        COM1: /dev/ttyUSB0
//        COM2=/dev/serial/by-id/usb-Prolific_USB-Serial-if00-port0
//    the port name (with or without the colon, any case), then ':' or '='
//    or blanks, then the host path (the rest of the line, trimmed);
// 3. the defaults below, on USB, ACM and Bluetooth devices.
//
// The defaults never name a /dev/ttyS* port: on many machines those are
// consoles or absent hardware. A pilot with a built-in port maps it
// explicitly in the ports file.
#include <optional>
#include <string>

namespace platform {

// Port numbers 1..9 of "COMn:" names.
inline constexpr int kFirstComPort = 1;
inline constexpr int kLastComPort = 9;

// 1..9 for "COM1:".."COM9:" (also "com3" without the colon); nullopt otherwise.
std::optional<int> ComPortNumber(const std::string& portName);

// COM1 /dev/ttyUSB0, COM2 /dev/ttyUSB1, COM3 /dev/ttyACM0, COM4 /dev/ttyACM1,
// COM5 /dev/rfcomm0, COM6 /dev/ttyUSB2, COM7 /dev/ttyUSB3, COM8 /dev/ttyACM2,
// COM9 /dev/rfcomm1.
std::string DefaultComPortDevice(int number);

// The host device for a port name. A name that is already a host path
// ("/dev/pts/3", used by tests and tools) is returned as it is; a name that
// is neither gives nullopt.
std::optional<std::string> HostDeviceForPort(const std::string& portName);

// The ports-file mapping for `number` in `text` (the file's contents).
std::optional<std::string> ComPortFromPortsFile(const std::string& text, int number);

}  // namespace platform
