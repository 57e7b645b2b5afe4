// The dialogs made of check boxes over on/off settings: "FinalGlide",
// "MapShownItems", "More_Prefs" and "Cambridge Data Transfer" (158).
#include <span>

#include "settings/DialogLayout.h"
#include "settings/SettingsDialogs.h"

namespace settings {

using namespace platform;
using namespace layout;

namespace {

// A check box over one on/off setting; `inverted` when the setting holds
// the opposite of the box ("Final Glide Info On" is stored as hidden).
struct FlagBox {
    int id;
    const char* text;
    // A pointer to member, so one table row can read and write any bool of Settings.
    bool Settings::*flag;
    bool inverted = false;
};

// A button that closes the dialog with `code`.
struct Exit {
    int id;
    int code;
};

// The first box is inverted: it is ticked while finalGlideInfoHidden is false.
constexpr FlagBox kFinalGlideBoxes[] = {
    {final_glide_ids::kInfoOn, "Final Glide Info On", &Settings::finalGlideInfoHidden, true},
    {final_glide_ids::kTotalEnergy, "Total Energy FG", &Settings::TEfinalglide},
    {final_glide_ids::kDifferentialAlt, "Differential Alt.", &Settings::DiffAlt},
};
// Finish height ends the dialog with kFinishHeightRequest; the id of OK doubles as its own code.
constexpr Exit kFinalGlideExits[] = {
    {final_glide_ids::kFinishHeight, kFinishHeightRequest}, {kMenuButton, kDialogMenu}, {kDialogOk, kDialogOk}};

// The name boxes of this group are not listed here: they set 0/1/2 values through kNamePairs.
constexpr FlagBox kShownNumberBoxes[] = {
    {shown_items_ids::kTpNumbers, "Show TP Numbers", &Settings::ShowTPnumbers},
    {shown_items_ids::kOtherNumbers, "Show Other WP Numbers", &Settings::ShowOtherWPnumbers},
};
constexpr FlagBox kTouchInfoBoxes[] = {
    {shown_items_ids::kComments, "Show Waypoint Comments", &Settings::ShowWPInfoComments},
    {shown_items_ids::kCoordinates, "Show Waypoint Coordinates", &Settings::ShowWPInfoCoords},
};
constexpr Exit kShownItemsExits[] = {
    {shown_items_ids::kNext, kShownItemsNext}, {kMenuButton, kDialogMenu}, {kDialogOk, kDialogOk}};

// Seven entries; NumbersTemplate passes 7 to AddGroup for this group.
constexpr FlagBox kNumberBoxes[] = {
    {numbers_ids::kBearing, "Show Bearing", &Settings::showBearing},
    {numbers_ids::kTrack, "Show Track", &Settings::showTrack},
    {numbers_ids::kTrackError, "Show Track Error", &Settings::showTrackError},
    {numbers_ids::kWindDirection, "Show Numeric Wind Direction", &Settings::showNumericWindDirection},
    {numbers_ids::kAverageNetto, "Show Average Netto", &Settings::showAverageNetto},
    {numbers_ids::kDeltaWind, "Show Delta Wind", &Settings::showDeltaWind},
    {numbers_ids::kSpeedToFly, "Show Speed-to-fly", &Settings::showSpeedToFly},
};

constexpr FlagBox kExchangeBoxes[] = {
    {exchange_ids::kMcCready, "Exchange Mc", &Settings::exchangeMacCready},
    {exchange_ids::kActiveWaypoint, "Exch. Active WPT", &Settings::exchangeActiveWaypoint},
};
// Shared by the numbers dialog and the exchange dialog.
constexpr Exit kMenuOkExits[] = {{kMenuButton, kDialogMenu}, {kDialogOk, kDialogOk}};

// A name box and its first-five-letters partner over one 0/1/2 setting.
struct NamePair {
    // namesId stands for value 1 and fiveId for value 2; neither box is ticked for 0.
    int namesId;
    int fiveId;
    int Settings::*value;
};
constexpr NamePair kNamePairs[] = {
    {shown_items_ids::kTpNames, shown_items_ids::kTpFive, &Settings::ShowTPnames},
    {shown_items_ids::kOtherNames, shown_items_ids::kOtherFive, &Settings::ShowOtherWPnames},
};

// The comparison with inverted acts as an exclusive or: a true flag on an inverted box shows
// unticked.
bool BoxShown(const Settings& s, const FlagBox& box) { return s.*box.flag != box.inverted; }

// Sets each box of one group from its setting; used when the dialog opens.
void MarkBoxes(WindowHandle dialog, const Settings& s, std::span<const FlagBox> boxes) {
    for (const FlagBox& box : boxes) SetChecked(dialog, box.id, BoxShown(s, box) ? Check::Yes : Check::No);
}

void MarkNames(WindowHandle dialog, const Settings& s) {
    for (const NamePair& p : kNamePairs) {
        SetChecked(dialog, p.namesId, s.*p.value == 1 ? Check::Yes : Check::No);
        // A value outside 0 to 2 leaves both boxes unticked.
        SetChecked(dialog, p.fiveId, s.*p.value == 2 ? Check::Yes : Check::No);
    }
}

// A tap on a name box: ticking sets its value (which clears its partner's
// mark), tapping the ticked one sets 0.
bool TapName(WindowHandle dialog, Settings& s, int id) {
    for (const NamePair& p : kNamePairs) {
        if (id != p.namesId && id != p.fiveId) continue;
        const int value = id == p.namesId ? 1 : 2;
        // Example: from value 1, a tap on the five box gives 2 and a second tap gives 0; MarkNames
        // then redraws both boxes of every pair.
        s.*p.value = s.*p.value == value ? 0 : value;
        MarkNames(dialog, s);
        return true;
    }
    return false;
}

// Flips the setting of a tapped box and its mark; false for other ids.
bool TapBox(WindowHandle dialog, Settings& s, std::span<const FlagBox> boxes, int id) {
    for (const FlagBox& box : boxes) {
        if (box.id != id) continue;
        // The stored flag flips and BoxShown derives the mark from it, so an inverted box flips
        // its hidden setting in the same way.
        s.*box.flag = !(s.*box.flag);
        SetChecked(dialog, id, BoxShown(s, box) ? Check::Yes : Check::No);
        return true;
    }
    return false;
}

int FlagDialog(const DialogName& name, Settings& s, std::initializer_list<std::span<const FlagBox>> groups,
               std::span<const Exit> exits, bool withNames = false) {
    RegisterSettingsDialogTemplates();
    // Each tap changes s at once, and neither OK nor Menu undoes anything, so the caller gets the
    // settings as the pilot left them.
    return RunDialog(name, kMainWindow, [&](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            for (std::span<const FlagBox> g : groups) MarkBoxes(dialog, s, g);
            if (withNames) MarkNames(dialog, s);
            return 1;
        }
        // Anything other than a button click returns 0, while handled messages return 1.
        if (message != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        const int id = CommandId(w);
        // Boxes are tried before name pairs and exits; the first group that holds the id takes the
        // click.
        for (std::span<const FlagBox> g : groups) {
            if (TapBox(dialog, s, g, id)) return 1;
        }
        if (withNames && TapName(dialog, s, id)) return 1;
        // There is no break: every exit with this id ends the dialog, and an id that matches
        // nothing is still answered with 1.
        for (const Exit& e : exits) {
            if (e.id == id) EndDialog(dialog, e.code);
        }
        return 1;
    });
}

void AddBoxes(DialogTemplate& d, std::span<const FlagBox> boxes, int& top) {
    for (const FlagBox& box : boxes) {
        // top is advanced by kRowHeight per box and passed by reference, so the caller's next
        // control lands below the last box.
        AddCheckBox(d, box.id, box.text, top);
        top += kRowHeight;
    }
}

DialogTemplate FinalGlideTemplate() {
    DialogTemplate d = FullScreen("Final Glide Configure");
    int top = 10;
    AddBoxes(d, kFinalGlideBoxes, top);
    // The button sits 16 units below the last box.
    d.controls.push_back({final_glide_ids::kFinishHeight, ControlKind::Button, "Finish height AGL",
                          {40, top + 16, 200, top + 16 + kButtonHeight}, kStyleNone});
    AddBottomRow(d, {{kMenuButton, "Menu"}, {kDialogOk, "OK"}});
    return d;
}

DialogTemplate ShownItemsTemplate() {
    DialogTemplate d = FullScreen("Map Display Options");
    // AddGroup's result is used as the top of the first row.
    int top = AddGroup(d, "Show On Map", 2, 6);
    AddBoxes(d, kShownNumberBoxes, top);
    // The four name boxes are added here by hand, because they have no FlagBox entry.
    for (const auto& [id, text] : {std::pair{shown_items_ids::kTpNames, "Show TP Names"},
                                   std::pair{shown_items_ids::kTpFive, "Show TP First 5 Letters"},
                                   std::pair{shown_items_ids::kOtherNames, "Show Other WP Names"},
                                   std::pair{shown_items_ids::kOtherFive, "Show Other WP First 5 Letters"}}) {
        AddCheckBox(d, id, text, top);
        top += kRowHeight;
    }
    // The second group starts 6 units below the last name box.
    top = AddGroup(d, "Show On Touching Waypoints", top + 6, 2);
    AddBoxes(d, kTouchInfoBoxes, top);
    AddBottomRow(d, {{shown_items_ids::kNext, "Next"}, {kMenuButton, "Menu"}, {kDialogOk, "OK"}});
    return d;
}

DialogTemplate NumbersTemplate() {
    DialogTemplate d = FullScreen("Select Displayed Numbers");
    int top = AddGroup(d, "Display Numbers on Main Screen", 4, 7);
    AddBoxes(d, kNumberBoxes, top);
    AddBottomRow(d, {{kMenuButton, "Menu"}, {kDialogOk, "OK"}});
    return d;
}

DialogTemplate ExchangeTemplate() {
    DialogTemplate d = FullScreen("Cambridge Data Transfer");
    // This dialog has no group; the boxes start at 20.
    int top = 20;
    AddBoxes(d, kExchangeBoxes, top);
    AddBottomRow(d, {{kMenuButton, "Menu"}, {kDialogOk, "OK"}});
    return d;
}

}  // namespace

void RegisterCheckBoxDialogTemplates() {
    // These names must match the ones FlagDialog is run with; kExchangeDialog is used in both
    // places.
    EnsureTemplate("FinalGlide", FinalGlideTemplate);
    EnsureTemplate("MapShownItems", ShownItemsTemplate);
    EnsureTemplate("More_Prefs", NumbersTemplate);
    EnsureTemplate(kExchangeDialog, ExchangeTemplate);
}

int RunFinalGlideDialog(Settings& s) { return FlagDialog("FinalGlide", s, {kFinalGlideBoxes}, kFinalGlideExits); }

// Only this dialog passes withNames, so only it handles the name pairs.
int RunMapShownItemsDialog(Settings& s) {
    return FlagDialog("MapShownItems", s, {kShownNumberBoxes, kTouchInfoBoxes}, kShownItemsExits, true);
}

int RunDisplayedNumbersDialog(Settings& s) { return FlagDialog("More_Prefs", s, {kNumberBoxes}, kMenuOkExits); }

int RunExchangeDialog(Settings& s) { return FlagDialog(kExchangeDialog, s, {kExchangeBoxes}, kMenuOkExits); }

}  // namespace settings
