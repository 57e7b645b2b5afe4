/*
 * Wraps the logger's text commands in the retries and pauses they need, using SendBreaks,
 * SendAndExpect and the short-frame check. Upload and download mode are each entered with up to
 * three single breaks followed by the mode command. Between attempts, QueryRecord and SendLine
 * fall back to a break and their mode again, so that each retry starts from a known state.
 */
#include "logger/CambridgeCommands.h"

#include "link/SerialPort.h"
#include "logger/CambridgeFrames.h"
#include "platform/Clock.h"

bool EnterUploadMode(SerialPort& port, ConfirmUpload confirm) {
    // The breaks stop at the first one that gets an answer. The mode command is sent even when all
    // three fail.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (SendBreaks(port, 1)) break;
    }
    // Only the arrival of 25 bytes is checked, not their content.
    if (!SendAndExpect(port, "upl 1\r", 25, 0)) return false;
    platform::SleepMs(100);
    if (confirm == ConfirmUpload::Yes) return SendAndExpect(port, "p\r", 9, 0);
    return true;
}

bool EnterDownloadMode(SerialPort& port) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (SendBreaks(port, 1)) break;
    }
    return SendAndExpect(port, "dow 1\r", 27, 0);
}

int RecordReplyLength(char letter, DeclarationReply declaration) {
    switch (letter) {
        case 'c': return 13;
        case 'd': return declaration == DeclarationReply::Cai302 ? 321 : 78;
        case 't': return 99;
        case 'w': return 41;
        case 'x': return 109;
        default: return 0;
    }
}

bool QueryRecord(SerialPort& port, char letter, WireReply& reply, DeclarationReply declaration,
                 ConfirmUpload confirm) {
    const int length = RecordReplyLength(letter, declaration);
    // An unknown letter is refused before anything is written.
    if (length == 0) return false;
    const char command[3] = {letter, '\r', '\0'};
    // The CAI-302 declaration reply is accepted on its length alone.
    const bool unframed = letter == 'd' && declaration == DeclarationReply::Cai302;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) {
            (void)SendBreaks(port, 1);
            (void)EnterUploadMode(port, confirm);
        }
        // Only the letter and the CR are sent; the terminating NUL is not.
        if (!SendAndExpect(port, std::string_view(command, 2), length, 0, &reply)) continue;
        if (unframed || CheckShortReply(reply.bytes, length, std::string_view(command, 2), 1)) return true;
    }
    return false;
}

bool SendLine(SerialPort& port, std::string_view text, LinePauses pauses) {
    if (text.empty()) return false;
    // k leaves out the last character: the CR of a line ending in "\r", or the LF of a line ending
    // in "\r\n".
    const int k = static_cast<int>(text.size()) - 1;
    WireReply reply;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) {
            if (pauses == LinePauses::AroundBreak) platform::SleepMs(100);
            (void)SendBreaks(port, 1);
            if (pauses == LinePauses::AroundBreak) platform::SleepMs(100);
            (void)EnterDownloadMode(port);
        }
        // Every attempt, the first one included, waits 100 ms before writing. A success waits
        // another 100 ms before returning.
        platform::SleepMs(100);
        if (SendAndExpect(port, text, 9, 0, &reply) && CheckShortReply(reply.bytes, 9, text, k)) {
            platform::SleepMs(100);
            return true;
        }
    }
    return false;
}

bool ClearLoggerWaypoints(SerialPort& port) {
    // Each step runs even after an earlier one fails. `ok` carries the failure through, and the
    // last break counts toward the result.
    bool ok = SendBreaks(port, 4);
    // The erase command waits for no reply.
    ok = SendAndExpect(port, "cle poi\r", 0, 0) && ok;
    platform::SleepMs(4000);
    return SendBreaks(port, 1) && ok;
}

void ResetLoggerBaud(SerialPort& port) {
    (void)SendBreaks(port, 1);
    (void)SendAndExpect(port, "bau 6\r\n", 50, 0);  // the answer is not checked
    (void)port.SetBaudRate(4800);
}
