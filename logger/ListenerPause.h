#pragma once
// Borrowing the instrument link's port on the user-interface thread: the
// listener is stopped for the time of a logger exchange and started again
// afterwards when it ran before.
//
// The listener notices a stop only between two of its reads: a read of up to
// 5 s with a silent instrument, then a closing break and a 1 s pause make it
// take up to about 6.6 s, so every wait for it allows 8 s. When it has not
// stopped even then, the port is not ours and the exchange must not start.
#include <cstdint>

class InstrumentLink;

inline constexpr int64_t kListenerStopWaitMs = 8000;
// The read time-out while the port is borrowed: whatever the listener left
// (it ends on 200 ms), a logger's answers get a second.
inline constexpr int kBorrowedReadTimeoutMs = 1000;

class ListenerPause {
public:
    explicit ListenerPause(InstrumentLink& link);
    ~ListenerPause();
    ListenerPause(const ListenerPause&) = delete;
    ListenerPause& operator=(const ListenerPause&) = delete;

    // True when the port is free for the exchange.
    bool PortFree() const { return free_; }

private:
    InstrumentLink& link_;
    bool wasListening_ = false;
    bool free_ = false;
};
