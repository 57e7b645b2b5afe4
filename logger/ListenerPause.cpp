/*
 * Stops a running listener, notes whether the port came free within the wait, and on destruction
 * restarts the listener only if it ran.
 */
#include "logger/ListenerPause.h"

#include "link/InstrumentLink.h"

ListenerPause::ListenerPause(InstrumentLink& link) : link_(link), wasListening_(link.Listening()) {
    if (wasListening_) (void)link.Listen(false);
    free_ = link.WaitStopped(kListenerStopWaitMs);
    if (free_) (void)link.port.SetReadTimeout(kBorrowedReadTimeoutMs);
}

ListenerPause::~ListenerPause() {
    if (wasListening_) (void)link_.Listen(true);
}
