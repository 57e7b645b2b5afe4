// The simulator's step: distance, direction, the cosine of the latitude, and
// the values a receiver would set.
#include <gtest/gtest.h>

#include <cmath>

#include "link/Simulator.h"
#include "platform/Clock.h"

namespace {

// Installs a manual clock for each test, so the UTC stamp SimulatorStep writes comes from a fixed
// time; TearDown removes it again.
class SimulatorStepTest : public ::testing::Test {
protected:
    void SetUp() override { platform::InstallClock(&clock_); }
    void TearDown() override { platform::InstallClock(nullptr); }
    // 2009-12-31 23:59:58 UTC
    platform::ManualClock clock_{1262303998000LL};
};

TEST_F(SimulatorStepTest, SixtyKnotsNorthGainsOneEighteenHundredthOfADegreeASecond) {
    FlightData data;
    data.latitude = 47.0f;
    data.longitude = 8.0f;
    // The speed shown is doubled when flown: 60 knots shown is 120 flown, and 1/30 nm in one
    // second is 1/1800 degree of latitude.
    SimulatorStep(data, 0.0f, 60.0f, 1000);
    EXPECT_NEAR(data.latitude, 47.0f + 1.0f / 1800.0f, 2e-6);
    EXPECT_NEAR(data.longitude, 8.0f, 1e-6);
    EXPECT_EQ(data.track, 0.0f);
    EXPECT_EQ(data.groundSpeed, 60.0f);
}

TEST_F(SimulatorStepTest, EastAtSixtyDegreesNorthMovesTwiceAsFarInLongitude) {
    FlightData equator;
    FlightData north;
    north.latitude = 60.0f;
    SimulatorStep(equator, 90.0f, 150.0f, 1000);
    SimulatorStep(north, 90.0f, 150.0f, 1000);
    // cos 60 degrees is 0.5, so the same distance east covers twice as many degrees of longitude.
    EXPECT_NEAR(north.longitude / equator.longitude, 2.0f, 1e-4);
    EXPECT_NEAR(north.latitude, 60.0f, 1e-5);  // cos of 90 degrees is not quite 0
}

TEST_F(SimulatorStepTest, UsesTheLatitudeBeforeTheStepForTheLongitude) {
    FlightData data;
    data.latitude = 60.0f;
    // 3600 knots shown for one second is 2 nm flown, enough to change the cosine if the new
    // latitude were used.
    SimulatorStep(data, 45.0f, 3600.0f, 1000);  // 2 nm: moves the latitude visibly
    float d = 2.0f;
    // Worked value: 2 * sin 45 / (60 * cos 60) = 1.41421 / 30 = 0.04714 degree, using the starting
    // latitude of 60.
    EXPECT_NEAR(data.longitude, d * std::sin(0.785398163f) / (60.0f * 0.5f), 1e-5);
}

TEST_F(SimulatorStepTest, StampsUtcAndBlinksTheLoggerFlag) {
    FlightData data;
    SimulatorStep(data, 0, 150, 1000);
    // The first step stamps the clock's second 58. Two seconds later the stamp has rolled over
    // into the new year.
    EXPECT_EQ(data.utc, (UtcStamp{9, 12, 31, 23, 59, 58}));
    // The logger flag alternates between steps: set on the first and cleared on the next.
    EXPECT_TRUE(data.loggerRecording);
    clock_.AdvanceMs(2000);
    SimulatorStep(data, 0, 150, 1000);
    EXPECT_EQ(data.utc, (UtcStamp{10, 1, 1, 0, 0, 0}));
    EXPECT_FALSE(data.loggerRecording);
}

TEST_F(SimulatorStepTest, StaysOnTheGlobeAcrossTheDateLineAndThePoles) {
    struct Case {
        const char* legend;
        float latitude, longitude, track;
        float wantLatitude, wantLongitude;
    };
    // 3600 knots shown: 2 nm, 1/30 degree of latitude a step.
    const Case cases[] = {
        {"east over the date line", 0.0f, 179.99f, 90.0f, 0.0f, -179.976667f},
        {"west over the date line", 0.0f, -179.99f, 270.0f, 0.0f, 179.976667f},
        {"north over the pole", 89.99f, 10.0f, 0.0f, 89.976667f, -170.0f},
        {"south over the pole", -89.99f, -100.0f, 180.0f, -89.976667f, 80.0f},
    };
    for (const Case& c : cases) {
        FlightData data;
        data.latitude = c.latitude;
        data.longitude = c.longitude;
        SimulatorStep(data, c.track, 3600.0f, 1000);
        EXPECT_NEAR(data.latitude, c.wantLatitude, 1e-4) << c.legend;
        EXPECT_NEAR(data.longitude, c.wantLongitude, 2e-3) << c.legend;
    }
}

}  // namespace
