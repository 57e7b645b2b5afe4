// Today's waypoint and airspace files of others, read from the shared data
// folder. Expected values were read off the files by eye.
#include <cmath>
#include <string>

#include "DataTestSupport.h"
#include "data/DerivedData.h"

namespace {

bool ReadShared(DataSet& d, const std::string& relative) {
    return d.reader.ReadTextFile(SharedData(relative), platform::PathKind::Host);
}

double Minutes(int degrees, double minutes) { return degrees + minutes / 60; }
double Dms(int degrees, int minutes, int seconds) { return degrees + minutes / 60.0 + seconds / 3600.0; }

int Count(const DataSet& d, bool Waypoint::*flag) {
    int n = 0;
    for (int i = 0; i < d.waypoints->count; ++i) n += d.Wp(i).*flag ? 1 : 0;
    return n;
}

int IndexOf(const DataSet& d, const char* name) {
    for (int i = 0; i < d.waypoints->count; ++i)
        if (std::string(d.Wp(i).name) == name) return i;
    return -1;
}

TEST(RealCupFiles, ArizonaLoadsEveryWaypointWithItsFlagsAndUnits) {
    PromptRecorder prompts;
    DataSet d;
    ASSERT_TRUE(ReadShared(d, "waypoints/us_arizona_2024.cup"));
    EXPECT_TRUE(prompts.seen.empty());
    ASSERT_EQ(d.waypoints->count, 779);
    // Styles 2 (109), 3 (92), 4 (6) and 5 (316) are landable; 2, 4 and 5 airfields.
    EXPECT_EQ(Count(d, &Waypoint::landable), 523);
    EXPECT_EQ(Count(d, &Waypoint::airport), 431);
    EXPECT_EQ(Count(d, &Waypoint::turnpoint), 779);

    const Waypoint& first = d.Wp(0);  // 2 X 4 Ranch u,NM47,US,3246.807N,10422.881W,1024.1m,2,...
    EXPECT_EQ(first.number, 1);
    EXPECT_STREQ(first.name, "2 X 4 Ranch u");
    EXPECT_NEAR(first.latitude, Minutes(32, 46.807), 1e-5);
    EXPECT_NEAR(first.longitude, -Minutes(104, 22.881), 1e-5);
    EXPECT_EQ(first.elevation, 3359);  // 1024.1 m
    EXPECT_TRUE(first.landable && first.airport);
    EXPECT_STREQ(first.comment, "Dec2019 GEarth: dirt 22m wide; NM47 priv");
    EXPECT_EQ(d.Wp(778).number, 779);
    EXPECT_STREQ(d.Wp(778).name, "Zuni Pueblo-Black Rock");

    struct Case {
        const char* name;
        int feet;
        const char* comment;
    } cases[] = {
        {"Brawley", 0, nullptr},         // -38.7m: below sea level
        {"Furnace Creek", 0, nullptr},   // -63.7m
        {"Greene Over Field", 1587, nullptr},  // 1587ft
        {"Humphreys Peak", 12632, nullptr},    // 3850.4m
        // A name cut to 39 characters, 1021.1m, a quoted description holding commas.
        {"Grassy Meadows/Sky Ranch Landowners Ass", 3350, "Private, UT47, RW width: 50, UNICOM: 123"},
        // UTF-8 right single quotation mark, Windows-1252 0x92.
        {"Sunizona", 4325, "Surveyed 1/2019   Elev. 4,300\x92. Largest "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int i = IndexOf(d, c.name);
        ASSERT_GE(i, 0);
        EXPECT_EQ(d.Wp(i).elevation, c.feet);
        if (c.comment) {
            EXPECT_STREQ(d.Wp(i).comment, c.comment);
        }
    }
    RebuildDerived(*d.waypoints, *d.sua, 3047.9);
    EXPECT_EQ(d.waypoints->taskCapableCount, 779);
    // Southernmost 3047.520N, easternmost 10237.454W.
    EXPECT_NEAR(d.waypoints->extents.waypointMinLat, Minutes(30, 47.52), 1e-5);
    EXPECT_NEAR(d.waypoints->extents.waypointMaxLon, -Minutes(102, 37.454), 1e-5);
}

TEST(RealCupFiles, TheThreeHeaderVariantsReadTheSamePoints) {
    for (const char* file : {"xcsoar/waypoints.cup", "xcsoar/waypoints2.cup", "xcsoar/waypoints3.cup"}) {
        SCOPED_TRACE(file);
        PromptRecorder prompts;
        DataSet d;
        ASSERT_TRUE(ReadShared(d, file));
        EXPECT_TRUE(prompts.seen.empty());
        ASSERT_EQ(d.waypoints->count, 5);  // the related-tasks line ends them
        const Waypoint& aconcagua = d.Wp(0);
        EXPECT_STREQ(aconcagua.name, "Aconcagua");
        EXPECT_NEAR(aconcagua.latitude, -Minutes(32, 39.2), 1e-5);
        EXPECT_NEAR(aconcagua.longitude, -Minutes(70, 0.7), 1e-5);
        EXPECT_EQ(aconcagua.elevation, 22841);  // 6962.0m
        EXPECT_FALSE(aconcagua.landable);       // style 7
        EXPECT_STREQ(aconcagua.comment, "Highest mountain in south-america");
        const Waypoint& bergneustadt = d.Wp(1);  // blanks around fields, a stray quote
        EXPECT_STREQ(bergneustadt.name, "Bergneustadt");
        EXPECT_NEAR(bergneustadt.latitude, Minutes(51, 3.117), 1e-5);
        EXPECT_NEAR(bergneustadt.longitude, Minutes(7, 42.367), 1e-5);
        EXPECT_EQ(bergneustadt.elevation, 1601);  // 488.0m
        EXPECT_TRUE(bergneustadt.landable && bergneustadt.airport);  // style 5
        EXPECT_STREQ(bergneustadt.comment, "Rabbit holes, 20\" ditch south end of rwy");
        EXPECT_FALSE(d.Wp(2).landable);  // style 14
        EXPECT_TRUE(d.Wp(3).landable && !d.Wp(3).airport);  // style 3
        EXPECT_NEAR(d.Wp(4).latitude, -Minutes(33, 51.417), 1e-5);
    }
    DataSet feet;
    ASSERT_TRUE(ReadShared(feet, "xcsoar/waypoints3.cup"));
    EXPECT_EQ(feet.Wp(4).elevation, 15);  // 15ft
}

TEST(RealOpenAirFiles, TestFileOneRecordsAndShapes) {
    PromptRecorder prompts;
    DataSet d;
    ASSERT_TRUE(ReadShared(d, "xcsoar/airspace/openair.txt"));
    EXPECT_TRUE(prompts.seen.empty());
    ASSERT_EQ(d.sua->count, 26);
    EXPECT_STREQ(d.Area(0).name, "Radio-Test 1 (AR with MHz)");
    EXPECT_STREQ(d.Area(0).classText, "Class C");
    EXPECT_STREQ(d.Area(0).baseText, "1000 ft");
    EXPECT_STREQ(d.Area(0).topsText, "2000 ft");
    EXPECT_EQ(d.Area(0).pointCount, 106);  // DC 5
    const SuaArea& polygon = d.Area(4);  // four DP lines, closed by the reader
    EXPECT_STREQ(polygon.name, "Polygon-Test");
    ASSERT_EQ(polygon.pointCount, 5);
    EXPECT_NEAR(polygon.lat[0], Dms(1, 30, 30), 1e-5);
    EXPECT_NEAR(polygon.lon[0], -Dms(1, 30, 30), 1e-5);
    EXPECT_NEAR(polygon.lat[2], -Dms(1, 30, 30), 1e-5);
    EXPECT_EQ(polygon.lat[4], polygon.lat[0]);
    EXPECT_STREQ(d.Area(12).classText, "Class CTR");
    EXPECT_STREQ(d.Area(16).classText, "Class GP");
    // Height-Test-1 to -6: SFC, 0, 100 Agl, 100m, 100m GND, 50 GND.
    const int floors[] = {0, 0, 100, 328, 328, 50};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.Area(20 + i).floor, floors[i]);
    }
    EXPECT_STREQ(d.Area(21).topsText, "FL 65");
    EXPECT_STREQ(d.Area(22).topsText, "UNLIM");
    RebuildDerived(*d.waypoints, *d.sua, 3047.9);
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(d.Area(i).closed);
        EXPECT_TRUE(d.Area(i).active);
    }
}

TEST(RealOpenAirFiles, TestFileTwoTypesAndClosedPolygons) {
    PromptRecorder prompts;
    DataSet d;
    ASSERT_TRUE(ReadShared(d, "xcsoar/airspace/openair_2.txt"));
    EXPECT_TRUE(prompts.seen.empty());
    ASSERT_EQ(d.sua->count, 4);
    const SuaArea& tma = d.Area(0);
    EXPECT_STREQ(tma.classText, "Class E, TMA");
    EXPECT_STREQ(tma.baseText, "5200ft MSL");
    EXPECT_EQ(tma.floor, 5200);
    ASSERT_EQ(tma.pointCount, 7);  // its last DP repeats the first
    EXPECT_NEAR(tma.lat[5], Dms(47, 23, 0), 1e-5);  // written 47:22:60
    EXPECT_EQ(d.Area(1).pointCount, 12);
    EXPECT_STREQ(d.Area(1).classText, "Class UNC, GSEC");
    EXPECT_EQ(d.Area(1).floor, 0);  // GND
    EXPECT_STREQ(d.Area(2).baseText, "1000 ft");  // the later AL wins
    EXPECT_EQ(d.Area(2).floor, 1000);
    EXPECT_STREQ(d.Area(3).name, "Type-ASRA-Test");
}

TEST(RealOpenAirFiles, AustraliaLoadsItsAreasAndTwoFilesMeetTheCap) {
    PromptRecorder prompts;
    DataSet d;
    ASSERT_TRUE(ReadShared(d, "xcsoar/AirspaceAus-DAA.txt"));
    // Of its 662 areas, the 185th (CTA E2, EAST COAST) needs about 405 points
    // with its arcs: it is dropped with the message and the rest is read.
    ASSERT_EQ(d.sua->count, 661);
    EXPECT_EQ(prompts.Titles(), std::vector<std::string>{"Error, too many points"});
    EXPECT_STREQ(d.Area(183).name, "EAST COAST");
    EXPECT_STREQ(d.Area(183).baseText, "8500 FT");  // CTA E1
    EXPECT_EQ(d.Area(183).floor, 8500);
    EXPECT_STREQ(d.Area(184).baseText, "FL125");  // CTA E3A
    EXPECT_STREQ(d.Area(660).name, "D820: NOTAM");
    prompts.seen.clear();
    const SuaArea& adelaide = d.Area(0);  // DP, DP, DB, DP, DP, DB back to the first point
    EXPECT_STREQ(adelaide.name, "ADELAIDE");
    EXPECT_STREQ(adelaide.classText, "Class A");
    EXPECT_EQ(adelaide.floor, 18000);
    EXPECT_TRUE(adelaide.floorIsFlightLevel);
    EXPECT_NEAR(adelaide.lat[0], -Dms(35, 30, 1), 1e-5);
    EXPECT_NEAR(adelaide.lon[0], Dms(136, 49, 20), 1e-5);
    RebuildDerived(*d.waypoints, *d.sua, 3047.9);
    for (int i = 0; i < d.sua->count; ++i) {
        SCOPED_TRACE(d.Area(i).name);
        ASSERT_TRUE(d.Area(i).closed);
        // The file's points lie between 2 and 65 degrees south, 75 and 180 east.
        ASSERT_LT(d.Area(i).box[0], -1.9);
        ASSERT_GT(d.Area(i).box[1], -65.1);
        ASSERT_GT(d.Area(i).box[3], 74.9);
        ASSERT_LE(d.Area(i).box[2], 180);
    }
    EXPECT_FALSE(d.Area(0).active);  // FL180 lies above the 9997 feet of "Ignore SUAs above"

    // A second file of other areas: the 801st area ends it with the message.
    EXPECT_FALSE(ReadShared(d, "airspace/uk_asdatasource_2017.sua"));
    EXPECT_EQ(d.sua->count, 800);
    EXPECT_EQ(prompts.Titles(), (std::vector<std::string>{"Too many SUAs", "Error in file"}));
    EXPECT_NE(prompts.seen[1].text.find("Line says:TITLE="), std::string::npos);
    // And the same file read after itself: 661 + 139.
    PromptRecorder again;
    DataSet twice;
    ASSERT_TRUE(ReadShared(twice, "xcsoar/AirspaceAus-DAA.txt"));
    EXPECT_FALSE(ReadShared(twice, "xcsoar/AirspaceAus-DAA.txt"));
    EXPECT_EQ(twice.sua->count, 800);
    EXPECT_STREQ(twice.Area(661).name, "ADELAIDE");
    EXPECT_EQ(again.Titles(),
              (std::vector<std::string>{"Error, too many points", "Too many SUAs", "Error in file"}));
    EXPECT_EQ(again.seen[1].text, "More than 800 SUAs in this file, only the first 800 were loaded.");
    EXPECT_NE(again.seen[2].text.find("Line says:AC "), std::string::npos);
}

}  // namespace
