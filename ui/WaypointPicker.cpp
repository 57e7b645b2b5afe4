/*
 * Shows every waypoint name in a sorted list dialog with its own scroll bar and returns the chosen
 * waypoint. Fill runs when the dialog starts and builds a table from list position to waypoint
 * index alongside the list. Scroll keeps the scroll bar and the list's top entry in step. The
 * button handler reads the table to turn a list position back into a waypoint index.
 */
#include "ui/WaypointPicker.h"

#include <algorithm>
#include <vector>

#include "data/WaypointDb.h"
#include "platform/Dialog.h"
#include "platform/Window.h"

using namespace platform;

namespace {

constexpr int kList = 1000;
constexpr int kScroll = 1036;
constexpr int kGoTo = 1010;
constexpr int kExit = 1005;
constexpr int kMenu = 1006;
// kPage is the scroll bar's page size; kPageStep is how many lines one page up or page down moves.
constexpr int kPage = 10;
constexpr int kPageStep = 7;
constexpr int kLastTopFromEnd = 8;  // the top entry stays this far above the end

// The list and its scroll bar: list position to waypoint index, kept in
// step as the sorted list takes each name in.
struct PickerState {
    // indexAt[position] is the index of the waypoint shown at that list position.
    std::vector<int> indexAt;
    // Holds the position the most recent name got when it was added, or -1 while nothing has been
    // added.
    int lastInserted = -1;
};

// The sorted list reports where each name landed, and the index is inserted at that same position.
// This shifts later entries exactly as the list does, so the two stay aligned: adding B then A
// gives indexAt {1, 0}. A negative return means the name was not added, and the table is left
// unchanged.
void Fill(WindowHandle dialog, const WaypointDb& db, PickerState& state) {
    state.indexAt.reserve(static_cast<size_t>(db.count));
    for (int i = 0; i < db.count; ++i) {
        const int at = ListAdd(dialog, kList, db.waypoints[static_cast<size_t>(i)].name);
        if (at < 0) continue;
        state.indexAt.insert(state.indexAt.begin() + at, i);
        state.lastInserted = at;
    }
    SetScrollInfo(dialog, kScroll, {0, db.count, kPage, 0});
}

void Scroll(WindowHandle dialog, int code, int thumb) {
    ScrollInfo info = GetScrollInfo(dialog, kScroll);
    int position = info.position;
    switch (code) {
        case kScrollLineUp: position -= 1; break;
        case kScrollLineDown: position += 1; break;
        case kScrollPageUp: position -= kPageStep; break;
        case kScrollPageDown: position += kPageStep; break;
        case kScrollThumbPosition:
        case kScrollThumbTrack: position = thumb; break;
        default: return;
    }
    // The position is held between 0 and max, and a negative max counts as 0.
    info.position = std::clamp(position, 0, std::max(0, info.max));
    SetScrollInfo(dialog, kScroll, info);
    // The list's top entry stops kLastTopFromEnd short of max: with max 50, position 48 puts entry
    // 42 at the top.
    SetListTopIndex(dialog, kList, std::max(0, std::min(info.position, info.max - kLastTopFromEnd)));
}

}  // namespace

void RegisterWaypointPickerTemplate() {
    DialogTemplate t;
    t.caption = "Select Destination Waypoint ";
    t.rect = {0, 0, kScreenWidth, kScreenHeight};
    t.controls = {
        {kList, ControlKind::ListBox, "", {4, 4, 216, 242}, kStyleSorted},
        {kScroll, ControlKind::ScrollBar, "", {218, 4, 218 + kScrollBarWidth, 242}, kStyleNone},
        {kGoTo, ControlKind::Button, "GoTo", {4, 252, 78, 290}, kStyleNone},
        {kExit, ControlKind::Button, "Exit", {84, 252, 156, 290}, kStyleNone},
        {kMenu, ControlKind::Button, "Menu", {162, 252, 236, 290}, kStyleNone},
    };
    RegisterDialogTemplate("SelectWP", std::move(t));
}

WaypointChoice SelectWaypoint(const WaypointDb& waypoints, int current) {
    // The template is registered only on first use.
    if (!FindDialogTemplate("SelectWP")) RegisterWaypointPickerTemplate();
    PickerState state;
    // Starting from current with code 0 means that Exit, or closing any other way, returns the
    // waypoint passed in.
    WaypointChoice choice{current, 0};
    auto procedure = [&](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            Fill(dialog, waypoints, state);
            return 0;
        }
        if (message == kMsgVScroll) {
            // The scroll code is in the low 16 bits of w, and the thumb position is in the high 16
            // bits.
            Scroll(dialog, static_cast<int>(w & 0xFFFF), static_cast<int>((w >> 16) & 0xFFFF));
            return 0;
        }
        if (message != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        switch (CommandId(w)) {
            case kGoTo: {
                int at = ListSelection(dialog, kList);
                if (at < 0) at = state.lastInserted;
                // With no selection and no names, at stays -1, and the bounds check leaves
                // choice.index at current.
                if (at >= 0 && at < static_cast<int>(state.indexAt.size())) choice.index = state.indexAt[static_cast<size_t>(at)];
                EndDialog(dialog, kGoTo);
                break;
            }
            case kExit: EndDialog(dialog, kExit); break;
            case kMenu:
                choice.code = kWaypointPickerMenu;
                EndDialog(dialog, kMenu);
                break;
            default: break;
        }
        return 0;
    };
    (void)RunDialog("SelectWP", kMainWindow, procedure);
    return choice;
}
