#pragma once
// First-start seeding: a fresh data root is filled from bundled demo data, so
// the simulator has waypoints and airspace to fly over.
#include <string>

namespace platform {

enum class SeedResult {
    Seeded,     // the target was empty and now holds a copy of the source
    NotEmpty,   // the target already held something; nothing was copied
    NoSource,   // the source folder does not exist
    Failed,     // copying failed; the target is left as it was
};

// Copies the host folder `hostSourceFolder` (files and subfolders, hidden
// names skipped) into the device folder `deviceTargetFolder` when that folder
// is missing or holds nothing but hidden entries (names starting with '.').
// The copy is made in a hidden staging folder first and moved into place
// name by name, so an interrupted seed never leaves half-copied files behind;
// a stale staging folder is cleared on the next attempt.
SeedResult SeedFolderIfEmpty(const std::string& hostSourceFolder, const std::string& deviceTargetFolder);

}  // namespace platform
