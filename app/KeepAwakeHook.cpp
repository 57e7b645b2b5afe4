#include "app/KeepAwakeHook.h"

// FIXME: call the platform's keep-awake (idle-timer reset) once it exists.
void KeepDeviceAwake() {}
