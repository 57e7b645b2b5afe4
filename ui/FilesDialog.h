#pragma once
// The Files dialog ("FilesDlg"): the chosen data files (list 1004) above the
// files found in the data folder (list 1000), with "Add", "Del" and "Done".
#include "data/DataFileList.h"
#include "platform/Message.h"

class FilesDialog final : public DataFilePicker {
public:
    static constexpr int kChosenList = 1004;
    static constexpr int kFoundList = 1000;
    static constexpr int kAdd = 1005;
    static constexpr int kDelete = 1007;
    static constexpr int kDone = 1010;

    // Runs the dialog modally over the main window until "Done".
    void Run(DataFileList& files) override;

    // The selections as last changed; they outlive the dialog.
    int FoundSelection() const { return foundSelection_; }
    int ChosenSelection() const { return chosenSelection_; }

private:
    void Add(platform::WindowHandle dialog, DataFileList& files);
    void Delete(platform::WindowHandle dialog, DataFileList& files);

    int foundSelection_ = -1;
    int chosenSelection_ = -1;
};

// Registers the "FilesDlg" template (Run does it when it is missing).
void RegisterFilesDialogTemplate();
