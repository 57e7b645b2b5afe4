#pragma once
// Readers of ConfigFile.dat and FilesFile.dat, fed one line at a time (line
// ending included) as the program's line reader cuts a file: lines of at
// most 99 bytes.
#include <string>
#include <string_view>
#include <vector>

#include "settings/ConfigFields.h"
#include "settings/Settings.h"

namespace settings {

// Full paths of the data files chosen last time, in the order chosen.
using RememberedPaths = std::vector<std::string>;
inline constexpr size_t kMaxRememberedFiles = 50;

// Cuts `bytes` into lines as the line reader does (up to LF, at most 99
// bytes; a last line without LF is dropped) and hands each on. A line longer
// than 99 bytes arrives as a first piece; its rest is skipped, so a long line
// never counts as several values.
void ForEachConfigLine(std::string_view bytes, bool (*onLine)(void* context, std::string_view line), void* context);

enum class ConfigLayout {
    Oldest,    // first line 0 to 3: track up, fields 3-15, then the remembered files
    Fields55,  // first line 4
    Fields56,  // first line 56: fields 2-54, then the remembered files
    FieldsN,   // any other number N: fields 2 to N
};

class FieldReader {
public:
    FieldReader(Settings& settings, RememberedPaths& files);
    bool OnLine(std::string_view line);
    // Turns the unit names read into the unit table; call once at the end.
    void Finish();

    int Lines() const { return line_; }
    ConfigLayout Layout() const { return layout_; }
    int LayoutNumber() const { return layoutNumber_; }

private:
    void StartFiles(std::string_view line);
    void AddFile(std::string_view line);

    Settings& settings_;
    RememberedPaths& files_;
    UnitNameTexts units_;
    int line_ = 0;
    int layoutNumber_ = 0;
    ConfigLayout layout_ = ConfigLayout::FieldsN;
    size_t filesAnnounced_ = 0;
};

class FilesFileReader {
public:
    explicit FilesFileReader(RememberedPaths& files) : files_(files) {}
    bool OnLine(std::string_view line);

private:
    RememberedPaths& files_;
    int line_ = 0;
    size_t announced_ = 0;
};

// The text of FilesFile.dat: the count, then one path a line.
std::string FilesFileText(const RememberedPaths& files);

}  // namespace settings
