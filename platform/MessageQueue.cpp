/*
 * Implements the cross-thread queue under one mutex. The user-interface thread takes posted
 * messages one at a time and clears the single paint flag. A synchronous send parks a PendingSend
 * from its own stack in sends_ and sleeps on handled_ until DrainSends or Close marks it done.
 * arrived_ wakes WaitForSend when a send arrives or the queue closes, and Open installs the wake
 * callback that Close clears along with every queue.
 */
#include "platform/MessageQueue.h"

#include <chrono>

namespace platform {

bool MessageQueue::Post(const Message& message) {
    std::lock_guard lock(mutex_);
    if (!open_) return false;
    posted_.push_back(message);
    if (wake_) wake_();
    return true;
}

bool MessageQueue::Invalidate() {
    std::lock_guard lock(mutex_);
    if (!open_ || invalid_) return false;
    invalid_ = true;
    if (wake_) wake_();
    return true;
}

void MessageQueue::Wake() {
    std::lock_guard lock(mutex_);
    if (open_ && wake_) wake_();
}

LResult MessageQueue::SendAndWait(const Message& message) {
    // The PendingSend lives in this sender's frame; the queue holds only its address, which stays
    // valid until done is set and the wait below returns.
    PendingSend pending{message};
    std::unique_lock lock(mutex_);
    if (!open_) return 0;
    sends_.push_back(&pending);
    if (wake_) wake_();
    // Also wakes a user-interface thread parked in WaitForSend, which waits on arrived_ rather
    // than on the wake callback.
    arrived_.notify_all();
    handled_.wait(lock, [&] { return pending.done; });
    return pending.result;
}

bool MessageQueue::TakePosted(Message& out) {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) return false;
    out = posted_.front();
    posted_.pop_front();
    return true;
}

bool MessageQueue::TakeInvalidation() {
    std::lock_guard lock(mutex_);
    // Reading and clearing under one lock folds any number of invalidations into one paint.
    bool was = invalid_;
    invalid_ = false;
    return was;
}

bool MessageQueue::HasWork() {
    std::lock_guard lock(mutex_);
    return !sends_.empty() || !posted_.empty() || invalid_;
}

bool MessageQueue::HasSends() {
    std::lock_guard lock(mutex_);
    return !sends_.empty();
}

int MessageQueue::DrainSends(const Dispatch& dispatch) {
    int handled = 0;
    for (;;) {
        PendingSend* pending = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (sends_.empty()) return handled;
            pending = sends_.front();
            sends_.pop_front();
        }
        // The handler may run a nested loop that drains further sends; this
        // one is off the queue, so Close cannot complete it twice.
        LResult result = dispatch(pending->message);
        {
            // Result and done are written under the lock, so the sender's wait predicate sees both
            // together.
            std::lock_guard lock(mutex_);
            pending->result = result;
            pending->done = true;
        }
        handled_.notify_all();
        ++handled;
    }
}

void MessageQueue::WaitForSend(int realMs) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::milliseconds(realMs), [this] { return !sends_.empty() || !open_; });
}

void MessageQueue::Open(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    open_ = true;
    wake_ = std::move(wake);
}

void MessageQueue::Close() {
    {
        std::lock_guard lock(mutex_);
        open_ = false;
        wake_ = nullptr;
        // Senders still queued are released with 0; a send already taken by DrainSends is off the
        // queue and is completed there.
        for (PendingSend* pending : sends_) {
            pending->result = 0;
            pending->done = true;
        }
        sends_.clear();
        posted_.clear();
        invalid_ = false;
    }
    handled_.notify_all();
    arrived_.notify_all();
}

bool MessageQueue::IsOpen() {
    std::lock_guard lock(mutex_);
    return open_;
}

}  // namespace platform
