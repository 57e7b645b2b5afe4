/*
 * Emulates a serial device as a byte machine: Receive consumes host bytes, Tick produces periodic
 * sentence output, and TakeOutput drains the reply queue. The state starts in Sentences. A 0x03
 * byte on a non-Nmea kind switches to Command, where lines ending in a carriage return go to
 * HandleCommand. On the GpsNav kind, a numeric "b" command enters Block mode, with its own
 * two-byte requests and a higher baud. Each queued reply is tagged with the baud at the moment it
 * was made, and TakeOutput scrambles bytes whose tag differs from the reading port's speed. Fault
 * counters set by SetFaults shorten, corrupt, silence or refuse replies as they are used up.
 */
#include "tools/emulator/Device.h"

#include <algorithm>
#include <cstdlib>

#include "logger/CambridgeFrames.h"
#include "platform/Clock.h"
#include "tools/emulator/DeviceDeclaration.h"

namespace emulator {
namespace {

// The speed used for the whole of a GpsNav block transfer. Ending the block resets it to 4800.
constexpr int kBlockBaud = 57600;
// Used both to slice the flight body into blocks and to compute the block count announced in the
// transfer header.
constexpr size_t kCaiBlockSize = 512;
// Note stops recording once this many lines are stored, so a long run cannot grow the log without
// bound.
constexpr size_t kReceivedLimit = 20000;
const std::string kBreakAnswer = "\r\nCambridge cmd>     \r";  // 22 bytes

// Returns 0 when at is past the end or no number follows, because strtol gives 0 then. For
// example, "bau 6" read from index 4 gives 6.
int NumberAfter(const std::string& line, size_t at) {
    return at < line.size() ? static_cast<int>(std::strtol(line.c_str() + at, nullptr, 10)) : 0;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// True only for a non-empty string of digits. Signs, spaces and empty text all fail.
bool IsDecimal(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// An unknown name leaves kind untouched and returns false.
bool ParseDeviceKind(const std::string& text, DeviceKind& kind) {
    if (text == "nmea") kind = DeviceKind::Nmea;
    else if (text == "cai302") kind = DeviceKind::Cai302;
    else if (text == "gpsnav") kind = DeviceKind::GpsNav;
    else return false;
    return true;
}

// options_ is declared first in the class, so it is already moved in when the later initializers
// read it. Its flightFiles are moved on into flights_.
Device::Device(DeviceOptions options)
    : options_(std::move(options)),
      baud_(options_.baud),
      shortRepliesLeft_(options_.faults.shortReplies),
      flights_(std::move(options_.flightFiles), options_.flights) {
    // Also sets the bad-block, short-block and answer counters, which the initializer list leaves
    // at their defaults.
    SetFaults(options_.faults);
    // Fills at most 250 waypoints. For example, index 2 gets latitude 47.6, longitude 8.33,
    // altitude 420, id 3 and the name "WP3" padded to 12 characters.
    for (int i = 0; i < options_.waypoints && i < 250; ++i) {
        LoggerWaypoint& w = memory_.waypoints[static_cast<size_t>(i)];
        w.latitude = 47.5 + 0.05 * i;
        w.longitude = 8.25 + 0.04 * i;
        w.altitude = 400 + 10 * i;
        w.id = i + 1;
        w.attributes = i == 0 ? 0x4B : 0x01;
        w.name = "WP" + std::to_string(i + 1);
        // resize pads short names with spaces and cuts longer ones to exactly 12 characters.
        w.name.resize(12, ' ');
        w.remark = std::string(12, ' ');
        w.used = true;
    }
}

void Device::Note(const std::string& line) {
    if (memory_.received.size() < kReceivedLimit) memory_.received.push_back(line);
}

void Device::Emit(const std::string& bytes) {
    // With the silent fault nothing is queued. Each chunk records Baud() at emission time, so a
    // later speed change does not alter how it arrives.
    if (options_.faults.silent || bytes.empty()) return;
    output_.push_back({bytes, Baud()});
}

void Device::Reply(std::string bytes) {
    // Only command replies pass through here, so live answers and sentences, which call Emit
    // directly, are never shortened. Each shortened reply loses its last byte and uses up one
    // count.
    if (shortRepliesLeft_ > 0 && !bytes.empty()) {
        --shortRepliesLeft_;
        bytes.pop_back();
    }
    Emit(bytes);
}

void Device::Receive(const uint8_t* bytes, int count, int portBaud) {
    if (options_.faults.silent) return;
    if (portBaud != Baud()) return;  // at another speed the bytes are noise to the device
    for (int i = 0; i < count; ++i) {
        uint8_t b = bytes[i];
        // Block mode takes every byte raw, including 0x03, so a break byte cannot interrupt a
        // transfer.
        if (state_ == State::Block) {
            ReceiveBlockByte(b);
            continue;
        }
        // Consecutive 0x03 bytes form one run that yields a single break answer, sent at the first
        // other byte or at the end of this call. A run split across two Receive calls is therefore
        // answered twice.
        if (b == 0x03 && options_.kind != DeviceKind::Nmea) {
            inBreakRun_ = true;
            state_ = State::Command;
            line_.clear();
            continue;
        }
        if (inBreakRun_) EndBreakRun();
        if (state_ == State::Sentences) ReceiveSentenceByte(b);
        else ReceiveCommandByte(b);
    }
    if (inBreakRun_) EndBreakRun();
}

void Device::EndBreakRun() {
    inBreakRun_ = false;
    Note("break");
    Reply(kBreakAnswer);
}

// The Nmea kind ignores all input. Other kinds act only on lines starting with '!', drop every
// other line, and discard characters past 100 per line.
void Device::ReceiveSentenceByte(uint8_t b) {
    if (options_.kind == DeviceKind::Nmea) return;
    if (b == '\r' || b == '\n') {
        if (!line_.empty() && line_[0] == '!') HandleLiveRequest(line_);
        line_.clear();
    } else if (line_.size() < 100) {
        line_ += static_cast<char>(b);
    }
}

// Lines end at a carriage return, and a line feed is skipped, so CR LF also works. Characters past
// 200 in a line are dropped.
void Device::ReceiveCommandByte(uint8_t b) {
    if (b == '\r') {
        std::string line = line_;
        line_.clear();
        HandleCommand(line);
    } else if (b != '\n' && line_.size() < 200) {
        line_ += static_cast<char>(b);
    }
}

// Prefixes are tried in the order shown. For example, "!g,m12" has 'm' at index 3 and 12 read from
// index 4, so it sets mcCready to 12 and answers with the G reply. "!c" only counts an alarm and
// sends nothing.
void Device::HandleLiveRequest(const std::string& line) {
    Note(line);
    if (StartsWith(line, "!f")) {
        Emit(ReplyF(live_));
    } else if (StartsWith(line, "!h")) {
        Emit(ReplyH());
    } else if (StartsWith(line, "!z")) {
        Emit(ReplyW(memory_, live_));
    } else if (StartsWith(line, "!g,") && line.size() > 4) {
        int value = NumberAfter(line, 4);
        if (line[3] == 'm') memory_.mcCready = value;
        if (line[3] == 'b') memory_.ballast = value;
        if (line[3] == 'u') memory_.bugs = value;
        Emit(ReplyG(memory_));
    } else if (StartsWith(line, "!a")) {
        memory_.destination = NumberAfter(line, 2);
        Emit(WithChecksum("!a" + std::to_string(memory_.destination)));
    } else if (StartsWith(line, "!b")) {
        memory_.taskLeg = NumberAfter(line, 2);
        Emit(WithChecksum("!b" + std::to_string(memory_.taskLeg)));
    } else if (StartsWith(line, "!c")) {
        ++memory_.alarms;
    }
}

// Order matters: exact commands come first, then "bau", then "b" block commands, which may fall
// through, and finally the data lines. Any line matched by none of these is only noted and gets no
// answer, for example "t" on a non-GpsNav kind.
void Device::HandleCommand(const std::string& line) {
    Note(line);
    if (line.empty()) return;
    const bool gpsNav = options_.kind == DeviceKind::GpsNav;
    const int k = static_cast<int>(line.size());
    if (line == "upl 1") return Reply(MakeShortReply(line, k, "UPLOAD", 25));
    if (line == "dow 1") return Reply(MakeShortReply(line, k, "DOWNLOAD", 27));
    if (line == "p") return Reply(MakeShortReply(line, 1, "OK", 9));
    if (line == "c") return Reply(MakeShortReply(line, 1, CountPayload(memory_), 13));
    if (line == "w") return Reply(MakeShortReply(line, 1, StatusPayload(gpsNav), 41));
    if (line == "x") return Reply(MakeShortReply(line, 1, PilotPayload(memory_), 109));
    if (line == "t" && gpsNav) return Reply(MakeShortReply(line, 1, TaskTablePayload(memory_), 99));
    if (line == "d") return Reply(DeclarationAnswer(memory_, options_.faults, gpsNav));
    if (line == "pnp") {
        state_ = State::Sentences;
        return;
    }
    if (line == "Log") {
        // On any other kind, or when the busy fault is set, "Log" gets no reply at all.
        if (gpsNav && !options_.faults.busy) Reply(MakeShortReply(line, k, "LOG OUTPUT", 50));
        return;
    }
    if (line == "cle poi") {
        // Resets every waypoint to its default, including the used flag.
        for (LoggerWaypoint& w : memory_.waypoints) w = LoggerWaypoint{};
        return;
    }
    // The 'B' bytes are queued before baud_ changes, so they carry the old speed and reach a host
    // still at that rate intact. If BaudOfCode gives 0, the speed is unchanged.
    if (StartsWith(line, "bau ")) {
        int code = NumberAfter(line, 4);
        // "bau 6" also ends the logger's baud reset, which waits for 50 bytes.
        Reply(std::string(code == 6 ? 50 : 1, 'B'));
        if (int rate = BaudOfCode(code)) baud_ = rate;
        return;
    }
    // A "b" line the block handlers decline then matches none of the data-line prefixes below, so
    // it goes unanswered.
    if (StartsWith(line, "b")) {
        bool handled = gpsNav ? HandleGpsNavBlockCommand(line) : HandleCaiBlockCommand(line);
        if (handled) return;
    }
    if (StartsWith(line, "C,") || StartsWith(line, "D,") || StartsWith(line, "T,") || StartsWith(line, "Y") ||
        StartsWith(line, "x,")) {
        // A Silent line gets no reply. A Refused line gets a reply whose second byte is XORed with
        // 0x55.
        if (LineAnswer answer = AnswerForLine(options_.faults, line); answer != LineAnswer::Normal) {
            if (answer == LineAnswer::Silent) return;
            std::string refusal = MakeShortReply(line, k, "NO", 9);
            refusal[1] = static_cast<char>(refusal[1] ^ 0x55);  // answers another command
            return Reply(refusal);
        }
        platform::DateTime now = platform::UtcNow();
        // ApplyLine receives the two-digit UTC year. An OK reply is sent only when it accepts the
        // line.
        if (ApplyLine(memory_, line, now.year % 100, now.month, now.day, now.hour, now.minute, now.second)) {
            Reply(MakeShortReply(line, k, "OK", 9));
        }
    }
}

bool Device::HandleGpsNavBlockCommand(const std::string& line) {
    if (line == "b") {
        // A bare "b" is answered only once after a "b 129" has set the pending flag. Otherwise it
        // falls through unanswered.
        if (!flightListPending_) return false;
        flightListPending_ = false;
        Reply(flights_.GpsNavList());
        return true;
    }
    // Needs "b " followed only by digits, so "b 12x" or "b" plus a space and nothing else is
    // declined.
    if (line.size() < 3 || line[1] != ' ' || !IsDecimal(line.substr(2))) return false;
    int n = NumberAfter(line, 2);
    // 128 and 129 are checked before the refuseBlock fault, so they are answered even when it is
    // on.
    if (n == 128) {
        Reply(MakeShortReply("b 128\r\n", 5, SignatureRecord(), 52));
        return true;
    }
    if (n == 129) {
        std::string list = flights_.GpsNavList();
        // The list length goes in two big-endian bytes, followed by an XOR of the list. A 300-byte
        // list gives 0x01, 0x2C.
        std::string payload(3, '\0');
        payload[0] = static_cast<char>(list.size() >> 8);
        payload[1] = static_cast<char>(list.size() & 0xFF);
        payload[2] = static_cast<char>(XorOf(list));
        Reply(MakeShortReply("b 129\r\n", 5, payload, 22));
        flightListPending_ = true;
        return true;
    }
    if (options_.faults.refuseBlock) {
        Reply("ERR");
        return true;
    }
    // An unknown number yields an empty data set but still enters block mode, so a size request
    // answers 0.
    if (n == 130) dataSet_ = WaypointDataSet(memory_);
    else if (n >= 1 && n <= flights_.Count()) dataSet_ = flights_.GpsNavLog(n);
    else if (n == kPatternDataSet) {
        dataSet_.assign(static_cast<size_t>(options_.patternSetSize), '\0');
        for (size_t i = 0; i < dataSet_.size(); ++i) dataSet_[i] = static_cast<char>(PatternByte(i));
    }
    else dataSet_.clear();
    // Every accepted data-set request switches to Block state at kBlockBaud and resets the chunk
    // positions, so each transfer starts at offset 0.
    state_ = State::Block;
    baud_ = kBlockBaud;
    blockInput_.clear();
    chunkOffset_ = chunkLength_ = nextChunkOffset_ = 0;
    return true;
}

bool Device::HandleCaiBlockCommand(const std::string& line) {
    if (line.size() < 3 || line[1] != ' ') return false;
    std::string argument = line.substr(2);
    // "N" advances by the previous block's length before reading, "R" re-reads at the same offset,
    // and "s" sends the closing part. All three need a flight opened by a numeric request first.
    if (argument == "N" || argument == "R" || argument == "s") {
        if (caiFlight_.empty() && caiClosing_.empty()) return false;
        if (FlightAnswerLost()) return true;
        if (argument == "s") {
            ReplyCaiBlock(line, caiClosing_);
            return true;
        }
        if (argument == "N") caiBlockOffset_ += caiLastBlockLength_;
        // Clamped so that an offset past the end gives an empty block rather than a substr
        // exception.
        size_t start = std::min(caiBlockOffset_, caiFlight_.size());
        std::string data = caiFlight_.substr(start, kCaiBlockSize);
        caiLastBlockLength_ = data.size();
        ReplyCaiBlock(line, data);
        return true;
    }
    if (!IsDecimal(argument)) return false;
    int n = NumberAfter(line, 2);
    if (n >= 196 && n <= 196 + 8) {  // group 8 (empty) too: 64 flights ask for it
        // A non-negative reportedFlights fault replaces the real count in group 0's first byte.
        const int reported = options_.faults.reportedFlights >= 0 ? options_.faults.reportedFlights : flights_.Count();
        Reply(MakeLongReply(line, flights_.CaiDirectoryGroup(n - 196, reported)));
        return true;
    }
    // Flights are numbered 64 upward, one number per stored flight.
    if (n >= 64 && n < 64 + flights_.Count()) {
        caiFlight_ = flights_.CaiBody(n - 64);
        caiClosing_ = flights_.CaiClosing(n - 64);
        caiBlockOffset_ = 0;
        caiLastBlockLength_ = 0;
        // For example, a 1000-byte body gives 2 blocks and a 1024-byte body gives 3.
        size_t blocks = (caiFlight_.size() + kCaiBlockSize) / kCaiBlockSize;
        // Header layout: 'Y', or 'N' under the refuse fault, then the block size and the block
        // count as two big-endian bytes each, then zero padding to 11 bytes.
        std::string payload = options_.faults.refuseTransfer ? "N" : "Y";
        payload += static_cast<char>(kCaiBlockSize >> 8);
        payload += static_cast<char>(kCaiBlockSize & 0xFF);
        payload += static_cast<char>(blocks >> 8);
        payload += static_cast<char>(blocks & 0xFF);
        payload.resize(11, '\0');
        Reply(MakeLongReply(line, payload));
        return true;
    }
    return false;
}

// A negative count means the fault is off. With a count of 2, two answers go out and the third
// sets silent, which stops all output until SetFaults sets silent from new faults.
bool Device::FlightAnswerLost() {
    if (answersLeft_ < 0) return false;
    if (answersLeft_ == 0) {
        options_.faults.silent = true;  // from here on the logger says nothing at all
        return true;
    }
    --answersLeft_;
    return false;
}

// A flight block: payload 0-1 the data length, then the data; the bad-block
// and short-block faults spoil the frame on its way out.
void Device::ReplyCaiBlock(const std::string& line, const std::string& data) {
    // The bad-block fault takes precedence over the short-block fault. The 10-byte cut applies
    // only to frames longer than 20 bytes.
    std::string payload(2, '\0');
    payload[0] = static_cast<char>(data.size() >> 8);
    payload[1] = static_cast<char>(data.size() & 0xFF);
    std::string frame = MakeLongReply(line, payload + data);
    if (badBlocksLeft_ > 0) {
        --badBlocksLeft_;
        frame.back() = static_cast<char>(frame.back() ^ 0x01);
    } else if (shortBlocksLeft_ > 0 && frame.size() > 20) {
        --shortBlocksLeft_;
        frame.resize(frame.size() - 10);
    }
    Reply(frame);
}

// Slides one byte at a time until the buffer starts with 0x03, then treats the next byte as the
// request. For example, 0x41 0x03 0x11 drops 0x41 and asks for the next chunk. Unknown request
// bytes are discarded.
void Device::ReceiveBlockByte(uint8_t b) {
    blockInput_.push_back(b);
    if (blockInput_.size() < 2) return;
    if (blockInput_[0] != 0x03) {
        blockInput_.erase(blockInput_.begin());
        return;
    }
    uint8_t command = blockInput_[1];
    blockInput_.clear();
    if (command == 0x03) {
        Note("block: size request");
        std::string payload(3, '\0');
        // The data set size as three big-endian bytes, so sizes are effectively taken modulo 2^24.
        payload[0] = static_cast<char>(dataSet_.size() >> 16);
        payload[1] = static_cast<char>(dataSet_.size() >> 8);
        payload[2] = static_cast<char>(dataSet_.size() & 0xFF);
        Reply(MakeShortReply("\x03\x03", 2, payload, 6));
    } else if (command == 0x11) {
        Note("block: next chunk");
        if (FlightAnswerLost()) return;
        // Chunks advance by kBlockDataMax. The last one is shorter, and a request past the end
        // gives a zero-length chunk.
        chunkOffset_ = std::min(nextChunkOffset_, dataSet_.size());
        chunkLength_ = std::min<size_t>(kBlockDataMax, dataSet_.size() - chunkOffset_);
        nextChunkOffset_ = chunkOffset_ + chunkLength_;
        // The send count resets per chunk, so badChunks corrupts the first sends of each new
        // chunk, and each 0x07 repeat counts as another send.
        chunkSends_ = 0;
        SendChunk();
    } else if (command == 0x07) {
        Note("block: repeat chunk");
        SendChunk();
    } else if (command == 0x1B) {
        Note("block: end");
        state_ = State::Command;
        baud_ = 4800;
    }
}

void Device::SendChunk() {
    std::string block = MakeBlock(std::string_view(dataSet_).substr(chunkOffset_, chunkLength_));
    if (chunkSends_ < options_.faults.badChunks) block.back() = static_cast<char>(block.back() ^ 0x01);
    ++chunkSends_;
    Reply(block);
}

void Device::Tick(int64_t nowMs) {
    if (state_ != State::Sentences || options_.rateHz <= 0) return;
    // Integer milliseconds: 4 Hz gives 250 and 3 Hz gives 333.
    const auto period = static_cast<int64_t>(1000.0 / options_.rateHz);
    // nextCycleMs_ starts at -1, so the first tick in sentence state emits at once.
    if (nextCycleMs_ >= 0 && nowMs < nextCycleMs_) return;
    // One cycle per tick: a clock that jumps ahead does not cause a burst.
    nextCycleMs_ = nowMs + period;
    if (options_.faults.garbage) {
        std::string noise(160, '\0');
        for (char& c : noise) {
            // A fixed-seed linear congruential generator makes the noise the same on every run.
            // '$', '!' and newline are replaced by 0x7F so that no sentence or line can start in
            // it.
            garbageSeed_ = garbageSeed_ * 1103515245u + 12345u;
            auto b = static_cast<uint8_t>(garbageSeed_ >> 16);
            c = static_cast<char>(b == '$' || b == '!' || b == '\n' ? 0x7F : b);
        }
        Emit(noise);
        return;
    }
    if (options_.kind == DeviceKind::Nmea) {
        const std::string& log = options_.logText;
        if (log.empty()) return;
        std::string cycle;
        // Takes up to 50 lines, wrapping to the start of the log, skipping blank and '#' lines,
        // and stopping after the first line that contains RMC. A log of only comments yields an
        // empty cycle, which Emit ignores.
        for (int lines = 0; lines < 50; ++lines) {
            if (logPosition_ >= log.size()) logPosition_ = 0;
            size_t end = log.find('\n', logPosition_);
            std::string line = log.substr(logPosition_, end == std::string::npos ? std::string::npos : end - logPosition_);
            logPosition_ = end == std::string::npos ? log.size() : end + 1;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            cycle += line + "\r\n";
            if (line.find("RMC") != std::string::npos) break;
        }
        Emit(cycle);
        return;
    }
    // The live position moves 0.0002 degrees in each axis per cycle.
    live_.latitude += 0.0002;
    live_.longitude += 0.0002;
    Emit(SentenceCycle(live_, memory_, platform::UtcNow(), options_.kind == DeviceKind::GpsNav));
}

std::string Device::TakeOutput(int portBaud) {
    std::string out;
    while (!output_.empty()) {
        Chunk chunk = std::move(output_.front());
        output_.pop_front();
        for (char c : chunk.bytes) {
            // The counter covers every byte over the device's lifetime, dropped ones included, so
            // dropEvery 10 removes the 10th, 20th and so on regardless of chunk borders.
            ++outputCounter_;
            if (options_.faults.dropEvery > 0 && outputCounter_ % static_cast<uint64_t>(options_.faults.dropEvery) == 0)
                continue;
            auto b = static_cast<uint8_t>(c);
            if (options_.faults.corruptEvery > 0 &&
                outputCounter_ % static_cast<uint64_t>(options_.faults.corruptEvery) == 0)
                b ^= 0x20;
            if (chunk.baud != portBaud) {
                // Bits sampled at the wrong rate: nothing that frames a line survives.
                b = static_cast<uint8_t>(b * 7 + 0x35);
                if (b == '$' || b == '!' || b == '\n') b = 0x7F;
            }
            out += static_cast<char>(b);
        }
    }
    return out;
}

}  // namespace emulator
