#pragma once
// The `screen` section of the script's `dump`: what the last paint drew, in
// order, and the page flags of the screen state, as one JSON object.
#include <string>

#include "ui/ScreenRecord.h"
#include "ui/ScreenState.h"

std::string ScreenJson(const ScreenRecord& record, const ScreenState& state);
