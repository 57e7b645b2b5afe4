/*
 * Forwards to the backend's KeepAwake, only on the user-interface thread and only while a backend
 * exists.
 */
#include "platform/KeepAwake.h"

#include "platform/MessageLoop.h"
#include "platform/MessageLoopState.h"

namespace platform {

void KeepAwake() {
    LoopState& loop = Loop();
    if (IsUiThread() && loop.backend) loop.backend->KeepAwake();
}

}  // namespace platform
