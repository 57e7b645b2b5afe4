/*
 * Builds and runs the SUA altitude dialog. Both templates are registered on first use, and the two
 * stored metre values are converted to the shown unit and snapped to their step and range. A
 * message procedure then steps them with Up and Dwn. When OK or Menu ends the run, the typed
 * numbers are taken and both values are converted back to metres.
 */
#include "task/SuaWarningDialog.h"

#include <algorithm>
#include <optional>

#include "nav/Conversions.h"
#include "platform/Dialog.h"

using namespace platform;
using namespace sua_altitude_ids;

namespace {

bool IsFeet(const nav::UnitSetting& unit) { return unit.name == "ft"; }

const char* TemplateName(const nav::UnitSetting& unit) { return IsFeet(unit) ? "SUA_ALTS_FT" : "SUA_ALTS_M"; }

// One value: its box, its buttons, its step and range in the shown unit.
struct Spin {
    int edit, up, down;
    int step, max;
    int value;
};

// Snaps to the nearest step, then holds to 0..max: with a factor of 1, a 30.48 margin rounds to
// 30, and 30 / 50 = 0.6 rounds to 1, giving 50.
int ToStepAndRange(double shown, int step, int max) {
    return std::clamp(nav::RoundHalf(shown / step) * step, 0, max);
}

void AddRow(DialogTemplate& page, const char* label, int edit, int up, int down, int top) {
    page.controls.push_back({-1, ControlKind::Static, label, {8, top, 230, top + 20}, kStyleBold});
    page.controls.push_back({edit, ControlKind::Edit, "", {8, top + 24, 96, top + 56}, kStyleDigitsOnly});
    page.controls.push_back({up, ControlKind::Button, "Up", {104, top + 22, 164, top + 58}, kStyleNone});
    page.controls.push_back({down, ControlKind::Button, "Dwn", {170, top + 22, 230, top + 58}, kStyleNone});
}

DialogTemplate AltitudesTemplate(const char* caption) {
    DialogTemplate page;
    page.caption = caption;
    page.rect = {0, 0, 240, 320};
    AddRow(page, "Warning margin", kMargin, kMarginUp, kMarginDown, 12);
    AddRow(page, "Ignore SUAs above", kLimit, kLimitUp, kLimitDown, 96);
    page.controls.push_back({kMenu, ControlKind::Button, "Menu", {8, 246, 112, 286}, kStyleNone});
    page.controls.push_back({kOk, ControlKind::Button, "OK", {126, 246, 230, 286}, kStyleNone});
    return page;
}

// A box that reads as no number leaves the value as it was; a typed number is held to 0..max.
void TakeTyped(WindowHandle dialog, Spin& spin) {
    if (std::optional<int> typed = ControlInt(dialog, spin.edit)) spin.value = std::clamp(*typed, 0, spin.max);
}

}  // namespace

SuaAltitudeSteps SuaAltitudeStepsFor(const nav::UnitSetting& suaUnit) {
    return IsFeet(suaUnit) ? SuaAltitudeSteps{100, 3000, 500, 50000} : SuaAltitudeSteps{50, 1000, 100, 10000};
}

void RegisterSuaAltitudeTemplates() {
    RegisterDialogTemplate("SUA_ALTS_FT", AltitudesTemplate("Set SUA Altitudes, feet"));
    RegisterDialogTemplate("SUA_ALTS_M", AltitudesTemplate("Set SUA Altitudes, meters"));
}

int EditSuaAltitudes(double& warningMarginMetres, double& ignoreAboveMetres, const nav::UnitSetting& suaUnit) {
    // Both templates are checked, so if either is missing the pair is registered again.
    if (!FindDialogTemplate("SUA_ALTS_FT") || !FindDialogTemplate("SUA_ALTS_M")) RegisterSuaAltitudeTemplates();
    // A factor of 0 or less is taken as 1, so the division back to metres cannot divide by zero.
    const double factor = suaUnit.factor > 0 ? suaUnit.factor : 1;
    const SuaAltitudeSteps steps = SuaAltitudeStepsFor(suaUnit);
    Spin spins[2] = {
        {kMargin, kMarginUp, kMarginDown, steps.marginStep, steps.marginMax,
         ToStepAndRange(nav::RoundHalf(warningMarginMetres * factor), steps.marginStep, steps.marginMax)},
        {kLimit, kLimitUp, kLimitDown, steps.limitStep, steps.limitMax,
         ToStepAndRange(nav::RoundHalf(ignoreAboveMetres * factor), steps.limitStep, steps.limitMax)},
    };
    auto procedure = [&spins](WindowHandle dialog, MessageId id, WParam w, LParam) -> LResult {
        if (id == kMsgInitDialog) {
            for (const Spin& s : spins) SetControlInt(dialog, s.edit, s.value);
            return 0;
        }
        if (id != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        const int control = CommandId(w);
        for (Spin& s : spins) {
            if (control != s.up && control != s.down) continue;
            // A typed number is taken first, so Up and Dwn step from what the pilot sees in the
            // box.
            TakeTyped(dialog, s);
            s.value = std::clamp(s.value + (control == s.up ? s.step : -s.step), 0, s.max);
            SetControlInt(dialog, s.edit, s.value);
        }
        if (control == kOk || control == kMenu) {
            for (Spin& s : spins) TakeTyped(dialog, s);
            // The code given to EndDialog is what RunDialog answers, so the control id tells OK
            // from Menu below.
            EndDialog(dialog, control);
        }
        return 0;
    };
    const int closedBy = RunDialog(TemplateName(suaUnit), kMainWindow, procedure);
    // Any other answer leaves both stored values untouched.
    if (closedBy != kOk && closedBy != kMenu) return 0;  // the program quit first
    // Values are stored snapped, so opening the dialog and closing it with OK turns a 30.48 m
    // margin into 50 m at a factor of 1.
    warningMarginMetres = spins[0].value / factor;
    ignoreAboveMetres = spins[1].value / factor;
    return closedBy == kMenu ? kSuaAltitudesMenuRequest : 0;
}
