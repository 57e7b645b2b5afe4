/*
 * Runs the task-editing flow on the platform dialog engine. RunTaskEditor optionally shows the
 * task picker, then loads the chosen task, runs the point editor and saves the task again. The
 * point editor's buttons go through InsertPoint, ReplacePoint and DeletePoint, which edit
 * Task::points and keep an EditorSelection up to date. Every point they touch gets its `changed`
 * flag set, so later area building knows which targets to reset. EditAssignedArea edits one
 * point's radius and radials with clamped steps. Dialog templates are registered lazily the first
 * time a dialog needs them.
 */
#include "task/TaskEditor.h"

#include <algorithm>
#include <cstdio>

#include "data/WaypointDb.h"
#include "platform/Dialog.h"
#include "platform/Prompt.h"
#include "task/TaskSettings.h"

using namespace platform;

namespace task {

namespace {

using namespace editor_ids;

// The blank last line of the point list stands for the position after the last point; selecting it
// makes Replace append a point.
constexpr const char* kBlankLine = "    ";

// Also cuts pointCount to the limit, which drops any points beyond it before the prompt is shown.
void RefusePoint(Task& task, int limit) {
    task.pointCount = limit;
    if (limit == kMaxPoints)
        (void)ShowPrompt("Cannot enter more than 14 turnpoints", "Over 14 turnpoints");
    else
        (void)ShowPrompt("Cannot enter more than 8 turnpoints in area task", "Too many turnpoints");
}

bool EntryChosen(const Task& task, const EditorSelection& s) { return s.entry >= 0 && s.entry < task.entryCount; }

// Each line shows the label of the entry the point refers to, plus the blank line, so the list has
// pointCount + 1 lines.
void FillPointList(WindowHandle dialog, const Task& task, int selected) {
    ListClear(dialog, kPointList);
    for (int i = 0; i < task.pointCount; ++i)
        ListAdd(dialog, kPointList, task.entries[static_cast<size_t>(task.points[static_cast<size_t>(i)].entry)].label);
    ListAdd(dialog, kPointList, kBlankLine);
    SetListSelection(dialog, kPointList, selected);
}

}  // namespace

EditResult InsertPoint(Task& task, const TaskSettings& settings, EditorSelection& s) {
    if (task.pointCount >= kMaxPoints) {
        RefusePoint(task, kMaxPoints);
        return EditResult::Refused;
    }
    // With area tasks, inserting is refused once pointCount reaches kMaxAreaTaskPoints.
    if (settings.PrescrAreaTaskOn && task.pointCount > kMaxAreaTaskPoints - 1) {
        RefusePoint(task, kMaxAreaTaskPoints);
        return EditResult::Refused;
    }
    if (!EntryChosen(task, s)) return EditResult::Ignored;
    // A selection outside the list, including the blank line, inserts at the end.
    const int at = s.line < 0 || s.line > task.pointCount ? task.pointCount : s.line;
    // Points from `at` onward move up one place and are all marked changed, because their
    // positions in the task change.
    for (int i = task.pointCount; i > at; --i) {
        task.points[static_cast<size_t>(i)] = task.points[static_cast<size_t>(i - 1)];
        task.points[static_cast<size_t>(i)].changed = true;
    }
    task.points[static_cast<size_t>(at)] = TaskPoint{};
    task.points[static_cast<size_t>(at)].entry = s.entry;
    task.points[static_cast<size_t>(at)].changed = true;
    ++task.pointCount;
    s.line = at + 1;  // the line selected before, moved down
    return EditResult::Done;
}

EditResult ReplacePoint(Task& task, EditorSelection& s) {
    const bool blank = s.line < 0 || s.line >= task.pointCount;
    // Only appending can exceed the point limit; replacing an existing line keeps the count.
    if (blank && task.pointCount > kMaxPoints - 1) {
        RefusePoint(task, kMaxPoints);
        return EditResult::Refused;
    }
    if (!EntryChosen(task, s)) return EditResult::Ignored;
    if (blank) {
        // Appends; the area-task limit is applied when the task is next loaded.
        task.points[static_cast<size_t>(task.pointCount)] = TaskPoint{};
        task.points[static_cast<size_t>(task.pointCount)].entry = s.entry;
        task.points[static_cast<size_t>(task.pointCount)].changed = true;
        ++task.pointCount;
        // The selection moves to the new blank line, so repeated Replace presses keep appending.
        s.line = task.pointCount;
        return EditResult::Done;
    }
    task.points[static_cast<size_t>(s.line)].entry = s.entry;
    task.points[static_cast<size_t>(s.line)].changed = true;
    return EditResult::Done;
}

EditResult DeletePoint(Task& task, EditorSelection& s) {
    if (task.pointCount == 0 || s.line < 0 || s.line >= task.pointCount) return EditResult::Ignored;
    // Later points shift down and are marked changed. s.line stays the same, so it now selects the
    // following point, or the blank line when the last point was deleted.
    for (int i = s.line; i + 1 < task.pointCount; ++i) {
        task.points[static_cast<size_t>(i)] = task.points[static_cast<size_t>(i + 1)];
        task.points[static_cast<size_t>(i)].changed = true;
    }
    --task.pointCount;
    return EditResult::Done;
}

// Registers four templates: the picker, the point editor, and the kilometre and mile area dialogs.
void RegisterTaskEditorTemplates() {
    DialogTemplate pick;
    pick.caption = "Choose Task to Edit";
    pick.rect = {0, 0, 240, 320};
    for (int i = 0; i < 10; ++i) {
        // Ten radio buttons laid out in two 116-wide columns and five rows 36 apart. For example,
        // i = 3 is column 1, row 1, giving {124, 44, 232, 74}.
        const int column = i % 2, row = i / 2;
        const Rect r{8 + column * 116, 8 + row * 36, 116 + column * 116, 38 + row * 36};
        pick.controls.push_back({kTaskButtons[i], ControlKind::RadioButton, TaskName(i + 1), r, kStyleNone});
    }
    pick.controls.push_back({kEdit, ControlKind::Button, "Edit", {8, 200, 78, 240}, kStyleNone});
    pick.controls.push_back({kOk, ControlKind::Button, "OK", {84, 200, 154, 240}, kStyleNone});
    pick.controls.push_back({kMenu, ControlKind::Button, "Menu", {160, 200, 232, 240}, kStyleNone});
    RegisterDialogTemplate("PickTaskDlg", std::move(pick));

    DialogTemplate edit;
    edit.caption = "Task";
    edit.rect = {0, 0, 240, 320};
    edit.controls = {
        {kPointList, ControlKind::ListBox, "", {4, 4, 160, 140}, kStyleNone},
        {kInsert, ControlKind::Button, "Insert", {166, 4, 234, 34}, kStyleNone},
        {kReplace, ControlKind::Button, "Replc", {166, 40, 234, 70}, kStyleNone},
        {kDelete, ControlKind::Button, "Del", {166, 76, 234, 106}, kStyleNone},
        {kDone, ControlKind::Button, "Done", {166, 112, 234, 142}, kStyleNone},
        {kEntryList, ControlKind::ListBox, "", {4, 148, 234, 292}, kStyleNone},
    };
    RegisterDialogTemplate("TaskDlg", std::move(edit));

    // Builds both area dialogs from one layout. Only the kilometre variant gets the radial rows
    // and the note about circles, and both end with an OK button.
    auto area = [](const char* caption, bool radials) {
        DialogTemplate d;
        d.caption = caption;
        d.rect = {0, 0, 240, 320};
        d.controls = {
            {kAreaTurnpoint, ControlKind::Static, "", {4, 4, 234, 26}, kStyleCentre},
            {-1, ControlKind::Static, radials ? "Radius km" : "Radius miles", {4, 32, 100, 54}, kStyleNone},
            {kRadius, ControlKind::Static, "", {104, 32, 150, 54}, kStyleCentre},
            {kRadiusUp, ControlKind::Button, "Up", {156, 30, 194, 58}, kStyleNone},
            {kRadiusDown, ControlKind::Button, "Dwn", {198, 30, 236, 58}, kStyleNone},
        };
        if (radials) {
            const std::vector<ControlTemplate> more = {
                {-1, ControlKind::Static, "Rdial 1", {4, 66, 100, 88}, kStyleNone},
                {kRadial1, ControlKind::Static, "", {104, 66, 150, 88}, kStyleCentre},
                {kRadial1Up, ControlKind::Button, "Up", {156, 64, 194, 92}, kStyleNone},
                {kRadial1Down, ControlKind::Button, "Dwn", {198, 64, 236, 92}, kStyleNone},
                {-1, ControlKind::Static, "Rdial 2", {4, 100, 100, 122}, kStyleNone},
                {kRadial2, ControlKind::Static, "", {104, 100, 150, 122}, kStyleCentre},
                {kRadial2Up, ControlKind::Button, "Up", {156, 98, 194, 126}, kStyleNone},
                {kRadial2Down, ControlKind::Button, "Dwn", {198, 98, 236, 126}, kStyleNone},
                {-1, ControlKind::Static, "For circle, set radials to 0 degrees.", {4, 134, 236, 172},
                 kStyleMultiLine},
            };
            d.controls.insert(d.controls.end(), more.begin(), more.end());
        }
        d.controls.push_back({kAreaOk, ControlKind::Button, "OK", {80, 240, 160, 272}, kStyleNone});
        return d;
    };
    RegisterDialogTemplate("Prescrtask", area("Turn Area", true));
    RegisterDialogTemplate("AssignedCircle", area("Assigned Circle Radius", false));
}

namespace {

// "PickTaskDlg": answers kEdit, kOk or kMenu; the chosen task is set at once.
int RunPicker(Task& task) {
    // The id range 1000–1029 covers every kTaskButtons id, so checking one button clears the
    // others.
    auto procedure = [&task](WindowHandle dialog, MessageId id, WParam w, LParam) -> LResult {
        if (id == kMsgInitDialog) {
            CheckRadioButton(dialog, 1000, 1029, kTaskButtons[task.taskNumber - 1]);
            return 0;
        }
        if (id != kMsgCommand || CommandCode(w) != kNotifyClick) return 0;
        const int control = CommandId(w);
        // Choosing a radio button switches the task's number and name at once, before any closing
        // button is pressed.
        for (int i = 0; i < 10; ++i) {
            if (control != kTaskButtons[i]) continue;
            CheckRadioButton(dialog, 1000, 1029, control);
            task.taskNumber = i + 1;
            task.name = TaskName(i + 1);
        }
        if (control == kEdit || control == kOk || control == kMenu) EndDialog(dialog, control);
        return 0;
    };
    // Returns the id of the button that closed the dialog, or whatever RunDialog gives when the
    // dialog is closed another way.
    return RunDialog("PickTaskDlg", kMainWindow, procedure);
}

void RunPointEditor(Task& task, const TaskSettings& settings) {
    EditorSelection selection;
    // The editor opens on the blank line, so the first Replace appends.
    selection.line = task.pointCount;
    // Flags are cleared so that only points touched in this session end up marked changed.
    for (TaskPoint& p : task.points) p.changed = false;
    auto procedure = [&](WindowHandle dialog, MessageId id, WParam w, LParam) -> LResult {
        if (id == kMsgInitDialog) {
            for (int i = 0; i < task.entryCount; ++i) ListAdd(dialog, kEntryList, task.entries[static_cast<size_t>(i)].label);
            FillPointList(dialog, task, selection.line);
            return 0;
        }
        if (id != kMsgCommand) return 0;
        const int control = CommandId(w);
        // Every selection change re-reads both lists, so the selection always holds the current
        // pair.
        if (CommandCode(w) == kNotifySelChange && (control == kEntryList || control == kPointList)) {
            selection.entry = ListSelection(dialog, kEntryList);
            selection.line = ListSelection(dialog, kPointList);
            return 0;
        }
        if (CommandCode(w) != kNotifyClick) return 0;
        EditResult result = EditResult::Ignored;
        if (control == kInsert) result = InsertPoint(task, settings, selection);
        if (control == kReplace) result = ReplacePoint(task, selection);
        if (control == kDelete) result = DeletePoint(task, selection);
        // The list is refilled only after a successful edit, and it reselects the line the edit
        // left in the selection.
        if (result == EditResult::Done) FillPointList(dialog, task, selection.line);
        if (control == kDone) EndDialog(dialog, kDone);
        return 0;
    };
    (void)RunDialog("TaskDlg", kMainWindow, procedure);
}

}  // namespace

int RunTaskEditor(Task& task, const TaskSettings& settings) {
    // Templates are registered on first use.
    if (!FindDialogTemplate("TaskDlg")) RegisterTaskEditorTemplates();
    const std::string oldName = task.name;
    const int oldCount = task.pointCount;
    int picked = kEdit;
    // Without multiple tasks the picker is skipped, the task is always "Task A" number 1, and
    // picked stays kEdit.
    if (settings.MultTasksOn) {
        picked = RunPicker(task);
        if (picked != kEdit && picked != kOk) picked = kMenu;  // closed without a choice
        // Switching to another task resets flight progress.
        if (task.name != oldName) ResetProgress(task);
    } else {
        task.name = "Task A";
        task.taskNumber = 1;
    }
    const StoreOptions options{settings.PrescrAreaTaskOn, settings.distanceInKilometres};
    LoadTask(task, options);
    // The area-task limit is applied here, after loading, which cuts off points appended beyond it
    // in an earlier session.
    if (settings.PrescrAreaTaskOn && task.pointCount > kMaxAreaTaskPoints) task.pointCount = kMaxAreaTaskPoints;
    // After the mapping above, only kEdit reaches the point editor.
    const bool edit = picked != kOk && picked != kMenu;
    if (edit) RunPointEditor(task, settings);
    // A grown point list or a different task marks every point changed, so all area targets are
    // reset on the next build.
    if (task.pointCount > oldCount || task.name != oldName)
        for (TaskPoint& p : task.points) p.changed = true;
    (void)SaveTask(task, options);
    if (picked == kOk) return kEditorPicked;
    if (picked == kMenu) return kEditorMenu;
    return kEditorEdited;
}

namespace {

// Radials step in fives within 0–355: 360 wraps to 0 and −5 wraps to 355.
int Wrapped(int radial) { return radial >= 360 ? 0 : (radial < 0 ? 355 : radial); }

}  // namespace

void EditAssignedArea(Task& task, int point, const WaypointDb& waypoints, bool km) {
    if (point < 1 || point >= task.pointCount) return;
    if (!FindDialogTemplate("Prescrtask")) RegisterTaskEditorTemplates();
    TaskPoint& p = task.points[static_cast<size_t>(point)];
    const int w = PointWaypoint(task, point);
    // Without a valid waypoint the heading line stays two spaces.
    char line[80] = "  ";
    if (w >= 0 && w < waypoints.count)
        std::snprintf(line, sizeof line, "%d %s", static_cast<int>(waypoints.waypoints[static_cast<size_t>(w)].number),
                      waypoints.waypoints[static_cast<size_t>(w)].name);
    auto show = [&](WindowHandle dialog) {
        SetControlInt(dialog, kRadius, p.areaRadius);
        if (km) {
            SetControlInt(dialog, kRadial1, p.areaRadial1);
            SetControlInt(dialog, kRadial2, p.areaRadial2);
        }
    };
    auto procedure = [&](WindowHandle dialog, MessageId id, WParam wp, LParam) -> LResult {
        if (id == kMsgInitDialog) {
            SetControlText(dialog, kAreaTurnpoint, line);
            show(dialog);
            return 0;
        }
        if (id != kMsgCommand || CommandCode(wp) != kNotifyClick) return 0;
        const int control = CommandId(wp);
        if (km) {
            // Steps are 1 up to 5 and 5 beyond, capped at 200. Up goes 4→5→10, and down goes
            // 10→5→4. Radius never drops below 0.
            if (control == kRadiusUp) p.areaRadius = std::min(200, p.areaRadius + (p.areaRadius <= 4 ? 1 : 5));
            if (control == kRadiusDown) p.areaRadius = std::max(0, p.areaRadius - (p.areaRadius > 5 ? 5 : 1));
            if (control == kRadial1Up) p.areaRadial1 = Wrapped(p.areaRadial1 + 5);
            if (control == kRadial1Down) p.areaRadial1 = Wrapped(p.areaRadial1 - 5);
            if (control == kRadial2Up) p.areaRadial2 = Wrapped(p.areaRadial2 + 5);
            if (control == kRadial2Down) p.areaRadial2 = Wrapped(p.areaRadial2 - 5);
        } else {
            // The mile dialog only changes the radius, in steps of 1 between 0 and 30, and leaves
            // the radials as they are.
            if (control == kRadiusUp) p.areaRadius = std::min(30, p.areaRadius + 1);
            if (control == kRadiusDown) p.areaRadius = std::max(0, p.areaRadius - 1);
        }
        // Values are redrawn after every click, and the dialog closes only on OK.
        show(dialog);
        if (control == kAreaOk) EndDialog(dialog, kAreaOk);
        return 0;
    };
    (void)RunDialog(km ? "Prescrtask" : "AssignedCircle", kMainWindow, procedure);
}

}  // namespace task
