/*
 * Builds and runs the two polar pages over one shared Values array, so a value stepped on either
 * page survives Next and Prev. EditPolar converts the settings to shown units, alternates the
 * pages through RunPage until an answer other than Next followed by Prev ends the loop, and
 * converts back. Each RunPage installs a procedure that fills the edits on init, steps a value on
 * Up or Dwn, and closes on its page's reading or leaving button. UsablePolar decides both whether
 * OK is refused and whether the result is stored.
 */
#include "settings/PolarDialogs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "nav/Conversions.h"
#include "platform/Dialog.h"
#include "platform/Prompt.h"

namespace settings {

using namespace nav;

using namespace platform;
using namespace polar_ids;

namespace {

constexpr double kKphPerMetrePerSecond = 3.6;

// One value with its Up and Dwn buttons; `slot` is its place in Values.
struct Spin {
    int edit, up, down;
    // min and max bound only the Up and Dwn steps; a typed value outside them is taken as typed
    // until a step clamps it.
    int min, max, step;
    int slot;
    const char* label;
    const char* unit;
};

constexpr std::array<Spin, 3> kFirstPage = {{
    {kBallast, kBallastUp, kBallastDown, 0, 400, 5, 0, "Ballast", "Liters"},
    {kEmptyWeight, kEmptyWeightUp, kEmptyWeightDown, 50, 750, 5, 1, "Empty Wgt", "Kilograms"},
    {kBestLd, kBestLdUp, kBestLdDown, 8, 65, 1, 2, "Best Glide", "L/D"},
}};
constexpr std::array<Spin, 2> kSecondPage = {{
    {kBestGlideSpeed, kBestGlideSpeedUp, kBestGlideSpeedDown, 30, 150, 1, 3, "Best Glide ", "kph"},
    {kV2, kV2Up, kV2Down, 50, 250, 1, 4, "   V 2   ", "kph"},
}};

// The values as the dialogs show them: litres, kilograms, L/D, kph, kph.
using Values = std::array<int, 5>;

// Slots follow Spin::slot: 0 ballast, 1 empty weight, 2 L/D, 3 best-glide speed, 4 V2; only the
// two speeds change unit, 27.77 m/s being 99.972 kph before RoundHalf.
Values ShownValues(const PolarSettings& s) {
    return {RoundHalf(s.ballastCapacity), RoundHalf(s.emptyWeight), RoundHalf(s.bestLd),
            RoundHalf(s.bestGlideSpeed * kKphPerMetrePerSecond), RoundHalf(s.v2Speed * kKphPerMetrePerSecond)};
}

// Back to stored units for the five polar values; a speed shown as 100 kph is stored as 27.777...
// m/s.
PolarSettings StoredSettings(const Values& v) {
    PolarSettings s;
    s.ballastCapacity = v[0];
    s.emptyWeight = v[1];
    s.bestLd = v[2];
    s.bestGlideSpeed = v[3] / kKphPerMetrePerSecond;
    s.v2Speed = v[4] / kKphPerMetrePerSecond;
    return s;
}

// Layout on the 240 x 320 screen: each value on two lines (its label, then
// the number, its unit and two finger-sized buttons), the page's two
// buttons at the bottom.
constexpr int kRowHeight = 74;
// Rows start at 8, 82 and 156 and each ends 58 below its top, so the third ends at 214, above
// these buttons, which end at 286.
constexpr int kPageButtonTop = 246;

void AddRow(DialogTemplate& page, const Spin& spin, int top) {
    page.controls.push_back({-1, ControlKind::Static, spin.label, {8, top, 140, top + 20}, kStyleBold});
    page.controls.push_back({spin.edit, ControlKind::Edit, "", {8, top + 24, 76, top + 56}, kStyleDigitsOnly});
    page.controls.push_back({-1, ControlKind::Static, spin.unit, {80, top + 30, 148, top + 50}, kStyleNone});
    page.controls.push_back({spin.up, ControlKind::Button, "Up", {150, top + 22, 192, top + 58}, kStyleNone});
    page.controls.push_back({spin.down, ControlKind::Button, "Dwn", {194, top + 22, 234, top + 58}, kStyleNone});
}

DialogTemplate PageTemplate(std::span<const Spin> spins, int leftButton, const char* leftText, int rightButton,
                            const char* rightText) {
    DialogTemplate page;
    page.caption = "Glider Polar Information";
    page.rect = {0, 0, 240, 320};  // 238 x 296 below the title bar
    int top = 8;
    for (const Spin& spin : spins) {
        AddRow(page, spin, top);
        top += kRowHeight;
    }
    page.controls.push_back(
        {leftButton, ControlKind::Button, leftText, {8, kPageButtonTop, 112, kPageButtonTop + 40}, kStyleNone});
    page.controls.push_back(
        {rightButton, ControlKind::Button, rightText, {126, kPageButtonTop, 230, kPageButtonTop + 40}, kStyleNone});
    return page;
}

// Sets direction to 1 for a spin's Up and -1 for its Dwn; for any other control it answers null
// and leaves direction unchanged.
const Spin* SpinOf(std::span<const Spin> spins, int control, int& direction) {
    for (const Spin& spin : spins) {
        if (control == spin.up || control == spin.down) {
            direction = control == spin.up ? 1 : -1;
            return &spin;
        }
    }
    return nullptr;
}

// A number the pilot typed is where the step starts from.
void Step(WindowHandle dialog, const Spin& spin, int direction, Values& values) {
    int& value = values[static_cast<size_t>(spin.slot)];
    if (std::optional<int> typed = ControlInt(dialog, spin.edit)) value = *typed;
    // Summed in long long because a typed value may be as large as an int holds; the clamp then
    // brings it into range: ballast 398 with Up gives 403, clamped to 400.
    const long long stepped = static_cast<long long>(value) + direction * spin.step;
    value = static_cast<int>(std::clamp<long long>(stepped, spin.min, spin.max));
    SetControlInt(dialog, spin.edit, value);
}

// An edit for which ControlInt gives no number leaves its slot unchanged.
void ReadTyped(WindowHandle dialog, std::span<const Spin> spins, Values& values) {
    for (const Spin& spin : spins) {
        if (std::optional<int> typed = ControlInt(dialog, spin.edit)) values[static_cast<size_t>(spin.slot)] = *typed;
    }
}

// Runs one page; answers the code of the button that closed it (-1 when the
// program quit first). `readingButton` takes the typed values ("OK" only
// when they give a polar), `leavingButton` leaves them.
int RunPage(const char* name, std::span<const Spin> spins, Values& values, int readingButton, int leavingButton) {
    auto procedure = [&](WindowHandle dialog, MessageId id, WParam w, LParam) -> LResult {
        if (id == kMsgInitDialog) {
            for (const Spin& spin : spins) SetControlInt(dialog, spin.edit, values[static_cast<size_t>(spin.slot)]);
            return 0;
        }
        if (id != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        const int control = CommandId(w);
        int direction = 0;
        if (const Spin* spin = SpinOf(spins, control, direction)) {
            Step(dialog, *spin, direction, values);
        } else if (control == readingButton) {
            ReadTyped(dialog, spins, values);
            // Only OK is checked, so Next leaves page one with whatever was typed; the
            // equal-speeds text is chosen when the two kph values match, and the page stays open.
            if (control == kOk && !UsablePolar(StoredSettings(values))) {
                const bool same = values[3] == values[4];
                (void)ShowPrompt(same ? kPolarSameSpeedsText : kPolarUnusableText, kPolarRefusedTitle);
                return 0;
            }
            EndDialog(dialog, control);
        } else if (control == leavingButton) {
            EndDialog(dialog, control);
        }
        return 0;
    };
    return RunDialog(name, kMainWindow, procedure);
}

}  // namespace

// Loads the settings into a GlidePolar and asks ComputePolar, with the arguments 100 and 0, for a
// result; no result means unusable.
bool UsablePolar(const PolarSettings& settings) {
    GlidePolar polar;
    polar.LoadPolarSettings(settings);
    return polar.ComputePolar(100, 0).has_value();
}

void RegisterPolarDialogTemplates() {
    RegisterDialogTemplate("Polar", PageTemplate(kFirstPage, kMenu, "Menu", kNext, "Next"));
    RegisterDialogTemplate("Polar2", PageTemplate(kSecondPage, kPrev, "Prev", kOk, "OK"));
}

// Prev loops back to page one with the values kept; Menu, OK or a quit ends the loop. Values left
// by Menu or Prev were not read from the edits, but steps made with Up and Dwn are already in
// them.
int EditPolar(PolarSettings& settings) {
    if (!FindDialogTemplate("Polar") || !FindDialogTemplate("Polar2")) RegisterPolarDialogTemplates();
    Values values = ShownValues(settings);
    int answer = 0;
    for (;;) {
        const int first = RunPage("Polar", kFirstPage, values, kNext, kMenu);
        if (first == kMenu) {
            answer = kPolarMenuRequest;
            break;
        }
        if (first != kNext) break;
        const int second = RunPage("Polar2", kSecondPage, values, kOk, kPrev);
        if (second != kPrev) break;
    }
    const PolarSettings edited = StoredSettings(values);
    // Stored however the dialogs closed, Menu included, but only when usable; otherwise the edits
    // are dropped without a message.
    if (UsablePolar(edited)) settings = edited;
    return answer;
}

}  // namespace settings
