#pragma once
// Keeps the display from blanking while data arrive (the new-data cycle calls
// it for every fix). User-interface thread; does nothing headless.
namespace platform {

void KeepAwake();

}  // namespace platform
