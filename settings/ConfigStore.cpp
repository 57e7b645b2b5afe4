/*
 * Chooses which stored copy to load, runs the readers over it, then reads the registry; on save it
 * writes every copy. Both files are taken from the one folder picked by whether its ConfigFile.dat
 * has contents, so memory and card copies are never mixed.
 */
#include "settings/ConfigStore.h"

#include <optional>

#include "data/DataFileList.h"
#include "platform/Files.h"
#include "settings/RegistryValues.h"

namespace settings {
namespace {

const char* kConfigFile = "\\ConfigFile.dat";
const char* kFilesFile = "\\FilesFile.dat";

// A copy counts when it exists and is not empty: an empty copy (left by an
// older program cut short while saving) gives way to the other one.
bool HasContents(const std::string& path) {
    // A file that cannot be read counts the same as an empty one.
    std::optional<std::string> bytes = platform::ReadWholeFile(path);
    return bytes && !bytes->empty();
}

}  // namespace

std::string MemoryConfigFolder() { return "\\My Documents\\Configure"; }

std::string CardConfigFolder() {
    std::string card;
    return FindStorageCard(card) ? "\\" + card + "\\Configure" : std::string();
}

LoadResult ConfigStore::LoadConfiguration(Settings& settings, RememberedFiles& files) {
    LoadResult result;
    std::string folder;
    if (HasContents(MemoryConfigFolder() + kConfigFile)) {
        folder = MemoryConfigFolder();
        result.source = ConfigSource::Memory;
    } else if (std::string card = CardConfigFolder(); !card.empty() && HasContents(card + kConfigFile)) {
        folder = card;
        result.source = ConfigSource::Card;
    }
    if (result.source == ConfigSource::None) return result;

    FieldReader fields(settings, files);
    (void)fields.ReadTextFile(folder + kConfigFile);
    fields.Finish();
    result.layout = fields.Layout();
    result.layoutNumber = fields.LayoutNumber();

    RememberedFiles fromFilesFile;
    FilesFileReader filesReader(fromFilesFile);
    // The list is read into a temporary and replaces `files` only when that read succeeds. Without
    // a FilesFile.dat, the paths taken from an older ConfigFile.dat layout stay.
    if (filesReader.ReadTextFile(folder + kFilesFile)) {
        files = std::move(fromFilesFile);
        result.filesFileRead = true;
    }

    bool missing = false;
    ReadArcGateValues(settings, missing);
    // Only the oldest layout also reads the older registry values, after the arc-gate ones.
    if (result.layout == ConfigLayout::Oldest) ReadOlderRegistryValues(settings, missing);
    return result;
}

void ConfigStore::SaveConfiguration(const Settings& settings, const RememberedFiles& files) {
    std::string configText = ConfigFileText(settings);
    std::string filesText = FilesFileText(files);
    for (const std::string& folder : {MemoryConfigFolder(), CardConfigFolder()}) {
        // The card folder is empty without a card. Each folder is created first and skipped if
        // that fails. Write results are not checked.
        if (folder.empty() || !platform::CreateFolder(folder)) continue;
        (void)platform::WriteFileAtomically(folder + kConfigFile, configText);
        (void)platform::WriteFileAtomically(folder + kFilesFile, filesText);
    }
    (void)WriteRegistryNumber("ArcGateRadial1", settings.ArcGateRadial1);
    (void)WriteRegistryNumber("ArcGateRadial2", settings.ArcGateRadial2);
    (void)WriteRegistryNumber("ArcGateRadius", settings.ArcGateRadius);
}

void ReadArcGateValues(Settings& settings, bool& missing) {
    // A missing value reads as 0 ("00") and sets the mark.
    settings.ArcGateRadial1 = ReadRegistryNumber("ArcGateRadial1", missing);
    settings.ArcGateRadial2 = ReadRegistryNumber("ArcGateRadial2", missing);
    settings.ArcGateRadius = ReadRegistryNumber("ArcGateRadius", missing);
}

}  // namespace settings
