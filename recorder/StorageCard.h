#pragma once
// The storage card's folder name in the root ("Storage Card"), as the data
// files, the recorder and the settings all look for it.
#include <optional>
#include <string>

namespace recorder {

std::optional<std::string> StorageCardName();

}  // namespace recorder
