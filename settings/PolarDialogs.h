#pragma once
// The two pages on which the pilot enters the glider's polar: "Polar" (ballast
// capacity, empty weight, best L/D) and "Polar2" (best-glide speed and V2 in
// kph). Each value has an Up and a Dwn button that step it within its range;
// typed values are taken as they are when the page is left by "Next" or "OK".
#include "nav/GlidePolar.h"

namespace settings {

using nav::PolarSettings;

// Control ids of the two templates.
namespace polar_ids {
inline constexpr int kBallast = 1001, kBallastUp = 1002, kBallastDown = 1003;
inline constexpr int kEmptyWeight = 1004, kEmptyWeightUp = 1005, kEmptyWeightDown = 1006;
inline constexpr int kBestLd = 1007, kBestLdUp = 1008, kBestLdDown = 1009;
inline constexpr int kBestGlideSpeed = 1010, kBestGlideSpeedUp = 1011, kBestGlideSpeedDown = 1012;
inline constexpr int kV2 = 1013, kV2Up = 1014, kV2Down = 1015;
inline constexpr int kNext = 1020;
inline constexpr int kPrev = 1021;
inline constexpr int kMenu = 1083;
inline constexpr int kOk = 1;
}  // namespace polar_ids

// What the page that opened the dialog is told when "Menu" closed it.
inline constexpr int kPolarMenuRequest = 41;

// The messages shown, the dialog kept open, when "OK" is pressed on values
// that give no polar: equal best-glide speed and V2 have no best glide at
// all; other values may give a sink curve that does not bend down (a V2 at
// or above twice the best L/D in metres per second) or no weight.
inline constexpr const char* kPolarSameSpeedsText = "Best Glide and V 2 must differ.";
inline constexpr const char* kPolarUnusableText = "These values give no usable polar.";
inline constexpr const char* kPolarRefusedTitle = "Glider Polar Information";

// Registers the "Polar" and "Polar2" templates (EditPolar does it when they
// are missing).
void RegisterPolarDialogTemplates();

// Runs "Polar" and "Polar2" modally over the main window and stores the
// values back into `settings` however the dialogs closed (speeds from kph to
// metres per second), unless they give no usable polar: then `settings` keep
// the values they had, so a stored polar can always be computed. Answers
// kPolarMenuRequest when "Menu" closed them, else 0.
int EditPolar(PolarSettings& settings);

// Whether the five settings give a polar that ComputePolar accepts.
bool UsablePolar(const PolarSettings& settings);

}  // namespace settings
