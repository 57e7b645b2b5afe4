/*
 * Reads the settings file and the remembered-files file line by line, and writes the files list
 * back. FieldReader picks the layout from the first line. Each later line then goes either to
 * StoreField under a field number or to the list of remembered paths. Finish must be called after
 * reading, so that the collected unit names reach Settings.
 */
#include "settings/ConfigReaders.h"

#include <algorithm>

namespace settings {
namespace {

// The count line announces how many paths follow; the list has room for 50.
void AddPath(RememberedFiles& files, size_t announced, std::string_view line) {
    // Stops at the smaller of the announced count and the list's limit; an empty path is skipped
    // and does not use up the count.
    if (files.paths.size() >= announced || files.paths.size() >= kMaxRememberedFiles) return;
    std::string path = ReadText(line, kPathLength);
    if (!path.empty()) files.paths.push_back(std::move(path));
}

}  // namespace

FieldReader::FieldReader(Settings& settings, RememberedFiles& files)
    : settings_(settings), files_(files), units_(CurrentUnitNames(settings)) {}

bool FieldReader::OnLine(const char* line, int length, bool& newFile, platform::File&) {
    newFile = false;
    std::string_view text(line, static_cast<size_t>(length));
    ++line_;
    if (line_ == 1) {
        layoutNumber_ = ReadNumber(text);
        if (layoutNumber_ <= 3) {
            // The oldest files start straight with the orientation.
            layout_ = ConfigLayout::Oldest;
            StoreField(settings_, units_, 2, text);
        } else if (layoutNumber_ == 4) {
            layout_ = ConfigLayout::Fields55;
        } else if (layoutNumber_ == 56) {
            layout_ = ConfigLayout::Fields56;
        } else {
            layout_ = ConfigLayout::FieldsN;
        }
        return true;
    }
    switch (layout_) {
        case ConfigLayout::Oldest:
            if (line_ <= 14) StoreField(settings_, units_, line_ + 1, text);
            else if (line_ == 15) StartFiles(text);
            else AddPath(files_, filesAnnounced_, text);
            break;
        case ConfigLayout::Fields55:
            if (line_ <= 55) StoreField(settings_, units_, line_, text);
            break;
        case ConfigLayout::Fields56:
            if (line_ <= 54) StoreField(settings_, units_, line_, text);
            else if (line_ == 55) StartFiles(text);
            else AddPath(files_, filesAnnounced_, text);
            break;
        case ConfigLayout::FieldsN:
            // Lines beyond the announced count are read as its last field again.
            StoreField(settings_, units_, std::min(line_, layoutNumber_), text);
            break;
    }
    return true;
}

void FieldReader::StartFiles(std::string_view line) {
    files_.paths.clear();
    filesAnnounced_ = static_cast<size_t>(ReadNumber(line));
}

void FieldReader::Finish() { ApplyUnitNames(settings_, units_); }

bool FilesFileReader::OnLine(const char* line, int length, bool& newFile, platform::File&) {
    newFile = false;
    std::string_view text(line, static_cast<size_t>(length));
    if (++line_ == 1) {
        // Each read clears the list first, so the count line replaces any paths held before.
        files_.paths.clear();
        announced_ = static_cast<size_t>(ReadNumber(text));
    } else {
        AddPath(files_, announced_, text);
    }
    return true;
}

std::string FilesFileText(const RememberedFiles& files) {
    size_t count = std::min(files.paths.size(), kMaxRememberedFiles);
    std::string text = ValueLine(static_cast<long long>(count));
    // The count written is the capped one, so it always matches the number of path lines that
    // follow.
    for (size_t i = 0; i < count; ++i) text += ValueLine(files.paths[i].substr(0, kPathLength));
    return text;
}

}  // namespace settings
