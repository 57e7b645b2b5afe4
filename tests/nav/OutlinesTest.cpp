/*
 * Tests how circles, arcs and sector arcs are traced into fixed float arrays through an
 * OutlineSink, which counts the points it writes and stops when its arrays are full. Arc checks
 * run under a fixture that installs a prompt handler, so error messages are captured instead of
 * shown. Points are compared in a flat grid in nautical miles, using the same ToGrid and FromGrid
 * conversions the outlines use.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "nav/Constants.h"
#include "nav/Geodesy.h"
#include "nav/Outlines.h"
#include "platform/Prompt.h"

namespace {

// The sink is declared after the arrays, so it binds to arrays that are already constructed.
// Swapping the members would hand it unconstructed storage.
struct Outline {
    std::array<float, 401> lat{}, lon{};
    nav::OutlineSink sink{lat, lon};
};

// Distance of an outline point from a centre in nautical miles.
double GridRadius(double lat, double lon, double centreLat, double centreLon) {
    // Only the longitude offset from the centre goes into the grid. The centre's own y is 60 nm
    // per degree of latitude, so it is subtracted before measuring.
    const nav::GridPoint p = nav::ToGrid(lat, lon - centreLon);
    return std::hypot(p.x, p.y - 60 * centreLat);
}

// Each prompt is stored as "title|text" and answered OK, so a failing arc never waits for a user.
// TearDown clears the handler so later tests are not affected.
struct PromptRecorder : ::testing::Test {
    std::vector<std::string> prompts;
    void SetUp() override {
        platform::InstallPromptHandler([this](const std::string& text, const std::string& title, platform::PromptStyle) {
            prompts.push_back(title + "|" + text);
            return platform::kAnswerOk;
        });
    }
    void TearDown() override { platform::InstallPromptHandler({}); }
};

TEST(CircleOutline, FullCircleWrites107PointsAndEnclosesTheCircle) {
    Outline o;
    // There are 106 points after the first plus the first itself, giving 107. Index 106 repeats
    // index 0, which closes the ring.
    EXPECT_EQ(nav::CircleOutline(47.5, 11.0, 5.0, o.sink), 106);
    EXPECT_EQ(o.sink.count, 107);
    EXPECT_EQ(o.lat[0], o.lat[106]);
    EXPECT_EQ(o.lon[0], o.lon[106]);
    EXPECT_GT(o.lon[0], 11.0f);  // the first point lies due east
    EXPECT_FLOAT_EQ(o.lat[0], 47.5f);
    // Points are pushed out to r / cos(half a step), with a step of 0.06 rad. A chord between
    // neighbours then has its midpoint at exactly r, so the polygon encloses the true circle.
    const double enlarged = 5.0 / std::cos(0.03);
    for (int i = 1; i < 106; ++i) {
        EXPECT_NEAR(GridRadius(o.lat[i], o.lon[i], 47.5, 11.0), enlarged, 1e-3) << i;
    }
}

// The circle's angles are stepped once for all circles: every point must be,
// bit for bit, what stepping the angle for each circle gives.
TEST(CircleOutline, SamePointsAsSteppingTheAngleForEachCircle) {
    // The fixed seed makes the 300 random circles repeatable. Comparisons are exact after casting
    // to float.
    std::mt19937 random(18);
    std::uniform_real_distribution<double> lat(-89.0, 89.0), lon(-180.0, 180.0), radius(0.0, 300.0);
    for (int circle = 0; circle < 300; ++circle) {
        const double cLat = lat(random), cLon = lon(random), r = radius(random);
        Outline o;
        nav::CircleOutline(cLat, cLon, r, o.sink);
        const double enlarged = r * (1 / std::cos(nav::kOutlineStep / 2)), centreY = nav::kNmPerDegree * cLat;
        int i = 1;
        for (double angle = 0; angle < nav::kTwoPi; angle += nav::kOutlineStep, ++i) {
            nav::LatLon p = nav::FromGrid(enlarged * std::cos(angle), centreY + enlarged * std::sin(angle));
            p.longitude += cLon;
            ASSERT_EQ(o.lat[i], static_cast<float>(p.latitude)) << circle << " " << i;
            ASSERT_EQ(o.lon[i], static_cast<float>(p.longitude)) << circle << " " << i;
        }
        // Angles 0, 0.06, … up to 2π give 105 points at indices 1 to 105. This ends the loop at
        // 106.
        ASSERT_EQ(i, 106);
    }
}

TEST(CircleOutline, NeverWritesPastTheArrays) {
    std::array<float, 50> lat{}, lon{};
    // The sink starts at index 10 with only 50 slots. Writing must stop at 50, not run on past the
    // array.
    nav::OutlineSink sink{lat, lon, 10};
    nav::CircleOutline(47.5, 11.0, 5.0, sink);
    EXPECT_EQ(sink.count, 50);
}

TEST_F(PromptRecorder, ArcRunsClockwiseOrAnticlockwiseAndEndsAtTheEndPoint) {
    // A quarter arc from north of the centre to east of it, radius 10 nm.
    const double cLat = 50, cLon = 10;
    // 10 nm north is 10 / 60 of a degree of latitude. East is scaled by 1 / cos(latitude), with
    // 0.01745329 converting degrees to radians.
    const double nLat = cLat + 10.0 / 60, eLat = cLat;
    const double eLon = cLon + 10.0 / (60 * std::cos(cLat * 0.01745329));
    struct Case {
        const char* legend;
        nav::ArcDirection direction;
        int minPoints, maxPoints;
    };
    const Case cases[] = {
        {"clockwise, the short way", nav::ArcDirection::Clockwise, 26, 28},
        {"anticlockwise, the long way round", nav::ArcDirection::Anticlockwise, 78, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        Outline o;
        // The caller writes the arc's start point, and ArcOutline appends after it. That is why
        // the count it returns is one less than the sink's count.
        ASSERT_TRUE(o.sink.Append(nLat, cLon));
        const int written = nav::ArcOutline(nLat, cLon, cLat, cLon, eLat, eLon, 10, c.direction, o.sink);
        EXPECT_EQ(written, o.sink.count - 1);
        EXPECT_GE(written, c.minPoints);
        EXPECT_LE(written, c.maxPoints);
        EXPECT_FLOAT_EQ(o.lat[o.sink.count - 1], static_cast<float>(eLat));
        EXPECT_FLOAT_EQ(o.lon[o.sink.count - 1], static_cast<float>(eLon));
        // Clockwise points stay in the north-east quadrant.
        if (c.direction == nav::ArcDirection::Clockwise) {
            for (int i = 1; i < o.sink.count; ++i) {
                EXPECT_GE(o.lat[i], cLat - 1e-4);
                EXPECT_GE(o.lon[i], cLon - 1e-4);
            }
        }
    }
    EXPECT_TRUE(prompts.empty());
}

TEST_F(PromptRecorder, ArcStopsAt400PointsWithTheEndPointLast) {
    Outline o;
    // With the count at 380, only 20 slots remain before the 400 cap. The arc is cut to fit, but
    // its last written point is still the end point.
    o.sink.count = 380;
    const int written = nav::ArcOutline(50.5, 10, 50, 10, 50, 10.8, 30, nav::ArcDirection::Anticlockwise, o.sink);
    EXPECT_EQ(o.sink.count, 400);
    EXPECT_EQ(written, 20);
    EXPECT_FLOAT_EQ(o.lon[399], 10.8f);
}

TEST_F(PromptRecorder, ArcOffTheGlobeIsReportedOncePerArc) {
    Outline o;
    // A 600 nm arc around a point near the pole runs over it.
    const int written = nav::ArcOutline(89, 0, 85, 0, 85, 90, 600, nav::ArcDirection::Anticlockwise, o.sink);
    EXPECT_GT(written, 1);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].substr(0, 23), "Arc calculation error.|");
    EXPECT_NE(prompts[0].find("latitude "), std::string::npos);
}

TEST(SectorArcOutline, QuarterCircleFromRadial0To90CoversTheNorthEast) {
    // Radial 0 maps to plane 90, radial 90 to 360 and radial 180 to 270. The zero result is given
    // as 360.
    EXPECT_EQ(nav::PlaneAngleFromRadial(0), 90);
    EXPECT_EQ(nav::PlaneAngleFromRadial(90), 360);
    EXPECT_EQ(nav::PlaneAngleFromRadial(180), 270);
    Outline o;
    o.sink.count = 5;  // written from a given index
    // From radial 2 (90, plane 360) anticlockwise to radial 1 (0, plane 90).
    const int written = nav::SectorArcOutline(47, 11, 3, 360, 90, nav::ArcDirection::Anticlockwise, o.sink);
    // Starting with the count at 5 checks that the sector arc writes from the sink's current index
    // onward.
    EXPECT_EQ(written, o.sink.count - 5);
    EXPECT_EQ(written, 28);  // angles 0 .. 1.56 rad every 0.06, then the end
    // Every point must be 3 nm from the centre and lie north-east of it.
    for (int i = 5; i < o.sink.count; ++i) {
        EXPECT_NEAR(GridRadius(o.lat[i], o.lon[i], 47, 11), 3, 5e-4) << i;
        EXPECT_GE(o.lat[i], 47 - 1e-5);
        EXPECT_GE(o.lon[i], 11 - 1e-5);
    }
    EXPECT_NEAR(o.lon[o.sink.count - 1], 11, 1e-5);  // exactly at north
}

}  // namespace
