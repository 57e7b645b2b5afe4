#include "settings/ConfigStore.h"

#include "platform/Files.h"
#include "recorder/StorageCard.h"
#include "settings/RegistryValues.h"

namespace settings {
namespace {

const char* kConfigFile = "\\ConfigFile.dat";
const char* kFilesFile = "\\FilesFile.dat";

template <class Reader>
bool ReadInto(const std::string& path, Reader& reader) {
    std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes) return false;
    ForEachConfigLine(
        *bytes, [](void* r, std::string_view line) { return static_cast<Reader*>(r)->OnLine(line); }, &reader);
    return true;
}

// A copy counts when it exists and holds at least its layout line; an empty
// copy (left by an older program cut short while saving) gives way to the other.
bool HasFirstLine(const std::string& path) {
    std::optional<std::string> bytes = platform::ReadWholeFile(path);
    return bytes && bytes->find('\n') != std::string::npos;
}

}  // namespace

std::string MemoryConfigFolder() { return "\\My Documents\\Configure"; }

std::string CardConfigFolder() {
    std::optional<std::string> card = recorder::StorageCardName();
    return card ? "\\" + *card + "\\Configure" : std::string();
}

LoadResult ConfigStore::LoadConfiguration(Settings& settings, RememberedPaths& files) {
    LoadResult result;
    std::string folder;
    if (HasFirstLine(MemoryConfigFolder() + kConfigFile)) {
        folder = MemoryConfigFolder();
        result.source = ConfigSource::Memory;
    } else if (std::string card = CardConfigFolder(); !card.empty() && HasFirstLine(card + kConfigFile)) {
        folder = card;
        result.source = ConfigSource::Card;
    }
    if (result.source == ConfigSource::None) return result;

    FieldReader fields(settings, files);
    (void)ReadInto(folder + kConfigFile, fields);
    fields.Finish();
    result.layout = fields.Layout();
    result.layoutNumber = fields.LayoutNumber();

    RememberedPaths fromFilesFile;
    FilesFileReader filesReader(fromFilesFile);
    if (ReadInto(folder + kFilesFile, filesReader)) {
        files = std::move(fromFilesFile);
        result.filesFileRead = true;
    }

    bool missing = false;
    ReadArcGateValues(settings, missing);
    if (result.layout == ConfigLayout::Oldest) ReadOlderRegistryValues(settings, missing);
    return result;
}

void ConfigStore::SaveConfiguration(const Settings& settings, const RememberedPaths& files) {
    std::string configText = ConfigFileText(settings);
    std::string filesText = FilesFileText(files);
    for (const std::string& folder : {MemoryConfigFolder(), CardConfigFolder()}) {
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
