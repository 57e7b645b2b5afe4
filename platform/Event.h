#pragma once
// An auto-reset event: Set wakes one waiter (or the next one to wait) and the
// event resets itself when a wait consumes it. Timed waits use the program clock.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

class AutoResetEvent {
public:
    static constexpr int64_t kInfinite = -1;

    void Set();
    void Reset();
    // True when the event was set (and is now consumed); false on time-out.
    // A time-out of 0 polls.
    bool Wait(int64_t timeoutMs = kInfinite);

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
};

}  // namespace platform
