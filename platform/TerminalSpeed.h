#pragma once
// The speed a terminal is set to, read through any descriptor of it. On a
// pseudo-terminal the master reports the slave's settings, which lets the
// device emulator notice when the program talks to it at the wrong rate.
namespace platform {

// The output speed in baud, or 0 when it cannot be read or is not a
// standard rate.
int TerminalBaudRate(int fd);

}  // namespace platform
