// The OpenAir airspace reader over arbitrary bytes, started by an area record
// so that every later line reaches the OpenAir parser; the file is read twice
// into the same database (the second time near the 800-area cap when the
// first byte asks for it), then the derived data are rebuilt as after a load.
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
    std::string file = "AC A\n";
    file.append(reinterpret_cast<const char*>(data + 1), size - 1);
    DataFileReader reader(*db.waypoints, *db.sua);
    (void)reader.ReadTextBuffer("fuzz.txt", file);
    if (data[0] & 1) db.sua->count = db.sua->count > 798 ? db.sua->count : 798;
    (void)reader.ReadTextBuffer("fuzz2.txt", file);
    RebuildDerived(*db.waypoints, *db.sua, 3047.9);
    (void)CheckSuaLongitudes(*db.sua, "fuzz");
    return 0;
}
