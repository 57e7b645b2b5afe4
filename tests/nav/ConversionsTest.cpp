/*
 * Checks the navigation helpers against hand-worked values. The helpers cover half-rounding, QNH
 * altitude, IGC coordinate text, decoding of logger angles and minutes records, unit tables with
 * their fallbacks, whole-degree sine and cosine tables, and screen geometry. Each test feeds fixed
 * inputs and compares against exact or bounded results, including saturation, NaN and
 * degenerate-input cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "nav/Conversions.h"
#include "nav/ScreenGeometry.h"
#include "nav/TrigTables.h"
#include "nav/Units.h"

namespace {

TEST(RoundHalf, TruncatesAndRoundsUpOnlyAboveOneHalf) {
    struct Case {
        double x;
        int expected;
    };
    const Case cases[] = {{0.5, 0}, {1.5, 1}, {2.5, 2}, {2.51, 3}, {-2.7, -2}, {-0.5, 0}, {0, 0}, {99.9, 100},
                          {1e300, INT_MAX}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_EQ(nav::RoundHalf(c.x), c.expected) << c.x;
}

TEST(QnhAltitude, AbsurdPressureAltitudeStaysANumber) {
    EXPECT_TRUE(std::isfinite(nav::QnhAltitude(65528, 1013.2)));
    EXPECT_GT(nav::QnhAltitude(65528, 1013.2), 44000);
}

TEST(QnhAltitude, StandardPressureGivesThePressureAltitude) {
    EXPECT_NEAR(nav::QnhAltitude(0, 1013.2), 0, 0.5);
    EXPECT_NEAR(nav::QnhAltitude(1000, 1013.2), 1000, 1.0);
    // Each hectopascal above standard lifts the altitude by about 8 metres.
    const double perHpa = nav::QnhAltitude(500, 1023.2) - nav::QnhAltitude(500, 1013.2);
    // Ten hectopascals apart must give 83 ± 4 m.
    EXPECT_NEAR(perHpa / 10, 8.3, 0.4);
    EXPECT_LT(nav::QnhAltitude(500, 1003.2), nav::QnhAltitude(500, 1013.2));
}

// Latitude is written as DDMMmmm and longitude as DDDMMmmm, followed by the hemisphere letter. For
// example, 7.5 gives 07°30.000'. In 179.999999, 0.999999 × 60 = 59.99994, which truncates to 59999
// instead of rounding up to 60 minutes.
TEST(FormatCoordinate, WritesIgcDegreesAndThousandthsOfMinutes) {
    struct Case {
        double value;
        bool latitude;
        const char* expected;
    };
    const Case cases[] = {
        {-7.5, false, "00730000W"},  {7.5, false, "00730000E"},     {51.1234f, true, "5107404N"},
        {-33.9, true, "3354000S"},   {-122.25, false, "12215000W"}, {0, true, "0000000N"},
        {179.999999, false, "17959999E"},
    };
    for (const Case& c : cases) EXPECT_EQ(nav::FormatCoordinate(c.value, c.latitude), c.expected) << c.value;
}

// A 24-bit angle spans 360°, so 2^22 is 90°, and values from 2^23 upward read as negative. In a
// minutes record the third byte is hundredths of a minute, and bit 0x80 of the minutes byte makes
// the result negative. Percent truncates, and a zero total gives 0.
TEST(LoggerNumbers, AnglesMinutesRecordsAndPercent) {
    EXPECT_DOUBLE_EQ(nav::AngleFrom24Bit(0), 0);
    EXPECT_DOUBLE_EQ(nav::AngleFrom24Bit(4194304), 90);
    EXPECT_DOUBLE_EQ(nav::AngleFrom24Bit(8388608), -180);
    EXPECT_DOUBLE_EQ(nav::AngleFrom24Bit(16777216 - 4194304), -90);
    EXPECT_DOUBLE_EQ(nav::DegreesFromMinutesRecord(48, 30, 50), 48 + 30.5 / 60);
    EXPECT_DOUBLE_EQ(nav::DegreesFromMinutesRecord(7, 0x80 | 15, 0), -(7 + 15.0 / 60));
    EXPECT_EQ(nav::Percent(1, 3), 33);
    EXPECT_EQ(nav::Percent(3, 3), 100);
    EXPECT_EQ(nav::Percent(5, 0), 0);
}

TEST(Units, DefaultsNamesFactorsAndFallbacks) {
    const nav::Units defaults;
    EXPECT_EQ(defaults.speed.name, "kph");
    EXPECT_EQ(defaults.suaAltitude.name, "ft");
    EXPECT_DOUBLE_EQ(defaults.distance.factor, 0.001);

    // Names go in the order speed, distance, altitude, SUA altitude and lift. The wind unit is not
    // listed but follows from the speed unit.
    const nav::Units u = nav::UnitsFromNames({"mph", "mi", "ft", "m", "kts"});
    EXPECT_DOUBLE_EQ(u.speed.factor, 2.236936);
    EXPECT_EQ(u.windSpeed.name, "kts");  // mph speeds show wind in knots
    EXPECT_DOUBLE_EQ(u.windSpeed.factor, 1.943846);
    EXPECT_DOUBLE_EQ(u.distance.factor, 0.00062137);
    EXPECT_DOUBLE_EQ(u.altitude.factor, 3.28084);
    EXPECT_DOUBLE_EQ(u.suaAltitude.factor, 1.0);
    EXPECT_DOUBLE_EQ(u.lift.factor, 1.943846);

    // Each unrecognised name falls back to that field's default on its own.
    const nav::Units unknown = nav::UnitsFromNames({"furlongs", "", "yd", "hands", "fpm"});
    EXPECT_EQ(unknown.speed.name, "kph");
    EXPECT_EQ(unknown.windSpeed.name, "kph");
    EXPECT_EQ(unknown.distance.name, "km");
    EXPECT_EQ(unknown.altitude.name, "m");
    EXPECT_EQ(unknown.suaAltitude.name, "ft");
    EXPECT_EQ(unknown.lift.name, "mps");

    nav::Units changed;
    nav::SetSpeedUnit(changed, "kts");
    EXPECT_EQ(changed.windSpeed.name, "kts");
    EXPECT_DOUBLE_EQ(nav::DistanceUnit("nm").factor, 0.00053996);
}

// The tables are indexed by whole degree from 0 to 360 inclusive, with exact values at both ends.
TEST(DegreeTables, WholeDegreesWithExactEnds) {
    const nav::DegreeTable& s = nav::SinTable();
    const nav::DegreeTable& c = nav::CosTable();
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(c[0], 1);
    // Degrees are converted with 0.01745329, so values differ from exact ones
    // in the seventh decimal.
    EXPECT_NEAR(s[90], 1, 1e-6);
    EXPECT_NEAR(c[180], -1, 1e-6);
    EXPECT_NEAR(s[30], 0.5, 1e-6);
    EXPECT_NE(s[30], 0.5);
    EXPECT_EQ(s[360], 0);
    EXPECT_EQ(c[360], 1);
}

// The perpendicular segment is 40 long, centred on the first point, and crosses the line to the
// second. InBox accepts corners in either order and includes the edges. A vertical slope gives
// 12345678.0, and a single point gives 0.
TEST(ScreenGeometry, SegmentsArcsBoxesAndSlopes) {
    const nav::Segment seg = nav::PerpendicularSegment({100, 100}, {200, 100}, 40);
    // The ends are truncated: 20 * sin(1.5707965) is a hair below 20.
    EXPECT_EQ(seg.a.x, 100);
    EXPECT_EQ(seg.a.y, 119);
    EXPECT_EQ(seg.b.x, 100);
    EXPECT_EQ(seg.b.y, 81);

    EXPECT_TRUE(nav::InBox({5, 5}, {10, 0}, {0, 10}));
    EXPECT_TRUE(nav::InBox({10, 10}, {0, 0}, {10, 10}));
    EXPECT_FALSE(nav::InBox({11, 5}, {0, 0}, {10, 10}));
    EXPECT_EQ(nav::Slope({0, 0}, {4, 2}), 0.5);
    EXPECT_EQ(nav::Slope({1, 3}, {5, 3}), 0);
    EXPECT_EQ(nav::Slope({1, 3}, {1, 7}), 12345678.0);
    EXPECT_EQ(nav::Slope({1, 3}, {1, 3}), 0);
    EXPECT_DOUBLE_EQ(nav::PixelDistance({0, 0}, {3, 4}), 5);
    const nav::Vector2 v = nav::PolarToCartesian(2, 90);
    EXPECT_NEAR(v.x, 0, 1e-9);
    EXPECT_NEAR(v.y, 2, 1e-9);

    std::array<nav::Pixel, 600> points{};
    // A half circle in 0.02 rad steps: 158 points, every one on the radius.
    const int last = nav::ScreenArcByDegrees({120, 160}, 50, 0, 180, points);
    EXPECT_EQ(last, 157);
    for (int i = 0; i <= last; ++i) EXPECT_NEAR(nav::PixelDistance({120, 160}, points[i]), 50, 1.5) << i;
    // The long way round never passes 500 points.
    EXPECT_LE(nav::ScreenArcByDegrees({0, 0}, 10, 10, 5, points), 499);
    EXPECT_EQ(nav::ScreenArcByRadians({0, 0}, 80, 0, 1, points), 199);
    // Equal start and end angles produce no points and return -1.
    EXPECT_EQ(nav::ScreenArcByRadians({0, 0}, 80, 1, 1, points), -1);
}

}  // namespace
