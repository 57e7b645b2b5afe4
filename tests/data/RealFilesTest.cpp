// The real files of others, read from the shared data folder.
#include <cmath>
#include <string>

#include "DataTestSupport.h"
#include "data/DerivedData.h"

namespace {

// Reads one file from the shared data folder, as a host path, into the data set. Reads into the
// same DataSet add to what it already holds. The result is false when the read ends with an error
// message, as it does for the UK airspace file.
bool ReadShared(DataSet& d, const std::string& relative) {
    return d.reader.ReadTextFile(SharedData(relative), platform::PathKind::Host);
}

// Counts waypoints within one degree of 0,0 in both latitude and longitude. The tests take any
// such point as the tail of a long line read as a waypoint of its own, so they expect none.
int WaypointsNearNullIsland(const DataSet& d) {
    int n = 0;
    for (int i = 0; i < d.waypoints->count; ++i)
        if (std::fabs(d.Wp(i).latitude) < 1 && std::fabs(d.Wp(i).longitude) < 1) ++n;
    return n;
}

// True if any name still holds a carriage return or line feed, meaning a line ending went into the
// name.
bool AnyNameWithLineEnding(const DataSet& d) {
    for (int i = 0; i < d.waypoints->count; ++i)
        if (std::string(d.Wp(i).name).find_first_of("\r\n") != std::string::npos) return true;
    return false;
}

TEST(RealWaypointFiles, HollisterLoadsEveryWaypointAndNoTails) {
    PromptRecorder prompts;
    DataSet d;
    ASSERT_TRUE(ReadShared(d, "waypoints/us_hollister_2022.dat"));
    EXPECT_EQ(d.waypoints->count, 405);
    EXPECT_EQ(WaypointsNearNullIsland(d), 0);  // long-line tails are no longer waypoints
    EXPECT_FALSE(AnyNameWithLineEnding(d));
    EXPECT_TRUE(prompts.seen.empty());
    const Waypoint& first = d.Wp(0);
    // The name keeps the blanks that pad it in the file.
    EXPECT_STREQ(first.name, "HOLLISTER   ");
    EXPECT_TRUE(first.home);
    EXPECT_EQ(first.elevation, 230);
    EXPECT_NEAR(first.latitude, 36 + 53 / 60.0 + 30 / 3600.0, 1e-5);
    EXPECT_NEAR(first.longitude, -(121 + 24 / 60.0 + 30 / 3600.0), 1e-5);
    // 3047.9 m is the "Ignore SUAs above" height. FindHome must give index 0, the waypoint checked
    // as home above.
    RebuildDerived(*d.waypoints, *d.sua, 3047.9);
    EXPECT_GT(d.waypoints->extents.minLat, 30);  // the extents stay in California
    EXPECT_EQ(FindHome(*d.waypoints), 0);
}

TEST(RealWaypointFiles, CaliforniaKeepsItsLastLineWithoutEnding) {
    DataSet d;
    ASSERT_TRUE(ReadShared(d, "waypoints/us_california_2022.dat"));
    EXPECT_EQ(d.waypoints->count, 535);
    EXPECT_EQ(WaypointsNearNullIsland(d), 0);
    EXPECT_FALSE(AnyNameWithLineEnding(d));
    // The file's last line has no line ending, yet that waypoint is kept whole, with its comment's
    // leading blank.
    const Waypoint& last = d.Wp(d.waypoints->count - 1);
    EXPECT_STREQ(last.name, "Stonyford");
    EXPECT_STREQ(last.comment, " Ostrich Farm?");
}

TEST(RealWaypointFiles, MetresSouthAndWestAndATrailingEndOfFileByte) {
    DataSet d;
    ASSERT_TRUE(ReadShared(d, "xcsoar/waypoints.dat"));
    ASSERT_EQ(d.waypoints->count, 5);
    EXPECT_STREQ(d.Wp(0).name, "Aconcagua");
    EXPECT_LT(d.Wp(0).latitude, -32);
    EXPECT_LT(d.Wp(0).longitude, -70);
    DataSet euregio;
    EXPECT_TRUE(ReadShared(euregio, "xcsoar/wp_parser/euregio9.dat"));
    EXPECT_EQ(euregio.waypoints->count, 99);
    DataSet test;
    EXPECT_TRUE(ReadShared(test, "xcsoar/wp_parser/test.dat"));
    EXPECT_EQ(test.waypoints->count, 90);
}

TEST(RealAirspaceFiles, UkFileLoadsUpTo800AreasHonouringIncludes) {
    PromptRecorder prompts;
    DataSet d;
    // The read returns false because it stops with the area-count message, but the 800 areas
    // before that point stay loaded.
    EXPECT_FALSE(ReadShared(d, "airspace/uk_asdatasource_2017.sua"));
    EXPECT_EQ(d.sua->count, 800);
    // It switches on 997 areas: the 801st is refused with the capacity message.
    ASSERT_EQ(prompts.Titles(), (std::vector<std::string>{"Too many SUAs", "Error in file"}));
    EXPECT_NE(prompts.seen[1].text.find("Line says:TITLE=EDIN CTA-4"), std::string::npos);
    const SuaArea& first = d.Area(0);
    EXPECT_STREQ(first.name, "CLAC CTA-1");
    EXPECT_STREQ(first.classText, "CTA/CTR, Class A");
    EXPECT_STREQ(first.baseText, "FL155");
    EXPECT_STREQ(first.topsText, "FL195");
    EXPECT_EQ(first.pointCount, 5);
    // LOA RAGLAN BOX L (line 436) sits in an INCLUDE=NO block.
    for (int i = 0; i < d.sua->count; ++i) EXPECT_STRNE(d.Area(i).name, "LOA RAGLAN BOX L");
    RebuildDerived(*d.waypoints, *d.sua, 3047.9);
    int closed = 0;
    for (int i = 0; i < d.sua->count; ++i) {
        closed += d.Area(i).closed ? 1 : 0;
        // Each area must stay below the 400-point cap, and more than 700 of the 800 must come out
        // closed.
        EXPECT_LT(d.Area(i).pointCount, 400);
    }
    EXPECT_GT(closed, 700);
}

TEST(RealAirspaceFiles, TnpTestFileWithRadioAndClassLines) {
    PromptRecorder prompts;
    DataSet d;
    ASSERT_TRUE(ReadShared(d, "xcsoar/airspace/tnp.sua"));
    EXPECT_EQ(d.sua->count, 24);
    EXPECT_TRUE(prompts.seen.empty());
    EXPECT_STREQ(d.Area(0).name, "Radio-Test");
    // 106 points is the count a CIRCLE line gives in the Trautenberg circle test.
    EXPECT_EQ(d.Area(0).pointCount, 106);
    EXPECT_STREQ(d.Area(3).classText, "Class A");
}

}  // namespace
