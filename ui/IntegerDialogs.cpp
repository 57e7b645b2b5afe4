/*
 * Builds and runs the integer up/down dialogs. RegisterIntegerDialogTemplates turns each Spin (its
 * steps, its range, its OK control and its miles flag) into a template under a name or a number.
 * Each public editor converts its stored value into the shown unit, hands it to RunSpin, and
 * converts the result back. RunSpin registers the templates when they are first needed and clamps
 * the value into range; its procedure then steps, shows and reads back the value until OK or Menu
 * closes the dialog. The caller's variable is written back however the dialog closed.
 */
#include "ui/IntegerDialogs.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "nav/Conversions.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "ui/NumberFormat.h"

using namespace platform;
using namespace int_dialog_ids;

namespace {

constexpr double kFeetPerMetre = 3.28084;
// Used only for display: the miles dialog's value stays in metres. For example, 1609 m *
// 0.00062137 shows as "1.00".
constexpr float kMilesPerMetre = 0.00062137f;

// One dialog's behaviour: its steps and range in the shown number.
struct Spin {
    int coarse;
    int fine;  // 0: no fine buttons
    int max;
    int okId;
    bool miles;  // shown as miles from metres; typing not read back
};

constexpr Spin kMetreSpin{50, 0, 5000, kOk, false};
constexpr Spin kFeetSpin{100, 0, 15000, kOk, false};
// The steps and the maximum are metres, because the value is never converted. One step of 80 m
// shows as about 0.05 mile.
constexpr Spin kMilesSpin{80, 0, 1609, kOkMiles, true};
constexpr Spin kMaxMetres{50, 1, 5000, kOk, false};
constexpr Spin kMaxFeet{100, 1, 15000, kOk, false};

DialogTemplate SpinTemplate(const char* caption, const char* unit, const Spin& spin, const char* fineUp,
                            const char* fineDown) {
    DialogTemplate t;
    t.caption = caption;
    t.rect = {0, 40, kScreenWidth, 280};
    t.controls = {
        {kValue, ControlKind::Edit, "", {10, 12, 110, 44}, spin.miles ? kStyleNone : kStyleDigitsOnly},
        {-1, ControlKind::Static, unit, {118, 16, 230, 40}, kStyleNone},
        {kUp, ControlKind::Button, "Up", {10, 56, 110, 90}, kStyleNone},
        {kDown, ControlKind::Button, "Dwn", {120, 56, 230, 90}, kStyleNone},
    };
    // The fine buttons exist only when fine is nonzero. The procedure also tests spin.fine before
    // it accepts their ids.
    if (spin.fine) {
        t.controls.push_back({kFineUp, ControlKind::Button, fineUp, {10, 98, 110, 132}, kStyleNone});
        t.controls.push_back({kFineDown, ControlKind::Button, fineDown, {120, 98, 230, 132}, kStyleNone});
    }
    t.controls.push_back({kMenu, ControlKind::Button, "Menu", {10, 170, 110, 206}, kStyleNone});
    // The miles dialog's OK has id kOkMiles, so that RunSpin's comparison with spin.okId matches
    // the control actually placed.
    t.controls.push_back({spin.okId, ControlKind::Button, "OK", {120, 170, 230, 206}, kStyleNone});
    return t;
}

void ShowValue(WindowHandle dialog, const Spin& spin, int value) {
    if (!spin.miles) return SetControlInt(dialog, kValue, value);
    char text[16];
    // For example, a value of 800 m gives 800 * 0.00062137 = 0.497, shown as "0.50".
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(static_cast<float>(value) * kMilesPerMetre));
    SetControlText(dialog, kValue, text);
}

// Runs `name` over `value`; answers 41 after "Menu", else 0.
int RunSpin(const DialogName& name, const Spin& spin, int& value) {
    // Templates are registered lazily: the first lookup that fails registers all of them.
    if (!FindDialogTemplate(name)) RegisterIntegerDialogTemplates();
    // The value is clamped before it is first shown, so an out-of-range input comes back clamped
    // even when Menu closes the dialog. For example, 6000 with kMetreSpin becomes 5000.
    value = std::clamp(value, 0, spin.max);
    // The miles dialog ignores the typed text, since the box holds decimal miles and not the metre
    // value.
    auto takeTyped = [&](WindowHandle dialog) {
        // A number typed out of range is held to it rather than stored as typed.
        if (std::optional<int> typed = ControlInt(dialog, kValue); typed && !spin.miles) {
            value = std::clamp(*typed, 0, spin.max);
        }
    };
    auto procedure = [&](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            ShowValue(dialog, spin, value);
            return 0;
        }
        // Only click notifications act; every other message returns 0.
        if (message != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        const int id = CommandId(w);
        // step stays 0 for anything that is not a step button, which sends the id on to the OK and
        // Menu checks.
        int step = 0;
        if (id == kUp) step = spin.coarse;
        if (id == kDown) step = -spin.coarse;
        if (spin.fine && id == kFineUp) step = spin.fine;
        if (spin.fine && id == kFineDown) step = -spin.fine;
        if (step != 0) {
            // The typed number is taken first, so typing 1200 and pressing Up gives 1250 rather
            // than the old value plus 50.
            takeTyped(dialog);
            value = std::clamp(value + step, 0, spin.max);
            ShowValue(dialog, spin, value);
        } else if (id == spin.okId) {
            takeTyped(dialog);
            // OK reads the box before closing. Menu closes without reading it, so a number typed
            // but not stepped is dropped.
            EndDialog(dialog, id);
        } else if (id == kMenu) {
            EndDialog(dialog, id);
        }
        return 0;
    };
    // Only Menu maps to 41; OK, or any other end result, gives 0.
    return RunDialog(name, kMainWindow, procedure) == kMenu ? kIntDialogMenu : 0;
}

}  // namespace

void RegisterIntegerDialogTemplates() {
    RegisterDialogTemplate("EditIntDialog", SpinTemplate("Arrival Radius", "Meters", kMetreSpin, "", ""));
    RegisterDialogTemplate("ArriveMiles", SpinTemplate("Arrival Radius, Miles", "Miles", kMilesSpin, "", ""));
    // The maximum altitude dialogs are registered by number, and EditMaxAltitude runs them by the
    // same numbers.
    RegisterDialogTemplate(153, SpinTemplate("Maximum Altitiude Permitted", "Meters", kMaxMetres, "Up", "Dwn"));
    RegisterDialogTemplate(154, SpinTemplate("Maximum Altitiude Permitted", "Feet", kMaxFeet, "up", "dwn"));
    RegisterDialogTemplate("MHeightMargin", SpinTemplate("Finish Height", "Meters AGL", kMetreSpin, "", ""));
    RegisterDialogTemplate("FtHeightMargin", SpinTemplate("Finish Height", "Feet AGL", kFeetSpin, "", ""));
    RegisterDialogTemplate("MBeepMargin", SpinTemplate("SUA Horizontal Margin", "Meters", kMetreSpin, "", ""));
    RegisterDialogTemplate("FtBeepMargin", SpinTemplate("SUA Horizontal Margin", "Feet", kFeetSpin, "", ""));
}

int EditArrivalRadius(double& radiusMetres, DistanceShown shown) {
    int value = Rounded(radiusMetres);
    const bool km = shown == DistanceShown::Kilometres;
    const int code = RunSpin(km ? "EditIntDialog" : "ArriveMiles", km ? kMetreSpin : kMilesSpin, value);
    // The radius comes back as a whole number of metres, even when Menu closed the dialog.
    radiusMetres = value;
    return code;
}

namespace {

// A margin kept in metres, edited in metres or in feet.
int EditMargin(double& metres, bool feet, const char* metreName, const char* feetName) {
    // Feet example: 300 m * 3.28084 = 984.25, shown as 984.
    int value = feet ? nav::RoundHalf(metres * kFeetPerMetre) : nav::RoundHalf(metres);
    const int code = RunSpin(feet ? feetName : metreName, feet ? kFeetSpin : kMetreSpin, value);
    // The value is divided back without rounding, so metres can be fractional: 984 ft is stored as
    // about 299.92 m.
    metres = feet ? value / kFeetPerMetre : value;
    return code;
}

}  // namespace

int EditFinishHeight(double& marginMetres, HeightShown shown) {
    return EditMargin(marginMetres, shown == HeightShown::Feet, "MHeightMargin", "FtHeightMargin");
}

int EditSuaMargin(double& marginMetres, DistanceShown shown) {
    // The miles setting selects the feet dialog; kilometres selects the metre dialog.
    return EditMargin(marginMetres, shown == DistanceShown::Miles, "MBeepMargin", "FtBeepMargin");
}

int EditMaxAltitude(int& maxAltitudeMetres, const nav::UnitSetting& altitudeUnit) {
    // A factor that is not above zero is treated as 1, so the division below never divides by zero
    // or flips the sign.
    const double factor = altitudeUnit.factor > 0 ? altitudeUnit.factor : 1;
    // Only the exact name "ft" selects the feet dialog. Any other unit uses the metre dialog, but
    // its factor is still applied.
    const bool feet = altitudeUnit.name == "ft";
    int value = nav::RoundHalf(maxAltitudeMetres * factor);
    const int code = RunSpin(feet ? 154 : 153, feet ? kMaxFeet : kMaxMetres, value);
    // With a factor of 3.28084, 1500 m is shown as 4921 and stored back as 4921 / 3.28084 =
    // 1499.92, rounded to 1500.
    maxAltitudeMetres = nav::RoundHalf(value / factor);
    return code;
}
