/*
 * Shows a modal list of the shut-off airspace areas and collects the ones the pilot turns back on.
 * The template is registered on first use. `lines` maps each list row to its area index, and the
 * procedure removes a row from the list box and from `lines` together, so row numbers and indexes
 * stay aligned.
 */
#include "ui/ShutOffList.h"

#include "data/SuaDb.h"
#include "platform/Dialog.h"
#include "platform/Window.h"

using namespace platform;

namespace {

constexpr int kList = 1000;
constexpr int kOn = 1005;
constexpr int kDone = 1006;

}  // namespace

void RegisterShutOffListTemplate() {
    DialogTemplate t;
    t.caption = "SUAs shut off for twelve hours";
    t.rect = {0, 0, kScreenWidth, kScreenHeight};
    t.controls = {
        {kList, ControlKind::ListBox, "", {6, 6, 234, 236}, kStyleNone},
        {kOn, ControlKind::Button, "ON", {10, 250, 110, 288}, kStyleNone},
        {kDone, ControlKind::Button, "Done", {128, 250, 230, 288}, kStyleNone},
    };
    RegisterDialogTemplate("SUA12HourList", std::move(t));
}

std::vector<int> ShutOffList(const SuaDb& sua) {
    if (!FindDialogTemplate("SUA12HourList")) RegisterShutOffListTemplate();
    // The areas behind the list's lines, removed with them.
    std::vector<int> lines;
    // Bounded by both the database count and the array capacity.
    for (int i = 0; i < sua.count && i < SuaDb::kCapacity; ++i) {
        if (sua.areas[static_cast<size_t>(i)].shutOff) lines.push_back(i);
    }
    std::vector<int> chosen;
    auto procedure = [&](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            for (int index : lines) ListInsert(dialog, kList, -1, sua.areas[static_cast<size_t>(index)].name);
            // The placeholder row has no entry in `lines`, so selecting it is ignored below.
            if (lines.empty()) ListInsert(dialog, kList, -1, kNoShutOffLine);
            return 0;
        }
        if (message != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        if (CommandId(w) == kOn) {
            const int selected = ListSelection(dialog, kList);
            // Nothing is selected, or the placeholder row is: the click does nothing.
            if (selected < 0 || selected >= static_cast<int>(lines.size())) return 0;
            // Example: areas 2, 5 and 9 are off; pressing ON on row 1 adds 5 to `chosen` and
            // leaves the rows for 2 and 9.
            chosen.push_back(lines[static_cast<size_t>(selected)]);
            lines.erase(lines.begin() + selected);
            (void)ListDelete(dialog, kList, selected);
            // Clearing the selection means a second ON press needs a fresh choice.
            SetListSelection(dialog, kList, -1);
        } else if (CommandId(w) == kDone) {
            EndDialog(dialog, kDone);
        }
        return 0;
    };
    (void)RunDialog("SUA12HourList", kMainWindow, procedure);
    return chosen;
}
