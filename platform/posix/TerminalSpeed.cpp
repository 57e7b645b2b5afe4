/*
 * Gives the output baud rate of the terminal on fd as a plain number for the speeds from 300 to
 * 230400; a negative fd, a descriptor that is not a terminal, or any other speed gives 0.
 */
#include "platform/TerminalSpeed.h"

#include <termios.h>

namespace platform {

int TerminalBaudRate(int fd) {
    termios t {};
    if (fd < 0 || ::tcgetattr(fd, &t) != 0) return 0;
    switch (::cfgetospeed(&t)) {
        case B300: return 300;
        case B600: return 600;
        case B1200: return 1200;
        case B2400: return 2400;
        case B4800: return 4800;
        case B9600: return 9600;
        case B19200: return 19200;
        case B38400: return 38400;
        case B57600: return 57600;
        case B115200: return 115200;
        case B230400: return 230400;
        default: return 0;
    }
}

}  // namespace platform
