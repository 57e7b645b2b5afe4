#pragma once
// The demo data bundled with the program (assets/demo): on a first start with
// an empty data root it is copied into the root, so that the simulator has
// waypoints and airspace to fly over.
#include <string>
#include <vector>

struct DemoSeed {
    bool seeded = false;
    // The device paths of the data files now in "\My Documents\SUAsandWPs\",
    // in name order; the caller remembers them so that they load silently.
    std::vector<std::string> dataFiles;
};

// `installOrSourcePath` is a host folder: the source tree (holding
// assets/demo) or an install prefix (holding share/vantora/demo). Nothing is copied when the data root already holds anything.
DemoSeed SeedDemoData(const std::string& installOrSourcePath);
