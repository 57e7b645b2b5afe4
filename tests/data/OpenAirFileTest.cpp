// The OpenAir airspace format: records, coordinates, floors, the generated
// outlines, closing, limits and detection.
#include <cmath>
#include <string>

#include "DataTestSupport.h"
#include "data/DerivedData.h"
#include "data/OpenAirSua.h"
#include "nav/Geodesy.h"

namespace {

// Metres from the centre, on the sphere the geodesy helpers use.
double MetresFrom(double lat, double lon, const SuaArea& a, int i) {
    // Great-circle distance in metres from the given centre to point i of the outline.
    return nav::GreatCircleDistance(lat, lon, a.lat[i], a.lon[i]);
}
double BearingFrom(double lat, double lon, const SuaArea& a, int i) {
    // Converts the bearing from radians to degrees, so the tests can compare it with OpenAir's
    // degree values.
    return nav::GreatCircle(lat, lon, a.lat[i], a.lon[i]).bearing * 180 / M_PI;
}

// Flight levels are multiplied by 100. Metres are converted and truncated: 100 m gives 328, and
// 600 m gives 1968 rather than 1969. A number with STD is taken as a flight level without scaling,
// and UNLIM gives 0.
TEST(OpenAirFile, FloorsFromTheLowerLimitTexts) {
    struct Case {
        const char* text;
        int feet;
        bool flightLevel;
    } cases[] = {
        {"SFC", 0, false},       {"GND", 0, false},         {"0", 0, false},
        {"FL 65", 6500, true},   {"FL65", 6500, true},      {"fl 100", 10000, true},
        {"1000 ft", 1000, false}, {"5200ft MSL", 5200, false}, {"1500 ALT", 1500, false},
        {"2500", 2500, false},   {"100m", 328, false},      {"600 M MSL", 1968, false},
        {"100 Agl", 100, false}, {"100m GND", 328, false},  {"50 SFC", 50, false},  // above ground taken as above sea level
        {"5000 STD", 5000, true}, {"UNLIM", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The flag starts opposite to the expected value, so each case proves that
        // OpenAirFloorFeet writes it.
        bool flightLevel = !c.flightLevel;
        EXPECT_EQ(OpenAirFloorFeet(c.text, flightLevel), c.feet);
        EXPECT_EQ(flightLevel, c.flightLevel);
    }
}

// The comment line and the blank line are skipped. AC and AY combine into the class text, and AI,
// AR and SP are accepted without error.
TEST(OpenAirFile, RecordsFillAnAreaAndTheFloorFilterUsesTheirFloor) {
    PromptRecorder prompts;
    DataSet d;
    ASSERT_TRUE(d.Read(CrLf({"* comment", "", "AC D", "AY TMA", "AN High", "AI 1234", "AR 130.125", "AL FL 100",
                             "AH FL 195", "SP 0,1,0,0,255", "  DP 52:30:00 N 010:15:30 E", "DP 52:40:00 N 010:15:30 E",
                             "DP 52:40:00 N 010:30:30 E", "AC C", "AN Low", "AL 9900ft MSL", "AH 2000 ft",
                             "DP 52:30:00 N 010:15:30 E", "DP 52:30:00 N 010:16:00 E", "DP 52:31:00 N 010:16:00 E",
                             "DP 52:30:00 N 010:15:30 E"})));
    EXPECT_TRUE(prompts.seen.empty());
    ASSERT_EQ(d.sua->count, 2);
    const SuaArea& high = d.Area(0);
    EXPECT_STREQ(high.classText, "Class D, TMA");
    EXPECT_STREQ(high.name, "High");
    EXPECT_STREQ(high.baseText, "FL 100");
    EXPECT_STREQ(high.topsText, "FL 195");
    // Three points and the first again: every area is closed.
    ASSERT_EQ(high.pointCount, 4);
    EXPECT_EQ(high.lat[3], high.lat[0]);
    EXPECT_EQ(high.lon[3], high.lon[0]);
    EXPECT_NEAR(high.lat[1], 52 + 40 / 60.0, 1e-5);
    EXPECT_NEAR(high.lon[2], 10.5 + 0.5 / 60, 1e-5);
    EXPECT_EQ(d.Area(1).pointCount, 4);  // already closed: no copy added
    // At this height the Low area, with a floor of 9900 ft, is active, while the High area, with a
    // floor of FL 100 (10000 ft), is not.
    RebuildDerived(*d.waypoints, *d.sua, 3047.9);  // 9997 feet
    EXPECT_TRUE(high.closed);
    EXPECT_FALSE(high.active);
    EXPECT_TRUE(d.Area(1).active);
    EXPECT_EQ(d.Area(1).floor, 9900);
}

// Covers degrees-minutes-seconds, decimal minutes, a hemisphere letter without a space, 60 seconds
// rolling into the next minute, and decimal degrees with lower-case letters. S and W give negative
// values.
TEST(OpenAirFile, CoordinateSpellings) {
    struct Case {
        const char* text;
        double lat, lon;
    } cases[] = {
        {"52:30:00 N 010:15:30 E", 52.5, 10 + 15.5 / 60},
        {"52:30.5 S 010:15.25 W", -(52 + 30.5 / 60), -(10 + 15.25 / 60)},
        {"52:30:30.6N 010:15:00.0E", 52 + 30 / 60.0 + 30.6 / 3600, 10.25},
        {"47:22:60 N 007:39:30 E", 47 + 23 / 60.0, 7 + 39.5 / 60},  // 60 seconds, seen in real files
        {"52.5 n 10.25 e", 52.5, 10.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DataSet d;
        // AC opens the area, and its single DP becomes point 0.
        ASSERT_TRUE(d.Read(CrLf({"AC R", std::string("DP ") + c.text})));
        EXPECT_NEAR(d.Area(0).lat[0], c.lat, 1e-5);
        EXPECT_NEAR(d.Area(0).lon[0], c.lon, 1e-5);
    }
}

TEST(OpenAirFile, CirclesAndArcsAroundTheCentre) {
    const double lat = 1 + 5.5 / 60, lon = 5.5 / 60;
    DataSet d;
    ASSERT_TRUE(d.Read(CrLf({"AC C", "AN Circle", "V X=01:05.5 N 000:05.5 E", "DC 5", "AC C", "AN Arcs",
                             "V X=01:00:00 N 001:00:00 E", "V D=-", "DA 15, 185, 155", "V D=+", "DA 25, 155, 185",
                             "AC C", "AN ByPoints", "V X=01:00:00 N 001:00:00 E", "DB 01:10:00 N 001:00:00 E, 00:50:00 N 001:00:00 E"})));
    const SuaArea& circle = d.Area(0);
    // 106 points means 105 steps around the circle plus a closing copy; 105 steps of 0.06 rad make
    // 6.3 rad, just over a full turn.
    ASSERT_EQ(circle.pointCount, 106);
    EXPECT_EQ(circle.lat[105], circle.lat[0]);
    for (int i = 0; i < circle.pointCount; ++i)  // the polygon encloses the circle
        EXPECT_NEAR(MetresFrom(lat, lon, circle, i), 5 * 1852 / std::cos(0.03), 15);

    const SuaArea& arcs = d.Area(1);
    // Anticlockwise from bearing 185 to 155 at 15 NM: the short way, through 170.
    // The grid the outlines are built on differs from the sphere by 0.1 %.
    EXPECT_NEAR(MetresFrom(1, 1, arcs, 0), 15 * 1852, 30);
    EXPECT_NEAR(BearingFrom(1, 1, arcs, 0), 185, 0.1);
    int outerStart = -1;
    // The first point beyond 20 NM begins the 25 NM arc, since the inner arc lies at 15 NM.
    for (int i = 1; i < arcs.pointCount && outerStart < 0; ++i)
        if (MetresFrom(1, 1, arcs, i) > 20 * 1852) outerStart = i;
    ASSERT_GT(outerStart, 1);
    EXPECT_NEAR(BearingFrom(1, 1, arcs, outerStart - 1), 155, 0.1);
    // An arc of 30 degrees is about 0.52 rad, which is under nine steps of 0.06 rad, so the inner
    // arc ends well before index 12.
    EXPECT_LT(outerStart, 12);  // 30 degrees in steps of 0.06 rad
    // Clockwise (bearings growing) from 155 to 185 at 25 NM, then closed.
    EXPECT_LT(arcs.pointCount - outerStart, 14);
    EXPECT_NEAR(BearingFrom(1, 1, arcs, outerStart), 155, 0.1);
    // The point halfway along the outer arc should lie near bearing 170, the middle of 155 to 185.
    EXPECT_NEAR(BearingFrom(1, 1, arcs, (outerStart + arcs.pointCount) / 2), 170, 4);
    EXPECT_NEAR(BearingFrom(1, 1, arcs, arcs.pointCount - 2), 185, 0.1);
    EXPECT_EQ(arcs.lat[arcs.pointCount - 1], arcs.lat[0]);

    const SuaArea& byPoints = d.Area(2);
    // Clockwise from north of the centre to south of it: through the east.
    EXPECT_NEAR(byPoints.lat[0], 1 + 10 / 60.0, 1e-5);
    // The arc ends 10 minutes south of the centre, at the last point before the closing copy.
    EXPECT_NEAR(byPoints.lat[byPoints.pointCount - 2], 1 - 10 / 60.0, 1e-5);
    // Going clockwise from north to south passes east of the centre, so the middle point lies more
    // than 0.1 degrees east of longitude 1.
    EXPECT_GT(byPoints.lon[byPoints.pointCount / 2], 1.1);
}

TEST(OpenAirFile, LinesThatCannotBeReadEndTheFile) {
    struct Case {
        const char* legend;
        const char* line;
    } cases[] = {
        {"unknown record", "XX 1"},
        {"long record name", "DPX 52:30:00 N 010:15:30 E"},
        {"point beyond the pole", "DP 91:30:00 N 010:15:30 E"},
        {"minutes beyond 60", "DP 52:61:00 N 010:15:30 E"},
        {"point without a hemisphere", "DP 52:30:00 010:15:30 E"},
        {"trailing text", "DP 52:30:00 N 010:15:30 E x"},
        {"bad centre", "V X=52:30:00 N"},
        {"bad direction", "V D=x"},
        {"circle without a centre", "DC 5"},
        {"arc with two numbers", "DA 5, 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        PromptRecorder prompts;
        DataSet d;
        // The bad line sits between two valid points. Read fails with a single prompt naming the
        // file and the bad line, and the second point is never read.
        EXPECT_FALSE(d.Read(CrLf({"AC C", "DP 52:30:00 N 010:15:30 E", c.line, "DP 52:40:00 N 010:15:30 E"}), "air.txt"));
        EXPECT_EQ(d.Area(0).pointCount, 1);
        ASSERT_EQ(prompts.Titles(), std::vector<std::string>{"Error in file"});
        EXPECT_EQ(prompts.seen[0].text, std::string("air.txt, Line says:") + c.line);
    }
}

TEST(OpenAirFile, AnOutlinePastItsPointsIsDroppedAndTheFileGoesOn) {
    // Builds an area of the given number of distinct points, one second of latitude apart, with i
    // / 60 as minutes and i % 60 as seconds.
    auto area = [](int points, const char* name) {
        std::string text = std::string("AC C\nAN ") + name + "\n";
        for (int i = 0; i < points; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "DP 52:%02d:%02d N 010:15:30 E\n", i / 60, i % 60);
            text += line;
        }
        return text;
    };
    // 398 points and the closing copy make 399, the most an area holds.
    PromptRecorder prompts;
    DataSet d;
    // The V and DC lines come before any new AC, so they still belong to the dropped "Too large"
    // area and add no area of their own. Reading then continues with "After".
    EXPECT_TRUE(d.Read(area(398, "Largest") + area(399, "Too large") + "V X=52:00:00 N 010:00:00 E\nDC 5\n" +
                       area(2, "After")));
    ASSERT_EQ(d.sua->count, 2);
    EXPECT_EQ(d.Area(0).pointCount, 399);
    EXPECT_EQ(d.Area(0).lat[398], d.Area(0).lat[0]);
    EXPECT_STREQ(d.Area(1).name, "After");
    EXPECT_EQ(d.Area(1).pointCount, 3);
    EXPECT_EQ(prompts.Titles(), std::vector<std::string>{"Error, too many points"});
    EXPECT_EQ(prompts.seen[0].text, "SUA has more than 400 points.");
    // Repeated points are left out, so a long outline with repeats fits.
    DataSet repeats;
    std::string file = "AC C\n";
    // 600 copies of one point followed by one other point leave the first point, the second point
    // and the closing copy, 3 points in all.
    for (int i = 0; i < 600; ++i) file += "DP 52:00:00 N 010:00:00 E\n";
    ASSERT_TRUE(repeats.Read(file + "DP 52:10:00 N 010:00:00 E\n"));
    EXPECT_EQ(repeats.Area(0).pointCount, 3);
}

TEST(OpenAirFile, DetectedByItsRecordsAndLoadedAfterOtherFormats) {
    PromptRecorder prompts;
    DataSet d;
    // A keyed-format SUA file is read first, to show that the format is detected afresh for each
    // file.
    ASSERT_TRUE(d.Read(CrLf({"A D", "N KEYED", "P   52:30:00 N 010:15:30 E"})));
    EXPECT_EQ(d.reader.Format(), FileFormat::KeyedSua);
    // After a byte-order mark and comment lines, the file is still detected as OpenAir, and its
    // area is appended after the keyed area. AN comes before AC here, so the name is lost.
    ASSERT_TRUE(d.Read("\xEF\xBB\xBF* byte-order mark and comments\n*\nAN Named first\nAC D\nDP 52:30:00 N 010:15:30 E\n"));
    EXPECT_EQ(d.reader.Format(), FileFormat::OpenAir);
    ASSERT_EQ(d.sua->count, 2);
    EXPECT_STREQ(d.Area(0).name, "KEYED");
    EXPECT_STREQ(d.Area(1).name, "");  // AC starts the area anew while it has no outline
    EXPECT_STREQ(d.Area(1).classText, "Class D");
    // A name after an outline opens the next area even without AC.
    ASSERT_TRUE(d.Read(CrLf({"AC D", "AN One", "DP 52:30:00 N 010:15:30 E", "AN Two", "DP 52:30:00 N 010:15:30 E"})));
    ASSERT_EQ(d.sua->count, 4);
    EXPECT_STREQ(d.Area(3).name, "Two");
    EXPECT_TRUE(prompts.seen.empty());
}

}  // namespace
