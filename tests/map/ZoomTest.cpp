// The zoom ladder and the automatic zoom at turnpoints.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "map/MapRenderer.h"
#include "map/Zoom.h"

namespace {

// A distance unit as UseUnit copies it into MapRenderer: a metres-to-unit factor and whether the
// unit is kilometres.
struct Unit {
    const char* name;
    double factor;
    bool km;
};
// The factors convert metres to the unit, e.g. 1000 m × 0.001 = 1 km.
constexpr Unit kKm{"km", 0.001, true};
constexpr Unit kNm{"nm", 0.00053996, false};
constexpr Unit kMi{"mi", 0.00062137, false};

// Only these two fields change, so ScaleValue and SetScaleValue then work in this unit.
void UseUnit(MapRenderer& r, const Unit& unit) {
    r.distanceUnitFactor = unit.factor;
    r.distanceUnitIsKm = unit.km;
}

// Each case makes one Zoom step from either a scale value or a raw latScale. The kilometre ladder
// has no 30, but nautical and statute miles step through 30 (and 300 in tenths).
TEST(ZoomLadder, StepsFromTheTable) {
    struct Case {
        const char* legend;
        Unit unit;
        double from;  // scale value, or 0 to start from `latScale`
        float latScale;
        ZoomDirection direction;
        double expected;
    };
    const Case cases[] = {
        {"20 nm at latScale 180 out gives the miles' 30", kNm, 0, 180, ZoomDirection::Out, 30},
        {"50 nm at latScale 72 in gives 30", kNm, 0, 72, ZoomDirection::In, 30},
        {"20 statute miles out gives 30", kMi, 20, 0, ZoomDirection::Out, 30},
        {"20 km out gives 50", kKm, 20, 0, ZoomDirection::Out, 50},
        {"50 km in gives 20", kKm, 50, 0, ZoomDirection::In, 20},
        {"30 nm out gives 50", kNm, 30, 0, ZoomDirection::Out, 50},
        {"30 nm in gives 20", kNm, 30, 0, ZoomDirection::In, 20},
        {"off the ladder (7 km) snaps to 5", kKm, 7, 0, ZoomDirection::Out, 5},
        {"0.2 in stays 0.2", kKm, 0.2, 0, ZoomDirection::In, 0.2},
        {"0.5 nm in clamps at 0.2", kNm, 0.5, 0, ZoomDirection::In, 0.2},
        {"200 out stays 200", kKm, 200, 0, ZoomDirection::Out, 200},
        {"100 out gives 200", kNm, 100, 0, ZoomDirection::Out, 200},
    };
    for (const Case& c : cases) {
        MapRenderer r;
        UseUnit(r, c.unit);
        // A positive `from` selects the scale value. Zero means the case gives latScale instead.
        if (c.from > 0) {
            SetScaleValue(r, c.from);
        } else {
            SetLatScale(r, c.latScale);
        }
        Zoom(r, c.direction);
        // The tolerance is relative: 1e-5 of the expected value.
        EXPECT_NEAR(ScaleValue(r), c.expected, c.expected * 1e-5) << c.legend;
    }
}

// Collects the scale after each of `steps` zooms, in tenths rounded to integers, so the whole
// ladder compares exactly.
std::vector<int> Walk(const Unit& unit, double start, ZoomDirection direction, int steps) {
    MapRenderer r;
    UseUnit(r, unit);
    SetScaleValue(r, start);
    std::vector<int> values;
    for (int i = 0; i < steps; ++i) {
        Zoom(r, direction);
        // Adding 0.5 before truncating rounds to the nearest tenth. For example, 0.2 becomes 2
        // even if the product is 1.9999.
        values.push_back(static_cast<int>(ScaleValue(r) * 10 + 0.5));  // tenths
    }
    return values;
}

// The repeated last value shows the ladder clamps at 0.2 and 200 instead of wrapping.
TEST(ZoomLadder, WholeLadderBothWays) {
    EXPECT_EQ(Walk(kKm, 0.2, ZoomDirection::Out, 10),
              (std::vector<int>{5, 10, 20, 50, 100, 200, 500, 1000, 2000, 2000}));
    EXPECT_EQ(Walk(kNm, 0.2, ZoomDirection::Out, 11),
              (std::vector<int>{5, 10, 20, 50, 100, 200, 300, 500, 1000, 2000, 2000}));
    EXPECT_EQ(Walk(kNm, 200, ZoomDirection::In, 11),
              (std::vector<int>{1000, 500, 300, 200, 100, 50, 20, 10, 5, 2, 2}));
    EXPECT_EQ(Walk(kKm, 200, ZoomDirection::In, 10), (std::vector<int>{1000, 500, 200, 100, 50, 20, 10, 5, 2, 2}));
}

// Zero, negative, NaN and infinite latScale all lead to the same result.
TEST(ZoomLadder, ABrokenScaleStillGivesALadderStep) {
    for (float broken : {0.0f, -5.0f, std::nanf(""), INFINITY}) {
        MapRenderer r;
        UseUnit(r, kKm);
        r.latScale = broken;
        Zoom(r, ZoomDirection::In);  // from 1 pixel per degree: 6667 km, off the ladder: 5000
        EXPECT_NEAR(ScaleValue(r), 5000, 1e-2) << broken;
    }
}

// ResetView centres on the box and sets the scale to 10 units. Its reference latitude is (50 + 54)
// / 2 = 52, and lonScale is latScale × cos(52°).
TEST(ZoomLadder, DataLoadResetsToTen) {
    MapRenderer r;
    DataExtents e;
    e.minLat = 50, e.maxLat = 54, e.minLon = 8, e.maxLon = 12;
    ApplyDataExtents(r, e, MapUpdate::ResetView);
    EXPECT_NEAR(ScaleValue(r), 10, 1e-4);
    EXPECT_DOUBLE_EQ(r.refLat, 52);
    EXPECT_FLOAT_EQ(r.startLon, 10);
    EXPECT_NEAR(r.lonScale.load(), r.latScale.load() * std::cos(52 * kMapDegToRad), 1e-3);
    // A merge moves only the reference latitude.
    SetLatScale(r, 1000);
    e.minLat = 40, e.maxLat = 42;
    // ReferenceOnly takes the new midpoint (40 + 42) / 2 = 41 as refLat and leaves the scale and
    // start point as set before.
    ApplyDataExtents(r, e, MapUpdate::ReferenceOnly);
    EXPECT_DOUBLE_EQ(r.refLat, 41);
    EXPECT_FLOAT_EQ(r.latScale.load(), 1000);
    EXPECT_FLOAT_EQ(r.startLat, 52);
}

// `state` carries over between Approach calls, so the order of calls in each test decides what
// AutoZoom sees: the previous distance, whether the zoom is active, and the saved scale.
struct AutoZoomFixture : ::testing::Test {
    MapRenderer r;
    AutoZoomState state;
    AutoZoomInputs in;
    AutoZoomFixture() {
        SetLatScale(r, 360);
        in.nowSecond = 1000;
        in.turnpointRadius = 500;
    }
    // Approach to within a few pixels of the target.
    void Approach(double metres) { AutoZoom(r, state, in, metres); }
};

// Falling from 20000 m to 2000 m counts as approaching, so the scale doubles from 360 to 720. The
// original 360 is saved so it can be restored later.
TEST_F(AutoZoomFixture, DoublesWhileApproachingUpToTheCap) {
    state.previousDistance = 20000;
    Approach(2000);  // 6.5 pixels away at 360
    EXPECT_TRUE(state.active);
    EXPECT_FLOAT_EQ(state.savedLatScale, 360);
    EXPECT_FLOAT_EQ(r.latScale.load(), 720);
    // Each closer approach doubles the scale, until the step that would reach 23040 stops at 13248
    // and stays there.
    const float expected[] = {1440, 2880, 5760, 11520, 13248, 13248};
    double d = 100;
    for (float e : expected) {
        Approach(d);
        d -= 10;
        EXPECT_FLOAT_EQ(r.latScale.load(), e);
    }
    // Receding beyond the turnpoint radius restores the saved scale.
    Approach(d + 500);
    EXPECT_FALSE(state.active);
    EXPECT_FLOAT_EQ(r.latScale.load(), 360);
}

// A manual zoom followed by an Approach records the takeover at second 1000 and saves the manual
// scale. Auto zoom stays off through second 1029 and returns at 1030, doubling the manual scale.
TEST_F(AutoZoomFixture, ThirtySecondsOffAfterAManualZoom) {
    state.previousDistance = 20000;
    ManualZoom(r, state, ZoomDirection::In);
    const float manual = r.latScale.load();
    Approach(19000);  // takes the manual scale over; far away, no change
    EXPECT_EQ(state.takeoverSecond, 1000);
    EXPECT_FLOAT_EQ(state.savedLatScale, manual);
    for (int t : {1001, 1015, 1029}) {
        in.nowSecond = t;
        Approach(1000.0 - t);
        EXPECT_FLOAT_EQ(r.latScale.load(), manual) << t;
        EXPECT_FALSE(state.active);
    }
    in.nowSecond = 1030;
    Approach(200);
    EXPECT_TRUE(state.active);
    EXPECT_FLOAT_EQ(r.latScale.load(), manual * 2);
}

// Elapsed seconds run across the day boundary: from 86390 to 10 is 20 s, and from 86399 to 30 is
// 31 s.
TEST_F(AutoZoomFixture, TimesRunOnAcrossMidnight) {
    state.previousDistance = 20000;
    in.nowSecond = 86390;
    ManualZoom(r, state, ZoomDirection::In);
    Approach(19000);
    in.nowSecond = 10;  // 20 s later, the next day
    Approach(200);
    EXPECT_FALSE(state.active);
    in.nowSecond = 25;  // 35 s after the takeover
    Approach(150);
    EXPECT_TRUE(state.active);
    // A switch at 86399 is long settled half a minute into the new day.
    in.autoSwitchTPs = true;
    in.lastAutoSwitchSecond = 86399;
    in.nowSecond = 30;
    Approach(3000);
    EXPECT_FALSE(state.active);
}

// At task index 0 of 3 AutoZoom returns early without storing the distance. At index 1 the same
// 100 m approach zooms in.
TEST_F(AutoZoomFixture, NothingBeforeTheTaskStarts) {
    in.taskPointCount = 3;
    in.taskIndex = 0;
    state.previousDistance = 20000;
    Approach(100);
    EXPECT_FALSE(state.active);
    EXPECT_EQ(state.previousDistance, 20000);  // an early stop remembers nothing
    in.taskIndex = 1;
    Approach(100);
    EXPECT_TRUE(state.active);
}

TEST_F(AutoZoomFixture, StaysZoomedInsideTheCylinderAndRightAfterASwitch) {
    state.previousDistance = 20000;
    Approach(1000);
    ASSERT_TRUE(state.active);
    Approach(1100);  // receding outside the 500 m cylinder
    EXPECT_FALSE(state.active);
    state.previousDistance = 20000;
    Approach(1000);
    ASSERT_TRUE(state.active);
    Approach(400);
    Approach(450);  // receding inside the cylinder: keeps the zoom
    EXPECT_TRUE(state.active);
    in.autoSwitchTPs = true;
    in.lastAutoSwitchSecond = in.nowSecond - 5;
    Approach(3000);  // switched 5 s ago: keep it a little longer
    EXPECT_TRUE(state.active);
    in.nowSecond += 6;
    // The switch is now 11 s old and the distance grows outside the cylinder, so the zoom ends.
    Approach(3100);
    EXPECT_FALSE(state.active);
}

}  // namespace
