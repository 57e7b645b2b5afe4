#pragma once
// Keeps the settings between runs: ConfigFile.dat and FilesFile.dat in
// "\My Documents\Configure" and in the storage card's "Configure" folder, and
// the arc-gate values (and, for the oldest file layout, older settings) in the
// registry. Files are read from memory first, then from the card, and written
// to both places, each crash-safely (a whole old or a whole new file).
#include <optional>
#include <string>

#include "settings/ConfigReaders.h"
#include "settings/Settings.h"

namespace settings {

enum class ConfigSource { None, Memory, Card };

struct LoadResult {
    ConfigSource source = ConfigSource::None;
    ConfigLayout layout = ConfigLayout::FieldsN;
    int layoutNumber = 0;
    bool filesFileRead = false;
};

class ConfigStore {
public:
    // Reads the saved values over `settings` (which holds the defaults) and
    // the remembered data files, then derives the unit factors. With no
    // ConfigFile.dat in either place everything stays as it is.
    LoadResult LoadConfiguration(Settings& settings, RememberedFiles& files);
    // Writes both files to both places and the arc-gate registry values. A
    // place that cannot be written (no storage card) is skipped silently.
    void SaveConfiguration(const Settings& settings, const RememberedFiles& files);
};

// Device folders of the two copies; the card's is empty without a card.
std::string MemoryConfigFolder();
std::string CardConfigFolder();

// Registry steps of loading, exposed for tests: the arc-gate values on every
// start, then the older values for the oldest layout, sharing the missing mark.
void ReadArcGateValues(Settings& settings, bool& missing);
void ReadOlderRegistryValues(Settings& settings, bool& missing);

}  // namespace settings
