#pragma once
// Editing the task: the picker of the ten stored tasks ("PickTaskDlg"), the
// editor of the task's points ("TaskDlg") and the assigned-area dialogs
// ("Prescrtask" in kilometres, "AssignedCircle" in miles). Dialogs run on the
// platform's dialog engine; limits are told through the platform's prompt.
#include "task/Task.h"
#include "task/TaskStore.h"

namespace task {

struct TaskSettings;

namespace editor_ids {
// "PickTaskDlg": the radio buttons of Task A to Task J, in that order.
inline constexpr int kTaskButtons[10] = {1000, 1015, 1001, 1002, 1003, 1004, 1014, 1016, 1028, 1029};
inline constexpr int kEdit = 1;
inline constexpr int kOk = 3;
inline constexpr int kMenu = 1083;
// "TaskDlg".
inline constexpr int kEntryList = 1000;
inline constexpr int kPointList = 1004;
inline constexpr int kInsert = 1005;
inline constexpr int kReplace = 1006;
inline constexpr int kDelete = 1007;
inline constexpr int kDone = 1010;
// "Prescrtask" and "AssignedCircle".
inline constexpr int kAreaTurnpoint = 1100;
inline constexpr int kRadius = 1101;
inline constexpr int kRadiusUp = 1102;
inline constexpr int kRadiusDown = 1103;
inline constexpr int kRadial1 = 1104;
inline constexpr int kRadial1Up = 1105;
inline constexpr int kRadial1Down = 1106;
inline constexpr int kRadial2 = 1107;
inline constexpr int kRadial2Up = 1108;
inline constexpr int kRadial2Down = 1109;
inline constexpr int kAreaOk = 1110;
}  // namespace editor_ids

// What the editing flow answers.
inline constexpr int kEditorPicked = 0;   // "OK" in the picker: a task chosen, not edited
inline constexpr int kEditorMenu = 41;    // "Menu" in the picker
inline constexpr int kEditorEdited = 1;

void RegisterTaskEditorTemplates();

// Picks (with MultTasksOn), loads, edits and saves the task.
int RunTaskEditor(Task& task, const TaskSettings& settings);

// The area dialog for point `point`; changes its radius and radials.
void EditAssignedArea(Task& task, int point, const WaypointDb& waypoints, bool distanceInKilometres);

// The editor's buttons, apart from the dialog (the dialog calls these).
struct EditorSelection {
    int entry = -1;  // line of the entry list; -1: none chosen yet
    int line = 0;    // line of the point list; pointCount is the blank line
};
enum class EditResult { Done, Refused, Ignored };
EditResult InsertPoint(Task& task, const TaskSettings& settings, EditorSelection& selection);
EditResult ReplacePoint(Task& task, EditorSelection& selection);
EditResult DeletePoint(Task& task, EditorSelection& selection);

}  // namespace task
