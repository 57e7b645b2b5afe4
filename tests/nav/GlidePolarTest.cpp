/*
 * Tests the glide polar: settings are loaded, then ComputePolar applies bugs and ballast, and the
 * queries read the computed curve. Those queries are sink rate, speed to fly, effective L/D,
 * headwind and height needed. Every polar here goes through LoadPolarSettings before ComputePolar.
 * The last test shows that a refused compute leaves the previous polar in use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "nav/GlidePolar.h"

namespace {

// Loads the settings and then computes the polar. If ComputePolar returns empty, this records a
// non-fatal failure but still returns the polar, so the calling test goes on and reports its own
// mismatches.
nav::GlidePolar Computed(const nav::PolarSettings& settings, double bugs, double ballast) {
    nav::GlidePolar polar;
    polar.LoadPolarSettings(settings);
    EXPECT_TRUE(polar.ComputePolar(bugs, ballast).has_value());
    return polar;
}

TEST(GlidePolar, DefaultPolarPassesThroughBestGlideAndV2) {
    const nav::GlidePolar polar = Computed({}, 100, 0);
    // With default settings the curve passes through the best-glide point, where sink is 27.78 /
    // 40 = 0.6945 m/s, and through the second point at 2 m/s. The negative A makes the parabola
    // open downward.
    EXPECT_NEAR(polar.SinkAt(27.78), -0.6945, 1e-4);
    EXPECT_NEAR(polar.SinkAt(48.61), -2.0, 1e-9);
    EXPECT_NEAR(polar.SpeedToFly(0), 27.78, 1e-9);
    EXPECT_NEAR(polar.LoadedBestGlideSpeed(), 27.78, 1e-9);
    EXPECT_DOUBLE_EQ(polar.EffectiveLd(), 40);
    EXPECT_LT(polar.A(), 0);
}

TEST(GlidePolar, BugsLowerTheGlideRatioAndSteepenThePolar) {
    const nav::GlidePolar clean = Computed({}, 100, 0);
    const nav::GlidePolar buggy = Computed({}, 85, 0);
    // Bugs scale the L/D: 40 × 0.85 = 34. A more negative A bends the curve down faster, so sink
    // is worse at every speed checked.
    EXPECT_DOUBLE_EQ(buggy.EffectiveLd(), 34);
    EXPECT_LT(buggy.A(), clean.A());
    for (double v : {20.0, 27.78, 40.0, 55.0}) EXPECT_LT(buggy.SinkAt(v), clean.SinkAt(v)) << v;
    // Out of the pages' range: below 70 counts as 70, above 100 as 110.
    EXPECT_DOUBLE_EQ(Computed({}, 0, 0).EffectiveLd(), 28);
    EXPECT_DOUBLE_EQ(Computed({}, 120, 0).EffectiveLd(), 44);
}

TEST(GlidePolar, BallastBelowFivePercentIsIgnoredAndFullBallastScalesSpeeds) {
    nav::PolarSettings settings;
    settings.ballastCapacity = 100;
    const nav::GlidePolar dry = Computed(settings, 100, 0);
    const nav::GlidePolar almostDry = Computed(settings, 100, 0.04);
    // A 0.04 ballast fraction is treated as dry, so the coefficients must match exactly, not just
    // nearly.
    EXPECT_EQ(almostDry.A(), dry.A());
    EXPECT_EQ(almostDry.C(), dry.C());
    const nav::GlidePolar full = Computed(settings, 100, 1);
    // The factor is the square root of 475 over 375, about 1.1255. Full ballast moves the
    // best-glide speed up by this factor, divides A by it and multiplies C by it.
    const double f = std::sqrt(475.0 / 375.0);
    EXPECT_NEAR(full.LoadedBestGlideSpeed(), 27.78 * f, 1e-9);
    EXPECT_NEAR(full.A(), dry.A() / f, 1e-12);
    EXPECT_NEAR(full.C(), dry.C() * f, 1e-12);
}

// The speed to fly is where v / (m - w(v)) peaks: the tangent from the
// McCready climb to the polar.
TEST(GlidePolar, SpeedToFlyIsTheMcCreadyTangentAndRisesWithMcCready) {
    const nav::GlidePolar polar = Computed({}, 100, 0);
    double previous = 0;
    for (double m : {0.0, 1.0, 2.0, 4.0}) {
        SCOPED_TRACE(m);
        const double v = polar.SpeedToFly(m);
        // The speed to fly must rise strictly as McCready goes 0, 1, 2, 4. The first value only
        // has to be above 0.
        EXPECT_GT(v, previous);
        previous = v;
        // xc is the ratio of speed to achieved glide against climb. It should be larger at v than
        // half a metre per second either side, which shows v is a local peak.
        const auto xc = [&](double s) { return s / (m - polar.SinkAt(s)); };
        EXPECT_GT(xc(v), xc(v - 0.5));
        EXPECT_GT(xc(v), xc(v + 0.5));
    }
}

TEST(GlidePolar, WindAlongOrAgainstTheCourseChangesTheGroundSpeed) {
    const nav::GlidePolar polar = Computed({}, 100, 0);
    const double v = polar.SpeedToFly(1);
    const double sink = -polar.SinkAt(v);
    struct Case {
        const char* legend;
        double windDirection;
        double groundSpeed;
    };
    const Case cases[] = {
        {"air moving along the course", 70, v + 8},
        {"air moving against the course", 250, v - 8},
        {"air moving against, measured the other way round", -110, v - 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // The test takes the wind direction as the way the air moves. At 70, the same as the
        // course, it gives a tailwind of −8, so ground speed is v + 8. The value 250 is the
        // opposite way. The value −110 is the same as 250 after wrapping by 360, which checks that
        // negative angles are handled.
        const double t = polar.EffectiveHeadwind(70, 8, c.windDirection, 1);
        EXPECT_NEAR(v - t, c.groundSpeed, 1e-9);
        // With no speed credit, the height needed is the time over the ground, 20000 / ground
        // speed, multiplied by the sink at v.
        EXPECT_NEAR(polar.HeightNeeded(t, 20000, 1, 0), 20000 * sink / c.groundSpeed, 1e-6);
    }
    // A side wind costs ground speed too.
    EXPECT_GT(polar.EffectiveHeadwind(0, 8, 90, 1), 0);
}

TEST(GlidePolar, HeightNeededMarkersAndTotalEnergy) {
    const nav::GlidePolar polar = Computed({}, 100, 0);
    const double v = polar.SpeedToFly(0);
    // A headwind stronger than the speed to fly: never arrives.
    EXPECT_EQ(polar.HeightNeeded(polar.EffectiveHeadwind(0, 40, 180, 0), 1000, 0, 0), 15300);
    // A headwind exactly equal to v leaves zero ground speed, which also returns the marker.
    EXPECT_EQ(polar.HeightNeeded(v, 1000, 0, 0), 15300);
    // 1e7 / 40 = 250000 m would be above the marker, so the marker comes back.
    EXPECT_EQ(polar.HeightNeeded(0, 1e7, 0, 0), 15300);
    // At L/D 40 with no wind, 10000 m needs 10000 / 40 = 250 m.
    EXPECT_NEAR(polar.HeightNeeded(0, 10000, 0, 0), 250, 0.01);  // L/D 40
    // Flying at the loaded best-glide speed holds no extra energy.
    EXPECT_DOUBLE_EQ(polar.HeightNeeded(0, 10000, 0, v), polar.HeightNeeded(0, 10000, 0, 0));
    // The speed above best glide turns into height. With v = 27.78, (2025 − 771.7) × 0.8 × 0.05097
    // gives about 51.1 m, so about 198.9 m is needed. Here 0.05097 is about 1 / 2g.
    const double credit = (45.0 * 45.0 - v * v) * (0.005 * 40 + 0.6) * 0.05097;
    EXPECT_NEAR(polar.HeightNeeded(0, 10000, 0, 45), 250 - credit, 0.01);
    // At 60 m/s the credit is far above 100 / 40 = 2.5 m, and the result is clamped at 0 rather
    // than going negative.
    EXPECT_EQ(polar.HeightNeeded(0, 100, 0, 60), 0);  // more energy than needed
}

TEST(GlidePolar, UnusablePolarsAreRefusedAndTheLastValidOneStays) {
    struct Case {
        const char* legend;
        nav::PolarSettings settings;
    };
    const Case cases[] = {
        {"best-glide speed equal to V2 (120 kph)", {0, 375, 40, 120 / 3.6, 120 / 3.6}},
        {"polar curving up: V2 above twice the L/D", {0, 375, 8, 30 / 3.6, 250 / 3.6}},
        {"empty weight typed as 0", {100, 0, 40, 27.78, 48.61}},
        {"L/D typed as 0", {0, 375, 0, 27.78, 48.61}},
        {"negative speed", {0, 375, 40, -27.78, 48.61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        nav::GlidePolar polar;
        // A valid polar is computed first with default settings, so there is a known state for the
        // refusal checks to preserve.
        ASSERT_TRUE(polar.ComputePolar(90, 0).has_value());
        const double a = polar.A(), loaded = polar.LoadedBestGlideSpeed();
        polar.LoadPolarSettings(c.settings);
        // Each bad setting must be refused for every bugs value, including ones that get clamped.
        for (double bugs : {100.0, 85.0, 110.0}) EXPECT_FALSE(polar.ComputePolar(bugs, 0.5).has_value()) << bugs;
        EXPECT_EQ(polar.A(), a);
        EXPECT_EQ(polar.LoadedBestGlideSpeed(), loaded);
        // After a refusal the old polar still answers with finite, bounded values.
        EXPECT_TRUE(std::isfinite(polar.SpeedToFly(2)));
        const double h = polar.HeightNeeded(polar.EffectiveHeadwind(0, 5, 180, 2), 50000, 2, 30);
        EXPECT_GE(h, 0);
        EXPECT_LE(h, 15300);
    }
}

}  // namespace
