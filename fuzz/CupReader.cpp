// The comma-separated waypoint reader over arbitrary bytes. The first byte
// picks how the file starts: with a standard header line, a header with the
// columns in another order, no header under a ".cup" name, or as it comes.
// Then the derived data are rebuilt as after a load.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/DataFileReader.h"
#include "data/DerivedData.h"
#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "fuzz/FuzzDatabases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDatabases& db = EmptyFuzzDatabases();
    if (size == 0) return 0;
    static const char* const kStarts[] = {
        "name,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc,userdata,pics\r\n",
        "desc,style,elev,lon,lat,name\n",
        "",
        "",
    };
    const int start = data[0] % 4;
    std::string file = kStarts[start];
    file.append(reinterpret_cast<const char*>(data + 1), size - 1);
    DataFileReader reader(*db.waypoints, *db.sua);
    (void)reader.ReadTextBuffer(start == 3 ? "fuzz.txt" : "fuzz.cup", file);
    RebuildDerived(*db.waypoints, *db.sua, 3047.9);
    return 0;
}
