#pragma once
// The main window hands its pen messages and the page timers to the touch
// and menu code through this table; an empty entry leaves them unhandled.
#include <functional>

struct TouchHandlers {
    std::function<void(int x, int y)> penDown;  // a touch begins
    std::function<void(int x, int y)> penMove;  // steering, panning, moving an area target
    std::function<void(int x, int y)> penUp;    // routes the touch
    // Closes the pages left unused too long; run before every message once
    // start-up is done, since the window has no timers of its own.
    std::function<void()> closeExpiredPages;
};
