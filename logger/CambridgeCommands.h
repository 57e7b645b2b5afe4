#pragma once
// Command-mode exchanges with a Cambridge logger on the instrument link's
// port: upload and download mode, record queries, text lines, clearing the
// waypoints and the baud reset. Retry counts, reply lengths and pauses are
// the logger's; each answers success or failure and shows nothing.
#include <string_view>

#include "link/CambridgeWire.h"

class SerialPort;

// Whether "upl 1" is followed by "p\r" (the equipment check and the
// pilot-record read leave it out).
enum class ConfirmUpload { No, Yes };
// The "d" record of a CAI-302 is 321 bytes without a frame check.
enum class DeclarationReply { GpsNav, Cai302 };
// The "C,", "D," and "T," lines pause around the recovering break; the pilot
// and site-name lines do not.
enum class LinePauses { None, AroundBreak };

[[nodiscard]] bool EnterUploadMode(SerialPort& port, ConfirmUpload confirm = ConfirmUpload::Yes);
[[nodiscard]] bool EnterDownloadMode(SerialPort& port);

// The reply length of a record query: c 13, d 78 (321), t 99, w 41, x 109;
// 0 for an unknown letter.
int RecordReplyLength(char letter, DeclarationReply declaration = DeclarationReply::GpsNav);
// Sends the letter and CR and checks the short frame (k = 1); on failure a
// break and upload mode before the next of 3 attempts.
[[nodiscard]] bool QueryRecord(SerialPort& port, char letter, WireReply& reply,
                               DeclarationReply declaration = DeclarationReply::GpsNav,
                               ConfirmUpload confirm = ConfirmUpload::Yes);

// A text line ending in "\r" or "\r\n", acknowledged by a 9-byte short frame
// over all but its last character; up to 3 attempts, recovering with a break
// and download mode in between.
[[nodiscard]] bool SendLine(SerialPort& port, std::string_view text, LinePauses pauses);

// Erases the logger's waypoints (and waits the 4 s the logger needs).
bool ClearLoggerWaypoints(SerialPort& port);
// Puts the logger back to 4800 baud, and the port too.
void ResetLoggerBaud(SerialPort& port);
