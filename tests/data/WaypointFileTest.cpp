/*
 * Feeds waypoint lines through DataSet::Read and checks how each field of a line is parsed:
 * coordinates, elevations, attribute letters, name and comment. Each test builds a fresh DataSet.
 * Where messages matter, a PromptRecorder is declared first so it captures the prompts the reader
 * raises. Whole generated files check the 2000-waypoint limit, the two messages its refusal
 * raises, and that a full database refuses every later file.
 */
#include <string>

#include "DataTestSupport.h"
#include "data/WaypointLine.h"

namespace {

TEST(WaypointLine, LatitudeFormsOfOnePointGiveOneValue) {
    // 36:53:30 is 36:53.5 minutes, written with 1, 2 or 3 fraction digits.
    DataSet d;
    ASSERT_TRUE(d.Read(CrLf({"1,36:53:30N,121:24:30W,230F,T,A,",  //
                             "2,36:53.5N,121:24.5W,230F,T,B,",     //
                             "3,36:53.50N,121:24.50W,230F,T,C,",   //
                             "4,36:53.500N,121:24.500W,230F,T,D,", //
                             "5,36:53:30S,121:24:30E,230F,T,E,"})));
    ASSERT_EQ(d.waypoints->count, 5);
    for (int i = 0; i < 4; ++i) {
        // The expected values are 36 + 53.5/60 = 36.891666 and 121 + 24.5/60 = 121.408333,
        // negative because the longitude is west.
        EXPECT_FLOAT_EQ(d.Wp(i).latitude, 36.891666f) << i;
        EXPECT_FLOAT_EQ(d.Wp(i).longitude, -121.408333f) << i;
        // Exact equality, stricter than FLOAT_EQ's tolerance, shows every written form parses to
        // the identical float.
        EXPECT_EQ(d.Wp(i).latitude, d.Wp(0).latitude) << i;
    }
    // The fifth line lies in the other hemispheres, so it gives the same magnitudes with both
    // signs flipped.
    EXPECT_EQ(d.Wp(4).latitude, -d.Wp(0).latitude);
    EXPECT_EQ(d.Wp(4).longitude, -d.Wp(0).longitude);
}

TEST(WaypointLine, ElevationsInFeetAndMetres) {
    PromptRecorder prompts;
    DataSet d;
    ASSERT_TRUE(d.Read(CrLf({"1,52:00:00N,010:00:00E,500M,T,Metres,",   //
                             "2,52:00:00N,010:00:00E,500m,T,Lower m,",   //
                             "3,52:00:00N,010:00:00E,500F,T,Feet,",      //
                             "4,52:00:00N,010:00:00E,1518.7F,T,Dot,",    //
                             "7,52:00:00N,010:00:00E,-12F,TL,Below,x"})));
    ASSERT_EQ(d.waypoints->count, 5);
    // 500 metres is 500 / 0.3048 = 1640.4 feet, stored as 1640; a lower-case m is read the same
    // way.
    EXPECT_EQ(d.Wp(0).elevation, 1640);
    EXPECT_EQ(d.Wp(1).elevation, 1640);
    EXPECT_EQ(d.Wp(2).elevation, 500);
    // 1518.7 feet is stored as 1518, so the fraction is dropped rather than rounded.
    EXPECT_EQ(d.Wp(3).elevation, 1518);
    // -12 feet becomes 0 and raises one prompt, titled with the waypoint's number from the file
    // (7), not its position (4).
    EXPECT_EQ(d.Wp(4).elevation, 0);
    // The fields after a negative elevation stay in place.
    EXPECT_TRUE(d.Wp(4).landable);
    EXPECT_STREQ(d.Wp(4).name, "Below");
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_EQ(prompts.seen[0].title, "Waypoint #7");
    EXPECT_EQ(prompts.seen[0].text, "Below sea level elevations are set to zero.");
}

TEST(WaypointLine, NameAndCommentEndAtACommaOrTheLineEnding) {
    struct Case {
        const char* legend;
        std::string line;
        const char* name;
        const char* comment;
    };
    const std::string prefix = "1,52:00:00N,010:00:00E,100F,TL,";
    // 45 characters, used below to show that a comment is cut to its first 40.
    const std::string comment45 = "123456789012345678901234567890123456789012345";
    const Case cases[] = {
        {"comment to the line end loses only the CR LF", prefix + "Name,Comment text\r\n", "Name", "Comment text"},
        {"comment ending at a comma is kept whole", prefix + "Name,Comment text,more\r\n", "Name", "Comment text"},
        {"a 45-character comment keeps 40", prefix + "N," + comment45 + "\r\n", "N", "1234567890123456789012345678901234567890"},
        {"LF alone keeps the last character", prefix + "Name,Comment\n", "Name", "Comment"},
        {"no line ending keeps the last character", prefix + "Name,Comment", "Name", "Comment"},
        {"no comment field: the name has no line ending", prefix + "Coit Ranch\r\n", "Coit Ranch", ""},
        {"blank-padded names are kept", prefix + "HOLLISTER   ,24/06\r\n", "HOLLISTER   ", "24/06"},
        {"names beyond 39 characters are cut", prefix + std::string(45, 'n') + ",c\r\n",
         "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", "c"},
    };
    // Each case reads its single line into a fresh DataSet, so nothing carries over between cases.
    for (const Case& c : cases) {
        DataSet d;
        ASSERT_TRUE(d.Read(c.line)) << c.legend;
        ASSERT_EQ(d.waypoints->count, 1) << c.legend;
        EXPECT_STREQ(d.Wp(0).name, c.name) << c.legend;
        EXPECT_STREQ(d.Wp(0).comment, c.comment) << c.legend;
    }
}

TEST(WaypointLine, AttributesShortLinesAndNumbers) {
    DataSet d;
    ASSERT_TRUE(d.Read(CrLf({"1,36:53:30N,121:24:30W,230F,TAHSFL,HOME,c",  //
                             "12,36:53:30N,121:24:30W",                    // 25 bytes with CR LF: read
                             "3,36:53:30N,121:24:",                         // 21 bytes: ignored
                             "9999,36:53:30N,121:24:30W,230F,xLt,Low,c"})));
    // Only three of the four lines load; the 21-byte line is skipped without making Read fail.
    ASSERT_EQ(d.waypoints->count, 3);
    const Waypoint& home = d.Wp(0);
    // Each of the six letters in TAHSFL sets its own flag.
    EXPECT_TRUE(home.turnpoint && home.airport && home.home && home.start && home.finish && home.landable);
    EXPECT_TRUE(home.shown);
    EXPECT_EQ(d.Wp(1).number, 12);
    EXPECT_EQ(d.Wp(2).number, 9999);
    EXPECT_TRUE(d.Wp(2).landable);  // upper case only
    // The lower-case t in xLt does not count as a turnpoint letter.
    EXPECT_FALSE(d.Wp(2).turnpoint);
}

// Builds a file text with one header line and n waypoint lines numbered 1 to n. The number is
// taken modulo 10000 so it never exceeds four digits, while the name WP<i> keeps the full count.
std::string WaypointFile(int n) {
    std::string out = "** generated\r\n";
    for (int i = 1; i <= n; ++i) out += std::to_string(i % 10000) + ",52:00:00N,010:00:00E,100F,T,WP" + std::to_string(i) + ",\r\n";
    return out;
}

TEST(WaypointDb, TwoThousandLoadSilentlyTheNextIsRefused) {
    {
        PromptRecorder prompts;
        DataSet d;
        // Exactly 2000 waypoints fill the database without any prompt.
        EXPECT_TRUE(d.Read(WaypointFile(2000)));
        EXPECT_EQ(d.waypoints->count, 2000);
        EXPECT_TRUE(prompts.seen.empty());
    }
    PromptRecorder prompts;
    DataSet d;
    // The 2001st line is refused: Read returns false, the first 2000 stay loaded, and two prompts
    // follow, the limit message and then a general file error.
    EXPECT_FALSE(d.Read(WaypointFile(2001), "big.dat"));
    EXPECT_EQ(d.waypoints->count, 2000);
    ASSERT_EQ(prompts.seen.size(), 2u);
    EXPECT_EQ(prompts.seen[0].title, "Too many waypoints");
    EXPECT_EQ(prompts.seen[0].text, "More than 2000 waypoints in this file, only the first 2000 were loaded.");
    EXPECT_EQ(prompts.seen[1].title, "Error in file");
    // A further file ends at its first waypoint line.
    EXPECT_FALSE(d.Read(WaypointFile(1)));
    // Each refusal adds the same pair of prompts, so the count rises from 2 to 4.
    EXPECT_EQ(prompts.seen.size(), 4u);
}

}  // namespace
