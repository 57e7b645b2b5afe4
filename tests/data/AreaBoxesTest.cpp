// The areas' boxes are found four points at a time, and the data extents
// from the boxes. Both must equal, bit for bit, what taking every point one
// after the other gives, ties between 0 and -0 and values that are not
// numbers included (the first point then stays, and so do a tie's earlier).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

#include "data/DerivedData.h"
#include "data/SuaDb.h"
#include "data/WaypointDb.h"

namespace {

void BoxOneByOne(const SuaArea& a, float (&box)[4]) {
    box[0] = box[1] = a.lat[0];
    box[2] = box[3] = a.lon[0];
    for (int p = 1; p < a.pointCount; ++p) {
        box[0] = std::max(box[0], a.lat[p]);
        box[1] = std::min(box[1], a.lat[p]);
        box[2] = std::max(box[2], a.lon[p]);
        box[3] = std::min(box[3], a.lon[p]);
    }
}

// The extents over every point in order, as four doubles; false without points.
bool ExtentsOneByOne(const SuaDb& sua, double (&e)[4]) {
    bool any = false;
    for (int i = 0; i < sua.count; ++i) {
        const SuaArea& a = sua.areas[i];
        for (int p = 0; p < a.pointCount; ++p) {
            const double lat = a.lat[p], lon = a.lon[p];
            if (!any) e[0] = e[1] = lat, e[2] = e[3] = lon, any = true;
            e[0] = std::min(e[0], lat);
            e[1] = std::max(e[1], lat);
            e[2] = std::min(e[2], lon);
            e[3] = std::max(e[3], lon);
        }
    }
    return any;
}

bool SameBits(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

TEST(AreaBoxes, SameBitsAsTakingThePointsOneByOne) {
    std::mt19937 random(18);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values that tie or defeat ordering, mixed with ordinary ones.
    const float awkward[] = {0.0f, -0.0f, nan, 1.5f, -1.5f, 51.25f};
    auto sua = std::make_unique<SuaDb>();
    auto waypoints = std::make_unique<WaypointDb>();
    int boxes = 0;
    for (int round = 0; round < 8; ++round) {
        // How often an awkward value is drawn: never in some rounds, so that
        // whole data sets take the fast paths to the end.
        const unsigned awkwardIn = round % 4 == 0 ? 0 : (round % 4 == 1 ? 400 : (round % 4 == 2 ? 40 : 4));
        // In the later rounds 0 and -0 are the smallest values, ties included.
        const float lowest = round < 4 ? -90.0f : 0.0f;
        sua->count = 400;
        for (int i = 0; i < sua->count; ++i) {
            SuaArea& a = sua->areas[i];
            const unsigned kind = random() % 4;
            a.pointCount = kind == 0 ? 0 : static_cast<int>(kind == 1 ? 1 + random() % 8 : 1 + random() % 400);
            for (int p = 0; p < a.pointCount; ++p) {
                const auto pick = [&] {
                    if (awkwardIn != 0 && random() % awkwardIn == 0) return awkward[random() % std::size(awkward)];
                    return std::uniform_real_distribution<float>(lowest, 90.0f)(random);
                };
                a.lat[p] = pick();
                a.lon[p] = pick();
            }
        }
        waypoints->count = 0;
        ComputeExtentsAndTaskCapable(*waypoints, *sua);  // finds the boxes first
        for (int i = 0; i < sua->count; ++i) {
            const SuaArea& a = sua->areas[i];
            if (a.pointCount == 0) continue;
            float expected[4];
            BoxOneByOne(a, expected);
            ASSERT_TRUE(SameBits(a.box, expected, sizeof expected)) << "round " << round << ", area " << i;
            ++boxes;
        }
        double expected[4] = {};
        if (ExtentsOneByOne(*sua, expected)) {
            const DataExtents& e = waypoints->extents;
            const double found[4] = {e.minLat, e.maxLat, e.minLon, e.maxLon};
            ASSERT_TRUE(SameBits(found, expected, sizeof expected)) << "round " << round;
        }
    }
    EXPECT_GT(boxes, 2000);
}

// An area whose first point is not a number has a box of no numbers, while
// its other points still count in the extents.
TEST(AreaBoxes, PointsAfterAFirstThatIsNotANumberCountInTheExtents) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto sua = std::make_unique<SuaDb>();
    auto waypoints = std::make_unique<WaypointDb>();
    const float lats[2][3] = {{1, 2, 1}, {nan, 50, -50}}, lons[2][3] = {{3, 4, 3}, {5, nan, -60}};
    sua->count = 2;
    for (int i = 0; i < 2; ++i) {
        sua->areas[i].pointCount = 3;
        std::copy(lats[i], lats[i] + 3, sua->areas[i].lat);
        std::copy(lons[i], lons[i] + 3, sua->areas[i].lon);
    }
    ComputeExtentsAndTaskCapable(*waypoints, *sua);
    const DataExtents& e = waypoints->extents;
    EXPECT_EQ(e.minLat, -50);
    EXPECT_EQ(e.maxLat, 50);
    EXPECT_EQ(e.minLon, -60);
    EXPECT_EQ(e.maxLon, 5);
}

}  // namespace
