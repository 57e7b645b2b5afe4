#pragma once
// The wind on the main screen: the indicator in the lower left corner, the
// wind page with its manual wind controls and the headwind boxes.
#include "ui/DrawKit.h"
#include "ui/ScreenInput.h"
#include "ui/ScreenState.h"

enum class WindSource { Manual, Simulator, Instrument, Computed };

struct ShownWind {
    WindSource source = WindSource::Computed;
    WindValue wind;
};

// The manual wind when set; in the simulator the simulator's wind; else the
// instrument's when it reports one; else the computed wind.
ShownWind ChooseWind(const WindSources& sources, bool simulating);

// The direction the wind comes from, as the pilot reads it.
int WindFromDirection(int towardsDirection);

// Always drawn: the arrow turned to the wind (relative to the track in
// track-up), the speed beside it, and "Manual" under a manual wind.
void DrawWindIndicator(const Painter& p, const ScreenInput& in, ScreenState& state);
// The mode button, and with manual wind the OK button and the speed and
// direction spin boxes.
void DrawWindPage(const Painter& p, const ScreenInput& in, ScreenState& state);
// The instrument's headwind and, with "Show Delta Wind", its difference
// from the headwind the shown wind gives; only when the instrument reports
// wind or in the simulator.
void DrawHeadwindBoxes(const Painter& p, const ScreenInput& in);
