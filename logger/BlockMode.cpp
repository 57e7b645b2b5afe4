/*
 * Reads a logger data set in binary block mode. StartBlockMode switches the logger and the port to
 * 57600 baud and learns the size. ReadAll then pulls chunks through ReadChunk until the vector
 * holds that size, and EndBlockMode puts the port back to 4800. ReadDataSet runs these three steps
 * in that order and applies a 30-second limit counted from its own start. ReadBlocks runs only the
 * chunk loop, with no time limit and without starting or ending block mode.
 */
#include "logger/BlockMode.h"

#include <algorithm>
#include <string>

#include "link/CambridgeWire.h"
#include "link/SerialPort.h"
#include "logger/CambridgeCommands.h"
#include "logger/CambridgeFrames.h"
#include "platform/Clock.h"
#include "platform/Event.h"

namespace {

constexpr int kBlockBaud = 57600;
// A failing chunk gets this many requests; once they are used up, the whole transfer stops.
constexpr int kChunkAttempts = 3;
// This limit is checked only before each chunk, so a slow last chunk can run past it.
constexpr int kTimeLimitSeconds = 30;

enum class ChunkResult { Good, Failed, Cancelled, TimedOut };

// The callback is optional, so an empty std::function is skipped instead of being called.
void Report(const BlockProgress& progress, long value, int kind) {
    if (progress) progress(value, kind);
}

// The first request of a chunk is 0x03 0x11, each repetition 0x03 0x07.
bool ReadChunk(SerialPort& port, int length, std::vector<uint8_t>& data) {
    WireReply reply;
    for (int attempt = 0; attempt < kChunkAttempts; ++attempt) {
        std::string_view request = attempt == 0 ? std::string_view("\x03\x11", 2) : std::string_view("\x03\x07", 2);
        // The reply must hold `length` data bytes plus the two check bytes, for example 1026 bytes
        // for a full chunk. A short or silent answer only moves on to the next attempt.
        if (!SendAndExpect(port, request, length + 2, 0, &reply)) continue;
        // Only a chunk that passes its check is appended, so `data` never holds part of a chunk.
        if (!CheckBlock(reply.bytes, length, reply.bytes[length], reply.bytes[length + 1])) continue;
        data.insert(data.end(), reply.bytes, reply.bytes + length);
        return true;
    }
    return false;
}

// Seconds of the local day; a transfer running over midnight is not limited.
bool OverTimeLimit(int startSecond) {
    int elapsed = platform::LocalSecondsOfDay() - startSecond;
    // The comparison is strict, so exactly 30 seconds still counts as inside the limit.
    return elapsed > kTimeLimitSeconds;
}

ChunkResult ReadAll(SerialPort& port, long size, std::vector<uint8_t>& data, const BlockProgress& progress,
                    platform::AutoResetEvent* cancel, int startSecond) {
    // Progress is measured by the size of `data`. Both callers clear it first, so only this data
    // set's bytes count.
    while (static_cast<long>(data.size()) < size) {
        if (cancel && cancel->Wait(0)) return ChunkResult::Cancelled;
        // A startSecond of -1, as ReadBlocks passes, turns the time limit off.
        if (startSecond >= 0 && OverTimeLimit(startSecond)) return ChunkResult::TimedOut;
        // For example, a size of 2500 is read as chunks of 1024, 1024 and 452 bytes.
        int length = static_cast<int>(std::min<long>(kBlockDataMax, size - static_cast<long>(data.size())));
        // A failed chunk ends the loop at once, and the bytes read so far stay in `data`.
        if (!ReadChunk(port, length, data)) return ChunkResult::Failed;
        Report(progress, static_cast<long>(data.size()), kProgressRead);
    }
    return ChunkResult::Good;
}

}  // namespace

BlockStart StartBlockMode(SerialPort& port, int dataSet) {
    (void)SendBreaks(port, 1);
    (void)EnterUploadMode(port, ConfirmUpload::Yes);
    std::string start = "b " + std::to_string(dataSet) + "\r\n";
    // Success here means the logger answered with three bytes, which is taken as a refusal. Only
    // silence leads on to the size request.
    if (SendAndExpect(port, start, 3, 0)) return {BlockStartResult::Refused, 0};
    (void)port.SetBaudRate(kBlockBaud);
    WireReply reply;
    if (!SendAndExpect(port, std::string_view("\x03\x03", 2), 6, 0, &reply) ||
        !CheckShortReply(reply.bytes, 6, std::string_view("\x03\x03", 2), 2)) {
        return {BlockStartResult::NoSize, 0};
    }
    // The size is the three bytes after the frame header, in big-endian order. For example, 0x01
    // 0x00 0x00 gives 65536.
    long size = static_cast<long>(reply.bytes[3]) << 16 | static_cast<long>(reply.bytes[4]) << 8 | reply.bytes[5];
    // An oversized answer counts as no size, which keeps the later reserve bounded.
    if (size > kMaxDataSetSize) return {BlockStartResult::NoSize, 0};
    return {BlockStartResult::Started, size};
}

void EndBlockMode(SerialPort& port) {
    (void)port.SetBaudRate(kBlockBaud);
    (void)SendAndExpect(port, std::string_view("\x03\x1B", 2), 0, 0);
    (void)port.SetBaudRate(4800);
}

int ReadBlocks(SerialPort& port, long size, std::vector<uint8_t>& data, const BlockProgress& progress,
               platform::AutoResetEvent* cancel) {
    data.clear();
    // A negative or oversized size fails like a broken chunk, before anything is read.
    if (size < 0 || size > kMaxDataSetSize) return 253;
    data.reserve(static_cast<size_t>(size));
    Report(progress, size, kProgressTotal);
    switch (ReadAll(port, size, data, progress, cancel, -1)) {
        case ChunkResult::Good: return 1;
        case ChunkResult::Cancelled: return 254;
        // With no time limit, Failed is the case that lands here.
        default: return 253;
    }
}

long ReadDataSet(SerialPort& port, int dataSet, std::vector<uint8_t>& data, const BlockProgress& progress,
                 platform::AutoResetEvent* cancel) {
    data.clear();
    // The clock is read before the start sequence, so the handshake counts toward the 30 seconds.
    const int startSecond = platform::LocalSecondsOfDay();
    BlockStart start = StartBlockMode(port, dataSet);
    if (start.result == BlockStartResult::Refused) return 0;  // the logger never left command mode
    if (start.result == BlockStartResult::NoSize) {
        // NoSize still ends block mode, because the port may already be at 57600.
        EndBlockMode(port);
        return -1;
    }
    const long size = start.size;
    data.reserve(static_cast<size_t>(size));
    Report(progress, size, kProgressTotal);
    ChunkResult result = ReadAll(port, size, data, progress, cancel, startSecond);
    // Block mode is left on every read outcome, before the result is mapped to a return value.
    EndBlockMode(port);
    switch (result) {
        case ChunkResult::Good:
            Report(progress, size, kProgressEnd);
            return size;
        case ChunkResult::TimedOut:
            // A time-out reports the bytes read so far under its own progress kind instead of the
            // end kind.
            Report(progress, static_cast<long>(data.size()), kProgressTimeout);
            return -1;
        case ChunkResult::Cancelled: return -2;
        case ChunkResult::Failed: return -3;
    }
    return -3;
}
