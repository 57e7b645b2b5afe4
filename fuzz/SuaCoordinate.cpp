// The Trautenberg coordinate read in one go against the same read column by
// column: over any bytes, at any column, both must give the same point (or
// none) bit for bit. The first byte picks the column; the rest is the line.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "data/SuaCoordinate.h"
#include "platform/Prompt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::InstallPromptHandler([](const std::string&, const std::string&, platform::PromptStyle) {
            return platform::kAnswerNo;
        });
        return true;
    }();
    (void)quiet;
    if (size == 0 || size > 128) return 0;
    const int p = data[0] % 100;
    // The line in a buffer of its own size, so a read past it is caught.
    const std::vector<char> line(data + 1, data + size);
    const int length = static_cast<int>(line.size());
    const std::optional<SuaPoint> fast = ParseSuaCoordinate(line.data(), length, p);
    const std::optional<SuaPoint> columns = ParseSuaCoordinateByColumns(line.data(), length, p);
    if (fast.has_value() != columns.has_value()) __builtin_trap();
    if (fast && (std::memcmp(&fast->latitude, &columns->latitude, sizeof(float)) != 0 ||
                 std::memcmp(&fast->longitude, &columns->longitude, sizeof(float)) != 0))
        __builtin_trap();
    return 0;
}
