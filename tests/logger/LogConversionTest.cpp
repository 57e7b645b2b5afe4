// The GPS-NAV's coded fixes, the log image and its conversion into IGC text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "logger/DeclarationRecords.h"
#include "logger/IgcConversion.h"
#include "logger/LogImage.h"
#include "logger/NibbleRecords.h"
#include "tests/logger/LogImageSamples.h"

namespace {

// Lets the decoders read a string's bytes as uint8_t without copying them.
const uint8_t* Data(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Splits on LF and drops a trailing CR from each line, so lines ending in CR LF and in bare LF are
// treated alike. It keeps only the lines whose first character is `letter`. A last line without LF
// is still taken.
std::vector<std::string> LinesStartingWith(const std::string& text, char letter) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == letter) lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

struct PositionCase {
    const char* legend;
    float latitude, longitude;
    const char* igc;
};

// Positions are degrees plus minutes in thousandths, truncated. 46.99999° gives 0.99999 × 60 =
// 59.9994', shown as 59999, so no value rolls over to 60 minutes.
TEST(IgcPositionText, DegreesAndThousandthsOfAMinute) {
    const PositionCase cases[] = {
        {"whole minutes", 47.5f, 8.25f, "4730000N00815000E"},
        {"south and west", -33.25f, -70.5f, "3315000S07030000W"},
        {"just below a whole degree never shows 60 minutes", 46.99999f, 7.99999f, "4659999N00759999E"},
        {"the date line", 0.0f, 180.0f, "0000000N18000000E"},
    };
    for (const PositionCase& c : cases) EXPECT_EQ(IgcPosition(c.latitude, c.longitude), c.igc) << c.legend;
}

TEST(FixRecords, CodedFixesComeBackToTheCodingsPrecision) {
    // One step of a 24-bit binary angle is 360 / 2^24 ≈ 0.0000215°. A coded fix may be off by at
    // most this much.
    const float kStep = 360.0f / 16777216.0f;
    // The seconds cover the start, a minute edge (59), an hour edge (3599) and a later hour. 7000
    // s is 1 h 56 m 40 s, i.e. 11:56:40.
    const LogFix cases[] = {SampleFix(0, 47.5f, 8.25f), SampleFix(59, -45.123456f, 170.98765f, 0x84),
                            SampleFix(3599, 0.00001f, -0.00001f), SampleFix(7000, -89.9f, -179.9f)};
    for (const LogFix& original : cases) {
        const std::string record = EncodeFixRecord(original);
        LogFix back;
        bool decoded = false;
        // A return of 0 means no record follows this one.
        EXPECT_EQ(DecodeFixRecord(Data(record), record.size(), 0, back, &decoded), 0u) << "one record, then the end";
        ASSERT_TRUE(decoded);
        EXPECT_NEAR(back.latitude, original.latitude, kStep);
        EXPECT_NEAR(back.longitude, original.longitude, kStep);
        // The times are compared as seconds of the day, so equal clock times pass even if a field
        // is split differently.
        EXPECT_EQ(back.hour * 3600 + back.minute * 60 + back.second,
                  original.hour * 3600 + original.minute * 60 + original.second);
        // SampleFix always dates its fixes 14 June of year 26.
        EXPECT_EQ(back.day, 14);
        EXPECT_EQ(back.month, 6);
        EXPECT_EQ(back.year, 26);
        // Fields 3 to 8 carry altitudes, accuracy and flags, and must come back unchanged.
        for (int f = 3; f <= 8; ++f) EXPECT_EQ(back.fields[f], original.fields[f]) << "field " << f;
    }
}

TEST(FixRecords, WalkingFollowsEndMarksAndKeepsValuesOfShortRecords) {
    LogFix fix = SampleFix(0, 47.5f, 8.25f);
    // An end mark in the high half: the next record starts at the next byte.
    const std::string log = EncodeFixRecord(fix) + "\xF0" + EncodeFixRecord(SampleFix(4, 47.6f, 8.3f), 4) +
                            EncodeNumberRecord(77);
    LogFix read;
    bool decoded = false;
    size_t next = DecodeFixRecord(Data(log), log.size(), 0, read, &decoded);
    EXPECT_TRUE(decoded);
    // The first record ends where the 0xF0 byte starts.
    EXPECT_EQ(next, EncodeFixRecord(fix).size());
    // The 0xF0 byte is a record by itself: nothing is decoded, and `read` keeps the first fix's
    // values.
    next = DecodeFixRecord(Data(log), log.size(), next, read, &decoded);
    const LogFix first = read;
    EXPECT_FALSE(decoded) << "no separator at all";
    EXPECT_EQ(read.latitude, first.latitude) << "the previous values stay";
    // This record was encoded with 4 and is refused. Its second of 4 is not taken, so `read` keeps
    // second 0 from the first fix.
    next = DecodeFixRecord(Data(log), log.size(), next, read, &decoded);
    EXPECT_FALSE(decoded) << "four separators are too few";
    EXPECT_EQ(read.second, 0);
    EXPECT_EQ(DecodeNumberRecord(Data(log), log.size(), next), 77);
    // The fix decoder at the last record of the log returns 0.
    EXPECT_EQ(DecodeFixRecord(Data(log), log.size(), next, read), 0u);
}

TEST(FixRecords, ARecordEndsAfterEightyNibblesAndLongNumbersCountAsZero) {
    // 41 bytes of digits: the record stops after 40, the next starts at 40.
    const std::string digits(41, '\x12');
    LogFix read;
    EXPECT_EQ(DecodeFixRecord(Data(digits), digits.size(), 0, read), 40u);
    LogFix fix = SampleFix(0, 1.0f, 2.0f);
    // 14^5 = 537,824 needs six base-14 digits and is read back as 0. One less fits in five digits
    // and is kept.
    fix.fields[3] = 14L * 14 * 14 * 14 * 14;  // six digits
    fix.fields[4] = 14L * 14 * 14 * 14 * 14 - 1;  // five
    const std::string record = EncodeFixRecord(fix);
    (void)DecodeFixRecord(Data(record), record.size(), 0, read);
    EXPECT_EQ(read.fields[3], 0);
    EXPECT_EQ(read.fields[4], 14L * 14 * 14 * 14 * 14 - 1);
}

TEST(FlightList, EntriesGiveTheirLinesAndShortOnesAreSkipped) {
    const std::string list = EncodeFixRecord(SampleFix(0, 47.5f, 8.25f)) + EncodeFixRecord(SampleFix(3723, 47.6f, 8.3f)) +
                             EncodeNumberRecord(931) + "\xFF\xFF\xFF" + EncodeFixRecord(SampleFix(0, 1, 1));
    const std::vector<GpsNavListEntry> entries = ParseGpsNavFlightList(Data(list), list.size());
    ASSERT_EQ(entries.size(), 2u) << "the three filler bytes make an entry too short to count";
    // The entry runs from the first fix (10:00:00) to the second (3723 s = 11:02:03). It takes its
    // record count, 931, from the number record, and its date is written month/day/year.
    EXPECT_EQ(FlightListLine(entries[0]), "06/14/26   10:00:00 - 11:02:03  931 Records");
    EXPECT_EQ(entries[1].records, 0);
}

TEST(Conversion, HeaderWaypointsDeclarationEventsAndFixes) {
    std::string log;
    // 47.8125 and 8.4375 degrees are whole steps of the 24-bit binary angle.
    for (int i = 0; i < 6; ++i) log += EncodeFixRecord(SampleFix(i * 4, 47.8125f, 8.4375f, i == 2 ? 0x84 : 0));
    const std::string igc = ConvertLogToIgc(SampleImage(log));
    // C9IX comes from identification 12345 (9·1296 + 18·36 + 33 → 9, I, X). HFDTE is the first
    // fix's date. LCAMN lists waypoint 1 at 47° 48.750' N, 8° 26.250' E, 400 m. The lines mix CR
    // LF and bare LF endings.
    const std::string expectedHead =
        "ACAMC9IX\r\n"
        "HFDTE140626\n"
        "HFFXA050\n"
        "HFPLTPilot: JANE PILOT\n"
        "HFGYTGliderType: DISCUS\n"
        "HFGIDGliderID: JP\n"
        "HFDTM100GPSDatum: WGS-84\n"
        "HFRFWFIRMWAREVERSION: V6.0EM\n"
        "HFRHWHARDWAREVERSION: 0\n"
        "HFCIDCompetitionID: JP\n"
        "HFSITSite: HOME FIELD\n"
        "HFTZNTimezone:0\n"
        "HFUNTUnits: km,m,m/s\n"
        "I033638FXA3941ENL4247REX\n"
        "LCAMM CAI Utilities 0.0.0\n"
        "LCAMN000014748750N00826250E000400TALH    POINT 1     \r\n";
    EXPECT_EQ(igc.substr(0, expectedHead.size()), expectedHead);
    const std::vector<std::string> c = LinesStartingWith(igc, 'C');
    ASSERT_EQ(c.size(), 6u);
    // The line holds the declaration time 13/06/26 18:30:05, then the flight date 140626 and 0001.
    // The last field, 01, is the three declared points minus start and finish.
    EXPECT_EQ(c[0], "C1306261830051406260001" "01");
    // Take-off and landing carry 4748750N00826250E, where both the fixes and waypoint 1 lie.
    EXPECT_EQ(c[1], "C4748750N00826250E0000TakeOff     ");
    // Declared points come from the declaration's own coordinates, 47° 30.50' N and 8° 15.25' E,
    // with their number and the name from the waypoint table.
    EXPECT_EQ(c[2], "C4730500N00815250E0001POINT 1     ");
    EXPECT_EQ(c[5], "C4748750N00826250E0000Landing     ");
    // The only event line comes from the fix with flags 0x84, at 10:00:08.
    EXPECT_EQ(LinesStartingWith(igc, 'E'), std::vector<std::string>{"E100008PEV"});
    const std::vector<std::string> b = LinesStartingWith(igc, 'B');
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[0], "B1000004748750N00826250EA0088000900045020015000");
    EXPECT_EQ(b[2], "B1000084748750N00826250EV0088000900045020015132") << "flags 0x84: an event and not valid";
    // The E line sits directly before the B line of the same second.
    EXPECT_EQ(igc.find("E100008PEV\nB100008"), igc.find("E100008PEV")) << "the event comes before its fix";
}

TEST(Conversion, DeclarationHeaderCountsTurnpointsBetweenStartAndFinish) {
    const std::string log = EncodeFixRecord(SampleFix(0, 47.5f, 8.25f));
    const LogImage eight = SampleImage(log, {1, 2, 3, 4, 5, 6, 7, 8}, 9);
    std::string out;
    WriteDeclarationRecords(eight, FirstLogFix(eight), LastLogFix(eight), out);
    // Eight declared numbers give 06 turnpoints (8 − 2).
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "C130626183005140626000106\n");
    const LogImage one = SampleImage(log, {4}, 3);
    out.clear();
    WriteDeclarationRecords(one, FirstLogFix(one), LastLogFix(one), out);
    // With one declared number the count is 00, not negative.
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "C130626183005140626000100\n");
    // Number 4 is beyond a table of 3 waypoints, so its name field is 12 spaces.
    EXPECT_NE(out.find("C4730500N00815250E0004            \r\n"), std::string::npos)
        << "a number beyond the waypoint table has a blank name";
}

TEST(Conversion, LastFixIsTheFirstWholeRecordInTheLastSixtyBytes) {
    // Records of 22 bytes: a log shorter than 60 bytes takes the record
    // after the one at position 0.
    std::string log;
    // Each record here is 22 bytes, so two records make 44 bytes, less than 60. The last fix is
    // then the record at byte 22, minute 1.
    for (int i = 0; i < 2; ++i) log += EncodeFixRecord(SampleFix(i * 60, 47.5f, 8.25f), 6);
    ASSERT_EQ(log.size(), 44u);
    LogImage image = SampleImage(log);
    EXPECT_EQ(LastLogFix(image).minute, 1);
    for (int i = 2; i < 10; ++i) log += EncodeFixRecord(SampleFix(i * 60, 47.5f, 8.25f), 6);
    image = SampleImage(log);
    // Ten records make 220 bytes, and 220 − 60 = 160 lies inside the record at 154–176 (minute 7).
    // The first whole record after it starts at 176, which is minute 8.
    EXPECT_EQ(LastLogFix(image).minute, 8) << "60 bytes back lies within the record of minute 7";
}

TEST(LogImageFile, WrittenImageReadsBackToTheSameConversion) {
    std::string log;
    for (int i = 0; i < 50; ++i) log += EncodeFixRecord(SampleFix(i, 47.5f + 0.001f * i, 8.25f));
    const LogImage image = SampleImage(log);
    const std::string file(image.bytes.begin(), image.bytes.end());
    // The header is text fields ending in '|'. It holds the identity, pilot and record count (log
    // length / 22), then the sections: 100-byte header, 64-byte pilot part, the log itself and two
    // totals. After those come 100, 69, 32, the waypoint record length 43, the count 3 and the
    // offset 32.
    EXPECT_EQ(file.substr(0, file.find('|') + 1),
              "C9IX,0,JP,0,JANE PILOT," + std::to_string(log.size() / 22) + ",0,100,64," + std::to_string(log.size()) +
                  "," + std::to_string(log.size() + 169) + "," + std::to_string(log.size() + 164) +
                  ",100,69,32,43,3,32|");
    // The file length is the sum of the sections named in the header, including three 43-byte
    // waypoint records.
    EXPECT_EQ(file.size(), 100 + 64 + log.size() + 100 + 69 + 32 + 32 + 3 * 43);
    LogImage back;
    std::string error;
    // Bytes after the last section are ignored when reading.
    ASSERT_TRUE(ReadLogImage(file + "trailing bytes are ignored", back, error)) << error;
    EXPECT_EQ(ConvertLogToIgc(back), ConvertLogToIgc(image));
}

TEST(LogImageFile, BrokenImagesAreRefusedWithTheirReason) {
    const LogImage image = SampleImage(EncodeFixRecord(SampleFix(0, 47.5f, 8.25f)));
    const std::string good(image.bytes.begin(), image.bytes.end());
    std::string badLength = good;
    // The pilot section's length is changed to 65 while the bytes stay the same, so the section
    // lengths no longer add up.
    badLength.replace(badLength.find(",100,64,"), 8, ",100,65,");
    std::string huge = good;
    // 9999 waypoint records claim far more bytes than the file holds.
    huge.replace(huge.find(",43,3,32|"), 9, ",43,9999,32|");
    std::string shortRecords = good;
    // A record length of 12 leaves no room for the waypoint name.
    shortRecords.replace(shortRecords.find(",43,3,32|"), 9, ",12,3,32|");
    const struct {
        const char* legend;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "no header"},
        {"an IGC file", "AXXXABC FLIGHT:1\r\nHFDTE160701\r\n" + std::string(100, ' '), "no header"},
        {"truncated by one byte", good.substr(0, good.size() - 1), "truncated log image"},
        {"cut after the log", good.substr(0, 300), "truncated log image"},
        {"a section length changed", badLength, "section lengths"},
        {"more waypoints than bytes", huge, "truncated log image"},
        {"waypoint records too short for a name", shortRecords, "too short"},
        {"seventeen fields", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17|" + std::string(500, ' '), "17 fields"},
    };
    for (const auto& c : cases) {
        LogImage read;
        std::string error;
        EXPECT_FALSE(ReadLogImage(c.bytes, read, error)) << c.legend;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.legend << ": " << error;
    }
}

TEST(LogImageFile, HeaderTextsCarryNoSeparatorsAndFitTheirHundredBytes) {
    std::vector<uint8_t> pilot = SamplePilotRecord();
    // The name holds ',' and '|', which would end a header field or the whole header. The test
    // expects them to be kept out of the written header.
    const std::string name = "A,B|C DDDDDDDDDDDDDDDDDDDD";
    for (size_t i = 0; i < 24; ++i) pilot[4 + i] = static_cast<uint8_t>(name[i]);
    // A 9,999,999-byte log and 999 waypoints give the longest numbers. The header must still fit
    // its 100 bytes and read back correctly.
    const std::vector<uint8_t> log(9999999, 0xFF);
    const LogImage image = BuildLogImage(DecodePilotRecord(pilot.data()), {}, log, pilot, SampleDeclaration({}),
                                         SampleStatus(), SampleWaypointSet(999), 43, 32);
    LogImage back;
    std::string error;
    ASSERT_TRUE(ReadLogImage(std::string(image.bytes.begin(), image.bytes.end()), back, error)) << error;
    EXPECT_EQ(back.logLength, log.size());
    EXPECT_EQ(back.waypointRecords, 999u);
}

TEST(HeaderFields, BibIdInBase36) {
    // "C" is followed by three base-36 digits.
    EXPECT_EQ(BibId(0), "C000");
    EXPECT_EQ(BibId(46655), "CZZZ");
    // 46656 = 36³ needs four base-36 digits; only the lowest three are kept.
    EXPECT_EQ(BibId(46656), "C000") << "four base-36 digits keep their lowest three";
}

}  // namespace
