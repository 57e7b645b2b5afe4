/*
 * Checks how the parser frames bytes into lines and dispatches them: which sentence names and
 * talkers are recognised, and how checksums, the 143-character cut and start characters inside a
 * line are handled. The harness default, NmeaOnly, is the mode 0 of the legends, in which each
 * dispatched RMC completes a cycle; in other modes only PCAID does. Results must not depend on how
 * bytes are split across reads. The last test compares the notes the framer keeps while capturing,
 * namely the star position, the XOR up to it and the comma positions, with a rescan of the
 * captured line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/link/ParserHarness.h"

namespace {

// A complete RMC with checksum 63, ended by LF alone; the first test fixes the values it decodes
// to.
constexpr const char* kExampleRmc = "$GPRMC,135038,A,4847.79,N,00748.84,E,000.5,123.8,170199,000.7,W*63\n";

// Only the sum digits change, so the body stays a well-formed RMC and only the checksum check can
// reject it.
std::string ExampleWithBadChecksum() {
    std::string line = kExampleRmc;
    line.replace(line.find("*63"), 3, "*64");
    return line;
}

}  // namespace

// 4847.79 is 48 degrees plus 47.79 minutes, compared after the cast to float; date 170199 and time
// 135038 give year 99, month 1, day 17 and 13:50:38.
TEST(Framing, ExampleRmcGivesItsExactValuesAndCompletesACycleInMode0) {
    ParserHarness p;
    EXPECT_TRUE(p.Feed(kExampleRmc));
    const FlightData& d = p.Data();
    EXPECT_EQ(d.latitude, static_cast<float>(48 + 47.79 / 60));
    EXPECT_EQ(d.longitude, static_cast<float>(7 + 48.84 / 60));
    EXPECT_EQ(d.groundSpeed, 0.5f);
    EXPECT_EQ(d.track, 123.8f);
    EXPECT_EQ(d.utc, (UtcStamp{99, 1, 17, 13, 50, 38}));
    EXPECT_EQ(d.fixStatus, FixStatus::Fix);
}

// A bad checksum still completes a cycle in mode 0 but leaves FlightData at its default; in GpsNav
// even the good RMC does not complete one.
TEST(Framing, BadChecksumCompletesTheCycleInMode0ButChangesNothing) {
    ParserHarness p;
    EXPECT_TRUE(p.Feed(ExampleWithBadChecksum()));
    EXPECT_EQ(p.Data(), FlightData{});
    ParserHarness gpsNav(LinkMode::GpsNav);
    EXPECT_FALSE(gpsNav.Feed(kExampleRmc)) << "outside mode 0 only PCAID completes cycles";
}

// Each talker is read like GP for RMC, GSA and GGA; the GGA line ends in a wrong '*00' and is
// still read, as GGA is not checksum-checked.
TEST(Framing, OtherTalkersCountAsGp) {
    for (const char* talker : {"GN", "GL", "GA", "GB", "BD"}) {
        ParserHarness p;
        std::string rmc = WithChecksum(std::string("$") + talker + "RMC,135038,A,4847.79,N,00748.84,E,000.5,123.8,170199,,");
        EXPECT_TRUE(p.Feed(rmc)) << talker;
        EXPECT_EQ(p.Data().utc.second, 38) << talker;
        p.Feed(WithChecksum(std::string("$") + talker + "GSA,A,3,01,02"));
        EXPECT_EQ(p.Data().fixStatus, FixStatus::Fix3d) << talker;
        p.Feed(std::string("$") + talker + "GGA,1,2,3,4,5,6,7,8,123.5,M*00\n");
        EXPECT_EQ(p.Data().gpsAltitude, 123.5) << talker;
    }
}

TEST(Framing, UnknownSentencesAndLateNamesAreIgnored) {
    struct Case {
        std::string line;
        const char* legend;
    } cases[] = {
        {WithChecksum("$GPVTG,123.8,T,,M,000.5,N,0.9,K"), "VTG is not read"},
        {WithChecksum("$XXRMC,135038,A,4847.79,N,00748.84,E,000.5,123.8,170199,,"), "unknown talker"},
        {WithChecksum("$ABCGPRMC,135038,A,4847.79,N,00748.84,E,000.5,123.8,170199,,"), "name ends after 8 characters"},
        {"$GP*00\r\n", "malformed"},
    };
    // None of these lines completes a cycle or changes any data.
    for (const Case& c : cases) {
        ParserHarness p;
        EXPECT_FALSE(p.Feed(c.line)) << c.legend;
        EXPECT_EQ(p.Data(), FlightData{}) << c.legend;
    }
    // A name starting within the first eight characters is found after extra leading characters:
    // '$AB' before GPRMC completes a cycle, while '$ABC' above does not.
    ParserHarness p;
    EXPECT_TRUE(p.Feed(WithChecksum("$ABGPRMC,135038,A,4847.79,N,00748.84,E,000.5,123.8,170199,,")))
        << "a name within the first 8 characters counts wherever it stands";
}

TEST(Framing, LinesAreCutAt143Characters) {
    // A valid sentence of 200 characters loses its checksum to the cut.
    const std::string longLine = WithChecksum("$GPRMC,135038,A,4847.79,N,00748.84,E,000.5,123.8,170199," + std::string(140, '0'));
    ASSERT_GT(longLine.size(), 200u);
    ParserHarness p;
    // The line still ends a capture and completes a cycle in mode 0, but the framer keeps only 143
    // characters, so the checksum is lost and the RMC is rejected.
    EXPECT_TRUE(p.Feed(longLine));
    EXPECT_EQ(p.link.framer.length, 143);
    EXPECT_EQ(p.Data(), FlightData{});
    // GGA is not checksum-checked: the cut line is still read.
    ParserHarness gga;
    // Field 9 reads 321 because the cut falls inside the run of nines after its comma.
    gga.Feed("$GPGGA,1,2,3,4,5,6,7,8,321," + std::string(190, '9') + "\n");
    EXPECT_EQ(gga.Data().gpsAltitude, 321.0);
}

// After a dispatched line, a second LF, bytes with no start character, or a checksum tail arriving
// alone must not dispatch it again.
TEST(Framing, ALineIsDispatchedOnce) {
    struct Case {
        const char* after;
        const char* legend;
    } cases[] = {
        {"\n", "a second LF"},
        {"garbage without start\n", "bytes outside a capture"},
        {"*63\r\n", "the tail of a line cut by a silence"},
    };
    for (const Case& c : cases) {
        ParserHarness p;
        EXPECT_TRUE(p.Feed(kExampleRmc));
        EXPECT_FALSE(p.Feed(c.after)) << c.legend;
    }
    // A bare LF after a PCAID must not rerun the request schedule, so the second TakeRequests is
    // empty.
    ParserHarness gpsNav(LinkMode::GpsNav);
    gpsNav.Feed(WithChecksum("$PCAID,N,500,0,402"));
    gpsNav.TakeRequests();
    gpsNav.Feed("\n");
    EXPECT_TRUE(gpsNav.TakeRequests().empty()) << "the request schedule runs once a PCAID";
}

// The '$' of the RMC in the middle of the GSA line starts a new capture, so the fix status is Fix
// from the RMC, not the Fix3d a GSA would give.
TEST(Framing, AStartCharacterRestartsTheLine) {
    // gpsd_gp-320fw-2019-04-07-coldboot.log: two sentences on one line.
    ParserHarness p;
    EXPECT_TRUE(p.Feed("$GPGSA,A,3,01,02,03*1E" + std::string(kExampleRmc)));
    EXPECT_EQ(p.Data().fixStatus, FixStatus::Fix) << "the GSA was never dispatched";
}

// Two RMC, a GGA with a negative altitude, an RMB and a PCAID; one whole feed and single-byte
// feeds must give the same data.
TEST(Framing, ResultDoesNotDependOnHowTheBytesAreSplit) {
    const std::string stream = std::string(kExampleRmc) + "$GPGGA,1,2,3,4,5,6,7,8,-12.5,M*00\r\n" +
                               WithChecksum("$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V") +
                               WithChecksum("$PCAID,L,-00084,000,128") + kExampleRmc;
    ParserHarness whole;
    EXPECT_TRUE(whole.Feed(stream));
    ParserHarness bytes;
    int cycles = 0;
    // Feed returns bool, so each single-byte call adds 0 or 1 to the cycle count.
    for (char c : stream) cycles += bytes.Feed(std::string_view(&c, 1));
    EXPECT_EQ(cycles, 3) << "both RMC in mode 0, and the PCAID after RMC and RMB";
    EXPECT_EQ(bytes.Data(), whole.Data());
}

// Because each case lacks the last field its decoder needs, the decoder rejects it before writing
// anything, and neither valuesCurrent nor wReplySeen gets set.
TEST(Framing, LinesWithTooFewFieldsChangeNothing) {
    // Each line holds one field fewer than its decoder reads.
    struct Case {
        std::string line;
        LinkMode mode;
    } cases[] = {
        {WithChecksum("$GPRMC,082310.141,V,,,,,230610,"), LinkMode::NmeaOnly},
        {WithChecksum("$GPRMB,A,0.66,L,003"), LinkMode::GpsNav},
        {WithChecksum("$PCAID,L"), LinkMode::GpsNav},
        {"$PCAIC,001,002,0003\r\n", LinkMode::GpsNav},
        {"$PGCS,1,0EC0\r\n", LinkMode::NmeaOnly},
        {"$PZAN1\r\n", LinkMode::NmeaOnly},
        {"$GPGGA,1,2,3,4,5,6,7,8\r\n", LinkMode::NmeaOnly},
        {"$GPGSA,A\r\n", LinkMode::NmeaOnly},
        {"$LXWP0,Y,0.1\r\n", LinkMode::NmeaOnly},
        {WithChecksum("!w,1,2,3,4,5,6,7,8,9,10,11,12"), LinkMode::Cai302},
        {WithChecksum("!f,1,2,3,4,5,6,7,8"), LinkMode::Cai302},
        {WithChecksum("!h,1,2,3,4,5,6"), LinkMode::Cai302},
        {WithChecksum("!g,1,2"), LinkMode::GpsNav},
        {WithChecksum("!a"), LinkMode::GpsNav},
        {WithChecksum("!b"), LinkMode::GpsNav},
    };
    for (const Case& c : cases) {
        ParserHarness p(c.mode);
        p.Feed(c.line);
        EXPECT_EQ(p.Data(), FlightData{}) << c.line;
        EXPECT_FALSE(p.link.valuesCurrent.load()) << c.line;
        EXPECT_FALSE(p.link.wReplySeen.load()) << c.line;
    }
}

// The framer notes the checksum and the commas while it captures; what it
// noted must be what a second look at the captured line finds, however the
// bytes arrive (here: cut at every position into two reads).
TEST(Framing, NotesOfTheCaptureMatchTheCapturedLine) {
    const std::string lines[] = {
        WithChecksum("$GPRMC,135038,A,4847.79,N,00748.84,E,000.5,123.8,170199,000.7,W"),
        WithChecksum("!w,182,062,000,482,01894,000,04320,186,190,205,025,045,100"),
        "$GP*RMC,1,2*33\r\n",                                       // '*' before the name
        "$,,GPGGA,1,2,3*44*55\r\n",                                  // commas before the name, two stars
        "$GPGGA" + std::string(60, ',') + "*00\r\n",                // more commas than the fields index
        "$GPGGA,1,2," + std::string(150, 'x') + "*12\r\n",          // cut at 143: no star kept
        "!",                                                         // a start and nothing after it
    };
    // Every split point from 0 to the line's size is tried, including an empty first or second
    // read.
    for (const std::string& line : lines) {
        for (size_t cut = 0; cut <= line.size(); ++cut) {
            ParserHarness p(LinkMode::Cai302);
            p.Feed(std::string_view(line).substr(0, cut));
            p.Feed(std::string_view(line).substr(cut));
            const FramerState& f = p.link.framer;
            const std::string_view captured(f.line, static_cast<size_t>(f.length));
            // The rescan starts at index 1, after the start character, and the XOR covers only
            // characters before the first star found there.
            const size_t star = captured.find('*', 1);
            unsigned sum = 0;
            std::vector<int> commas;
            for (size_t i = 1; i < captured.size(); ++i) {
                if (i < star) sum ^= static_cast<unsigned char>(captured[i]);
                if (captured[i] == ',') commas.push_back(static_cast<int>(i));
            }
            const std::string legend = line.substr(0, 24) + " cut at " + std::to_string(cut);
            // A line without a star must leave star at -1; the sum is compared only when a star
            // exists.
            EXPECT_EQ(f.scan.star, star == std::string_view::npos ? -1 : static_cast<int>(star)) << legend;
            if (star != std::string_view::npos) {
                EXPECT_EQ(f.scan.xorAtStar, sum) << legend;
            }
            // ASSERT stops the case on a wrong count before the loop indexes commas past its end.
            ASSERT_EQ(f.scan.commaCount, static_cast<int>(commas.size())) << legend;
            for (size_t i = 0; i < commas.size(); ++i) EXPECT_EQ(f.scan.commas[i], commas[i]) << legend;
        }
    }
}
