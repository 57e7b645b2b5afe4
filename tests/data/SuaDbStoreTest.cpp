// The airspace store: areas live in zero-filled pages, and emptying the
// database wipes every record, so that an area filled later (a task's area is
// built in place) shows nothing of an earlier load.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

#include "data/SuaDb.h"

namespace {

// Every field a reader or the task fills, as a never-used area has it.
void ExpectEmpty(const SuaArea& a, const char* legend) {
    EXPECT_STREQ(a.name, "") << legend;
    EXPECT_STREQ(a.topsText, "") << legend;
    EXPECT_STREQ(a.baseText, "") << legend;
    EXPECT_STREQ(a.classText, "") << legend;
    EXPECT_EQ(a.pointCount, 0) << legend;
    EXPECT_EQ(a.lat[0], 0.0f) << legend;
    EXPECT_EQ(a.lon[SuaArea::kMaxPoints], 0.0f) << legend;
    EXPECT_FALSE(a.active) << legend;
    EXPECT_FALSE(a.closed) << legend;
    EXPECT_FALSE(a.shutOff) << legend;
    EXPECT_FALSE(a.silenced) << legend;
    EXPECT_FALSE(a.drawn) << legend;
    EXPECT_EQ(a.pixelCount, 0) << legend;
    EXPECT_EQ(a.pixels[17].Load().x, 0) << legend;
    EXPECT_EQ(a.floor, 0) << legend;
    EXPECT_FALSE(a.floorIsFlightLevel) << legend;
}

}  // namespace

// What a reader does before it fills an area: every field of an earlier
// area is gone (its pixel points are read only up to pixelCount, now 0).
TEST(SuaDbStore, ResetAreaLeavesAnEmptyArea) {
    auto sua = std::make_unique<SuaDb>();
    SuaArea& a = sua->areas[7];
    std::strcpy(a.name, "OLD AREA");
    std::strcpy(a.topsText, "FL95");
    std::strcpy(a.baseText, "FL65");
    std::strcpy(a.classText, "Class D");
    a.pointCount = 2;
    a.lat[0] = 51.5f;
    a.lon[SuaArea::kMaxPoints] = 7.25f;
    a.box[2] = 8.0f;
    a.active = a.closed = a.shutOff = a.silenced = a.drawn = true;
    a.shutOffTime.hour = 13;
    a.pixelBox[1] = 9;
    a.pixelCount = 3;
    a.floor = 6500;
    a.floorIsFlightLevel = a.floorFromReader = true;
    ResetArea(a);
    ExpectEmpty(a, "after ResetArea");
    EXPECT_EQ(a.box[2], 0.0f);
    EXPECT_EQ(a.pixelBox[1], 0);
    EXPECT_FALSE(a.floorFromReader);
    EXPECT_EQ(a.shutOffTime.year, SuaArea{}.shutOffTime.year);
    EXPECT_EQ(a.shutOffTime.hour, 0);
}

TEST(SuaDbStore, StartsEmptyAndClearWipesEveryArea) {
    auto sua = std::make_unique<SuaDb>();
    for (int i : {0, 399, SuaDb::kCapacity - 1}) ExpectEmpty(sua->areas[static_cast<size_t>(i)], "a new store");
    for (int i : {3, SuaDb::kCapacity - 1}) {
        SuaArea& a = sua->areas[static_cast<size_t>(i)];
        std::strcpy(a.name, "OLD AREA");
        std::strcpy(a.baseText, "FL65");
        a.pointCount = 2;
        a.lat[0] = 51.5f;
        a.lon[SuaArea::kMaxPoints] = 7.25f;
        a.active = a.closed = a.shutOff = a.silenced = a.drawn = true;
        a.pixelCount = 3;
        a.pixels[17].Set(120, 0);
        a.floor = 6500;
        a.floorIsFlightLevel = true;
    }
    sua->count = SuaDb::kCapacity;
    sua->Clear();
    EXPECT_EQ(sua->count, 0);
    for (int i : {3, SuaDb::kCapacity - 1}) ExpectEmpty(sua->areas[static_cast<size_t>(i)], "after Clear");
}

// A reader's new area is the same empty record whether its slot was never
// used (left as the system zeroed it, so its pages stay out of memory) or
// held an earlier area (cleared): byte for byte, up to the pixel outline
// that only the map reads, and only up to pixelCount.
TEST(SuaDbStore, NewAreasAreTheSameEmptyRecordUsedOrNot) {
    auto sua = std::make_unique<SuaDb>();
    const auto fill = [](SuaArea& a) {
        std::strcpy(a.name, "OLD AREA");
        std::strcpy(a.classText, "Class D");
        a.pointCount = 3;
        a.lat[2] = 51.5f;
        a.lon[SuaArea::kMaxPoints] = 7.25f;
        a.box[1] = 50.0f;
        a.active = a.shutOff = a.drawn = true;
        a.shutOffTime.hour = 13;
        a.pixelCount = 3;
        a.floor = 6500;
    };
    // Slot 4 was filled by a reader, slot 6 by other code (the task builds
    // its areas in place), slot 9 never: each comes out as ResetArea leaves it.
    fill(StartNewArea(*sua, 4));
    fill(sua->areas[6]);
    EXPECT_FALSE(sua->areas.Untouched(4));
    EXPECT_FALSE(sua->areas.Untouched(6));
    EXPECT_TRUE(sua->areas.Untouched(9));
    auto reference = std::make_unique<SuaArea>();  // value-initialised: padding zeros too
    ResetArea(*reference);
    const size_t compared = offsetof(SuaArea, pixels);
    for (int index : {4, 6, 9}) {
        const SuaArea& a = StartNewArea(*sua, index);
        EXPECT_EQ(std::memcmp(&a, reference.get(), compared), 0) << "slot " << index;
        ExpectEmpty(a, "a new area");
        EXPECT_EQ(a.shutOffTime.year, SuaArea{}.shutOffTime.year) << "slot " << index;
        EXPECT_FALSE(sua->areas.Untouched(static_cast<size_t>(index)));
    }
    // Every slot up to the highest one reached counts as used; emptying the
    // database makes them all as new again.
    EXPECT_FALSE(sua->areas.Untouched(7));
    sua->Clear();
    for (int index : {0, 4, 9}) EXPECT_TRUE(sua->areas.Untouched(static_cast<size_t>(index)));
    fill(sua->areas[2]);
    EXPECT_EQ(std::memcmp(&StartNewArea(*sua, 2), reference.get(), compared), 0);
}

// Areas are brought into memory a batch at a time as readers start them;
// the slots brought in ahead stay empty and count as never used, up to the
// last slot of the store.
TEST(SuaDbStore, SlotsBroughtInAheadStayNew) {
    auto sua = std::make_unique<SuaDb>();
    for (int index : {0, 16, SuaDb::kCapacity - 16, SuaDb::kCapacity - 1}) {
        std::strcpy(StartNewArea(*sua, index).name, "FILLED");
        const int next = index + 1;
        if (next < SuaDb::kCapacity) {
            EXPECT_TRUE(sua->areas.Untouched(static_cast<size_t>(next))) << index;
            ExpectEmpty(std::as_const(sua->areas)[static_cast<size_t>(next)], "the slot after a new area");
        }
    }
    sua->areas.Prepare(SuaDb::kCapacity - 3, 100);  // clipped to the store
    EXPECT_STREQ(std::as_const(sua->areas)[SuaDb::kCapacity - 1].name, "FILLED");
}
