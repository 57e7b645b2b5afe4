// A card written elsewhere: ConfigFile.dat, FilesFile.dat and the registry's
// text file over arbitrary bytes. The first byte picks the file; what was
// read is written back as the program saves it, and the registry's text must
// survive its own round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Registry.h"
#include "settings/ConfigFields.h"
#include "settings/ConfigReaders.h"
#include "settings/RegistryValues.h"
#include "settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: {
        settings::Settings s;
        RememberedFiles files;
        settings::FieldReader reader(s, files);
        (void)reader.ReadTextBuffer("ConfigFile.dat", text);
        reader.Finish();
        (void)settings::ConfigFileText(s);
        (void)settings::FilesFileText(files);
        break;
    }
    case 1: {
        RememberedFiles files;
        settings::FilesFileReader reader(files);
        (void)reader.ReadTextBuffer("FilesFile.dat", text);
        (void)settings::FilesFileText(files);
        break;
    }
    default: {
        platform::Registry first("/nonexistent/Registry.txt");
        first.Parse(std::string(text));
        const std::string saved = first.Serialise();
        platform::Registry second("/nonexistent/Registry.txt");
        second.Parse(saved);
        if (second.Serialise() != saved) std::abort();  // a value lost or changed on the card
        (void)settings::NumberFromText(std::string(text.substr(0, 64)));
        break;
    }
    }
    return 0;
}
