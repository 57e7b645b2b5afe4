/*
 * Lists the root folder for entries matching "*Card*" and returns the first name, or nothing when
 * none match.
 */
#include "recorder/StorageCard.h"

#include "platform/Files.h"

namespace recorder {

std::optional<std::string> StorageCardName() {
    std::vector<platform::FolderEntry> entries = platform::ListFolder("\\", "*Card*");
    if (entries.empty()) return std::nullopt;
    return entries.front().name;
}

}  // namespace recorder
