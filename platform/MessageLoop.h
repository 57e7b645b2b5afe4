#pragma once
// The message loop of the user-interface thread, synchronous sends and posts
// from any thread, nested loops for modal dialogs and timers.
//
// A send from a worker blocks until the user-interface thread has handled the
// message; that thread serves sends in the main loop, in every nested loop and
// while it waits for a worker (WaitWhilePumping), so a worker blocked in a send
// never deadlocks against a dialog or a thread being stopped. A send from the
// user-interface thread itself calls the procedure directly.
#include <cstdint>
#include <functional>

#include "platform/Event.h"
#include "platform/Message.h"

namespace platform {

LResult Send(WindowHandle window, MessageId message, WParam wParam = 0, LParam lParam = 0);
// Queues a message for the loop; false when no window is open.
bool Post(WindowHandle window, MessageId message, WParam wParam = 0, LParam lParam = 0);

// Ends the main loop with `exitCode`; nested loops return at once.
void PostQuit(int exitCode);
bool QuitRequested();
// Runs until PostQuit; returns its exit code.
int RunMessageLoop();
// A modal loop: dispatches everything (and runs script lines when idle)
// while keepRunning() is true. False when it ended because of a quit.
bool RunNestedLoop(const std::function<bool()>& keepRunning);
// Handles what is pending now without waiting; false after a quit.
bool PumpMessages();
// Waits for a worker's event (e.g. a thread that is stopping) while serving
// synchronous sends only; posted messages and input wait. The time-out runs
// on the program clock (kInfinite: none). True when the event came.
bool WaitWhilePumping(AutoResetEvent& event, int64_t timeoutMs);

bool IsUiThread();

// Every intervalMs of program time, `window` gets kMsgTimer with wParam `id`
// (one at a time, as the loop comes round). Starting a running timer restarts it.
void StartTimer(WindowHandle window, uint32_t id, int64_t intervalMs);
void StopTimer(WindowHandle window, uint32_t id);

}  // namespace platform
