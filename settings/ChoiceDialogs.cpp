// The dialogs that choose a value: "Log Data to Flash Card" (159), "Select
// Your Equipment" (152), "Select Comm Port for GPS" (164) and "Units".
#include <algorithm>
#include <array>
#include <string_view>

#include "settings/DialogLayout.h"
#include "settings/SettingsDialogs.h"

namespace settings {

using namespace platform;
using namespace layout;

namespace {

struct EquipmentButton {
    int id;
    const char* text;
    // The code stored in Settings::EquipmentType for this button.
    char type;
};
// MarkEquipment checks radio buttons from kGpsNav to kGeneric, the first and last ids of this
// table.
constexpr std::array<EquipmentButton, 6> kEquipment = {{
    {equipment_ids::kGpsNav, "Camb. GPS-NAV", '0'},
    {equipment_ids::kCai302, "Cambridge 302", '1'},
    {equipment_ids::kZander, "Zander", '2'},
    {equipment_ids::kVolkslogger, "Volkslogger", '8'},
    {equipment_ids::kColibri, "Colibri/LX20", '<'},
    {equipment_ids::kGeneric, "Generic GPS", '3'},
}};

// Index i belongs to radio id kBaud4800 + i, so this order must follow the baud ids.
constexpr std::array<int, 4> kBauds = {4800, 9600, 19200, 57600};

// One radio button of the "Units" dialog: the group it sets and the name.
enum class UnitGroup { Speed, Distance, Altitude, SuaAltitude, Lift };
struct UnitButton {
    int id;
    UnitGroup group;
    std::string_view name;  // the stored name
};
// "kts", "m" and "ft" each appear in two groups; the group field keeps them apart when marking and
// setting.
constexpr std::array<UnitButton, 12> kUnitButtons = {{
    {units_ids::kKph, UnitGroup::Speed, "kph"},
    {units_ids::kMph, UnitGroup::Speed, "mph"},
    {units_ids::kKts, UnitGroup::Speed, "kts"},
    {units_ids::kKm, UnitGroup::Distance, "km"},
    {units_ids::kMiles, UnitGroup::Distance, "mi"},
    {units_ids::kNm, UnitGroup::Distance, "nm"},
    {units_ids::kMetres, UnitGroup::Altitude, "m"},
    {units_ids::kFeet, UnitGroup::Altitude, "ft"},
    {units_ids::kSuaMetres, UnitGroup::SuaAltitude, "m"},
    {units_ids::kSuaFeet, UnitGroup::SuaAltitude, "ft"},
    {units_ids::kMps, UnitGroup::Lift, "mps"},
    {units_ids::kLiftKts, UnitGroup::Lift, "kts"},
}};

// The currently stored name of one group, which MarkUnits compares against each button's name.
std::string_view UnitName(const nav::Units& u, UnitGroup g) {
    switch (g) {
        case UnitGroup::Speed: return u.speed.name;
        case UnitGroup::Distance: return u.distance.name;
        case UnitGroup::Altitude: return u.altitude.name;
        case UnitGroup::SuaAltitude: return u.suaAltitude.name;
        case UnitGroup::Lift: return u.lift.name;
    }
    // Reached only for a value outside the enumerators; the empty name matches no button.
    return {};
}

void SetUnit(nav::Units& u, UnitGroup g, std::string_view name) {
    switch (g) {
        // Speed goes through SetSpeedUnit; each other group is replaced by a unit built from the
        // name.
        case UnitGroup::Speed: nav::SetSpeedUnit(u, name); break;
        case UnitGroup::Distance: u.distance = nav::DistanceUnit(name); break;
        case UnitGroup::Altitude: u.altitude = nav::AltitudeUnit(name); break;
        case UnitGroup::SuaAltitude: u.suaAltitude = nav::SuaAltitudeUnit(name); break;
        case UnitGroup::Lift: u.lift = nav::LiftUnit(name); break;
    }
}

void MarkUnits(WindowHandle dialog, const nav::Units& u) {
    // A stored name that no button of its group has leaves every button of that group unticked.
    for (const UnitButton& b : kUnitButtons) SetChecked(dialog, b.id, UnitName(u, b.group) == b.name ? Check::Yes : Check::No);
}

// "Log Data to Flash Card": the box shows the interval after every change.
void ShowInterval(WindowHandle dialog, const Settings& s) { SetControlInt(dialog, flash_ids::kInterval, s.LoggingInterval); }

void TapFlash(WindowHandle dialog, Settings& s, int id) {
    using namespace flash_ids;
    switch (id) {
        case kLogOn: {
            // The new state is the opposite of the current mark: ticking sets
            // kLoggingIntervalWhenTicked and unticking sets 0.
            const bool tick = !IsChecked(dialog, kLogOn);
            s.LoggingInterval = tick ? kLoggingIntervalWhenTicked : 0;
            SetChecked(dialog, kLogOn, tick ? Check::Yes : Check::No);
            break;
        }
        case kUp:
            // Up stops at kMaxLoggingInterval and ticks the box, matching the opening rule that
            // the box is ticked whenever the interval is not 0.
            s.LoggingInterval = std::min(s.LoggingInterval + 1, kMaxLoggingInterval);
            SetChecked(dialog, kLogOn, Check::Yes);
            break;
        case kDown: s.LoggingInterval = std::max(s.LoggingInterval - 1, 0); break;
        // Ending the dialog returns before ShowInterval; unknown ids change nothing.
        case kMenuButton: EndDialog(dialog, kDialogMenu); return;
        case kDialogOk: EndDialog(dialog, kDialogOk); return;
        default: return;
    }
    ShowInterval(dialog, s);
}

void MarkEquipment(WindowHandle dialog, char type) {
    // Generic is the fallback for a type that no button has; with duplicate types the last entry
    // would win.
    int marked = equipment_ids::kGeneric;
    for (const EquipmentButton& b : kEquipment) {
        if (b.type == type) marked = b.id;
    }
    CheckRadioButton(dialog, equipment_ids::kGpsNav, equipment_ids::kGeneric, marked);
}

void MarkPort(WindowHandle dialog, const Settings& s) {
    const int port = PortOfMask(s.GpsPort);
    // There are nine port buttons from kCom1; a mask that is no single port gives port 0, which
    // passes -1 instead of a button id.
    CheckRadioButton(dialog, port_ids::kCom1, port_ids::kCom1 + 8, port == 0 ? -1 : port_ids::kCom1 + port - 1);
    int baudId = -1;
    for (size_t i = 0; i < kBauds.size(); ++i) {
        // A baud rate not in kBauds leaves baudId at -1.
        if (kBauds[i] == s.GpsBaud) baudId = port_ids::kBaud4800 + static_cast<int>(i);
    }
    CheckRadioButton(dialog, port_ids::kBaud4800, port_ids::kBaud57600, baudId);
}

DialogTemplate FlashTemplate() {
    using namespace flash_ids;
    DialogTemplate d = FullScreen("Log Data to Flash Card");
    AddCheckBox(d, kLogOn, "Log to Flash Card", 20);
    // Id -1 marks a plain label; kInterval next to it shows the number.
    d.controls.push_back({-1, ControlKind::Static, "Logging Interval (s)", {12, 62, 228, 82}, kStyleBold});
    d.controls.push_back({kInterval, ControlKind::Static, "", {12, 90, 80, 118}, kStyleCentre});
    d.controls.push_back({kUp, ControlKind::Button, "Up", {96, 88, 156, 88 + kButtonHeight}, kStyleNone});
    d.controls.push_back({kDown, ControlKind::Button, "Dwn", {164, 88, 224, 88 + kButtonHeight}, kStyleNone});
    d.controls.push_back({kPilotName, ControlKind::Button, "Pilot Name", {40, 150, 200, 150 + kButtonHeight},
                          kStyleDisabled});
    AddBottomRow(d, {{kMenuButton, "Menu"}, {kDialogOk, "OK"}});
    return d;
}

DialogTemplate EquipmentTemplate() {
    DialogTemplate d = FullScreen("Select Your Equipment");
    int top = 10;
    for (const EquipmentButton& b : kEquipment) {
        d.controls.push_back({b.id, ControlKind::RadioButton, b.text, {20, top, 220, top + kButtonHeight}, kStyleNone});
        // Each radio button is kButtonHeight tall, with 6 units between rows.
        top += kButtonHeight + 6;
    }
    // Only Menu is offered here: choosing a button already stores the equipment.
    AddBottomRow(d, {{kMenuButton, "Menu"}});
    return d;
}

DialogTemplate PortTemplate() {
    using namespace port_ids;
    DialogTemplate d = FullScreen("Select Comm Port for GPS");
    int top = AddGroup(d, "Port", 4, 3);
    for (int row = 0; row < 3; ++row) {
        // Ids run as kCom1 + row * 3 + column, matching the index into kNames, so row 2 column 0
        // is "Com 7".
        const int first = kCom1 + row * 3;
        static const char* const kNames[] = {"Com 1", "Com 2", "Com 3", "Com 4", "Com 5",
                                             "Com 6", "Com 7", "Com 8", "Com 9"};
        AddRadioRow(d, {{first, kNames[row * 3]}, {first + 1, kNames[row * 3 + 1]}, {first + 2, kNames[row * 3 + 2]}},
                    top);
        top += kRowHeight;
    }
    // The baud group starts 12 units below the last port row.
    top = AddGroup(d, "Baud Rate", top + 12, 2);
    AddRadioRow(d, {{kBaud4800, "4800"}, {kBaud9600, "9600"}}, top);
    AddRadioRow(d, {{kBaud19200, "19200"}, {kBaud57600, "57600"}}, top + kRowHeight);
    AddBottomRow(d, {{kMenuButton, "Menu"}, {kDialogOk, "OK"}});
    return d;
}

DialogTemplate UnitsTemplate() {
    using namespace units_ids;
    DialogTemplate d = FullScreen("Units");
    int top = 2;
    auto group = [&](const char* title, std::initializer_list<ButtonSpec> buttons) {
        // Each group holds one row of buttons and moves top down by 20 + kRowHeight + 4 for the
        // next group.
        AddRadioRow(d, buttons, AddGroup(d, title, top, 1));
        top += 20 + kRowHeight + 4;
    };
    group(" Speed ", {{kKph, "kph"}, {kMph, "mph"}, {kKts, "kts"}});
    group("Distance", {{kKm, "km"}, {kMiles, "miles"}, {kNm, "nm"}});
    // Labels such as "meters" differ from stored names such as "m"; kUnitButtons holds the stored
    // ones.
    group("Alts", {{kMetres, "meters"}, {kFeet, "feet"}});
    group("SUA Alts", {{kSuaMetres, "meters"}, {kSuaFeet, "feet"}});
    group("Lift", {{kMps, "mps"}, {kLiftKts, "kts"}});
    AddBottomRow(d, {{kMenuButton, "Menu"}, {kDialogOk, "OK"}});
    return d;
}

bool IsClick(MessageId message, WParam w) { return message == kMsgCommand && CommandCode(w) == kNotifyClick; }

}  // namespace

// One bit per port: port 1 gives 1 and port 3 gives 4; ports outside 1 to 9 give 0.
int PortMask(int port) { return port >= 1 && port <= 9 ? 1 << (port - 1) : 0; }

// Only a mask equal to a single port's bit maps back to a port; 0 or a mask with two bits, such as
// 6, gives 0.
int PortOfMask(int mask) {
    for (int port = 1; port <= 9; ++port) {
        if (mask == PortMask(port)) return port;
    }
    return 0;
}

void RegisterChoiceDialogTemplates() {
    EnsureTemplate(kFlashCardDialog, FlashTemplate);
    EnsureTemplate(kEquipmentDialog, EquipmentTemplate);
    EnsureTemplate(kCommPortDialog, PortTemplate);
    EnsureTemplate("Units", UnitsTemplate);
}

void RegisterSettingsDialogTemplates() {
    // Every Run function calls this first, so each dialog's template is ensured before the dialog
    // runs.
    RegisterCheckBoxDialogTemplates();
    RegisterChoiceDialogTemplates();
}

int RunFlashCardDialog(Settings& s) {
    RegisterSettingsDialogTemplates();
    return RunDialog(kFlashCardDialog, kMainWindow, [&s](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            // The box starts ticked exactly when the interval is not 0.
            SetChecked(dialog, flash_ids::kLogOn, s.LoggingInterval != 0 ? Check::Yes : Check::No);
            ShowInterval(dialog, s);
        } else if (IsClick(message, w)) {
            TapFlash(dialog, s, CommandId(w));
        }
        // Every message gets 1 here, clicks and others alike.
        return 1;
    });
}

int RunEquipmentDialog(Settings& s, const std::function<void()>& changed) {
    RegisterSettingsDialogTemplates();
    return RunDialog(kEquipmentDialog, kMainWindow, [&](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) MarkEquipment(dialog, s.EquipmentType);
        if (!IsClick(message, w)) return 1;
        const int id = CommandId(w);
        if (id == kMenuButton) EndDialog(dialog, kDialogMenu);
        for (const EquipmentButton& b : kEquipment) {
            if (b.id != id) continue;
            // isNew is taken before the store, so changed runs only when the type really changes.
            const bool isNew = s.EquipmentType != b.type;
            s.EquipmentType = b.type;
            MarkEquipment(dialog, b.type);
            // changed may be empty; when set, it is called after the new type is stored and
            // marked.
            if (isNew && changed) changed();
        }
        return 1;
    });
}

int RunCommPortDialog(Settings& s) {
    RegisterSettingsDialogTemplates();
    return RunDialog(kCommPortDialog, kMainWindow, [&s](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) MarkPort(dialog, s);
        if (!IsClick(message, w)) return 1;
        const int id = CommandId(w);
        if (id == kMenuButton) EndDialog(dialog, kDialogMenu);
        if (id == kDialogOk) EndDialog(dialog, kDialogOk);
        // Com ids map to ports 1 to 9: kCom1 + 2 stores PortMask(3), which is 4.
        if (id >= port_ids::kCom1 && id < port_ids::kCom1 + 9) s.GpsPort = PortMask(id - port_ids::kCom1 + 1);
        if (id >= port_ids::kBaud4800 && id <= port_ids::kBaud57600) {
            // The id offset indexes kBauds, so kBaud4800 + 1 stores 9600.
            s.GpsBaud = kBauds[static_cast<size_t>(id - port_ids::kBaud4800)];
        }
        // The marks are redrawn from the settings after every click, so they match what is stored.
        MarkPort(dialog, s);
        return 1;
    });
}

int RunUnitsDialog(nav::Units& units) {
    RegisterSettingsDialogTemplates();
    // The units object is changed in place on each tap; OK and Menu end the dialog without undoing
    // anything.
    return RunDialog("Units", kMainWindow, [&units](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) MarkUnits(dialog, units);
        if (!IsClick(message, w)) return 1;
        const int id = CommandId(w);
        if (id == kMenuButton) EndDialog(dialog, kDialogMenu);
        if (id == kDialogOk) EndDialog(dialog, kDialogOk);
        for (const UnitButton& b : kUnitButtons) {
            if (b.id == id) SetUnit(units, b.group, b.name);
        }
        MarkUnits(dialog, units);
        return 1;
    });
}

}  // namespace settings
