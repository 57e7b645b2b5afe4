#pragma once
// The main screen's touch handling: open pages and controls first, then the
// fixed regions, then the map; dragging pans the map; pages close by
// themselves after a while. Installed into the window's touch table.
#include "platform/CanvasTypes.h"
#include "platform/Message.h"

struct Shell;

// What a touch in progress remembers between the pen messages.
struct TouchState {
    platform::Point downAt;  // where the pen came down
    bool dragStarted = false;
    platform::Point dragStart;
    platform::Point dragCurrent;
    bool touchConsumed = false;  // the last touch was used by a page or control
    bool simDragActive = false;  // the simulator's knob is being dragged
    int taskListTime = 0;        // second of the local day the task list opened
};

// Drags shorter than this in both x and y are taps, not pans.
inline constexpr int kPanThreshold = 41;

// Fills shell.touch and registers the "touch" dump section.
void InstallTouchHandlers(Shell& shell);

// The touch routing, for the window and the menus.
bool HandlePageTouch(Shell& shell, TouchState& touch, platform::Point p);
void HandleTouch(Shell& shell, TouchState& touch, platform::Point p);
void OnPenMove(Shell& shell, TouchState& touch, platform::Point p);
void CloseExpiredPages(Shell& shell, TouchState& touch);
// The arrow keys: they move the edited area target by 10 pixels; otherwise
// up zooms out and down zooms in. True when the window is to be redrawn.
bool OnArrowKey(Shell& shell, platform::Key key);
// Picks the waypoint label or closed airspace under the touch (a pick list
// when several lie there); true when the touch counts as a pick.
bool PickOnMap(Shell& shell, platform::Point p);
// Makes waypoint `index` the target (the old one kept as the previous) and,
// outside the simulator, sends it to the instrument; the task is no longer
// followed to the finish.
void GoToWaypoint(Shell& shell, int index);
