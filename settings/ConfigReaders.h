#pragma once
// Readers of ConfigFile.dat and FilesFile.dat on the program's line reader:
// one value a line, lines of at most 99 bytes with their line ending.
#include <string>
#include <string_view>

#include "data/DataFileList.h"
#include "data/LineReader.h"
#include "settings/ConfigFields.h"
#include "settings/Settings.h"

namespace settings {

inline constexpr size_t kMaxRememberedFiles = DataFileList::kMaxFiles;

enum class ConfigLayout {
    Oldest,    // first line 0 to 3: track up, fields 3-15, then the remembered files
    Fields55,  // first line 4
    Fields56,  // first line 56: fields 2-54, then the remembered files
    FieldsN,   // any other number N: fields 2 to N
};

class FieldReader final : public LineReader {
public:
    FieldReader(Settings& settings, RememberedFiles& files);
    // Turns the unit names read into the unit table; call once at the end.
    void Finish();

    int Lines() const { return line_; }
    ConfigLayout Layout() const { return layout_; }
    int LayoutNumber() const { return layoutNumber_; }

private:
    bool OnLine(const char* line, int length, bool& newFile, platform::File& file) override;
    void StartFiles(std::string_view line);

    Settings& settings_;
    RememberedFiles& files_;
    UnitNameTexts units_;
    int line_ = 0;
    int layoutNumber_ = 0;
    ConfigLayout layout_ = ConfigLayout::FieldsN;
    size_t filesAnnounced_ = 0;
};

class FilesFileReader final : public LineReader {
public:
    explicit FilesFileReader(RememberedFiles& files) : files_(files) {}

private:
    bool OnLine(const char* line, int length, bool& newFile, platform::File& file) override;

    RememberedFiles& files_;
    int line_ = 0;
    size_t announced_ = 0;
};

// The text of FilesFile.dat: the count, then one path a line.
std::string FilesFileText(const RememberedFiles& files);

}  // namespace settings
