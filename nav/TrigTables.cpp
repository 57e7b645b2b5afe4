/*
 * Builds both degree tables in one object on the first call, so the two accessors share the same
 * arrays.
 */
#include "nav/TrigTables.h"

#include <cmath>

#include "nav/Constants.h"

namespace nav {

namespace {

struct Tables {
    DegreeTable sine{}, cosine{};
    Tables() {
        for (int i = 0; i < 360; ++i) {
            sine[i] = std::sin(i * kGridDegToRad);
            cosine[i] = std::cos(i * kGridDegToRad);
        }
        // These entries are set exactly, since the sine and cosine of the computed 360-degree
        // angle are not exactly 0 and 1.
        sine[360] = 0;
        cosine[360] = 1;
    }
};

const Tables& TheTables() {
    static const Tables tables;  // thread-safe first use
    return tables;
}

}  // namespace

const DegreeTable& SinTable() { return TheTables().sine; }
const DegreeTable& CosTable() { return TheTables().cosine; }

}  // namespace nav
