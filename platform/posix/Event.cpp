/*
 * An auto-reset event: Set marks it and wakes one waiter, and Wait consumes the mark as it
 * returns, so each Set releases at most one Wait.
 */
#include "platform/Event.h"

#include "platform/Clock.h"

namespace platform {

void AutoResetEvent::Set() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    cv_.notify_one();
}

void AutoResetEvent::Reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool AutoResetEvent::Wait(int64_t timeoutMs) {
    std::unique_lock lock(mutex_);
    if (timeoutMs == kInfinite) {
        cv_.wait(lock, [this] { return signalled_; });
    } else if (!signalled_ && timeoutMs > 0) {
        Clock& clock = ProgramClock();
        clock.WaitUntil(cv_, lock, clock.MonotonicMs() + timeoutMs, [this] { return signalled_; });
    }
    bool was = signalled_;
    signalled_ = false;
    return was;
}

}  // namespace platform
