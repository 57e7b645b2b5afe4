// Decoding the GPS-NAV waypoint data set and the site-name line.
#include <gtest/gtest.h>

#include "logger/LoggerWaypoints.h"

namespace {

// The record length and the first record's offset in the waypoint data set; the 32 bytes before it
// hold the site name.
constexpr int kRecord = 43;
constexpr int kFirst = 32;

// Every record has the same position and altitude 70, with a big-endian number k + 1 at bytes
// 14–15 and attributes 0x4B. Its 12-character name is all 'N' and its 12-character remark all 'R'.
std::vector<uint8_t> DataSet(int records) {
    std::vector<uint8_t> data(static_cast<size_t>(kFirst + records * kRecord), 0);
    const char site[] = "HOLLISTER 2022";
    std::copy(site, site + sizeof site - 1, data.begin());
    for (int k = 0; k < records; ++k) {
        uint8_t* r = data.data() + kFirst + k * kRecord;
        // 36.8917 N is 0x1A3BF8 of 2^24 turns; 121.4083 W its negative.
        const uint32_t lat = 0x1A3BEE, lon = 0x1000000 - 0x5655B5;
        r[0] = lat >> 16, r[1] = lat >> 8 & 0xFF, r[2] = lat & 0xFF;
        r[3] = lon >> 16, r[4] = lon >> 8 & 0xFF, r[5] = lon & 0xFF;
        r[12] = 0, r[13] = 70;
        r[14] = static_cast<uint8_t>((k + 1) >> 8), r[15] = static_cast<uint8_t>(k + 1);
        r[17] = 0x4B;
        std::fill(r + 18, r + 30, 'N');
        std::fill(r + 31, r + 43, 'R');
    }
    return data;
}

TEST(LoggerWaypointSet, CountsAboveTheCapacityAreCutOrRefused) {
    struct Case {
        const char* legend;
        int reported, records, expected;
    };
    const Case cases[] = {
        {"a small set", 12, 12, 12},
        {"exactly full", 250, 250, 250},
        {"251 reported", 251, 251, 250},
        {"256 reported", 256, 256, 250},
        {"257 reported: nothing", 257, 257, 0},
        {"more reported than the data holds", 20, 10, 10},
    };
    for (const Case& c : cases) {
        std::array<CambridgeWaypoint, kLoggerWaypointCapacity> table{};
        std::string site;
        EXPECT_EQ(DecodeWaypointSet(DataSet(c.records), {c.reported, kRecord, kFirst}, table, site), c.expected)
            << c.legend;
        // The site name is read even when the records are refused, and always as 32 characters.
        EXPECT_EQ(site.substr(0, 14), "HOLLISTER 2022");
        EXPECT_EQ(site.size(), 32u);
    }
    std::array<CambridgeWaypoint, kLoggerWaypointCapacity> table{};
    std::string site;
    // A 30-byte record ends before the remark at bytes 31–42, so the set is refused.
    EXPECT_EQ(DecodeWaypointSet(DataSet(3), {3, 30, kFirst}, table, site), 0) << "records too short for their fields";
}

TEST(LoggerWaypointSet, RecordsDecodeTheirFields) {
    std::array<CambridgeWaypoint, kLoggerWaypointCapacity> table{};
    std::string site;
    ASSERT_EQ(DecodeWaypointSet(DataSet(2), {2, kRecord, kFirst}, table, site), 2);
    const CambridgeWaypoint& w = table[1];
    EXPECT_NEAR(w.latitude, 36.8917, 1e-4);
    EXPECT_NEAR(w.longitude, -121.4083, 1e-4);
    EXPECT_EQ(w.altitude, 70);
    // The id is the big-endian number at bytes 14–15, here 2 for the second record.
    EXPECT_EQ(w.id, 2);
    EXPECT_EQ(w.attributes, 0x4B);
    EXPECT_EQ(std::string(w.name.data()), "NNNNNNNNNNNN");
    EXPECT_EQ(std::string(w.remark.data()), "RRRRRRRRRRRR");
}

TEST(LoggerWaypointSet, SiteNameLineIsSixtyFourCharacters) {
    const std::string seventy(70, 'S');
    // The site name is cut or space-padded to exactly 64 characters after "Y", and the line ends
    // with a CR.
    EXPECT_EQ(SiteNameLine(seventy), "Y" + std::string(64, 'S') + "\r");
    EXPECT_EQ(SiteNameLine("ALPS"), "YALPS" + std::string(60, ' ') + "\r");
    // The comma and the CR become spaces, so the site name can't end the line early.
    EXPECT_EQ(SiteNameLine("A,B\rC"), "YA B C" + std::string(59, ' ') + "\r") << "no early end of the line";
}

}  // namespace
