#pragma once
// Keeps the device from switching itself off while data arrive. Points at the
// platform's keep-awake call once there is one; until then it does nothing.
void KeepDeviceAwake();
