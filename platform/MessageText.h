#pragma once
// Typed characters reach the program as Windows-1252 bytes (kMsgChar), the
// code page of its texts; keyboards and scripts give UTF-8.
#include <string>
#include <string_view>

namespace platform {

// Characters the code page cannot hold become '?'; broken sequences are skipped.
std::string Utf8ToWindows1252(std::string_view utf8);

}  // namespace platform
