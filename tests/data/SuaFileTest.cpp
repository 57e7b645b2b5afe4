/*
 * Tests how airspace files are read and what is derived from them. Base texts become floors in
 * feet. The "Ignore SUAs above" height and the waypoints' box decide which areas are active. The
 * Trautenberg line format is covered: the INCLUDE switch, circles, arcs, airways, class and limit
 * lines, refused lines and out-of-range coordinates. So are the point and area caps, the keyed
 * one-letter format, and choosing a format from each file's first line. Most tests build a file in
 * memory with CrLf and the local Area helper, read it into a DataSet, and check its areas or the
 * prompts a PromptRecorder collected. Reads into one DataSet append, so each new file fills the
 * slots after the earlier ones.
 */
#include <cmath>
#include <string>

#include "DataTestSupport.h"
#include "data/DerivedData.h"
#include "data/Text.h"
#include "data/TrautenbergSua.h"

namespace {

TEST(SuaFloor, BaseTextsGiveFloorsInFeet) {
    struct Case {
        const char* base;
        int floor;
        bool flightLevel;
    };
    // Worked cases: "95" and "065FL" count as flight levels, 9500 and 6500 ft, while "4500" stays
    // 4500 ft. "600M MSL" comes out as 1968 ft, just under 600 / 0.3048 = 1968.5. "1000AGL", "1000
    // MSL", "1000 ft" and the empty text all give 0. Digits beyond the int range clamp to
    // INT32_MAX.
    const Case cases[] = {
        {"SFC", 0, false},      {"GND", 0, false},      {"FL65", 6500, true},     {"FL100", 10000, true},
        {"2500ALT", 2500, false}, {"95", 9500, true},   {"600M MSL", 1968, false}, {"1000AGL", 0, false},
        {"1000 MSL", 0, false}, {"4500", 4500, false},  {"1000 ft", 0, false},    {"", 0, false},
        {"065FL", 6500, true},  {"999999999999ALT", INT32_MAX, false}, {"FL777777777777777777", INT32_MAX, true},
    };
    for (const Case& c : cases) {
        SuaArea area;
        CopyText(area.baseText, c.base);
        // ParseFloor both returns the floor and stores it in the area, together with the
        // flight-level flag, so both results are checked.
        EXPECT_EQ(ParseFloor(area), c.floor) << c.base;
        EXPECT_EQ(area.floor, c.floor) << c.base;
        EXPECT_EQ(area.floorIsFlightLevel, c.flightLevel) << c.base;
    }
}

// Builds one Trautenberg area of four points near 52N 10E, with the given title and base and a
// fixed FL195 top. The last POINT repeats the first, so the outline is closed in the file itself.
std::string Area(const std::string& title, const std::string& base) {
    return CrLf({"TITLE=" + title, "BASE=" + base, "TOPS=FL195", "POINT=N520000 E0100000", "POINT=N521000 E0100000",
                 "POINT=N520000 E0101000", "POINT=N520000 E0100000"});
}

TEST(SuaFilter, DefaultIgnoreAboveIs9997FeetAfterALoad) {
    // The same 3047.9 m gives 9997 ft when cut and 10000 ft when rounded half up; the area filter
    // below behaves as the 9997 limit.
    EXPECT_EQ(IgnoreAboveLimitFeet(3047.9, MetresRounding::Truncate), 9997);
    EXPECT_EQ(IgnoreAboveLimitFeet(3047.9, MetresRounding::RoundHalf), 10000);
    DataSet d;
    // HIGH at FL100 (10000 ft) lies above 9997 ft and goes inactive. LOW at 9900 ft stays active,
    // and so does EDGE at exactly 9997 ft, so a floor equal to the limit is still watched.
    ASSERT_TRUE(d.Read("INCLUDE=YES\r\n" + Area("HIGH", "FL100") + Area("LOW", "9900ALT") + Area("EDGE", "9997ALT")));
    RebuildDerived(*d.waypoints, *d.sua, 3047.9);
    EXPECT_FALSE(d.Area(0).active);
    EXPECT_TRUE(d.Area(1).active);
    EXPECT_TRUE(d.Area(2).active);
    // closed is set by the rebuild even on an area that the height limit made inactive.
    EXPECT_TRUE(d.Area(0).closed);
    RebuildDerived(*d.waypoints, *d.sua, 0);  // "Ignore SUAs above" 0: nothing is watched
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.Area(i).active) << i;
}

TEST(SuaFilter, AreasOutsideTheWaypointBoxAreInactive) {
    DataSet d;
    // The two waypoints span 51°55' to 52°05' N and 9°55' to 10°05' E. NEAR, starting at 52N 10E,
    // overlaps that box; FAR at 60N 20E lies wholly outside it.
    ASSERT_TRUE(d.Read(CrLf({"1,52:05:00N,010:05:00E,100F,T,A,", "2,51:55:00N,009:55:00E,100F,T,B,"})));
    ASSERT_TRUE(d.Read(Area("NEAR", "SFC") + "TITLE=FAR\r\nBASE=SFC\r\nPOINT=N600000 E0200000\r\nPOINT=N600100 E0200000\r\n"));
    RebuildDerived(*d.waypoints, *d.sua, 3047.9);
    EXPECT_TRUE(d.Area(0).active);
    EXPECT_FALSE(d.Area(1).active);
    const DataExtents& e = d.waypoints->extents;
    // 52°05' = 52.083333 and 9°55' = 9.916667: the extents come from the waypoints and not from
    // the airspace.
    EXPECT_FLOAT_EQ(static_cast<float>(e.maxLat), 52.083332f);  // the waypoints' box
    EXPECT_FLOAT_EQ(static_cast<float>(e.minLon), 9.916667f);
}

TEST(Trautenberg, IncludeSwitchSkipsAreasUntilSwitchedOnAgain) {
    DataSet d;
    // While INCLUDE=NO is in force, the area and the unknown line after it are both passed over
    // without an error message.
    ASSERT_TRUE(d.Read("INCLUDE=NO\r\n" + Area("SKIPPED", "SFC") + "BOGUS LINE\r\nINCLUDE=YES\r\n" + Area("TAKEN", "SFC")));
    ASSERT_EQ(d.sua->count, 1);
    EXPECT_STREQ(d.Area(0).name, "TAKEN");
    EXPECT_EQ(d.Area(0).pointCount, 4);
    // A file that ends switched off does not switch off the next file.
    ASSERT_TRUE(d.Read("INCLUDE=NO\r\n"));
    ASSERT_TRUE(d.Read(Area("NEXT FILE", "SFC")));
    EXPECT_EQ(d.sua->count, 2);
}

TEST(Trautenberg, CircleAddsAClosedPolygonOf106Points) {
    DataSet d;
    ASSERT_TRUE(d.Read(CrLf({"TITLE=ATZ", "BASE=SFC", "CIRCLE RADIUS=02.00 CENTRE=N521600 E0103233",
                             "TITLE=SHORT RADIUS", "CIRCLE RADIUS=5 CENTRE=N010530 E0000530"})));
    ASSERT_EQ(d.sua->count, 2);
    for (int i = 0; i < 2; ++i) {
        const SuaArea& a = d.Area(i);
        // A CIRCLE gives 106 points with the last equal to the first. Because the second longitude
        // differs from the first, the start point is not written twice.
        EXPECT_EQ(a.pointCount, 106) << i;
        EXPECT_EQ(a.lat[0], a.lat[105]);
        EXPECT_EQ(a.lon[0], a.lon[105]);
        EXPECT_NE(a.lon[0], a.lon[1]);  // the angle-0 point appears once at the start
    }
    // Every vertex lies just outside the circle: radius / cos(0.03).
    const SuaArea& atz = d.Area(0);
    const double centreLat = 52 + 16 / 60.0, centreLon = 10 + 32 / 60.0 + 33 / 3600.0;
    for (int p = 0; p < atz.pointCount; ++p) {
        double north = (atz.lat[p] - centreLat) * 60;
        // One minute of latitude is one nautical mile, and 0.01745329 converts degrees to radians,
        // so north and east both come out in nm.
        double east = (atz.lon[p] - centreLon) * 60 * std::cos(atz.lat[p] * 0.01745329);
        // 2 / cos(0.03) is about 2.0009 nm.
        EXPECT_NEAR(std::hypot(north, east), 2 / std::cos(0.03), 1e-3) << p;
    }
    EXPECT_NEAR(d.Area(1).lat[0], 1 + 5 / 60.0 + 30 / 3600.0, 1e-5);  // radius "5": centre at column 24
}

TEST(Trautenberg, ArcsRunFromTheLastPointToTheEndPoint) {
    DataSet d;
    // CW starts at 52°25'12"N 10°03'E, north-west of its centre at 52°24'N 10°09'E, with a 4 nm
    // radius.
    ASSERT_TRUE(d.Read(CrLf({"TITLE=CW", "POINT=N522512 E0100300",
                             "CLOCKWISE RADIUS=04.00 CENTRE=N522400 E0100900 TO=N522048 E0101032",
                             "TITLE=ACW", "POINT=N514800 E0103000",
                             "ANTI-CLOCKWISE RADIUS=08.00 CENTRE=N514800 E0101800 TO=N514800 E0100600"})));
    ASSERT_EQ(d.sua->count, 2);
    const SuaArea& cw = d.Area(0);
    EXPECT_GT(cw.pointCount, 10);
    EXPECT_FLOAT_EQ(cw.lat[cw.pointCount - 1], 52 + 20 / 60.0f + 48 / 3600.0f);  // ends on TO
    // Clockwise from the north-west: the arc passes east of the centre.
    float maxLon = 0;
    for (int p = 0; p < cw.pointCount; ++p) maxLon = std::max(maxLon, cw.lon[p]);
    // The centre lies at about 10.15E. 4 nm east at 52.4N is about 4 / 60 / cos(52.4°) ≈ 0.11°, so
    // a clockwise arc through the east reaches about 10.26E, past the 10.25 bound.
    EXPECT_GT(maxLon, 10.15f + 0.1f);
    // Anticlockwise from east to west passes north of the centre.
    const SuaArea& acw = d.Area(1);
    float maxLat = -90;
    for (int p = 0; p < acw.pointCount; ++p) maxLat = std::max(maxLat, acw.lat[p]);
    // The ACW centre is at 51.8N. Its arc runs from 10.5E to 10.1E, and the 8 nm radius north of
    // the centre is 8 / 60 = 0.133°, stretched by 1/cos(0.03).
    EXPECT_NEAR(maxLat, 51.8 + 8 / 60.0 / std::cos(0.03), 0.01);
}

TEST(Trautenberg, AirwayOfThreePointsMakesTwoFivePointAreas) {
    DataSet d;
    ASSERT_TRUE(d.Read(CrLf({"TYPE=AIRWAYS", "TITLE=V1", "BASE=FL75", "TOPS=FL195", "WIDTH=05.00",
                             "AWY=N513600 E0092400", "AWY=N515700 E0093600", "AWY=N522700 E0093300"})));
    // Three AWY points make two segment areas, 1-2 and 2-3. A third area is left open with no
    // points.
    ASSERT_EQ(d.sua->count, 3);
    for (int i = 0; i < 2; ++i) {
        const SuaArea& a = d.Area(i);
        EXPECT_EQ(a.pointCount, 5) << i;
        EXPECT_STREQ(a.name, "V1");
        EXPECT_STREQ(a.classText, "AIRWAYS");
        EXPECT_STREQ(a.baseText, "FL75");
        EXPECT_EQ(a.lat[0], a.lat[4]);
        EXPECT_EQ(a.lon[0], a.lon[4]);
        // 5 nm wide: the corners at one end lie 5 nm apart.
        double north = (a.lat[0] - a.lat[1]) * 60;
        double east = (a.lon[0] - a.lon[1]) * 60 * std::cos(a.lat[0] * 0.01745329);
        // The first two corners lie across the airway at one end, so their distance is the WIDTH
        // of 5 nm.
        EXPECT_NEAR(std::hypot(north, east), 5, 0.01) << i;
    }
    EXPECT_EQ(d.Area(2).pointCount, 0);
    // The next TITLE takes the empty area over.
    ASSERT_TRUE(d.Read(CrLf({"TITLE=NEXT", "BASE=SFC", "POINT=N520000 E0100000"})));
    EXPECT_EQ(d.sua->count, 3);
    EXPECT_STREQ(d.Area(2).name, "NEXT");
    EXPECT_STREQ(d.Area(2).baseText, "SFC");
}

TEST(Trautenberg, ClassRadioAndActiveLinesAreAccepted) {
    // CLASS= before TITLE (the UK layout) and after it (another layout); a
    // TYPE= or CLASS= line after an area's points is for the next area, while
    // a limit line still applies to the open area.
    DataSet d;
    ASSERT_TRUE(d.Read(CrLf({"TYPE=CTA/CTR", "CLASS=A", "TITLE=FIRST", "RADIO=130.125 MHz", "ACTIVE=WEEKDAYS",
                             "BASE=FL155", "POINT=N520000 E0100000", "TYPE=ATZ", "CLASS=G", "BASE=SFC",
                             "TITLE=SECOND", "BASE=SFC", "CLASS=F", "POINT=N520000 E0100000"})));
    ASSERT_EQ(d.sua->count, 2);
    // TYPE and CLASS join as "TYPE, Class X". The BASE=SFC after FIRST's point still applies to
    // FIRST, replacing FL155.
    EXPECT_STREQ(d.Area(0).classText, "CTA/CTR, Class A");
    EXPECT_STREQ(d.Area(0).baseText, "SFC");
    // For SECOND, the CLASS=F after its TITLE replaces the CLASS=G given before it.
    EXPECT_STREQ(d.Area(1).classText, "ATZ, Class F");
    EXPECT_EQ(d.Area(0).pointCount, 1);
    // Empty values, also on a last line without ending (found by fuzzing).
    ASSERT_TRUE(d.Read("TYPE=\r\nCLASS=\r\nTITLE="));
    EXPECT_EQ(d.sua->count, 3);
    EXPECT_STREQ(d.Area(2).name, "");
    EXPECT_STREQ(d.Area(2).classText, "");
}

TEST(Trautenberg, RefusedLines) {
    // Each line needs an area first, or is not a line of the format at all.
    for (const char* line : {"TOPS=FL195", "BASE=SFC", "POINT=N520000 E0100000", "AWY=N520000 E0100000",
                             "CIRCLE RADIUS=02.00 CENTRE=N521600 E0103233", "CLOWN=1", "RANGE=1", "XRAY"}) {
        PromptRecorder prompts;
        DataSet d;
        EXPECT_FALSE(d.Read("INCLUDE=YES\r\n" + std::string(line) + "\r\n")) << line;
        EXPECT_EQ(prompts.Titles(), std::vector<std::string>{"Error in file"}) << line;
    }
}

TEST(Trautenberg, CoordinatesOutOfRangeAreReportedAndKept) {
    PromptRecorder prompts;
    DataSet d;
    // The first POINT is out of range in both latitude and longitude, so it gives two messages.
    // The second is valid and lies south and west, so both of its values are negative.
    ASSERT_TRUE(d.Read(CrLf({"TITLE=BAD", "POINT=N957000 E1810000", "POINT=S100000 W0100000"})));
    ASSERT_EQ(prompts.seen.size(), 2u);
    EXPECT_EQ(prompts.seen[0].title, "SUA latitude out of range.");
    EXPECT_EQ(prompts.seen[0].text, "95 deg,  70 min,  0 sec");
    EXPECT_EQ(prompts.seen[1].title, "SUA longitude out of range.");
    // The bad latitude is kept as read: 95 + 70 / 60 ≈ 96.17.
    EXPECT_NEAR(d.Area(0).lat[0], 95 + 70 / 60.0, 1e-4);
    EXPECT_FLOAT_EQ(d.Area(0).lat[1], -10);
    EXPECT_FLOAT_EQ(d.Area(0).lon[1], -10);
}

TEST(SuaLimits, PointLimitAndAreaLimit) {
    std::string file = "TITLE=BIG\r\n";
    // 400 POINT lines: only 399 are kept. The read then fails with the point-cap message followed
    // by "Error in file".
    for (int i = 0; i < 400; ++i) file += "POINT=N520000 E0100000\r\n";
    PromptRecorder prompts;
    DataSet d;
    EXPECT_FALSE(d.Read(file));
    EXPECT_EQ(d.Area(0).pointCount, 399);
    EXPECT_EQ(prompts.Titles(), (std::vector<std::string>{"Error, too many points", "Error in file"}));
    EXPECT_EQ(prompts.seen[0].text, "SUA has more than 400 points.");

    std::string many;
    // 801 areas of one point each: the 801st is refused, the first 800 stay, and the read fails.
    for (int i = 0; i < 801; ++i) many += "TITLE=A" + std::to_string(i) + "\r\nPOINT=N520000 E0100000\r\n";
    PromptRecorder prompts2;
    DataSet d2;
    EXPECT_FALSE(d2.Read(many));
    EXPECT_EQ(d2.sua->count, 800);
    EXPECT_EQ(prompts2.Titles(), (std::vector<std::string>{"Too many SUAs", "Error in file"}));
    EXPECT_EQ(prompts2.seen[0].text, "More than 800 SUAs in this file, only the first 800 were loaded.");
}

TEST(KeyedSua, FixedColumnsInBothForms) {
    DataSet d;
    // Keyed lines: A gives the class and G adds to it, N is the name and Z continues it. H is the
    // top and U the base. P takes a point as D:M:S or as degrees with decimal minutes.
    ASSERT_TRUE(d.Read(CrLf({"A D", "N EDVE CTR", "Z PART 2", "H 2500 MSL", "U GND", "G RMZ",
                             "P   52:30:00 N 010:15:30 E", "P  52 30.0000 N 010 15.5000 E",
                             "P   52:30:00 S 010:15:30 W", "A C", "N SECOND"})));
    ASSERT_EQ(d.sua->count, 2);
    const SuaArea& a = d.Area(0);
    EXPECT_STREQ(a.classText, "Class D, RMZ");
    EXPECT_STREQ(a.name, "EDVE CTR, PART 2");
    EXPECT_STREQ(a.topsText, "2500 MSL");
    EXPECT_STREQ(a.baseText, "GND");
    ASSERT_EQ(a.pointCount, 3);
    EXPECT_FLOAT_EQ(a.lat[0], 52.5f);
    // 10°15'30" = 10 + 15.5 / 60 = 10.258333. This is the same value the decimal-minute form "010
    // 15.5000" gives for the second point.
    EXPECT_FLOAT_EQ(a.lon[0], 10.258333f);
    EXPECT_FLOAT_EQ(a.lat[1], a.lat[0]);
    EXPECT_FLOAT_EQ(a.lon[1], a.lon[0]);
    EXPECT_FLOAT_EQ(a.lat[2], -52.5f);
    EXPECT_FLOAT_EQ(a.lon[2], -10.258333f);
    EXPECT_STREQ(d.Area(1).name, "SECOND");
}

TEST(DataFileReader, FormatIsDetectedFromTheFirstLineOfEachFile) {
    struct Case {
        const char* legend;
        std::string file;
        bool accepted;
        int waypoints, areas;
    };
    // Cases: a first line of digits then a comma is a waypoint file. "1A" is refused. A line
    // starting with '/' is a comment, so the TITLE after it marks a Trautenberg file. Blank, '*',
    // '#' and indented lines are skipped as comments. An unknown first letter is refused.
    const Case cases[] = {
        {"digit and comma: waypoints", "1,52:00:00N,010:00:00E,100F,T,A,\r\n", true, 1, 0},
        {"two digits: waypoints", "12,52:00:00N,010:00:00E,100F,T,A,\r\n", true, 1, 0},
        {"digit and letter: refused", "1A,52:00:00N,010:00:00E,100F,T,A,\r\n", false, 0, 0},
        {"'/' then 'T': Trautenberg", "/ comment\r\nTITLE=X\r\nPOINT=N520000 E0100000\r\n", true, 0, 1},
        {"LF-only and CR LF-only lines are comments", "\n\r\n*\r\n#\r\n INDENTED\r\nTITLE=X\r\n", true, 0, 1},
        {"unknown first letter: refused", "X=1\r\n", false, 0, 0},
    };
    for (const Case& c : cases) {
        PromptRecorder prompts;
        DataSet d;
        EXPECT_EQ(d.Read(c.file), c.accepted) << c.legend;
        EXPECT_EQ(d.waypoints->count, c.waypoints) << c.legend;
        EXPECT_EQ(d.sua->count, c.areas) << c.legend;
    }
}

TEST(DataFileReader, KeyedThenTrautenbergFillConsecutiveAreas) {
    DataSet d;
    ASSERT_TRUE(d.Read(CrLf({"A D", "N KEYED", "P   52:30:00 N 010:15:30 E"})));
    ASSERT_TRUE(d.Read(CrLf({"INCLUDE=YES", "TITLE=TRAUTENBERG", "POINT=N520000 E0100000"})));
    ASSERT_TRUE(d.Read(CrLf({"A C", "N KEYED AGAIN"})));
    // Files of different formats that are read one after another fill slots 0, 1 and 2 in turn.
    ASSERT_EQ(d.sua->count, 3);
    EXPECT_STREQ(d.Area(0).name, "KEYED");
    EXPECT_STREQ(d.Area(1).name, "TRAUTENBERG");
    EXPECT_STREQ(d.Area(2).name, "KEYED AGAIN");
    // A later Trautenberg file (its first line says so) needs a TITLE of its
    // own: it cannot add points or limits to the keyed area before it.
    for (const char* line : {"POINT=N520000 E0100000", "TOPS=FL100", "BASE=SFC"}) {
        PromptRecorder prompts;
        // Each of these files fails with "Error in file", and the keyed area before it keeps no
        // points or limits.
        EXPECT_FALSE(d.Read(CrLf({"INCLUDE=YES", line}))) << line;
        EXPECT_EQ(prompts.Titles(), std::vector<std::string>{"Error in file"}) << line;
    }
    EXPECT_EQ(d.sua->count, 3);
    EXPECT_EQ(d.Area(2).pointCount, 0);
    EXPECT_STREQ(d.Area(2).topsText, "");
    EXPECT_STREQ(d.Area(2).baseText, "");
}

TEST(Trautenberg, LimitLinesApplyToTheOpenAreaUntilItsFirstAirwayPoint) {
    DataSet d;
    ASSERT_TRUE(d.Read(CrLf({"INCLUDE=YES", "TITLE=ZONE", "BASE=SFC", "POINT=N520000 E0100000",
                             "POINT=N521000 E0100000", "TOPS=FL65", "BASE=1500ALT", "TITLE=NEXT"})));
    ASSERT_EQ(d.sua->count, 2);
    EXPECT_STREQ(d.Area(0).topsText, "FL65");
    EXPECT_STREQ(d.Area(0).baseText, "1500ALT");
    EXPECT_STREQ(d.Area(1).topsText, "") << "a TITLE starts without limits";
    // After the first AWY point the area is closed to limit lines: they go
    // to the segments that follow.
    ASSERT_TRUE(d.Read(CrLf({"TITLE=V2", "BASE=FL75", "AWY=N513600 E0092400", "BASE=FL95", "AWY=N515700 E0093600"})));
    // FL75 was given before the first AWY point and belongs to the first segment; FL95 was given
    // after it and belongs to the next.
    EXPECT_STREQ(d.Area(2).baseText, "FL75");
    EXPECT_STREQ(d.Area(3).baseText, "FL95");
}

}  // namespace
