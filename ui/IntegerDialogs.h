#pragma once
// The integer up/down dialogs: the turnpoint arrival radius, the finish
// height margin, the SUA horizontal margin and the maximum altitude. Each
// shows one value (box 101) with its unit, steps it with "Up" and "Dwn"
// within its range, reads a typed number back on "OK" and answers 41 when
// "Menu" closed it (the value is kept either way), else 0.
#include "nav/Units.h"

namespace int_dialog_ids {
inline constexpr int kValue = 101;
inline constexpr int kUp = 1081, kDown = 1082;        // coarse steps
inline constexpr int kFineUp = 1102, kFineDown = 1103;  // the maximum altitude's single steps
inline constexpr int kOk = 1, kOkMiles = 3, kMenu = 1083;
}  // namespace int_dialog_ids

inline constexpr int kIntDialogMenu = 41;

void RegisterIntegerDialogTemplates();

enum class DistanceShown { Kilometres, Miles };
enum class HeightShown { Metres, Feet };

// Metres in steps of 50 up to 5000 with kilometres ("EditIntDialog"); for
// any other unit metres in steps of 80 up to 1609 shown as miles with two
// decimals ("ArriveMiles"), where typing is not read back.
int EditArrivalRadius(double& radiusMetres, DistanceShown shown);
// "MHeightMargin" (metres, steps of 50 to 5000) or "FtHeightMargin" (feet,
// steps of 100 to 15000; stored back in metres).
int EditFinishHeight(double& marginMetres, HeightShown shown);
// "MBeepMargin" with kilometres, "FtBeepMargin" otherwise, as above.
int EditSuaMargin(double& marginMetres, DistanceShown shown);
// Dialog 153 (metres: coarse 50, fine 1, to 5000) or 154 (feet: coarse 100,
// fine 1, to 15000), chosen by the unit `altitudeUnit` ("ft" or not); the
// value is metres times that unit's factor, rounded, and stored back divided
// by it, rounded.
int EditMaxAltitude(int& maxAltitudeMetres, const nav::UnitSetting& altitudeUnit);
