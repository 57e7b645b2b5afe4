#pragma once
// The task transfers that the listener runs between two of its reads when
// the user-interface thread asks for them: the GPS-NAV task list and the
// declaration, each with its read-back. The logger code fills this in; the
// listener owns the attempts, pauses and messages around each call.
#include <cstdint>

class SerialPort;

class TaskTransfer {
public:
    virtual ~TaskTransfer() = default;
    // One attempt at sending task `task`'s list (download mode, the "T" line,
    // a break). False when it failed or nothing is to be sent.
    virtual bool SendTaskList(SerialPort& port, uint8_t task) = 0;
    // Reads the task table back and compares it with what was sent.
    virtual bool VerifyTaskList(SerialPort& port, uint8_t task) = 0;
    // One attempt at the declare line for `task` (download mode, the line, a break).
    virtual bool SendDeclaration(SerialPort& port, uint8_t task) = 0;
    // Reads the declaration back and checks its coordinates.
    virtual bool VerifyDeclaration(SerialPort& port) = 0;
};
