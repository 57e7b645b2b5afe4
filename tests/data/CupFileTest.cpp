// The comma-separated waypoint format: columns by the header's names, quoting,
// units, styles, detection beside the older formats, and the shared limits.
#include <cmath>
#include <string>

#include "DataTestSupport.h"

namespace {

// The column names the reader looks up; a file may order them differently or use the older names,
// as the first test shows.
const std::string kHeader = "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc";

// Joins the header and each given line with CRLF endings; an empty string in the list becomes an
// empty line.
std::string CupFile(std::initializer_list<std::string> lines) {
    std::string out = kHeader + "\r\n";
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// Degrees and decimal minutes as the file writes them, e.g. 3246.807N gives 32 + 46.807 / 60 =
// 32.78012 degrees.
double Minutes(int degrees, double minutes) { return degrees + minutes / 60; }

// Every case must give one waypoint at the same position, with quotes around a field and blanks
// outside them removed, a doubled quote turned into one, and a quote that does not end the field
// kept as text together with the comma after it.
TEST(CupFile, FieldsQuotedBlankedAndReadByTheHeadersNames) {
    struct Case {
        const char* legend;
        std::string file;
        const char* name;
        const char* comment;
    } cases[] = {
        {"plain fields", CupFile({"Hope,HOP,US,3246.807N,10422.881W,100m,1,,,,a field"}), "Hope", "a field"},
        {"quoted comma and blanks", CupFile({" \"Far, away\" ,,,3246.807N , 10422.881W,100m,1,,,, \"x, y\" "}),
         "Far, away", "x, y"},
        {"doubled quote", CupFile({"\"Say \"\"hi\"\"\",,,3246.807N,10422.881W,100m,1,,,,\"\""}), "Say \"hi\"", ""},
        {"stray quote kept", CupFile({"\"A\",,,3246.807N,10422.881W,100m,1,,,,\"20\" ditch, south\""}), "A",
         "20\" ditch, south"},
        {"columns in another order",
         "desc,lon,lat,name,style,elev\n\"d\",10422.881W,3246.807N,Other,1,100m\n", "Other", "d"},
        {"old column names", "Title,Code,Country,Latitude,Longitude,Elevation,Style,Direction,Length,Frequency,"
                             "Description\r\nOld,,,3246.807N,10422.881W,100m,1,,,,desc\r\n",
         "Old", "desc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // Records every message box shown; an empty record at the end means the file read without
        // any.
        PromptRecorder prompts;
        DataSet d;
        ASSERT_TRUE(d.Read(c.file, "test.cup"));
        ASSERT_EQ(d.waypoints->count, 1);
        EXPECT_STREQ(d.Wp(0).name, c.name);
        EXPECT_STREQ(d.Wp(0).comment, c.comment);
        // The 1e-5 degree tolerance is about a metre of latitude.
        EXPECT_NEAR(d.Wp(0).latitude, Minutes(32, 46.807), 1e-5);
        EXPECT_NEAR(d.Wp(0).longitude, -Minutes(104, 22.881), 1e-5);
        EXPECT_TRUE(prompts.seen.empty());
    }
}

// Elevations are stored in whole feet, truncated: 488.0 m is 1601.05 ft, 300 m with no unit is
// 984.25 ft, and anything below sea level becomes 0.
TEST(CupFile, ElevationsInFeetAndPositionsBySign) {
    struct Case {
        const char* elev;
        int feet;
    } cases[] = {
        {"500m", 1640},     // 500 x 3.28084 = 1640.42
        {"1024.1m", 3359},  // 3359.91, truncated
        {"  488.0M ", 1601},
        {"500ft", 500},
        {"15FT", 15},
        {"300", 984},      // no unit: metres
        {"-38.7m", 0},     // below sea level
        {"", 0},
    };
    // This file ends its lines with LF only, which the reader takes as well.
    std::string file = kHeader + "\n";
    // Southern latitudes come out negative and eastern longitudes positive.
    for (const Case& c : cases) file += std::string("P,,,3351.417S,15112.916E,") + c.elev + ",1,,,,\n";
    PromptRecorder prompts;
    DataSet d;
    ASSERT_TRUE(d.Read(file));
    ASSERT_EQ(d.waypoints->count, 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(cases[i].elev);
        EXPECT_EQ(d.Wp(i).elevation, cases[i].feet);
        EXPECT_NEAR(d.Wp(i).latitude, -Minutes(33, 51.417), 1e-5);
        EXPECT_NEAR(d.Wp(i).longitude, Minutes(151, 12.916), 1e-5);
    }
    EXPECT_TRUE(prompts.seen.empty());  // no box per point below sea level
}

TEST(CupFile, StylesGiveTheFlags) {
    // 2 grass, 3 outlanding, 4 gliding site, 5 solid airfield; others are not landable.
    std::string file = kHeader + "\n";
    // One line per style, so waypoint i carries style i.
    for (int style = 0; style <= 17; ++style) file += "P,,,3246.807N,10422.881W,1m," + std::to_string(style) + ",,,,\n";
    DataSet d;
    ASSERT_TRUE(d.Read(file));
    ASSERT_EQ(d.waypoints->count, 18);
    for (int style = 0; style <= 17; ++style) {
        SCOPED_TRACE(style);
        const Waypoint& w = d.Wp(style);
        EXPECT_EQ(w.landable, style >= 2 && style <= 5);
        EXPECT_EQ(w.airport, style == 2 || style == 4 || style == 5);
        // Every style gives a turnpoint, and none a home, start or finish.
        EXPECT_TRUE(w.turnpoint);
        EXPECT_FALSE(w.home || w.start || w.finish);
    }
}

TEST(CupFile, LinesThatCannotBeReadEndTheFileWithTheCommonMessage) {
    const char* bad[] = {
        "Bad,,,3260.000N,10422.881W,1m,1,,,,",   // 60 minutes
        "Bad,,,9100.000N,10422.881W,1m,1,,,,",   // beyond the pole
        "Bad,,,3246.807,10422.881W,1m,1,,,,",    // no hemisphere
        "Bad,,,3246.807N,10422.881X,1m,1,,,,",   // wrong hemisphere
        "Bad,,,3246.807N,10422.881W,1yd,1,,,,",  // unknown unit
        "Bad,,,3246.807N,10422.881W,1m,x,,,,",   // style not a number
        "Bad,,",                                 // too few fields
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        PromptRecorder prompts;
        DataSet d;
        // The good line is stored, the bad one stops the read, and the line after it is never
        // reached; one message names the file and quotes the line.
        EXPECT_FALSE(d.Read(CupFile({"Good,,,3246.807N,10422.881W,1m,1,,,,", line, "Lost,,,3246.807N,10422.881W,1m,1,,,,"}),
                            "file.cup"));
        EXPECT_EQ(d.waypoints->count, 1);
        ASSERT_EQ(prompts.Titles(), std::vector<std::string>{"Error in file"});
        EXPECT_EQ(prompts.seen[0].text, std::string("file.cup, Line says:") + line);
    }
}

TEST(CupFile, NumbersInFileOrderWaypointsEndAtTheTasksAndLongLinesAreWhole) {
    std::string longComment(300, 'c');
    DataSet d;
    // The empty first line gives no waypoint, the 300-character comment makes the first line long,
    // and the lines from the related tasks marker on give no waypoints either.
    ASSERT_TRUE(d.Read(CupFile({"", "First,,,3246.807N,10422.881W,1m,1,,,," + longComment,
                                "  Second  ,,,3246.807N,10422.881W,1m,1,,,,",
                                std::string(60, 'N') + "," + std::string(60, 'x') + ",,3246.807N,10422.881W,1m,5,,,,end",
                                "-----Related Tasks-----", "\"Task\",\"First\",\"Second\"", "Options,NoStart=12:00:00"})));
    ASSERT_EQ(d.waypoints->count, 3);
    // Numbers follow the order of the file, from 1.
    EXPECT_EQ(d.Wp(0).number, 1);
    EXPECT_EQ(d.Wp(1).number, 2);
    EXPECT_EQ(d.Wp(2).number, 3);
    EXPECT_EQ(std::string(d.Wp(0).comment), std::string(40, 'c'));   // comments hold 40
    // Blanks around an unquoted name are trimmed.
    EXPECT_STREQ(d.Wp(1).name, "Second");
    EXPECT_EQ(std::string(d.Wp(2).name), std::string(39, 'N'));      // names hold 39
    EXPECT_STREQ(d.Wp(2).comment, "end");                             // read past byte 99
    EXPECT_TRUE(d.Wp(2).landable);
}

TEST(CupFile, Utf8TextIsHeldInTheProgramsCodePage) {
    // "Zürich – “Süd”" in UTF-8; Windows-1252 has every character of it.
    DataSet d;
    // The literal is split after \xBC so that the d is not read as another hex digit of that
    // escape.
    ASSERT_TRUE(d.Read(CupFile({"\"Z\xC3\xBCrich \xE2\x80\x93 \xE2\x80\x9CS\xC3\xBC" "d\xE2\x80\x9D\",,,3246.807N,"
                                "10422.881W,1m,1,,,,caf\xC3\xA9 \xE6\x97\xA5"})));
    EXPECT_STREQ(d.Wp(0).name, "Z\xFCrich \x96 \x93S\xFC" "d\x94");
    EXPECT_STREQ(d.Wp(0).comment, "caf\xE9 ?");  // no such character in the code page
    DataSet latin;  // text that is not UTF-8 is taken as the code page already
    ASSERT_TRUE(latin.Read(CupFile({"Z\xFCrich,,,3246.807N,10422.881W,1m,1,,,,"})));
    EXPECT_STREQ(latin.Wp(0).name, "Z\xFCrich");
}

// Read's result and the format the reader settles on: a header after a byte-order mark marks the
// format whatever the name, an upper-case .cup name alone does too, and the older formats are
// still recognised under that name.
TEST(CupFile, DetectionBesideTheOlderFormats) {
    const std::string point = "\"P\",,,3246.807N,10422.881W,1m,1,,,,";
    struct Case {
        const char* legend;
        std::string file;
        std::string name;
        bool read;
        FileFormat format;
    } cases[] = {
        {"header after comments and a byte-order mark", "\xEF\xBB\xBF" + kHeader + "\n" + point + "\n", "a.txt", true,
         FileFormat::Cup},
        {"no header, named .cup", point + "\r\n", "x/FILE.CUP", true, FileFormat::Cup},
        {"no header, another name", point + "\r\n", "file.txt", false, FileFormat::Detect},
        {"a Cambridge file named .cup", "1,36:53:30N,121:24:30W,230F,TAHSF,HOLLISTER,24/06\r\n", "a.cup", true,
         FileFormat::Waypoints},
        {"a keyed file", "A D\r\nN X\r\n", "a.cup", true, FileFormat::KeyedSua},
        {"a Trautenberg file", "TITLE=X\r\n", "a.cup", true, FileFormat::Trautenberg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        PromptRecorder prompts;
        DataSet d;
        // A file recognised as nothing leaves the format at Detect and the read fails.
        EXPECT_EQ(d.Read(c.file, c.name), c.read);
        EXPECT_EQ(d.reader.Format(), c.format);
    }
}

// One line past the 2000-waypoint limit: the first 2000 are kept, and the capacity message comes
// before the common error message.
TEST(CupFile, TheCapacityMessageEndsTheFile) {
    std::string file = kHeader + "\n";
    for (int i = 0; i < 2001; ++i) file += "P" + std::to_string(i) + ",,,3246.807N,10422.881W,1m,1,,,,\n";
    PromptRecorder prompts;
    DataSet d;
    EXPECT_FALSE(d.Read(file, "big.cup"));
    EXPECT_EQ(d.waypoints->count, 2000);
    EXPECT_STREQ(d.Wp(1999).name, "P1999");
    EXPECT_EQ(prompts.Titles(), (std::vector<std::string>{"Too many waypoints", "Error in file"}));
    EXPECT_EQ(prompts.seen[0].text, "More than 2000 waypoints in this file, only the first 2000 were loaded.");
}

}  // namespace
