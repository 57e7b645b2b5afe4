#include "data/DataFileList.h"

#include <algorithm>

#include "platform/Files.h"

std::vector<std::string> DataFileList::ChosenLines() const {
    std::vector<std::string> lines;
    if (LoggerShown()) lines.emplace_back("GPS-NAV Waypoints");
    // Each index was range-checked by Add against `found`, and ChooseDataFiles clears `chosen`
    // before `found`, so indexes never outlive their list.
    for (int index : chosen) lines.push_back(found[static_cast<size_t>(index)].name);
    return lines;
}

std::vector<std::string> DataFileList::FoundNames() const {
    std::vector<std::string> names;
    for (const FoundFile& f : found) names.push_back(f.name);
    return names;
}

bool DataFileList::Add(int foundIndex) {
    if (foundIndex < 0 || foundIndex >= static_cast<int>(found.size())) return false;
    // Duplicates are not checked, only the count.
    if (static_cast<int>(chosen.size()) >= kMaxFiles) return false;
    chosen.push_back(foundIndex);
    return true;
}

bool DataFileList::Delete(int chosenLine) {
    // For example, with the logger shown and chosen {4, 7}, the lines are the logger, found[4] and
    // found[7]; Delete(2) erases chosen[1].
    int shown = LoggerShown() ? 1 : 0;
    if (chosenLine < 0 || chosenLine >= shown + static_cast<int>(chosen.size())) return false;
    if (shown && chosenLine == 0) {
        // Hides the logger line only; LoadAsked then asks whether to delete the logger waypoints.
        loggerEntry = 0;
        return true;
    }
    chosen.erase(chosen.begin() + (chosenLine - shown));
    return true;
}

void NonInteractivePicker::Run(DataFileList& files) {
    for (const std::string& name : add_) {
        for (size_t i = 0; i < files.found.size(); ++i) {
            if (files.found[i].name == name) {
                // Only the first file with that name is added; a name not found, or a full list,
                // is skipped without notice.
                files.Add(static_cast<int>(i));
                break;
            }
        }
    }
}

bool FindStorageCard(std::string& name) {
    std::optional<std::string> card = platform::FindStorageCardFolder();
    name = card ? *card : "None";
    return card.has_value();
}

namespace {

// The data folders in the order searched; the first holding anything wins.
std::vector<std::string> DataFolders(const std::string& card, bool haveCard) {
    std::vector<std::string> folders;
    if (haveCard) {
        // Card folders come first, so a card's files hide those in the device's own My Documents.
        folders.push_back("\\" + card + "\\SUAsandWPs\\");
        folders.push_back("\\" + card + "\\My Documents\\");
    }
    folders.emplace_back("\\My Documents\\SUAsandWPs\\");
    folders.emplace_back("\\My Documents\\");
    return folders;
}

}  // namespace

void ChooseDataFiles(DataFileList& files, const RememberedFiles& remembered, DataFilePicker& picker) {
    files.chosen.clear();
    files.found.clear();
    std::string card;
    bool haveCard = FindStorageCard(card);
    for (const std::string& folder : DataFolders(card, haveCard)) {
        std::vector<platform::FolderEntry> entries = platform::ListFolder(folder, "*");
        if (entries.empty()) continue;
        for (const platform::FolderEntry& entry : entries) {
            if (static_cast<int>(files.found.size()) >= DataFileList::kMaxFiles) break;
            if (entry.isFolder) continue;
            std::string path = folder + entry.name;
            // A file whose path could not be remembered is not offered: it would
            // load now and be lost at the next start.
            if (static_cast<int>(path.size()) > RememberedFiles::kMaxPathLength) continue;
            files.found.push_back({entry.name, path});
        }
        // Even a folder holding only sub-folders or over-long paths ends the search here.
        break;
    }
    for (const std::string& path : remembered.paths) {
        // Remembered order decides chosen order; paths no longer present are dropped.
        for (size_t i = 0; i < files.found.size(); ++i)
            if (files.found[i].path == path) files.Add(static_cast<int>(i));
    }
    picker.Run(files);
}

std::string DataSetNameFromFile(const std::string& fileName) {
    size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return {};
    // For example, "Alps.cup" gives "Alps" and "a.b.cup" gives "a.b"; the part kept is cut at 32
    // characters.
    return fileName.substr(0, std::min<size_t>(dot, 32));
}
