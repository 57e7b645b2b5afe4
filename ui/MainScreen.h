#pragma once
// The main screen's paint: the boxes, buttons, pages and panels over the
// last map frame, composed on the back buffer in one fixed order. The
// application fills the input record and the hooks; the paint writes the
// screen state's flags and touch rectangles, and notes what it drew.
#include "platform/Canvas.h"
#include "ui/NumberFormat.h"
#include "ui/PaintHooks.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenRecord.h"
#include "ui/ScreenState.h"

// Pixels of the scale box and the zoom arrows beside it.
inline constexpr platform::Rect kScaleRect{145, 291, 206, 314};
inline constexpr platform::Rect kZoomOutRect{100, 271, 150, 314};
inline constexpr platform::Rect kZoomInRect{196, 271, 246, 314};
inline constexpr platform::Rect kNorthArrowRect{205, 285, 245, 325};

// record (may be null) is cleared and then lists what this paint drew.
void PaintMainScreen(platform::Canvas& backBuffer, const ScreenInput& in, const PaintHooks& hooks,
                     ScreenState& state, ScreenRecord* record);

// The scale value's text: 2 decimals below 1, else a whole number.
BoxText ScaleText(double scaleValue);
