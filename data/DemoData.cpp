/*
 * Copies the bundled demo folder into the empty device data root, trying the source-tree location
 * before the install prefix, then lists the files now in the SUA and waypoint folder for the
 * caller to load.
 */
#include "data/DemoData.h"

#include "platform/Files.h"
#include "platform/Seed.h"

DemoSeed SeedDemoData(const std::string& installOrSourcePath) {
    DemoSeed seed;
    const std::string candidates[] = {installOrSourcePath + "/assets/demo", installOrSourcePath + "/share/vantora/demo"};
    for (const std::string& source : candidates) {
        platform::SeedResult result = platform::SeedFolderIfEmpty(source, "\\");
        if (result == platform::SeedResult::NoSource) continue;
        // Any result other than Seeded or NoSource ends the search with nothing seeded and no
        // files.
        if (result != platform::SeedResult::Seeded) return seed;
        seed.seeded = true;
        break;
    }
    if (!seed.seeded) return seed;
    const std::string folder = "\\My Documents\\SUAsandWPs\\";
    for (const platform::FolderEntry& entry : platform::ListFolder(folder, "*", platform::ListFolders::Skip))
        seed.dataFiles.push_back(folder + entry.name);
    return seed;
}
