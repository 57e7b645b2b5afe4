/*
 * Runs the user-interface thread's loop over the shared LoopState. Each Step polls the backend and
 * drains synchronous sends. It then handles at most one posted message, paint or due timer, and
 * only when it may block does it run an idle script line or wait until the next deadline.
 * RunMessageLoop, RunNestedLoop and PumpMessages all drive Step and stop once PostQuit has set the
 * quit flag. Main-window messages go to the window procedure, others to the dispatcher, and timers
 * are a vector the loop polls itself.
 */
#include "platform/MessageLoop.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/MessageLoopState.h"
#include "platform/ScriptRunner.h"

namespace platform {
namespace {

enum class Block { No, Yes };

// Bring-to-front requests are served by the loop itself; main-window input for which the filter
// returns true is dropped before the procedure sees it.
void DispatchPosted(const Message& message) {
    LoopState& loop = Loop();
    if (message.target == kMainWindow && message.id == kMsgBringToFront) {
        loop.backend->BringToFront();
        return;
    }
    if (message.target == kMainWindow && IsInputMessage(message.id) && loop.filter && loop.filter(message)) return;
    DispatchMessage(message);
}

// Fires at most one due timer per call, the first in vector order, so sends and posts get a turn
// between timers.
bool RunDueTimer() {
    LoopState& loop = Loop();
    int64_t now = MonotonicMs();
    for (LoopTimer& timer : loop.timers) {
        if (timer.dueMs > now) continue;
        // Late timers fire once, not once per missed interval.
        timer.dueMs = now + timer.intervalMs;
        Message message{timer.window, kMsgTimer, timer.id, 0};
        DispatchMessage(message);  // may start or stop timers: do not touch `timer` after
        return true;
    }
    return false;
}

// The earliest of the script's wait deadline and every timer's due time, -1 when neither exists;
// for example, no script wait and timers due at 500 and 300 give 300.
int64_t NextDeadline() {
    LoopState& loop = Loop();
    int64_t deadline = loop.script ? loop.script->WaitDeadline() : -1;
    for (const LoopTimer& timer : loop.timers) {
        if (deadline < 0 || timer.dueMs < deadline) deadline = timer.dueMs;
    }
    return deadline;
}

// One turn of the loop in the order sends, posted messages and input, paint,
// timers, and (only when allowed to block) script lines, then the wait.
bool Step(Block block) {
    LoopState& loop = Loop();
    if (!loop.backend) return false;
    loop.backend->PollInput();
    // Sends are drained before the quit check, so workers blocked in a send are still released
    // after a quit.
    if (loop.queue.DrainSends(DispatchMessage) > 0) return true;
    if (loop.quit) return false;
    Message message;
    if (loop.queue.TakePosted(message)) {
        DispatchPosted(message);
        return true;
    }
    if (loop.queue.TakeInvalidation()) {
        PaintScreen();
        return true;
    }
    if (RunDueTimer()) return true;
    // A non-blocking step answers false once nothing is pending, which ends PumpMessages.
    if (block == Block::No) return false;
    if (loop.script && loop.script->RunWhenIdle()) return true;
    loop.backend->WaitForInput(NextDeadline());
    return true;
}

}  // namespace

LoopState& Loop() {
    static LoopState state;
    return state;
}

LResult DispatchMessage(const Message& message) {
    LoopState& loop = Loop();
    if (message.target == kMainWindow) {
        // Before the window is alive or without a procedure, main-window messages answer 0.
        if (!loop.windowAlive || !loop.procedure) return 0;
        return loop.procedure(message.target, message.id, message.wParam, message.lParam);
    }
    return loop.dispatcher ? loop.dispatcher(message) : 0;
}

bool IsUiThread() { return Loop().uiThread.load() == std::this_thread::get_id(); }

LResult Send(WindowHandle window, MessageId id, WParam wParam, LParam lParam) {
    Message message{window, id, wParam, lParam};
    // On the user-interface thread a queued send would wait for itself, so it is dispatched
    // directly.
    if (IsUiThread()) return DispatchMessage(message);
    return Loop().queue.SendAndWait(message);
}

bool Post(WindowHandle window, MessageId id, WParam wParam, LParam lParam) {
    return Loop().queue.Post(Message{window, id, wParam, lParam});
}

void PostQuit(int exitCode) {
    LoopState& loop = Loop();
    // Only the first quit's exit code is kept.
    if (loop.quit) return;
    loop.quit = true;
    loop.exitCode = exitCode;
}

bool QuitRequested() { return Loop().quit; }

int RunMessageLoop() {
    LoopState& loop = Loop();
    while (!loop.quit && loop.backend) Step(Block::Yes);
    return loop.exitCode;
}

bool RunNestedLoop(const std::function<bool()>& keepRunning) {
    LoopState& loop = Loop();
    while (!loop.quit && loop.backend && keepRunning()) Step(Block::Yes);
    return !loop.quit;
}

bool PumpMessages() {
    // A bound, so a handler that keeps posting cannot hold the caller forever.
    for (int i = 0; i < 10000 && Step(Block::No); ++i) {
    }
    return !Loop().quit;
}

bool WaitWhilePumping(AutoResetEvent& event, int64_t timeoutMs) {
    LoopState& loop = Loop();
    // Off the user-interface thread, or with the queue closed, there are no sends to serve, so a
    // plain wait suffices.
    if (!IsUiThread() || !loop.queue.IsOpen()) return event.Wait(timeoutMs);
    // Example: a timeout of 200 at time 1000 gives a deadline of 1200; kInfinite gives -1, which
    // the loop treats as no deadline.
    int64_t deadline = timeoutMs == AutoResetEvent::kInfinite ? -1 : MonotonicMs() + timeoutMs;
    for (;;) {
        loop.queue.DrainSends(DispatchMessage);
        // A zero time-out only polls, so sends keep being served between checks.
        if (event.Wait(0)) return true;
        if (deadline >= 0 && MonotonicMs() >= deadline) return false;
        // A real-time slice: the event cannot wake us, a send can.
        loop.queue.WaitForSend(1);
    }
}

void StartTimer(WindowHandle window, uint32_t id, int64_t intervalMs) {
    LoopState& loop = Loop();
    // Intervals below 1 ms are raised to 1.
    intervalMs = std::max<int64_t>(intervalMs, 1);
    LoopTimer timer{window, id, intervalMs, MonotonicMs() + intervalMs};
    // A timer with the same window and id is overwritten in place, which restarts its period.
    for (LoopTimer& t : loop.timers) {
        if (t.window == window && t.id == id) {
            t = timer;
            return;
        }
    }
    loop.timers.push_back(timer);
}

void StopTimer(WindowHandle window, uint32_t id) {
    auto& timers = Loop().timers;
    std::erase_if(timers, [&](const LoopTimer& t) { return t.window == window && t.id == id; });
}

}  // namespace platform
