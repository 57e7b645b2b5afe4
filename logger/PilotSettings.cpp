/*
 * Lets the pilot edit a GPS-NAV's pilot record in a dialog and send it back. EditPilotSettings
 * pauses the instrument listener to take the port, reads the record, runs the dialog on a copy and
 * writes the result after a yes to a warning. The dialog keeps radii in the record's hundreds of
 * metres and converts them to and from the units shown. `shownUnits` tracks which units the boxes
 * currently display, so typed figures are read in those units.
 */
#include "logger/PilotSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "link/InstrumentLink.h"
#include "logger/ListenerPause.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Prompt.h"

namespace {

constexpr const char* kTemplate = "GpsConfig";
const char* const kUnitNames[] = {"nm, ft, kts", "km, m, m/s", "km, ft, kts", "sm, ft, kts"};

// Gives distance units per metre for each units code: nautical miles for 0, statute miles for 3,
// kilometres otherwise.
double MetresToUnit(int units) {
    if (units == 0) return 0.00053996;
    if (units == 3) return 0.00062137;
    return 0.001;
}

// Truncated, plus one when the fraction exceeds a half.
int Rounded(double x) {
    // Used only on positive values. An exact half stays down: 24.5 gives 24 and 24.6 gives 25.
    const auto whole = static_cast<int>(x);
    return x - whole > 0.5 ? whole + 1 : whole;
}

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

double TypedNumber(platform::WindowHandle d, int id) {
    // Text that is not a number reads as 0, and RadiusEntered stores that as 0.
    return std::strtod(platform::ControlText(d, id).c_str(), nullptr);
}

void ShowRadii(platform::WindowHandle d, const PilotRecord& r, int units) {
    platform::SetControlText(d, kGpsConfigRadiiLabel, RadiiLabel(units));
    platform::SetControlText(d, kGpsConfigApproach, TwoDecimals(RadiusShown(r.approachRadius, units)));
    platform::SetControlText(d, kGpsConfigArrivalRadius, TwoDecimals(RadiusShown(r.arrivalRadius, units)));
}

void Fill(platform::WindowHandle d, const PilotRecord& r) {
    for (const char* name : kUnitNames) platform::ListAdd(d, kGpsConfigUnits, name);
    // A units code outside 0 to 3 selects the first entry.
    platform::SetListSelection(d, kGpsConfigUnits, r.units >= 0 && r.units <= 3 ? r.units : 0);
    platform::SetControlText(d, kGpsConfigPilot, r.pilotName);
    platform::SetControlText(d, kGpsConfigGlider, r.gliderType);
    platform::SetControlText(d, kGpsConfigId, r.gliderId);
    platform::SetControlInt(d, kGpsConfigEnroute, r.enrouteInterval);
    platform::SetControlInt(d, kGpsConfigArrivalInterval, r.arrivalInterval);
    ShowRadii(d, r, r.units);
}

int ChosenUnits(platform::WindowHandle d, int fallback) {
    const int chosen = platform::ListSelection(d, kGpsConfigUnits);
    // When there is no valid selection, `fallback` is kept.
    return chosen >= 0 && chosen <= 3 ? chosen : fallback;
}

// The typed radii, read in the units they are shown in.
void TakeRadii(platform::WindowHandle d, PilotRecord& r, int shownUnits) {
    r.approachRadius = RadiusEntered(TypedNumber(d, kGpsConfigApproach), shownUnits);
    r.arrivalRadius = RadiusEntered(TypedNumber(d, kGpsConfigArrivalRadius), shownUnits);
}

void Take(platform::WindowHandle d, PilotRecord& r, int shownUnits) {
    // Texts are cut to the widths the "x," line pads to. An empty or non-numeric interval keeps
    // the old value.
    r.pilotName = platform::ControlText(d, kGpsConfigPilot).substr(0, 24);
    r.gliderType = platform::ControlText(d, kGpsConfigGlider).substr(0, 9);
    r.gliderId = platform::ControlText(d, kGpsConfigId).substr(0, 3);
    r.enrouteInterval = platform::ControlInt(d, kGpsConfigEnroute).value_or(r.enrouteInterval);
    r.arrivalInterval = platform::ControlInt(d, kGpsConfigArrivalInterval).value_or(r.arrivalInterval);
    r.units = ChosenUnits(d, r.units);
    // Radii are read in the units that were on screen rather than the newly chosen ones, since
    // those are the units the figures were typed in.
    TakeRadii(d, r, shownUnits);
}

}  // namespace

const char* RadiiLabel(int units) {
    if (units == 0) return "Radii, nm";
    if (units == 1 || units == 2) return "Radii, km";
    return "Radii, mi";
}

// For example, a stored 25 (2500 m) shows as 2.50 km, or as 1.35 nm since 2500 x 0.00053996 =
// 1.3499.
double RadiusShown(int stored, int units) { return stored * 100.0 * MetresToUnit(units); }

int RadiusEntered(double typed, int units) {
    // For example, 1.35 nm gives 1.35 / 100 / 0.00053996 = 25.002, rounded to 25. The cap of 255
    // is the most one byte of the record holds.
    const double hundreds = typed / 100.0 / MetresToUnit(units);
    if (hundreds <= 0) return 0;
    // A kilometre figure is exact in hundreds of metres; the tiny allowance
    // keeps 2.5 km from becoming 24.999...
    const int value = units == 1 || units == 2 ? static_cast<int>(hundreds + 1e-9) : Rounded(hundreds);
    return std::min(value, 255);
}

// Lays out the 240 x 320 dialog; every label gets id -1.
void RegisterGpsConfigTemplate() {
    using platform::ControlKind;
    platform::DialogTemplate t;
    t.caption = "GPS-NAV Settings";
    t.rect = {0, 0, 240, 320};
    auto label = [&](const char* text, int x, int y) {
        t.controls.push_back({-1, ControlKind::Static, text, {x, y, x + 70, y + 20}, platform::kStyleNone});
    };
    label("Units", 4, 6);
    t.controls.push_back({kGpsConfigUnits, ControlKind::ComboBox, "", {76, 4, 236, 26}, platform::kStyleNone});
    label("Pilot", 4, 34);
    t.controls.push_back({kGpsConfigPilot, ControlKind::Edit, "", {76, 32, 236, 54}, platform::kStyleNone});
    label("Glider", 4, 62);
    t.controls.push_back({kGpsConfigGlider, ControlKind::Edit, "", {76, 60, 170, 82}, platform::kStyleNone});
    label("ID", 176, 62);
    t.controls.push_back({kGpsConfigId, ControlKind::Edit, "", {196, 60, 236, 82}, platform::kStyleNone});
    label("Enroute", 4, 90);
    t.controls.push_back({kGpsConfigEnroute, ControlKind::Edit, "", {76, 88, 120, 110}, platform::kStyleNone});
    label("Arrival", 126, 90);
    t.controls.push_back({kGpsConfigArrivalInterval, ControlKind::Edit, "", {186, 88, 236, 110}, platform::kStyleNone});
    t.controls.push_back({kGpsConfigRadiiLabel, ControlKind::Static, "Radii, km", {4, 120, 236, 140}, platform::kStyleBold});
    label("Approach", 4, 148);
    t.controls.push_back({kGpsConfigApproach, ControlKind::Edit, "", {76, 146, 120, 168}, platform::kStyleNone});
    label("Arrival", 126, 148);
    t.controls.push_back({kGpsConfigArrivalRadius, ControlKind::Edit, "", {186, 146, 236, 168}, platform::kStyleNone});
    t.controls.push_back({kGpsConfigSend, ControlKind::Button, "To GPS-NAV", {4, 190, 116, 222}, platform::kStyleNone});
    t.controls.push_back({kGpsConfigUpdateRadii, ControlKind::Button, "Update Radii", {124, 190, 236, 222},
                          platform::kStyleNone});
    t.controls.push_back({kGpsConfigCancel, ControlKind::Button, "Cancel", {70, 236, 170, 268}, platform::kStyleNone});
    platform::RegisterDialogTemplate(kTemplate, std::move(t));
}

bool RunGpsConfig(PilotRecord& record) {
    // The template is registered once and reused on later runs.
    if (!platform::FindDialogTemplate(kTemplate)) RegisterGpsConfigTemplate();
    // Works on a copy so that any close other than "To GPS-NAV" leaves `record` as it was.
    PilotRecord edited = record;
    int shownUnits = record.units;
    auto procedure = [&](platform::WindowHandle d, platform::MessageId message, platform::WParam w,
                         platform::LParam) -> platform::LResult {
        if (message == platform::kMsgInitDialog) Fill(d, edited);
        if (message != platform::kMsgCommand) return 0;
        const int id = platform::CommandId(w);
        if (id == kGpsConfigUnits && platform::CommandCode(w) == platform::kNotifySelChange) {
            // A units change redraws the radii held in `edited` in the new units. Figures typed
            // but not yet taken by Update Radii are replaced by the held values.
            ShowRadii(d, edited, ChosenUnits(d, shownUnits));
            shownUnits = ChosenUnits(d, shownUnits);
        } else if (id == kGpsConfigUpdateRadii) {
            // Reads the boxes in the old units before switching, then shows the same distances in
            // the new units.
            TakeRadii(d, edited, shownUnits);
            shownUnits = ChosenUnits(d, shownUnits);
            ShowRadii(d, edited, shownUnits);
        } else if (id == kGpsConfigSend) {
            // Only "To GPS-NAV" takes all the controls into `edited`.
            Take(d, edited, shownUnits);
            platform::EndDialog(d, kGpsConfigSend);
        } else if (id == kGpsConfigCancel) {
            platform::EndDialog(d, kGpsConfigCancel);
        }
        return 0;
    };
    // Any other way of closing, including Cancel, answers false.
    if (platform::RunDialog(kTemplate, platform::kMainWindow, procedure) != kGpsConfigSend) return false;
    record = edited;
    return true;
}

void EditPilotSettings(InstrumentLink& link, bool simulating, PilotRecord& held, const ShowStandBy& standBy) {
    if (simulating) {
        (void)platform::ShowPrompt("Can't change settings while simulating.", "Simulating");
        return;
    }
    if (standBy) standBy("Stand By...");
    // The pause holds the port until the function returns, which covers the dialog and the write.
    ListenerPause pause(link);
    if (!pause.PortFree()) return;
    platform::SleepMs(1000);
    PilotRecord record = held;
    // If the read fails, the dialog opens on the last record held.
    if (ReadPilotRecord(link.port, record)) held = record;
    if (!RunGpsConfig(record)) return;
    if (platform::ShowPrompt("Send Pilot Info? Flight logs will be lost.", "Send Pilot Info?",
                             platform::PromptStyle::YesNo) != platform::kAnswerYes) {
        return;
    }
    if (standBy) standBy("Stand By...");
    // `held` changes only when the write succeeds.
    if (WritePilotRecord(link.port, record)) held = record;
}
