#pragma once
// A pseudo-terminal pair for tests and the device emulator: the program opens
// the slave side as its serial port, the owner of this object plays the
// instrument on the master side. The pair is raw from the start (no echo, no
// line editing), so every byte passes unchanged both ways.
#include <cstddef>
#include <string>

namespace platform {

enum class PeerState { Open, Closed };

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    // Creates the pair. With `linkPath`, also makes a symbolic link there to
    // the slave (replacing an old link), removed again by Close.
    [[nodiscard]] bool Open(const std::string& linkPath = {});
    void Close();
    bool IsOpen() const { return master_ >= 0; }

    // The slave device ("/dev/pts/N") and the link (empty when none).
    const std::string& SlavePath() const { return slavePath_; }
    const std::string& LinkPath() const { return linkPath_; }
    // The link when there is one, else the slave.
    const std::string& PortPath() const { return linkPath_.empty() ? slavePath_ : linkPath_; }

    // Writes every byte (waiting up to `timeoutMs` real milliseconds for room);
    // false when not all could be written.
    bool Write(const void* data, size_t size, int timeoutMs = 1000);
    bool Write(const std::string& text, int timeoutMs = 1000) { return Write(text.data(), text.size(), timeoutMs); }
    // Reads what is there, waiting up to `timeoutMs` real milliseconds for the
    // first byte. Bytes read, 0 when nothing came, -1 when no slave is open
    // (after the program closed its port) or on an error.
    long Read(void* buffer, size_t max, int timeoutMs);
    // Reads until `count` bytes came or `timeoutMs` passed; returns what came.
    std::string ReadExactly(size_t count, int timeoutMs);
    // Reads until `timeoutMs` passes with no new byte for `quietMs`.
    std::string ReadUntilQuiet(int quietMs, int timeoutMs);
    // Whether a program holds the slave open. Waits up to `timeoutMs` real
    // milliseconds for the state `wanted`; answers the state seen last.
    PeerState WaitForPeer(PeerState wanted, int timeoutMs);

    int MasterFd() const { return master_; }

private:
    int master_ = -1;
    std::string slavePath_;
    std::string linkPath_;
};

}  // namespace platform
