#pragma once
// The emulated receiver or Cambridge logger, as a byte-in, byte-out machine:
// the transport (a pseudo-terminal) feeds it what the host wrote, with the
// speed the host's port ran at, and sends what it answers. Not thread-safe:
// the Emulator serialises every call.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tools/emulator/DeviceFlights.h"
#include "tools/emulator/DeviceMemory.h"
#include "tools/emulator/DeviceOptions.h"
#include "tools/emulator/DeviceRecords.h"

namespace emulator {

class Device {
public:
    explicit Device(DeviceOptions options);

    // Bytes the host wrote while its port ran at `portBaud`.
    void Receive(const uint8_t* bytes, int count, int portBaud);
    // Emits the sentence output due at program time `nowMs`.
    void Tick(int64_t nowMs);
    // The bytes to send, as they reach a port running at `portBaud`: output
    // made at another speed arrives garbled; drop and corrupt faults apply.
    std::string TakeOutput(int portBaud);

    void SetFaults(const Faults& faults) {
        options_.faults = faults;
        shortRepliesLeft_ = faults.shortReplies;
        badBlocksLeft_ = faults.badBlocks;
        shortBlocksLeft_ = faults.shortBlocks;
        answersLeft_ = faults.answersLeft;
    }
    int Baud() const { return options_.faults.fixedBaud ? options_.faults.fixedBaud : baud_; }
    bool InCommandMode() const { return state_ != State::Sentences; }
    const DeviceMemory& Memory() const { return memory_; }

private:
    enum class State { Sentences, Command, Block };

    void ReceiveSentenceByte(uint8_t b);
    void ReceiveCommandByte(uint8_t b);
    void ReceiveBlockByte(uint8_t b);
    void EndBreakRun();
    void HandleLiveRequest(const std::string& line);
    void HandleCommand(const std::string& line);
    bool HandleGpsNavBlockCommand(const std::string& line);
    bool HandleCaiBlockCommand(const std::string& line);
    void SendChunk();
    bool FlightAnswerLost();  // the "stops answering" fault, counted per flight block or chunk
    void ReplyCaiBlock(const std::string& line, const std::string& data);
    void Reply(std::string bytes);     // a command reply (short-reply fault applies)
    void Emit(const std::string& bytes);
    void Note(const std::string& line);

    struct Chunk {
        std::string bytes;
        int baud;
    };

    DeviceOptions options_;
    DeviceMemory memory_;
    LiveValues live_;
    State state_ = State::Sentences;
    int baud_;
    std::string line_;
    bool inBreakRun_ = false;
    std::deque<Chunk> output_;
    int shortRepliesLeft_;
    uint64_t outputCounter_ = 0;
    uint32_t garbageSeed_ = 12345;
    int64_t nextCycleMs_ = -1;
    size_t logPosition_ = 0;
    // Block mode (GPS-NAV data sets).
    std::string dataSet_;
    std::vector<uint8_t> blockInput_;
    size_t chunkOffset_ = 0, chunkLength_ = 0, nextChunkOffset_ = 0;
    int chunkSends_ = 0;
    // CAI-302 flight transfer.
    std::string caiFlight_;
    size_t caiBlockOffset_ = 0, caiLastBlockLength_ = 0;
    bool flightListPending_ = false;
    FlightStore flights_;
    std::string caiClosing_;
    int badBlocksLeft_ = 0, shortBlocksLeft_ = 0, answersLeft_ = -1;
};

}  // namespace emulator
