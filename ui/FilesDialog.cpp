/*
 * Runs the modal "FilesDlg" dialog over a DataFileList. On init, the procedure fills both list
 * boxes from the file list. On each selection change in either list it stores both selections. On
 * clicks it adds the last selected found file or deletes the selected chosen line, changing the
 * list box only after DataFileList accepts the change. Only "Done" ends the dialog.
 */
#include "ui/FilesDialog.h"

#include "platform/Dialog.h"

using namespace platform;

void RegisterFilesDialogTemplate() {
    DialogTemplate files;
    files.caption = "Files";
    files.rect = {0, 0, 240, 320};  // 238 x 296 below the title bar
    files.controls = {
        {FilesDialog::kChosenList, ControlKind::ListBox, "", {4, 4, 152, 136}, kStyleNone},
        {FilesDialog::kAdd, ControlKind::Button, "Add", {160, 4, 234, 38}, kStyleNone},
        {FilesDialog::kDelete, ControlKind::Button, "Del", {160, 46, 234, 80}, kStyleNone},
        {FilesDialog::kDone, ControlKind::Button, "Done", {160, 102, 234, 136}, kStyleNone},
        {FilesDialog::kFoundList, ControlKind::ListBox, "", {4, 144, 234, 292}, kStyleNone},
    };
    RegisterDialogTemplate("FilesDlg", std::move(files));
}

// The name is looked up and appended only after files.Add accepts the index, so a rejected add
// leaves the list box untouched.
void FilesDialog::Add(WindowHandle dialog, DataFileList& files) {
    // The found file selected last, not necessarily the one selected now.
    if (!files.Add(foundSelection_)) return;
    ListAdd(dialog, kChosenList, files.found[static_cast<size_t>(foundSelection_)].name);
}

void FilesDialog::Delete(WindowHandle dialog, DataFileList& files) {
    int line = ListSelection(dialog, kChosenList);
    if (!files.Delete(line)) return;  // nothing selected, or nothing to delete
    ListDelete(dialog, kChosenList, line);
    SetListSelection(dialog, kChosenList, line);
}

void FilesDialog::Run(DataFileList& files) {
    if (!FindDialogTemplate("FilesDlg")) RegisterFilesDialogTemplate();
    auto procedure = [this, &files](WindowHandle dialog, MessageId id, WParam w, LParam) -> LResult {
        if (id == kMsgInitDialog) {
            for (const std::string& line : files.ChosenLines()) ListAdd(dialog, kChosenList, line);
            for (const std::string& name : files.FoundNames()) ListAdd(dialog, kFoundList, name);
            return 0;
        }
        if (id != kMsgCommand) return 0;
        int control = CommandId(w);
        // A change in either list refreshes both stored selections.
        if (CommandCode(w) == kNotifySelChange && (control == kChosenList || control == kFoundList)) {
            foundSelection_ = ListSelection(dialog, kFoundList);
            chosenSelection_ = ListSelection(dialog, kChosenList);
        } else if (CommandCode(w) == kNotifyClick) {
            if (control == kAdd) Add(dialog, files);
            if (control == kDelete) Delete(dialog, files);
            if (control == kDone) EndDialog(dialog, kDone);
        }
        return 0;
    };
    RunDialog("FilesDlg", kMainWindow, procedure);
}
