#pragma once
// The queues between any thread and the user-interface thread: posted
// messages, pending synchronous sends and the paint request. Senders wait on a
// condition variable until the user-interface thread has handled their message
// (or the queue closes); the window system's own event queue only wakes that
// thread and never carries a message, so a full or flushed event queue cannot
// strand a sender.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/Message.h"

namespace platform {

class MessageQueue {
public:
    using Dispatch = std::function<LResult(const Message&)>;

    // Any thread. False when the queue is closed. Every arrival calls the
    // wake function given to Open (under the queue's lock, so it never runs
    // after Close).
    bool Post(const Message& message);
    // Any thread. True when this call turned the request on (several
    // invalidations make one paint).
    bool Invalidate();
    // Any thread but the user-interface thread: queues the message and blocks
    // until it has been handled. Answers 0 when the queue is closed, or closes
    // while waiting.
    LResult SendAndWait(const Message& message);
    // Any thread: calls the wake function (when open).
    void Wake();

    // User-interface thread.
    bool TakePosted(Message& out);
    bool TakeInvalidation();
    bool HasWork();
    bool HasSends();
    // Handles the sends waiting now and any that arrive meanwhile; returns
    // how many were handled.
    int DrainSends(const Dispatch& dispatch);
    // Blocks up to `realMs` of real time (not program time) or until a send
    // arrives: the slice of a wait that must keep serving senders.
    void WaitForSend(int realMs);

    void Open(std::function<void()> wake);
    // Releases every waiting sender with 0, drops posted messages and the
    // paint request, and refuses new ones until the next Open.
    void Close();
    bool IsOpen();

private:
    struct PendingSend {
        Message message;
        LResult result = 0;
        bool done = false;
    };

    std::mutex mutex_;
    std::condition_variable handled_;  // senders wait here
    std::condition_variable arrived_;  // WaitForSend waits here
    std::deque<Message> posted_;
    std::deque<PendingSend*> sends_;
    bool invalid_ = false;
    bool open_ = false;
    std::function<void()> wake_;
};

}  // namespace platform
