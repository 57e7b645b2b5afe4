// The data-file reader over arbitrary bytes: format detection, the waypoint,
// letter-keyed and Trautenberg parsers, and what a load computes afterwards.
// The first byte picks a start that reaches each format quickly; the rest is
// the file. Two files are read into the same databases, as a load does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/DataFileReader.h"
#include "data/DerivedData.h"
#include "data/SuaCheck.h"
#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "fuzz/FuzzDatabases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDatabases& db = EmptyFuzzDatabases();
    if (size == 0) return 0;
    static const char* const kStarts[] = {"", "1,", "A ", "INCLUDE=YES\r\nTITLE=F\r\n"};
    std::string file = kStarts[data[0] % 4];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t split = rest.find('\x00');
    file.append(rest.substr(0, split));
    DataFileReader reader(*db.waypoints, *db.sua);
    (void)reader.ReadTextBuffer("fuzz", file);
    if (split != std::string_view::npos) (void)reader.ReadTextBuffer("fuzz2", rest.substr(split + 1));
    RebuildDerived(*db.waypoints, *db.sua, 3047.9);
    (void)CheckSuaLongitudes(*db.sua, "fuzz");
    return 0;
}
