#pragma once
// The simulator's steering control on the main screen: a knob the pilot
// drags; up and down set the speed, left and right the rate of turn.
#include <optional>

#include "platform/CanvasTypes.h"

struct Painter;

inline constexpr int kSimulatorKnobRadius = 10;
inline constexpr int kSimulatorKnobReach = 14;  // half the touch box about the knob

bool InSimulatorKnob(platform::Point origin, platform::Point p);
// The knob at `origin`; while it is dragged, the line to the pen with a
// small circle there.
void DrawSimulatorControl(const Painter& p, platform::Point origin, std::optional<platform::Point> pen);
