#include "logger/ListenerPause.h"

#include "link/InstrumentLink.h"

ListenerPause::ListenerPause(InstrumentLink& link) : link_(link), wasListening_(link.Listening()) {
    if (!wasListening_) {
        free_ = link.WaitStopped(kListenerStopWaitMs);
        return;
    }
    (void)link.Listen(false);
    free_ = link.WaitStopped(kListenerStopWaitMs);
}

ListenerPause::~ListenerPause() {
    if (wasListening_) (void)link_.Listen(true);
}
