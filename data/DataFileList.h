#pragma once
// The data files the pilot can choose from and the ones chosen, the model
// behind the Files dialog; and the files chosen last time.
#include <string>
#include <vector>

struct FoundFile {
    std::string name;  // the file name, as listed
    std::string path;  // the data folder and the name (a device path)
};

struct DataFileList {
    static constexpr int kMaxFiles = 50;
    static constexpr int kMaxPathLength = 299;

    std::vector<FoundFile> found;  // at most 50
    std::vector<int> chosen;       // indexes into `found`, in the order chosen, at most 50
    // Above 0 while the GPS-NAV logger's waypoints take part; shown as the
    // first line of the chosen list.
    int loggerEntry = 0;

    bool LoggerShown() const { return loggerEntry > 0; }
    // The lines of the chosen list ("GPS-NAV Waypoints" first when shown).
    std::vector<std::string> ChosenLines() const;
    // The names of the found files.
    std::vector<std::string> FoundNames() const;

    // "Add": appends found file `foundIndex` (a file added twice is loaded
    // twice). False, nothing changed, for no valid selection or a full list.
    bool Add(int foundIndex);
    // "Del": removes line `chosenLine` of the chosen list (the logger entry
    // when it is the first line shown). False, nothing changed, when the line
    // does not exist (nothing selected).
    bool Delete(int chosenLine);
};

// Stored in FilesFile.dat; replaced by the files just chosen after a load from
// the dialog.
struct RememberedFiles {
    static constexpr int kMaxPathLength = 99;
    std::vector<std::string> paths;
};

// The Files dialog (or anything standing in for it): shows the lists of
// `files` and lets the pilot change the choice through Add and Delete until
// Done, when Run returns.
class DataFilePicker {
public:
    virtual ~DataFilePicker() = default;
    virtual void Run(DataFileList& files) = 0;
};

// Without a dialog: keeps the pre-selection, then adds the found files named in
// `add` (in that order).
class NonInteractivePicker final : public DataFilePicker {
public:
    NonInteractivePicker() = default;
    explicit NonInteractivePicker(std::vector<std::string> add) : add_(std::move(add)) {}
    void Run(DataFileList& files) override;

private:
    std::vector<std::string> add_;
};

// Searches the root for the first folder whose name matches "*Card*"; its name,
// or "None", goes into `name`.
bool FindStorageCard(std::string& name);

// Fills the found list from the first data folder that holds anything,
// pre-selects the remembered files and runs the picker.
void ChooseDataFiles(DataFileList& files, const RememberedFiles& remembered, DataFilePicker& picker);

// The data set's name from a file name: the part before the last '.', at most
// 32 characters; empty without a dot.
std::string DataSetNameFromFile(const std::string& fileName);
