#include <gtest/gtest.h>

#include <cmath>

#include "nav/WindEstimator.h"
#include "platform/Clock.h"

namespace {

constexpr double kMetresPerDegree = 6371000 * 0.01745329252;

// A glider flying at 25 m/s through air that moves with (windEast,
// windNorth) m/s, one fix a second, turning right at `rate` degrees a second
// or flying straight.
struct Flight {
    nav::WindEstimator wind;
    int seconds = 36000;
    double track = 0;
    double east = 0, north = 0;  // metres from the origin
    double lat0 = 47.0, lon0 = 11.0;

    void Fly(int count, double rate, double windEast, double windNorth) {
        for (int i = 0; i < count; ++i) {
            const double t0 = track * 0.01745329252;
            track = std::fmod(track + rate, 360.0);
            const double t1 = track * 0.01745329252;
            if (rate == 0) {
                east += 25 * std::sin(t1);
                north += 25 * std::cos(t1);
            } else {
                // Along the arc of a steady turn: the chord of the circle.
                const double r = 25 / (rate * 0.01745329252);
                east += r * (std::cos(t0) - std::cos(t1));
                north += r * (std::sin(t1) - std::sin(t0));
            }
            east += windEast;
            north += windNorth;
            ++seconds;
            wind.WindUpdate(seconds, lat0 + north / kMetresPerDegree,
                            lon0 + east / (kMetresPerDegree * std::cos(lat0 * 0.01745329252)), track);
        }
    }

    // Straight in, 20 s of turning before recording, `circling` recorded
    // seconds, straight out.
    void Thermal(double rate, int circling, double windEast, double windNorth) {
        Fly(5, 0, windEast, windNorth);
        Fly(20 + circling, rate, windEast, windNorth);
        Fly(3, 0, windEast, windNorth);
    }
};

TEST(WindEstimator, StraightFlightNeverRecordsAndLeavesTheWindAtZero) {
    Flight f;
    f.Fly(300, 0, 3, 0);
    EXPECT_FALSE(f.wind.Recording());
    const nav::WindEstimate w = f.wind.Estimate();
    EXPECT_EQ(w.circles, 0);
    EXPECT_EQ(w.speed, 0);
    EXPECT_EQ(w.direction, 0);
}

TEST(WindEstimator, CalmThirtySecondCircleGivesNoWind) {
    Flight f;
    f.Thermal(12, 40, 0, 0);
    const nav::WindEstimate w = f.wind.Estimate();
    EXPECT_EQ(w.circles, 1);
    EXPECT_EQ(f.wind.LastDuration(), 30);
    EXPECT_LT(w.speed, 0.05);
}

TEST(WindEstimator, CircleEndingExactlyAtTheStartTrackIsStillMeasured) {
    Flight f;
    // Turning stops right after one whole circle: the newest sample is the end.
    f.Thermal(12, 31, 0, 0);
    EXPECT_EQ(f.wind.Estimate().circles, 1);
    EXPECT_EQ(f.wind.LastDuration(), 30);
}

TEST(WindEstimator, DriftOf200MetresEastOver40SecondsIsFiveMetresTowardsEast) {
    Flight f;
    f.Thermal(9, 50, 5, 0);
    const nav::WindEstimate w = f.wind.Estimate();
    ASSERT_EQ(w.circles, 1);
    EXPECT_EQ(f.wind.LastDuration(), 40);
    EXPECT_NEAR(w.speed, 5.0, 0.01);
    EXPECT_TRUE(w.direction == 89 || w.direction == 90) << w.direction;
}

TEST(WindEstimator, AverageTakesOnlyTheLatestFiveCircles) {
    Flight f;
    f.Thermal(9, 50, 0, 8);  // a strong northward wind, then five eastward
    EXPECT_NEAR(f.wind.Estimate().speed, 8, 0.02);
    for (int i = 0; i < 5; ++i) f.Thermal(9, 50, 3, 0);
    const nav::WindEstimate w = f.wind.Estimate();
    EXPECT_EQ(w.circles, 6);
    EXPECT_NEAR(w.speed, 3, 0.01);
    EXPECT_TRUE(w.direction == 89 || w.direction == 90) << w.direction;
}

TEST(WindEstimator, ShortTurnsAndSlowTurnsGiveNoMeasurement) {
    struct Case {
        const char* legend;
        double rate;
        int recorded;
    };
    const Case cases[] = {
        {"ends before recording starts", 12, -5},
        {"a 20-second circle is too short", 18, 25},
        {"less than a whole circle recorded", 12, 21},
        {"3.9 degrees a second is not turning", 3.9, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        Flight f;
        f.Thermal(c.rate, c.recorded, 4, 0);
        EXPECT_EQ(f.wind.Estimate().circles, 0);
    }
}

TEST(WindEstimator, FourDegreesASecondTurnsAndThreePointNineDoesNot) {
    // Fixes ten seconds apart give exact rates from whole-degree tracks.
    for (const int step : {40, 39}) {
        nav::WindEstimator wind;
        int track = 0;
        bool recorded = false;
        for (int s = 10; s <= 100; s += 10) {
            track = (track + step) % 360;
            recorded = wind.WindUpdate(s, 47, 11, track) || recorded;
        }
        EXPECT_EQ(recorded, step == 40) << step;
        EXPECT_DOUBLE_EQ(wind.TurnRate(), step / 10.0);
    }
}

TEST(WindEstimator, TrackDifferenceWrapsAt360AndRepeatedTimesKeepTheRate) {
    nav::WindEstimator wind;
    wind.WindUpdate(100, 47, 11, 355.4);
    wind.WindUpdate(101, 47, 11, 3.0);  // 355 -> 3: 8 degrees
    EXPECT_DOUBLE_EQ(wind.TurnRate(), 8);
    wind.WindUpdate(101, 47, 11, 3.0);
    EXPECT_DOUBLE_EQ(wind.TurnRate(), 8);
}

TEST(HeadwindFromWind, AlongAgainstAndAcross) {
    EXPECT_NEAR(nav::HeadwindFromWind(5, 90, 30, 90), -5, 1e-9);   // air moving along the track
    EXPECT_NEAR(nav::HeadwindFromWind(5, 270, 30, 90), 5, 1e-9);   // air moving against it
    EXPECT_NEAR(nav::HeadwindFromWind(5, 0, 30, 90), std::sqrt(925.0) - 30, 1e-9);
    EXPECT_NEAR(nav::HeadwindFromWind(0, 123, 30, 45), 0, 1e-9);
}

struct CirclingFixture : ::testing::Test {
    platform::ManualClock clock{platform::EpochMsFromDateTime({2009, 7, 4, 12, 0, 0, 0, 0})};
    nav::WindEstimator wind;
    int track = 0;
    void SetUp() override { platform::InstallClock(&clock); }
    void TearDown() override { platform::InstallClock(nullptr); }
    bool Step(int degrees) {
        clock.AdvanceMs(1000);
        track = (track + degrees) % 360;
        return wind.CirclingDetect(track);
    }
};

TEST_F(CirclingFixture, CirclingAfterMoreThan15SecondsOfTurningUntilTheFirstSlowFix) {
    Step(0);
    Step(0);
    int firstCircling = -1;
    for (int s = 1; s <= 30 && firstCircling < 0; ++s) {
        if (Step(10)) firstCircling = s;
    }
    // The first turning fix starts the count; more than 15 s later is circling.
    EXPECT_EQ(firstCircling, 17);
    EXPECT_TRUE(Step(4));
    EXPECT_FALSE(Step(3));
    EXPECT_FALSE(Step(10));  // starting over
}

}  // namespace
