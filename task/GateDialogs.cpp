/*
 * Registers and runs the start-gate dialogs, each editing caller-owned integers through a step
 * callback and redrawing them through a show callback. RunGate holds the shared procedure: on init
 * it draws, on OK or Menu it ends, and on any other tap it steps and then redraws. Because each
 * tap writes straight into the referenced values, OK and Menu both keep every change; they differ
 * only in the code answered.
 */
#include "task/GateDialogs.h"

#include <algorithm>

#include "platform/Dialog.h"

using namespace platform;

namespace task {

namespace {

using namespace gate_ids;

// The common layout: unit label, value, Up and Dwn on the top line, OK and Menu at the bottom; the
// other gates add rows to it.
DialogTemplate ValueDialog(const char* caption, const char* unit) {
    DialogTemplate d;
    d.caption = caption;
    d.rect = {0, 0, 240, 320};
    d.controls = {
        {-1, ControlKind::Static, unit, {4, 8, 100, 30}, kStyleNone},
        {kValue, ControlKind::Static, "", {104, 8, 150, 30}, kStyleCentre},
        {kUp, ControlKind::Button, "Up", {156, 4, 194, 34}, kStyleNone},
        {kDown, ControlKind::Button, "Dwn", {198, 4, 236, 34}, kStyleNone},
        {kOk, ControlKind::Button, "OK", {20, 240, 110, 272}, kStyleNone},
        {kMenu, ControlKind::Button, "Menu", {130, 240, 220, 272}, kStyleNone},
    };
    return d;
}

// A 30-high row of label, value and buttons; the arc dialog puts its radials at 70 and 106, below
// the start label at 40 to 62.
void AddRow(DialogTemplate& d, int top, const char* label, int value, int up, int down) {
    d.controls.push_back({-1, ControlKind::Static, label, {4, top + 4, 100, top + 26}, kStyleNone});
    d.controls.push_back({value, ControlKind::Static, "", {104, top + 4, 150, top + 26}, kStyleCentre});
    d.controls.push_back({up, ControlKind::Button, "Up", {156, top, 194, top + 30}, kStyleNone});
    d.controls.push_back({down, ControlKind::Button, "Dwn", {198, top, 236, top + 30}, kStyleNone});
}

// Keeps a radial stepped by 5 within 0 to 355: 355 + 5 gives 0 and 0 - 5 gives 355.
int Wrapped(int radial) { return radial >= 360 ? 0 : (radial < 0 ? 355 : radial); }

// Runs `name`; `step` handles a button and `show` refreshes the values.
template <typename Step, typename Show>
int RunGate(const DialogName& name, Step step, Show show) {
    // Only USGate is looked up; since registration adds all five templates together, finding it is
    // taken to mean all are there.
    if (!FindDialogTemplate("USGate")) RegisterGateDialogTemplates();
    auto procedure = [&](WindowHandle dialog, MessageId id, WParam w, LParam) -> LResult {
        if (id == kMsgInitDialog) {
            show(dialog);
            return 0;
        }
        if (id != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        const int control = CommandId(w);
        if (control == kOk || control == kMenu) {
            EndDialog(dialog, control == kMenu ? kGateMenu : 0);
            return 0;
        }
        // The step callbacks ignore ids they do not know, so a tap on any other control only
        // redraws.
        step(control);
        show(dialog);
        return 0;
    };
    // A quit and OK both answer 0; only Menu answers kGateMenu.
    return RunDialog(name, kMainWindow, procedure) == kGateMenu ? kGateMenu : 0;
}

}  // namespace

void RegisterGateDialogTemplates() {
    RegisterDialogTemplate("USGate", ValueDialog("Cylindrical Start Gate (US)", "Radius mi"));
    RegisterDialogTemplate("GateLength", ValueDialog("Perpendicular Start Gate Length", "Length m"));
    DialogTemplate arc = ValueDialog("Arc Start Gate", "Radius");
    arc.controls.push_back({kTurnpoint, ControlKind::Static, "", {4, 40, 236, 62}, kStyleCentre});
    AddRow(arc, 70, "Rdial 1", kRadial1, kRadial1Up, kRadial1Down);
    AddRow(arc, 106, "Rdial 2", kRadial2, kRadial2Up, kRadial2Down);
    RegisterDialogTemplate("ArcGate", std::move(arc));
    auto altitude = [](const char* caption, const char* unit) {
        DialogTemplate d = ValueDialog(caption, unit);
        d.controls.push_back({kLargeUp, ControlKind::Button, "Up+", {156, 38, 194, 68}, kStyleNone});
        d.controls.push_back({kLargeDown, ControlKind::Button, "Dwn-", {198, 38, 236, 68}, kStyleNone});
        d.controls.push_back({-1, ControlKind::Static, "Time Limit", {4, 80, 100, 102}, kStyleDisabled});
        d.controls.push_back({kTimeLimit, ControlKind::Static, "", {104, 80, 150, 102}, kStyleDisabled});
        d.controls.push_back({kTimeUp, ControlKind::Button, "Up", {156, 76, 194, 106}, kStyleDisabled});
        d.controls.push_back({kTimeDown, ControlKind::Button, "Dwn", {198, 76, 236, 106}, kStyleDisabled});
        return d;
    };
    RegisterDialogTemplate(155, altitude("Gate Max. Altitude and Time Above", "Max. Alt. m"));
    RegisterDialogTemplate(156, altitude("Start Gate Max. Alt. & Time Above", "Max. Alt. ft"));
}

// Miles, 1 to 30 in steps of 1.
int EditUsGateRadius(int& radius) {
    return RunGate(
        "USGate",
        [&](int c) {
            if (c == kUp) radius = std::min(30, radius + 1);
            if (c == kDown) radius = std::max(1, radius - 1);
        },
        [&](WindowHandle d) { SetControlInt(d, kValue, radius); });
}

// 0 to 30000 m in steps of 1000.
int EditGateLength(int& metres) {
    return RunGate(
        "GateLength",
        [&](int c) {
            if (c == kUp) metres = std::min(30000, metres + 1000);
            if (c == kDown) metres = std::max(0, metres - 1000);
        },
        [&](WindowHandle d) { SetControlInt(d, kValue, metres); });
}

// With km the radius moves by 5 up to 200, else by 1 up to 30; the floor is 0 either way, and
// startLabel is only displayed.
int EditArcGate(int& radius, int& radial1, int& radial2, bool km, const std::string& startLabel) {
    return RunGate(
        "ArcGate",
        [&](int c) {
            if (c == kUp) radius = std::min(km ? 200 : 30, radius + (km ? 5 : 1));
            if (c == kDown) radius = std::max(0, radius - (km ? 5 : 1));
            if (c == kRadial1Up) radial1 = Wrapped(radial1 + 5);
            if (c == kRadial1Down) radial1 = Wrapped(radial1 - 5);
            if (c == kRadial2Up) radial2 = Wrapped(radial2 + 5);
            if (c == kRadial2Down) radial2 = Wrapped(radial2 - 5);
        },
        [&](WindowHandle d) {
            SetControlText(d, kTurnpoint, startLabel);
            SetControlInt(d, kValue, radius);
            SetControlInt(d, kRadial1, radial1);
            SetControlInt(d, kRadial2, radial2);
        });
}

// The value is kept in feet in both dialogs. Dialog 155 steps by 3 and 164 ft under a ceiling of
// 15000; dialog 156 steps by 1 and 100 ft, Up stopping at 15000 and Up+ at 18000.
int EditGateAltitude(int& feet, bool metres) {
    return RunGate(
        metres ? DialogName(155) : DialogName(156),
        [&](int c) {
            const int small = metres ? 3 : 1, large = metres ? 164 : 100;
            const int top = metres ? 15000 : (c == kLargeUp ? 18000 : 15000);
            if (c == kUp || c == kLargeUp) feet = std::min(top, feet + (c == kUp ? small : large));
            if (c == kDown || c == kLargeDown) feet = std::max(0, feet - (c == kDown ? small : large));
        },
        [&](WindowHandle d) {
            // The metric value is truncated: 164 ft shows as 49. The time-limit row is disabled in
            // the template and always shows 0.
            SetControlInt(d, kValue, metres ? static_cast<int>(feet / 3.28084) : feet);
            SetControlInt(d, kTimeLimit, 0);
        });
}

}  // namespace task
