/*
 * Talks to a GPS-NAV over a borrowed serial port to list its flights and to fetch one flight with
 * the records that make up its log image. Each exchange begins with breaks and upload mode. Short
 * records come from QueryRecord or SendAndExpect frames and are cut to fixed sizes by Payload,
 * while the log and the waypoint set come in block mode. TransferGpsNavLog reads these in a fixed
 * order and hands them to BuildLogImage; any failure goes through Fail, which reports a time-out
 * and sends one break.
 */
#include "logger/GpsNavTransfer.h"

#include <string>

#include "link/CambridgeWire.h"
#include "link/SerialPort.h"
#include "logger/CambridgeCommands.h"
#include "logger/CambridgeFrames.h"

namespace {

constexpr int kListAttempts = 3;
constexpr size_t kPilotKept = 100;
constexpr int kListFrameLength = 22;
constexpr int kSignatureFrameLength = 52;

// Reads `length` bytes after writing `command`, beyond the reply buffer's size.
bool ReadLong(SerialPort& port, std::string_view command, size_t length, std::vector<uint8_t>& bytes) {
    bytes.assign(length, 0);
    (void)port.BytesWaiting();
    port.Purge();
    if (!port.Write(command.data(), command.size())) return false;
    size_t have = 0;
    while (have < length) {
        size_t got = 0;
        // A read that fails or returns nothing ends the transfer as a failure; a shorter read is
        // continued.
        if (!port.Read(bytes.data() + have, length - have, got) || got == 0) return false;
        have += got;
    }
    return true;
}

bool ReadListOnce(SerialPort& port, std::vector<uint8_t>& list) {
    (void)SendBreaks(port, 1);
    (void)EnterUploadMode(port, ConfirmUpload::Yes);
    (void)port.SetReadTimeout(500);
    WireReply reply;
    const std::string_view command = "b 129\r\n";
    if (!SendAndExpect(port, command, kListFrameLength, 0, &reply) ||
        !CheckShortReply(reply.bytes, kListFrameLength, command, 5)) {
        return false;
    }
    // The list length is big-endian in bytes 3 and 4: bytes 0x01 and 0x2C give 300.
    const size_t length = static_cast<size_t>(reply.bytes[3] << 8 | reply.bytes[4]);
    const uint8_t check = reply.bytes[5];
    if (length == 0) {
        list.clear();
        return true;
    }
    // The whole list must XOR to the check byte taken from the short frame.
    return ReadLong(port, "b\r\n", length, list) && XorOf(list.data(), static_cast<int>(list.size())) == check;
}

std::vector<uint8_t> Payload(const WireReply& reply, size_t kept) {
    std::vector<uint8_t> p(kept, 0);
    // The payload starts at byte 3 and is cut or zero-padded to `kept`: a 50-byte reply kept at
    // 100 fills bytes 0-46 and leaves the rest zero.
    for (size_t i = 0; i < kept && static_cast<int>(i) + 3 < reply.count; ++i) p[i] = reply.bytes[i + 3];
    return p;
}

void Report(const BlockProgress& progress, long value, int kind) {
    if (progress) progress(value, kind);
}

// "c": bytes 0-1 waypoint count, 2 record length, 3 offset of the first record.
struct WaypointLayout {
    size_t recordLength = 0, firstOffset = 0;
};

GpsNavTransferResult Fail(SerialPort& port, const BlockProgress& progress, GpsNavTransferResult result) {
    Report(progress, 0, kProgressTimeout);
    (void)SendBreaks(port, 1);
    return result;
}

}  // namespace

std::vector<GpsNavListEntry> ReadGpsNavFlightList(SerialPort& port) {
    if (!SendBreaks(port, 5) || !SendBreaks(port, 1) || !EnterUploadMode(port, ConfirmUpload::Yes)) return {};
    std::vector<uint8_t> list;
    for (int attempt = 0; attempt < kListAttempts; ++attempt) {
        if (ReadListOnce(port, list)) return ParseGpsNavFlightList(list.data(), list.size());
        (void)port.SetReadTimeout(200);
    }
    return {};
}

bool ReadPilotPayload(SerialPort& port, std::vector<uint8_t>& payload) {
    (void)SendBreaks(port, 4);
    if (!EnterUploadMode(port, ConfirmUpload::No)) return false;
    WireReply reply;
    if (!QueryRecord(port, 'x', reply, DeclarationReply::GpsNav, ConfirmUpload::No)) return false;
    payload = Payload(reply, kPilotKept);
    return true;
}

GpsNavTransferResult TransferGpsNavLog(SerialPort& port, int dataSet, LogImage& image, const BlockProgress& progress,
                                       platform::AutoResetEvent* cancel) {
    (void)SendBreaks(port, 5);
    std::vector<uint8_t> pilot;
    if (!ReadPilotPayload(port, pilot)) return Fail(port, progress, GpsNavTransferResult::RecordFailed);
    WireReply reply;
    if (!QueryRecord(port, 'c', reply)) return Fail(port, progress, GpsNavTransferResult::RecordFailed);
    // Reply bytes 5 and 6 are payload bytes 2 and 3, after the three leading bytes: the record
    // length and first-record offset described above.
    const WaypointLayout layout{reply.bytes[5], reply.bytes[6]};

    const BlockStart start = StartBlockMode(port, dataSet);
    if (start.result != BlockStartResult::Started || start.size == 0) {
        // Block mode is ended on every outcome except a refusal, since it may have begun.
        if (start.result != BlockStartResult::Refused) EndBlockMode(port);
        return Fail(port, progress, GpsNavTransferResult::NoLog);
    }
    std::vector<uint8_t> log;
    const int read = ReadBlocks(port, start.size, log, progress, cancel);
    EndBlockMode(port);
    // ReadBlocks reports 1 for a whole log and 254 for a cancel; any other value is a record
    // failure.
    if (read != 1) {
        return Fail(port, progress, read == 254 ? GpsNavTransferResult::Cancelled : GpsNavTransferResult::RecordFailed);
    }
    Report(progress, start.size, kProgressWaypoints);

    std::vector<uint8_t> configuration, declaration, signature, status;
    const struct {
        char letter;
        size_t kept;
        std::vector<uint8_t>* into;
    } records[] = {{'x', kPilotKept, &configuration}, {'d', kDeclarationLength, &declaration}};
    for (const auto& r : records) {
        if (!QueryRecord(port, r.letter, reply)) return Fail(port, progress, GpsNavTransferResult::RecordFailed);
        *r.into = Payload(reply, r.kept);
    }
    const std::string_view signatureCommand = "b 128\r\n";
    if (!SendAndExpect(port, signatureCommand, kSignatureFrameLength, 0, &reply) ||
        !CheckShortReply(reply.bytes, kSignatureFrameLength, signatureCommand, 5)) {
        return Fail(port, progress, GpsNavTransferResult::RecordFailed);
    }
    signature = Payload(reply, kSignatureRecordLength);
    if (!QueryRecord(port, 'w', reply)) return Fail(port, progress, GpsNavTransferResult::RecordFailed);
    status = Payload(reply, kStatusLength);

    // The flight does not depend on the waypoints: without them the image
    // keeps an empty waypoint section and the flight is still written.
    std::vector<uint8_t> waypoints;
    // Data set 130 holds the waypoints; a result of zero or less leaves that section empty.
    if (ReadDataSet(port, 130, waypoints, progress, cancel) <= 0) waypoints.clear();
    image = BuildLogImage(DecodePilotRecord(pilot.data()), signature, log, configuration, declaration, status, waypoints,
                          layout.recordLength, layout.firstOffset);
    (void)SendBreaks(port, 1);
    return GpsNavTransferResult::Done;
}
