/*
 * Tests the NMEA and instrument sentence parser through ParserHarness. Each test feeds whole
 * lines, often sealed by WithChecksum, and compares the FlightData the parser filled in against
 * exact expected values. The cases cover how RMC status and GSA fix mode combine, hemisphere
 * signs, date and time digits, GGA and PGCS altitudes, and the exact-length rule for PCAIC. The
 * last test takes sample lines from a shared markdown file and feeds them in Cai302 mode. Most
 * cases build a fresh harness, so no state from an earlier sentence can leak into the next check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "tests/link/ParserHarness.h"

namespace {

// These are the speed, track, date and magnetic-variation fields of a standard RMC sentence,
// shared so that only the status and the position vary between lines.
const std::string kRmcTail = ",000.5,123.8,170199,000.7,W";

// The position argument must supply the four fields latitude, hemisphere, longitude and
// hemisphere, or every later field shifts; the time is always 135038.
std::string Rmc(const std::string& status, const std::string& position) {
    return WithChecksum("$GPRMC,135038," + status + "," + position + kRmcTail);
}

}  // namespace

TEST(Sentences, RmcStatusAndGsaFixMode) {
    ParserHarness p;
    // Status V alone gives NoFix. The later steps show that an A status takes its fix kind from
    // the last GSA mode rather than setting one itself.
    p.Feed(Rmc("V", "4847.79,N,00748.84,E"));
    EXPECT_EQ(p.Data().fixStatus, FixStatus::NoFix);
    p.Feed(WithChecksum("$GPGSA,A,3,01,02,03"));
    EXPECT_EQ(p.Data().fixStatus, FixStatus::Fix3d);
    p.Feed(Rmc("A", "4847.79,N,00748.84,E"));
    EXPECT_EQ(p.Data().fixStatus, FixStatus::Fix3d) << "A keeps a three-dimensional fix";
    // Mode 2 is stored here but only shows up after the next RMC with status A, which then reports
    // Fix instead of Fix3d.
    p.Feed(WithChecksum("$GPGSA,A,2,01,02,03"));
    p.Feed(Rmc("A", "4847.79,N,00748.84,E"));
    EXPECT_EQ(p.Data().fixStatus, FixStatus::Fix);
    // A blank mode field must leave the stored mode alone, so the status stays Fix.
    p.Feed(WithChecksum("$GPGSA,A,,01"));
    EXPECT_EQ(p.Data().fixStatus, FixStatus::Fix) << "an empty fix mode is no mode";
}

TEST(Sentences, RmcHemispheres) {
    struct Case {
        const char* position;
        float latitude;
        float longitude;
        const char* legend;
    } cases[] = {
        {"4512.345,S,17034.500,E", -static_cast<float>(45 + 12.345 / 60), static_cast<float>(170 + 34.5 / 60), "south"},
        {"4512.345,,17034.500,", -static_cast<float>(45 + 12.345 / 60), static_cast<float>(170 + 34.5 / 60),
         "blank hemispheres: south and east"},
        {"3912.3456,N,07705.4321,W", static_cast<float>(39 + 12.3456 / 60), -static_cast<float>(77 + 5.4321 / 60), "west"},
        {",,,", -0.0f, 0.0f, "empty position"},
        {"4847.9999999999,N,00748.9999999999,E", static_cast<float>(48 + 47.999999999 / 60),
         static_cast<float>(7 + 48.999999999 / 60), "ten fraction digits stay within a metre"},
    };
    // A new harness per case keeps one position from standing in for a missing field of the next.
    for (const Case& c : cases) {
        ParserHarness p;
        p.Feed(Rmc("A", c.position));
        // EXPECT_EQ on floats demands bit-for-bit equality after the parser's conversion, not
        // closeness. In the last case the expected value uses nine fraction digits against ten in
        // the input, which float rounding cannot tell apart.
        EXPECT_EQ(p.Data().latitude, c.latitude) << c.legend;
        EXPECT_EQ(p.Data().longitude, c.longitude) << c.legend;
    }
}

TEST(Sentences, RmcTimeAndDateDigitsByPosition) {
    ParserHarness p;
    p.Feed(WithChecksum("$GPRMC,032908.379,A,4116.3,N,08751.9,W,0.0,0.0,070804,,"));
    // The stamp is year, month, day, hour, minute, second, so 070804 reads as day 7, month 8, year
    // 4. The fraction .379 of the seconds is dropped.
    EXPECT_EQ(p.Data().utc, (UtcStamp{4, 8, 7, 3, 29, 8}));
    // gpsd_april6_2019.log: a minus sign in the date.
    p.Feed(WithChecksum("$GPRMC,235959,A,4116.3,N,08751.9,W,0.0,0.0,2208-1,,"));
    // The time still parses as 23:59:59. The date with a minus sign yields year 255 with month and
    // day zero, and this test pins that result.
    EXPECT_EQ(p.Data().utc, (UtcStamp{255, 0, 0, 23, 59, 59}));
}

TEST(Sentences, GgaAltitudeConversions) {
    struct Case {
        const char* field;
        double metres;
    } cases[] = {{"-12.5", -12.0}, {"123", 123.0}, {"0.05", 0.05}, {"", 0.0}};
    for (const Case& c : cases) {
        ParserHarness p;
        p.Feed(std::string("$GPGGA,120000,4847.79,N,00748.84,E,1,04,1.0,") + c.field + ",M,48.0,M,,*00\r\n");
        EXPECT_EQ(p.Data().gpsAltitude, c.metres) << c.field;
    }
}

TEST(Sentences, PgcsAltitudeIsASigned16BitValue) {
    struct Case {
        const char* field;
        int metres;
    } cases[] = {{"0352", 850}, {"FFCE", -50}, {"FFF9", -7}, {"7FFF", 32767}, {"8000", -32768}, {"", 0}};
    for (const Case& c : cases) {
        ParserHarness p;
        p.Feed(std::string("$PGCS,1,0EC0,") + c.field + ",0C6E,02*00\r\n");
        EXPECT_EQ(p.Data().pressureAltitude, c.metres) << c.field;
    }
}

TEST(Sentences, PcaicOnlyAtExactly28CharactersBeforeCr) {
    // "$PCAIC,AAAAA,BBBB,C,00515*00" is 28 characters: task 2, leg 3.
    for (int padding : {-1, 0, 1}) {
        // The prefix is 20 characters and 515*00 adds 6, so two zeros make 28. Padding -1 and +1
        // give 27 and 29, which must be ignored.
        const std::string line = "$PCAIC,AAAAA,BBBB,C," + std::string(static_cast<size_t>(2 + padding), '0') + "515*00";
        ParserHarness p(LinkMode::GpsNav);
        p.Feed(line + "\r\n");
        const bool taken = padding == 0;
        // An ignored line leaves the defaults task 0 and leg 255.
        EXPECT_EQ(p.Data().instrumentTask, taken ? 2 : 0) << line.size() << " characters";
        EXPECT_EQ(p.Data().instrumentLeg, taken ? 3 : 255) << line.size() << " characters";
    }
    ParserHarness lfOnly(LinkMode::GpsNav);
    // The same 28 characters followed by LF alone must be ignored, because the parser requires a
    // CR right after them.
    lfOnly.Feed("$PCAIC,AAAAA,BBBB,C,00515*00\n");
    EXPECT_EQ(lfOnly.Data().instrumentLeg, 255) << "character 28 must be the CR";
}

// The single instrument lines of instrument-samples.md, each with what it
// must do to a fresh link in mode 6 (CAI-302 replies are read there).
TEST(Sentences, InstrumentSamplesFromOtherPrograms) {
    // The file is read from the shared data directory and must exist for the rest of the test to
    // run.
    const auto text = platform::ReadWholeFile(VANTORA_SHARED_DATA "/instrument-samples.md", platform::PathKind::Host);
    ASSERT_TRUE(text.has_value());
    std::vector<std::string> samples;
    size_t pos = 0;
    // Each markdown table row starting with a backquote yields the text up to the next backquote.
    // The +4 skips the newline, the bar, the space and the opening backquote.
    while ((pos = text->find("\n| `", pos)) != std::string::npos) {
        const size_t start = pos + 4;
        const size_t end = text->find('`', start);
        samples.push_back(text->substr(start, end - start));
        pos = end;
    }
    // There are 18 cases below and each needs a matching sample, so fewer lines means the file is
    // no longer the one these checks describe.
    ASSERT_GE(samples.size(), 18u);

    using Check = std::function<void(const FlightData&, const std::string&)>;
    // A default FlightData. Cases compared against it expect the sample to leave no trace at all.
    const FlightData fresh;
    struct Case {
        const char* key;
        Check check;
    } cases[] = {
        {"-0668,191", [](const FlightData& d, const std::string& s) {
             EXPECT_EQ(d.instrument.instrumentAltitude, 1287) << s;
             EXPECT_EQ(d.instrument.trueAirspeed, -6.68f) << s;
             EXPECT_EQ(d.instrument.vario, -0.09f) << s;
             EXPECT_EQ(d.instrument.averageVario, -0.01f) << s;
             EXPECT_EQ(d.instrument.headwind, 0.0f) << s;
             EXPECT_EQ(d.instrument.bugs, 100) << s;
         }},
        {"!w,0,0,0", [](const FlightData& d, const std::string& s) {
             EXPECT_EQ(d.instrument.mcCready, 10) << s;
             EXPECT_EQ(d.instrument.ballast, 50) << s;
             EXPECT_EQ(d.instrument.bugs, 90) << s;
         }},
        {"01027,00053", [&](const FlightData& d, const std::string& s) { EXPECT_EQ(d, fresh) << "bad checksum: " << s; }},
        {"$PCAID,N,500,0,", [](const FlightData& d, const std::string& s) { EXPECT_EQ(d.pressureAltitude, 500) << s; }},
        {"$PCAID,N,-00084", [](const FlightData& d, const std::string& s) { EXPECT_EQ(d.pressureAltitude, -84) << s; }},
        {"$PZAN1", [](const FlightData& d, const std::string& s) { EXPECT_EQ(d.pressureAltitude, 2476) << s; }},
        {"FFF9,0C6E", [](const FlightData& d, const std::string& s) { EXPECT_EQ(d.pressureAltitude, -7) << s; }},
        {"FFFA", [](const FlightData& d, const std::string& s) { EXPECT_EQ(d.pressureAltitude, -6) << s; }},
        {"504.7", [](const FlightData& d, const std::string& s) { EXPECT_EQ(d.pressureAltitude, 504) << s; }},
        {"0EBC,0003", [](const FlightData& d, const std::string& s) { EXPECT_EQ(d.pressureAltitude, 3) << s; }},
        {"1266.5", [](const FlightData& d, const std::string& s) { EXPECT_EQ(d.pressureAltitude, 1266) << s; }},
        {"$LXWP0,N,,,", [](const FlightData& d, const std::string& s) { EXPECT_EQ(d.pressureAltitude, 0) << s; }},
        {"$LXWP1", [&](const FlightData& d, const std::string& s) { EXPECT_EQ(d, fresh) << s; }},
        {"082311,A", [](const FlightData& d, const std::string& s) {
             EXPECT_EQ(d.latitude, static_cast<float>(51 + 3.5403 / 60)) << s;
             EXPECT_EQ(d.groundSpeed, 55.3f) << s;
             EXPECT_EQ(d.utc, (UtcStamp{10, 6, 23, 8, 23, 11})) << s;
         }},
        {"082310.141,V", [&](const FlightData& d, const std::string& s) { EXPECT_EQ(d, fresh) << "short: " << s; }},
        {"$GPGGA", [](const FlightData& d, const std::string& s) { EXPECT_EQ(d.gpsAltitude, 100.0) << s; }},
        {"$GPGSA", [](const FlightData& d, const std::string& s) { EXPECT_EQ(d.fixStatus, FixStatus::Fix3d) << s; }},
        {"082321.00,A", [&](const FlightData& d, const std::string& s) { EXPECT_EQ(d, fresh) << "cut short: " << s; }},
        {"$GP*00", [&](const FlightData& d, const std::string& s) { EXPECT_EQ(d, fresh) << s; }},
    };
    // Every case searches all samples and keeps the last one that contains its key, so keys must
    // pick out a single line.
    for (const Case& c : cases) {
        std::optional<std::string> sample;
        for (const std::string& s : samples) {
            if (s.find(c.key) != std::string::npos) sample = s;
        }
        ASSERT_TRUE(sample.has_value()) << "no sample holds " << c.key;
        // A fresh link in Cai302 mode per sample, so a checksum failure or cut-short line is
        // judged from defaults alone.
        ParserHarness p(LinkMode::Cai302);
        p.Feed(*sample + "\r\n");
        c.check(p.Data(), *sample);
    }
}
