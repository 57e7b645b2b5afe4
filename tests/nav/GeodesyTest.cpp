/*
 * Checks the geodesy routines against reference routes computed independently on a 6371 km sphere.
 * The tests cover symmetry, coincident and tiny separations, westward and date-line bearings, the
 * 0 to 2π atan2 variant, and the round trip through grid coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nav/Constants.h"
#include "nav/Geodesy.h"

namespace {

// Degrees per radian, so bearings compare in degrees.
constexpr double kRadToDeg = 57.29577951308232;

// Expected values from the haversine formula and the atan2 course formula
// on a 6371 km sphere, computed apart from this code.
struct Route {
    const char* legend;
    double lat1, lon1, lat2, lon2;
    double metres;
    double bearingDeg;
};

const Route kRoutes[] = {
    {"one degree east at 48N starts a little north of east", 48, 8, 48, 9, 74403.407, 89.6284},
    {"one degree along the equator", 0, 0, 0, 1, 111194.927, 90.0},
    {"Berlin to Munich, south-south-west", 52.5, 13.4, 48.1, 11.6, 505643.027, 195.3423},
    {"southern hemisphere, south-east", -33.9, 18.4, -34.0, 18.5, 14447.262, 140.3513},
    {"western hemisphere, north-west", 45, -120, 46, -121, 135786.091, 325.3286},
    {"due north", 60, 5, 61, 5, 111194.927, 0.0},
};

TEST(GreatCircle, MatchesIndependentFormulas) {
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(r.legend);
        const nav::DistanceBearing db = nav::GreatCircle(r.lat1, r.lon1, r.lat2, r.lon2);
        EXPECT_NEAR(db.distance, r.metres, 0.02);
        // The bearing comes from the single-precision distance: a few hundredths
        // of a degree near the meridian.
        EXPECT_NEAR(db.bearing * kRadToDeg, r.bearingDeg, 0.03);
        // Both entry points must agree exactly, not just within tolerance.
        EXPECT_EQ(nav::GreatCircleDistance(r.lat1, r.lon1, r.lat2, r.lon2), db.distance);
    }
}

TEST(GreatCircle, DistanceIsSymmetricAndTheWayBackIsOpposite) {
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(r.legend);
        const nav::DistanceBearing there = nav::GreatCircle(r.lat1, r.lon1, r.lat2, r.lon2);
        const nav::DistanceBearing back = nav::GreatCircle(r.lat2, r.lon2, r.lat1, r.lon1);
        EXPECT_NEAR(back.distance, there.distance, 0.01);
        // Adding 720 before fmod maps a negative difference into 0 to 360.
        const double turn = std::fmod((back.bearing - there.bearing) * kRadToDeg + 720, 360);
        EXPECT_NEAR(turn, 180, 2.0);  // converging meridians over a few hundred km
    }
}

// On a great circle, heading one degree east at 48N starts just north of east, below π/2.
TEST(GreatCircle, SingleDegreeEastIsJustBelowHalfPi) {
    const nav::DistanceBearing db = nav::GreatCircle(48, 8, 48, 9);
    EXPECT_NEAR(db.distance, 74400, 50);
    EXPECT_LT(db.bearing, 1.5707963f);
    EXPECT_GT(db.bearing, 1.56f);
}

TEST(GreatCircle, CoincidentPointsGiveZero) {
    const nav::DistanceBearing db = nav::GreatCircle(47.25f, 11.5f, 47.25f, 11.5f);
    EXPECT_EQ(db.distance, 0);
    EXPECT_EQ(db.bearing, 0);
    EXPECT_EQ(nav::GreatCircleDistance(47.25f, 11.5f, 47.25f, 11.5f), 0);
}

TEST(GreatCircle, WestIsAbovePiAndTheDateLineIsNotUnwrapped) {
    EXPECT_GT(nav::GreatCircle(48, 9, 48, 8).bearing, 3.1416f);
    // -179 seen from +179 counts as west although it lies 2 degrees east.
    const nav::DistanceBearing db = nav::GreatCircle(10, 179, 10, -179);
    // The distance matches the 2-degree gap, while the bearing comes out at about 270.2°.
    EXPECT_NEAR(db.distance, 219010.9, 0.5);
    EXPECT_NEAR(db.bearing * kRadToDeg, 360 - 89.826, 0.01);
}

// A gap of 1e-7 degrees must still give a bearing within 0 to 2π.
TEST(GreatCircle, TinyDistancesStayFinite) {
    const nav::DistanceBearing db = nav::GreatCircle(48.0, 8.0, 48.0, 8.0000001);
    EXPECT_TRUE(std::isfinite(db.bearing));
    EXPECT_GE(db.bearing, 0);
    EXPECT_LE(db.bearing, 6.2831855f);
}

// The angle is measured from +x toward +y and lies in 0 to 2π. (0, 0) gives 0, and -0.0 with
// positive y gives π/2.
TEST(Atan2Positive, CoversTheFourQuadrantsAndTheAxes) {
    struct Case {
        double x, y, expected;
    };
    const Case cases[] = {
        {1, 0, 0},          {1, 1, 0.785398},    {0, 1, 1.570796},  {-1, 1, 2.356194}, {-1, 0, 3.141593},
        {-1, -1, 3.926991}, {0, -1, 4.712389},   {1, -1, 5.497787}, {0, 0, 0},         {-0.0, 2, 1.570796},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_NEAR(nav::Atan2Positive(c.x, c.y), c.expected, 1e-6);
    }
}

// y is latitude × 60 (48 × 60 = 2880), and x is longitude × 60 × cos(latitude). FromGrid inverts
// this with the point's own latitude, and the float overload must match within float precision.
TEST(Grid, RoundTripsAndUsesEachPointsLatitude) {
    const nav::GridPoint g = nav::ToGrid(48.0, 2.0);
    EXPECT_DOUBLE_EQ(g.y, 2880);
    EXPECT_NEAR(g.x, 120 * std::cos(48 * 0.01745329), 1e-12);
    const nav::LatLon back = nav::FromGrid(g.x, g.y);
    EXPECT_NEAR(back.latitude, 48.0, 1e-12);
    EXPECT_NEAR(back.longitude, 2.0, 1e-12);

    const nav::GridPointF gf = nav::ToGrid(48.0f, 2.0f);
    EXPECT_FLOAT_EQ(gf.x, static_cast<float>(g.x));
    const nav::LatLonF backF = nav::FromGrid(gf.x, gf.y);
    EXPECT_NEAR(backF.longitude, 2.0f, 1e-5);
}

}  // namespace
