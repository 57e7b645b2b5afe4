#pragma once
// The GPS-NAV transfer dialog "Select a file to transfer.": a worker thread
// owns the port while it is open, watches the logger's connection, lists its
// flights and reads the chosen one; the dialog writes the .CAI and IGC files
// when a transfer completes. The worker reaches the dialog only through
// synchronous messages 1027 (connection state) and 1028 (progress).
#include "platform/Message.h"

class SerialPort;

inline constexpr int kTransferButtonId = 1;
inline constexpr int kExitButtonId = 2;
inline constexpr int kFlightListId = 1002;
inline constexpr int kTransferStatusId = 1019;
inline constexpr int kConnectionTextId = 1038;

// Connection states (wParam of 1027).
enum class LoggerConnection { NotConnected = 0, Connecting = 1, Connected = 2 };

void RegisterLogTransferTemplate();

// Runs the dialog modally over `port` (the link's listener stopped); answers
// when the pilot leaves it with "Exit" and the worker has ended.
int RunLogTransferDialog(SerialPort& port, platform::WindowHandle parent = platform::kMainWindow);
