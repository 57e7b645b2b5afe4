/*
 * Builds and runs the option dialogs that the menus open. RegisterOptionDialogTemplates lays out
 * every template with OptionTemplate; each entry point registers them when its own template is not
 * yet found, then runs the dialog with a lambda procedure that captures the caller's options by
 * reference. Clicks change those options at once, so changes made before "Menu", "Set" or any
 * other close are kept. The generic dialogs go through RunToggles, which pairs control ids with
 * bool flags and with the codes that close the dialog; the tracks and map orientation dialogs keep
 * their own procedures for their radio buttons.
 */
#include "ui/OptionDialogs.h"

#include <vector>

#include "platform/Dialog.h"
#include "platform/Window.h"

using namespace platform;
using namespace option_codes;

namespace {

// Serves both as the OK button's control id and as the code OK ends the generic dialogs with.
constexpr int kOk = 1;
constexpr int kMenuButton = 1083;
// Vertical pitch between the rows OptionTemplate stacks from the top.
constexpr int kRow = 32;

// A box the dialog toggles, and the flag behind it.
struct Toggle {
    int id;
    bool* flag;
};

// A button that closes the dialog with its code.
struct Closer {
    int id;
    int code;
};

// Check boxes down the left, each optionally with a "Set" button beside it,
// and "Menu" and "OK" along the bottom.
struct Row {
    int id;
    const char* text;
    ControlKind kind;
    int setId;  // 0: no "Set" button
};

DialogTemplate OptionTemplate(const char* caption, std::initializer_list<Row> rows) {
    DialogTemplate t;
    t.caption = caption;
    t.rect = {0, 0, kScreenWidth, kScreenHeight};
    int top = 8;
    for (const Row& r : rows) {
        // A row with a "Set" button ends its own control at 160 so the button fits from 168 to
        // 230; e.g. the third row starts at 72.
        const int right = r.setId ? 160 : 230;
        t.controls.push_back({r.id, r.kind, r.text, {10, top, right, top + kButtonHeight}, kStyleNone});
        if (r.setId) t.controls.push_back({r.setId, ControlKind::Button, "Set", {168, top, 230, top + kButtonHeight}, kStyleNone});
        top += kRow;
    }
    // The bottom buttons end 8 above the screen height less the title bar and are 36 tall.
    const int bottom = kScreenHeight - kTitleBarHeight - 8;
    t.controls.push_back({kMenuButton, ControlKind::Button, "Menu", {10, bottom - 36, 112, bottom}, kStyleNone});
    t.controls.push_back({kOk, ControlKind::Button, "OK", {128, bottom - 36, 230, bottom}, kStyleNone});
    return t;
}

// Runs a dialog of toggles and closers: a toggle flips its flag and its mark;
// a closer ends the dialog with its code ("OK" 1 and "Menu" 41 always close).
int RunToggles(const char* name, const std::vector<Toggle>& toggles, std::vector<Closer> closers) {
    // closers is a copy, so appending OK and Menu leaves the caller's list alone; they go after
    // the caller's own codes.
    closers.push_back({kOk, 1});
    closers.push_back({kMenuButton, kMenu});
    // The procedure captures toggles and closers by reference, so it must not be used after
    // RunToggles returns.
    auto procedure = [&](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            for (const Toggle& t : toggles) SetChecked(dialog, t.id, *t.flag ? Check::Yes : Check::No);
            return 0;
        }
        // Only click notifications of command messages change anything; every other message
        // answers 0.
        if (message != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        const int id = CommandId(w);
        for (const Toggle& t : toggles) {
            // A matching toggle's flag is flipped immediately, not on OK, so a closer or Menu
            // keeps the toggles already made.
            if (t.id != id) continue;
            *t.flag = !*t.flag;
            SetChecked(dialog, t.id, *t.flag ? Check::Yes : Check::No);
        }
        for (const Closer& c : closers) {
            if (c.id == id) EndDialog(dialog, c.code);
        }
        return 0;
    };
    const int code = RunDialog(name, kMainWindow, procedure);
    // A negative result from RunDialog is reported as 1, the same code as OK.
    return code < 0 ? 1 : code;
}

// "TracksDlg" choices: what each sets and the code it reports.
enum class TrackSwitch { Off, On, Unchanged };
struct TrackChoice {
    int id;
    // Unchanged keeps tracks.on as it is, so choosing the short or long length does not by itself
    // turn tracks on.
    TrackSwitch tracks;
    int length;
    int code;
};
constexpr TrackChoice kTrackChoices[] = {
    {1000, TrackSwitch::Off, 2000, kTracksMedium},
    {1015, TrackSwitch::Unchanged, 300, kTracksShort},
    {1001, TrackSwitch::On, 2000, kTracksMedium},
    {1002, TrackSwitch::Unchanged, 5000, kTracksLong},
};
constexpr int kEraseTracks = 1079;

int MarkedTrackChoice(const TrackOptions& t) {
    // Tracks off marks "Tracks Off" whatever the length; otherwise 300 and 5000 mark their own
    // button and any other length marks the medium one.
    if (!t.on) return 1000;
    if (t.length == 300) return 1015;
    if (t.length == 5000) return 1002;
    return 1001;
}

}  // namespace

void RegisterOptionDialogTemplates() {
    RegisterDialogTemplate("TracksDlg", OptionTemplate("Configure Tracks", {
                                                           {1000, "Tracks Off", ControlKind::RadioButton, 0},
                                                           {1015, "Short Tracks 300", ControlKind::RadioButton, 0},
                                                           {1001, "Med. Tracks 2000", ControlKind::RadioButton, 0},
                                                           {1002, "Long Tracks 5000", ControlKind::RadioButton, 0},
                                                           {kEraseTracks, "Erase Tracks", ControlKind::Button, 0},
                                                       }));
    // This template is registered and looked up by the number 1037 rather than by a name.
    RegisterDialogTemplate(1037, OptionTemplate("Select Map Orientation and Pan", {
                                                    {1000, "Track Up", ControlKind::RadioButton, 0},
                                                    {1015, "North Up", ControlKind::RadioButton, 0},
                                                    {1091, "Active North Arrow", ControlKind::CheckBox, 0},
                                                    {1138, "Panning Off", ControlKind::CheckBox, 0},
                                                }));
    RegisterDialogTemplate("TaskConfig", OptionTemplate("Task Configuration", {
                                                            {1035, "Auto Switch TPs", ControlKind::CheckBox, 0},
                                                            {1034, "Auto Zoom at TPs", ControlKind::CheckBox, 0},
                                                            {1031, "Multiple Tasks On", ControlKind::CheckBox, 0},
                                                            {1032, "Declare Tasks On", ControlKind::CheckBox, 0},
                                                            {1030, "Show FAI Sector", ControlKind::CheckBox, 0},
                                                            {1033, "Area Task On", ControlKind::CheckBox, 0},
                                                        }));
    // Each gate check box has a "Set" button whose id StartGates maps to a gate code; ids such as
    // 1006 mean different things in different templates.
    RegisterDialogTemplate("Gates", OptionTemplate("Select Start Gate Type", {
                                                       {1107, "Perpendic.", ControlKind::CheckBox, 1006},
                                                       {1106, "US Cylinder", ControlKind::CheckBox, 1018},
                                                       {1109, "Arc", ControlKind::CheckBox, 1005},
                                                       {1108, "Alt. limit", ControlKind::CheckBox, 1093},
                                                       {1117, "Argentine Arc", ControlKind::CheckBox, 0},
                                                   }));
    RegisterDialogTemplate("SUAwarnings", OptionTemplate("SUA Warnings", {
                                                             {1006, "SUA Altitudes", ControlKind::Button, 0},
                                                             {1018, "SUA Horiz. Margin", ControlKind::Button, 0},
                                                             {1005, "12 Hour Off List", ControlKind::Button, 0},
                                                             {1110, "Max Altitude", ControlKind::CheckBox, 1092},
                                                         }));
}

int ConfigureTracks(TrackOptions& tracks) {
    // Only this dialog's template is looked up; registering builds all five at once.
    if (!FindDialogTemplate("TracksDlg")) RegisterOptionDialogTemplates();
    // Only the three lengths the dialog offers are kept.
    if (tracks.length != 300 && tracks.length != 2000 && tracks.length != 5000) {
        // Any other length, including 0, becomes 2000 with tracks turned on.
        tracks.length = 2000;
        tracks.on = true;
    }
    // Holds the code of the last choice clicked; OK and a negative close both report it.
    int code = 0;
    auto procedure = [&](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            CheckRadioButton(dialog, 1000, 1015, MarkedTrackChoice(tracks));
            return 0;
        }
        if (message != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        const int id = CommandId(w);
        for (const TrackChoice& c : kTrackChoices) {
            if (c.id != id) continue;
            // Example: "Short Tracks 300" keeps tracks.on, sets the length to 300 and records
            // kTracksShort, 38, for OK to report.
            if (c.tracks != TrackSwitch::Unchanged) tracks.on = c.tracks == TrackSwitch::On;
            tracks.length = c.length;
            code = c.code;
            CheckRadioButton(dialog, 1000, 1015, id);
        }
        if (id == kEraseTracks) EndDialog(dialog, kTracksErase);
        if (id == kOk) EndDialog(dialog, code);
        if (id == kMenuButton) EndDialog(dialog, kMenu);
        return 0;
    };
    const int closedBy = RunDialog("TracksDlg", kMainWindow, procedure);
    // Unlike the other dialogs, a negative RunDialog result reports the last choice's code rather
    // than 1.
    return closedBy < 0 ? code : closedBy;
}

int MapOrientation(MapOrientationOptions& options) {
    if (!FindDialogTemplate(1037)) RegisterOptionDialogTemplates();
    constexpr int kTrackUp = 1000, kNorthUp = 1015, kNorthArrow = 1091, kPanningOff = 1138;
    auto procedure = [&](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            CheckRadioButton(dialog, kTrackUp, kNorthUp, options.trackUp ? kTrackUp : kNorthUp);
            SetChecked(dialog, kNorthArrow, options.activeNorthArrow ? Check::Yes : Check::No);
            // "Panning Off" is the inverse of panningAllowed: checked means panning is not
            // allowed.
            SetChecked(dialog, kPanningOff, options.panningAllowed ? Check::No : Check::Yes);
            return 0;
        }
        if (message != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        switch (const int id = CommandId(w)) {
            case kTrackUp:
            case kNorthUp:
                // Both radio ids share one case; trackUp is true only for Track Up.
                options.trackUp = id == kTrackUp;
                CheckRadioButton(dialog, kTrackUp, kNorthUp, id);
                break;
            case kNorthArrow:
                options.activeNorthArrow = !options.activeNorthArrow;
                SetChecked(dialog, kNorthArrow, options.activeNorthArrow ? Check::Yes : Check::No);
                break;
            case kPanningOff:
                options.panningAllowed = !options.panningAllowed;
                SetChecked(dialog, kPanningOff, options.panningAllowed ? Check::No : Check::Yes);
                break;
            case kOk: EndDialog(dialog, 1); break;
            case kMenuButton: EndDialog(dialog, kMenu); break;
            default: break;
        }
        return 0;
    };
    const int code = RunDialog(1037, kMainWindow, procedure);
    return code < 0 ? 1 : code;
}

int TaskOptions(TaskOptionFlags& f) {
    if (!FindDialogTemplate("TaskConfig")) RegisterOptionDialogTemplates();
    // The flags are bound by address, so each click writes straight into the caller's
    // TaskOptionFlags; only OK and Menu close this dialog.
    return RunToggles("TaskConfig",
                      {{1035, &f.AutoSwitchTPs}, {1034, &f.AutoZoomTPs}, {1031, &f.MultTasksOn},
                       {1032, &f.DeclareTasksOn}, {1030, &f.ShowFAIsector}, {1033, &f.PrescrAreaTaskOn}},
                      {});
}

int StartGates(GateTypeFlags& f) {
    if (!FindDialogTemplate("Gates")) RegisterOptionDialogTemplates();
    // Example: a click on the "Set" beside "Arc" (1005) closes with kGateArc, 40, keeping any gate
    // toggles already applied.
    return RunToggles("Gates",
                      {{1107, &f.PerpendicularGateOn}, {1106, &f.USGateOn}, {1109, &f.ArcGateOn},
                       {1108, &f.GateAltLimitOn}, {1117, &f.ArgentineArcOn}},
                      {{1006, kGateLength}, {1018, kGateCylinder}, {1005, kGateArc}, {1093, kGateAltitude}});
}

int SuaWarnings(bool& maxAltitudeWarning) {
    if (!FindDialogTemplate("SUAwarnings")) RegisterOptionDialogTemplates();
    // The first three rows are plain buttons that close with their codes; the "Set" beside "Max
    // Altitude" (1092) closes with kMaxAltitudeSet, 53.
    return RunToggles("SUAwarnings", {{1110, &maxAltitudeWarning}},
                      {{1006, kSuaAltitudes}, {1018, kSuaMargin}, {1005, kTwelveHourList}, {1092, kMaxAltitudeSet}});
}
