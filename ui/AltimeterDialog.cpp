/*
 * Runs the modal "Alts" dialog, which edits a QNH that is always held in millibars and shows it in
 * millibars or inches, together with the altitude that QNH gives for a fixed pressure altitude.
 * SetAltimeter registers the template when it is missing. Its dialog procedure then changes the
 * caller's qnhMillibars and showMillibars directly through the references, clamps the QNH to the
 * limits of the unit on show and redraws both texts through Show. The return code only says which
 * button closed the dialog.
 */
#include "ui/AltimeterDialog.h"

#include <algorithm>
#include <cstdio>

#include "nav/Conversions.h"
#include "platform/Dialog.h"
#include "platform/Window.h"

using namespace platform;
using namespace altimeter_ids;

namespace {

// Converts millibars to inches of mercury, with 1013.2 mb mapping to 29.92 in; for example, 1000
// mb becomes about 29.53 in.
constexpr double kInchesPerMillibar = 29.92 / 1013.2;

// Steps and limits in millibars for each display unit.
struct QnhSteps {
    // All four values are in millibars even for the inch display, so qnhMillibars never changes
    // unit; only the text does.
    double fine, coarse, low, high;
};
constexpr QnhSteps kMillibarSteps{0.1, 1.0, 948.0, 1050.0};
// The inch steps expressed in millibars: 0.3386 mb is about 0.01 in and 3.386 mb about 0.1 in, and
// the limits come to about 28.00 and 31.00 in.
constexpr QnhSteps kInchSteps{0.3386363636, 3.3863636364, 948.181818, 1049.7727};

// Prints the QNH with one decimal in mb or two decimals in inches, then the altitude from
// nav::QnhAltitude, rounded by RoundHalf.
void Show(WindowHandle dialog, double qnh, bool millibars, double pressureAltitude, const nav::UnitSetting& unit) {
    char text[32];
    if (millibars) {
        std::snprintf(text, sizeof text, "%.1f mb", qnh);
    } else {
        std::snprintf(text, sizeof text, "%.2f in", qnh * kInchesPerMillibar);
    }
    SetControlText(dialog, kQnh, text);
    const double metres = nav::QnhAltitude(pressureAltitude, qnh);
    // Any unit name other than exactly "ft" is shown as metres.
    if (unit.name == "ft") {
        std::snprintf(text, sizeof text, "%d ft", nav::RoundHalf(metres * 3.28084));
    } else {
        std::snprintf(text, sizeof text, "%d m", nav::RoundHalf(metres));
    }
    SetControlText(dialog, kAltitude, text);
}

}  // namespace

// Labels carry id -1 because they never send commands.
void RegisterAltimeterTemplate() {
    DialogTemplate t;
    t.caption = "Set Logger Altimeter";
    t.rect = {0, 0, kScreenWidth, kScreenHeight};
    t.controls = {
        {-1, ControlKind::Static, "QNH", {8, 8, 80, 30}, kStyleBold},
        {kQnh, ControlKind::Static, "", {84, 8, 232, 30}, kStyleCentre},
        {kFineUp, ControlKind::Button, "up", {8, 38, 60, 72}, kStyleNone},
        {kFineDown, ControlKind::Button, "dwn", {64, 38, 116, 72}, kStyleNone},
        {kCoarseUp, ControlKind::Button, "Up", {124, 38, 176, 72}, kStyleNone},
        {kCoarseDown, ControlKind::Button, "Dwn", {180, 38, 232, 72}, kStyleNone},
        {-1, ControlKind::Static, "Altitude", {8, 84, 80, 106}, kStyleBold},
        {kAltitude, ControlKind::Static, "", {84, 84, 232, 106}, kStyleCentre},
        {kMillibars, ControlKind::RadioButton, "QNH in mbars", {8, 118, 232, 146}, kStyleNone},
        {kInches, ControlKind::RadioButton, "QNH in inches", {8, 150, 232, 178}, kStyleNone},
        {kMenu, ControlKind::Button, "Menu", {8, 246, 112, 286}, kStyleNone},
        {kOk, ControlKind::Button, "OK", {128, 246, 232, 286}, kStyleNone},
    };
    RegisterDialogTemplate("Alts", std::move(t));
}

int SetAltimeter(double& qnhMillibars, bool& showMillibars, double pressureAltitudeMetres,
                 const nav::UnitSetting& altitudeUnit) {
    // Lazy registration means callers need no earlier set-up, and later calls do not register the
    // template twice.
    if (!FindDialogTemplate("Alts")) RegisterAltimeterTemplate();
    // The lambda captures by reference, so every step lands in the caller's variables at once and
    // stays there even when the dialog ends with "Menu".
    auto procedure = [&](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            CheckRadioButton(dialog, kMillibars, kInches, showMillibars ? kMillibars : kInches);
            Show(dialog, qnhMillibars, showMillibars, pressureAltitudeMetres, altitudeUnit);
            return 0;
        }
        if (message != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        // The step size follows the unit that was shown before this click.
        const QnhSteps& s = showMillibars ? kMillibarSteps : kInchSteps;
        switch (const int id = CommandId(w)) {
            case kFineUp: qnhMillibars += s.fine; break;
            case kFineDown: qnhMillibars -= s.fine; break;
            case kCoarseUp: qnhMillibars += s.coarse; break;
            case kCoarseDown: qnhMillibars -= s.coarse; break;
            case kMillibars:
            case kInches:
                // Switching units keeps the value, but the clamp below then applies the new unit's
                // limits: 948.1 mb switched to inches becomes 948.181818.
                showMillibars = id == kMillibars;
                CheckRadioButton(dialog, kMillibars, kInches, id);
                break;
            case kOk:
            // Returns before the clamp and redraw because the dialog is ending.
            case kMenu: EndDialog(dialog, id); return 0;
            default: return 0;
        }
        // Reads the unit again, since a radio click may just have changed showMillibars.
        const QnhSteps& now = showMillibars ? kMillibarSteps : kInchSteps;
        // For example, 1049.5 mb plus a coarse step of 1.0 gives 1050.5, which is clamped to
        // 1050.0.
        qnhMillibars = std::clamp(qnhMillibars, now.low, now.high);
        Show(dialog, qnhMillibars, showMillibars, pressureAltitudeMetres, altitudeUnit);
        return 0;
    };
    // Any end code other than "OK" or "Menu" yields 0.
    switch (RunDialog("Alts", kMainWindow, procedure)) {
        case kOk: return 1;
        case kMenu: return 41;
        default: return 0;
    }
}
