/*
 * Converts the pilot record between the logger's reply bytes and the "x," line, and runs the
 * serial exchanges for it. Reading decodes the payload that follows a 3-byte reply header; writing
 * builds one line from the record. Both fix intervals pass through the one-byte coding of
 * EncodeFixInterval and DecodeFixInterval.
 */
#include "logger/PilotRecord.h"

#include <algorithm>
#include <cstdio>

#include "link/CambridgeWire.h"
#include "logger/CambridgeCommands.h"

namespace {

constexpr int kPayloadOffset = 3;
constexpr int kLargestCode = 255;
// This is the number of seconds that code 255 decodes to: 255 x 30 - 1620 = 6030.
constexpr int kLongestInterval = kLargestCode * 30 - 1620;
// The line has room for two digits of a radius.
constexpr int kLargestRadius = 99;

// Up to the first zero byte, control characters as blanks (the texts land
// in dialogs, header fields and IGC lines), trailing blanks dropped.
std::string Text(const uint8_t* bytes, size_t length) {
    std::string s(reinterpret_cast<const char*>(bytes), length);
    // When there is no zero byte, find gives npos and the whole text is kept.
    s = s.substr(0, s.find('\0'));
    for (char& c : s) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Blank-padded to `width`; a separator or control character becomes a blank.
std::string Field(const std::string& text, size_t width) {
    std::string out(width, ' ');
    for (size_t i = 0; i < width && i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out[i] = c < 0x20 || c == 0x7F || c == ',' ? ' ' : text[i];
    }
    return out;
}

}  // namespace

int EncodeFixInterval(int seconds) {
    // Seconds within a step round down. For example, 181 to 209 all give code 60, which decodes to
    // 180; 210 gives 61, which decodes to 210; 60 s gives (60 + 120) / 5 = 36.
    const int s = std::clamp(seconds, 0, kLongestInterval);
    if (s <= 30) return s;
    if (s <= 180) return (s + 120) / 5;
    return (s + 1620) / 30;
}

int DecodeFixInterval(int code) {
    if (code <= 30) return code;
    if (code <= 60) return code * 5 - 120;
    return code * 30 - 1620;
}

PilotRecord DecodePilotRecord(const uint8_t* p) {
    PilotRecord r;
    r.units = p[0];
    // Byte 1 is not read.
    r.loggerId = p[2] << 8 | p[3];
    r.pilotName = Text(p + 4, 24);
    r.gliderType = Text(p + 28, 9);
    r.gliderId = Text(p + 37, 3);
    r.datum = p[41];
    r.approachRadius = p[42];
    r.arrivalRadius = p[43];
    r.arrivalInterval = DecodeFixInterval(p[44]);
    r.enrouteInterval = DecodeFixInterval(p[45]);
    std::copy(p + 46, p + 54, r.user.begin());
    return r;
}

std::string PilotRecordLine(const PilotRecord& r) {
    char numbers[96];
    // Both codes go into one number: en-route 10 s and arrival 60 s give 10 + 256 x 36 = 9226.
    const int codes = EncodeFixInterval(r.enrouteInterval) + 256 * EncodeFixInterval(r.arrivalInterval);
    std::snprintf(numbers, sizeof numbers, ",%03d,%d,%d,%d\r", std::clamp(r.datum, 0, 999),
                  std::clamp(r.approachRadius, 0, kLargestRadius), std::clamp(r.arrivalRadius, 0, kLargestRadius),
                  codes);
    // Glider type and identification are joined with no comma between them; padding each field to
    // its full width keeps the positions fixed.
    return "x," + std::to_string(std::clamp(r.units, 0, 3)) + "," + Field(r.pilotName, 24) + "," +
           Field(r.gliderType, 9) + Field(r.gliderId, 3) + numbers;
}

bool ReadPilotRecord(SerialPort& port, PilotRecord& record) {
    (void)SendBreaks(port, 4);
    WireReply reply;
    if (!EnterUploadMode(port, ConfirmUpload::No) || !QueryRecord(port, 'x', reply, DeclarationReply::GpsNav,
                                                                  ConfirmUpload::No)) {
        return false;
    }
    record = DecodePilotRecord(reply.bytes + kPayloadOffset);
    return true;
}

bool WritePilotRecord(SerialPort& port, const PilotRecord& record) {
    (void)SendBreaks(port, 4);
    return EnterDownloadMode(port) && SendLine(port, PilotRecordLine(record), LinePauses::None);
}
