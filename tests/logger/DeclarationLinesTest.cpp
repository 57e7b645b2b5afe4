// The declaration's wire lines, conversions and read-back checks.
#include <gtest/gtest.h>

#include <cstring>

#include "logger/DeclarationLines.h"
#include "logger/DeclarationReadBack.h"

namespace {

// Builds a waypoint whose name and a fixed comment are copied in with strncpy, at most one byte
// short of each buffer. Number 17 and all three flags are set, and the line test below expects
// these as id 17 and attributes 73.
Waypoint MakeWaypoint(const char* name, float lat, float lon, int feet) {
    Waypoint w;
    std::strncpy(w.name, name, sizeof w.name - 1);
    std::strncpy(w.comment, "Grass 09/27 long strip", sizeof w.comment - 1);
    w.latitude = lat;
    w.longitude = lon;
    w.elevation = feet;
    w.number = 17;
    w.turnpoint = w.landable = w.home = true;
    return w;
}

// One row of the coordinate table: `legend` names the row in a failure, and `text` is the exact
// CoordinateText output expected.
struct CoordinateCase {
    const char* legend;
    float latitude, longitude;
    const char* text;
};

TEST(DeclarationLines, CoordinateTextTruncatesEachPart) {
    const CoordinateCase cases[] = {
        {"whole minutes", 47.5f, 8.25f, "4730.0000N,00815.0000E"},
        {"south and west", -33.125f, -70.5f, "3307.5000S,07030.0000W"},
        {"single-precision minutes truncate", 47.55f, 8.29f, "4732.9999N,00817.3999E"},
        {"zero", 0.0f, 0.0f, "0000.0000N,00000.0000E"},
        {"far east", 10.0f, 179.999f, "1000.0000N,17959.9395E"},
    };
    // The legend is streamed into the failure message, so a failing row can be told apart from the
    // others.
    for (const CoordinateCase& c : cases) EXPECT_EQ(CoordinateText(c.latitude, c.longitude), c.text) << c.legend;
}

TEST(DeclarationLines, LinesHaveTheLoggerLayout) {
    // 230 ft × 0.3048 = 70.104 m, which the conversion turns into a whole 70.
    CambridgeWaypoint w = ToCambridgeWaypoint(MakeWaypoint("HOLLISTER MUNICIPAL", 36.8932f, -121.41f, 230));
    EXPECT_EQ(w.altitude, 70) << "230 ft is 70.1 m";
    // The three flags set in MakeWaypoint give 0x01 | 0x08 | 0x40 = 0x49 = 73. That is the 73
    // field in the C line below.
    EXPECT_EQ(w.attributes, 0x01 | 0x08 | 0x40);
    // The fields are index, position, altitude in metres, id and attributes. Then come the name
    // and the comment, each cut to 12 characters ("HOLLISTER MU", "Grass 09/27 "). The line ends
    // with a bare CR.
    EXPECT_EQ(WaypointLine(12, w), "C,12,3653.5919N,12124.6002W,70,17,73,HOLLISTER MU,Grass 09/27 \r");
    // Task point slot 2 is sent as 130 in the D line. The altitude follows the name here, while
    // the C line puts it before the id.
    EXPECT_EQ(CaiTaskPointLine(2, w), "D,130,3653.5919N,12124.6002W,HOLLISTER MU,70\r");
    EXPECT_EQ(DeclareLine(255), "D,255\r");
    // Only three numbers are given; TaskListLine pads the list with zeros to nine entries.
    LoggerTaskList list{242, 243, 244};
    EXPECT_EQ(TaskListLine(0, list), "T,0,242,243,244,0,0,0,0,0,0\r");
}

TEST(DeclarationLines, NamesCannotEndAFieldOrALine) {
    // The comma, the CR and the LF each become a space, so none of them can split a field or end
    // the line early. The seven characters are then padded with spaces to 12.
    CambridgeWaypoint w = ToCambridgeWaypoint(MakeWaypoint("A,B\rC\nD", 1, 1, 0));
    EXPECT_EQ(std::string(w.name.data()), "A B C D     ");
    // An empty name still fills all 12 places, with spaces.
    EXPECT_EQ(ToCambridgeWaypoint(MakeWaypoint("", 1, 1, 0)).name.data(), std::string(12, ' '));
}

// Each altitude goes metres → Waypoint → metres and must come back exactly. 0x7B has six bits set,
// and all six have to survive the trip through the Waypoint's flags.
TEST(DeclarationLines, AltitudesSurviveTheRoundTripThroughFeet) {
    for (int metres : {0, 1, 99, 100, 328, 1523, 4000}) {
        CambridgeWaypoint c;
        c.altitude = metres;
        c.attributes = 0x7B;
        Waypoint w = ToWaypoint(c);
        CambridgeWaypoint back = ToCambridgeWaypoint(w);
        EXPECT_EQ(back.altitude, metres);
        EXPECT_EQ(back.attributes, 0x7B) << "the six flags come back";
    }
}

// One GPS-NAV payload entry at `slot` for number `n` at the given parts.
void PutEntry(uint8_t* payload, int slot, int n, int latDeg, int latMin, int latHun, int lonDeg, int lonMin,
              int lonHun) {
    // The payload starts with a 6-byte head, then 7-byte entries. Each entry holds number,
    // latitude degrees, minutes and hundredths, then longitude degrees, minutes and hundredths.
    // Slot 1 therefore starts at byte 13.
    uint8_t* e = payload + 6 + 7 * slot;
    const uint8_t bytes[7] = {static_cast<uint8_t>(n),      static_cast<uint8_t>(latDeg),
                              static_cast<uint8_t>(latMin), static_cast<uint8_t>(latHun),
                              static_cast<uint8_t>(lonDeg), static_cast<uint8_t>(lonMin),
                              static_cast<uint8_t>(lonHun)};
    std::memcpy(e, bytes, 7);
}

TEST(DeclarationReadBack, GpsNavEntriesCloseUpAndMinutesCarryTheHemisphere) {
    // The payload is zeroed, so every untouched slot has number 0.
    uint8_t payload[75] = {};
    // 47° 30.00' N is 47.5°; 8° 15.00' E is 8.25°.
    PutEntry(payload, 1, 12, 47, 30, 0, 8, 15, 0);
    // Adding 128 to the minutes byte marks south or west. This gives 33° 7.50' S = −33.125° and
    // 70° 30.00' W = −70.5°.
    PutEntry(payload, 4, 13, 33, 7 + 128, 50, 70, 30 + 128, 0);
    // Slots 0, 2 and 3 hold number 0. The decoded entries close up: slot 1 becomes read[0], slot 4
    // becomes read[1], and read[2] is empty.
    auto read = DecodeGpsNavDeclaration(payload);
    EXPECT_EQ(read[0].number, 12);
    EXPECT_FLOAT_EQ(read[0].latitude, 47.5f);
    EXPECT_EQ(read[1].number, 13);
    EXPECT_FLOAT_EQ(read[1].latitude, -33.125f);
    EXPECT_FLOAT_EQ(read[1].longitude, -70.5f);
    EXPECT_EQ(read[2].number, 0);
}

// Read-back positions may differ from the declared ones by 0.00017° but not by 0.0002°, in either
// axis. The entry's number must also equal the one in the sent task list.
TEST(DeclarationReadBack, GpsNavPositionsWithinTheToleranceMatch) {
    struct Case {
        const char* legend;
        float latitudeOff, longitudeOff;
        int number;
        bool matches;
    };
    const Case cases[] = {
        {"exact", 0, 0, 12, true},
        {"0.00017 degrees off in latitude", 0.00017f, 0, 12, true},
        {"0.00017 degrees off in longitude", 0, -0.00017f, 12, true},
        {"0.0002 degrees off in latitude", 0.0002f, 0, 12, false},
        {"0.0002 degrees off in longitude", 0, 0.0002f, 12, false},
        {"another number", 0, 0, 13, false},
    };
    for (const Case& c : cases) {
        // Only slot 0 is filled on both sides; the zeroed slots on each side agree with each
        // other.
        std::array<GpsNavDeclaredEntry, kGpsNavDeclarationSlots> read{};
        read[0] = {c.number, 10.0f + c.latitudeOff, 20.0f + c.longitudeOff};
        std::array<DeclaredPosition, kGpsNavDeclarationSlots> declared{};
        declared[0] = {10.0f, 20.0f};
        LoggerTaskList sent{12};
        EXPECT_EQ(GpsNavDeclarationMatches(read, declared, sent), c.matches) << c.legend;
    }
}

// Builds a zeroed reply of the full CAI length. The point count goes at byte 11, and points of 20
// bytes each start at byte 13. Each point begins with a big-endian latitude, then a big-endian
// longitude.
std::vector<uint8_t> CaiReply(const std::vector<std::pair<uint32_t, uint32_t>>& points) {
    std::vector<uint8_t> r(kCaiDeclarationReplyLength, 0);
    r[5 + 6] = static_cast<uint8_t>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        uint8_t* p = r.data() + 5 + 8 + 20 * i;
        for (int b = 0; b < 4; ++b) {
            p[b] = static_cast<uint8_t>(points[i].first >> (24 - 8 * b));
            p[4 + b] = static_cast<uint8_t>(points[i].second >> (24 - 8 * b));
        }
    }
    return r;
}

TEST(DeclarationReadBack, CaiPointsDecodeAndEachMismatchGivesFourBoxes) {
    // 47 deg 30.0000 N, 8 deg 15.1234 W; 33 deg 7.5 S, 70 deg 30 E.
    auto reply = CaiReply({{54000000 + 28500000, 108000000 - 4951234}, {54000000 - 19875000, 108000000 + 42300000}});
    auto read = DecodeCaiDeclaration(reply.data(), static_cast<int>(reply.size()));
    ASSERT_EQ(read.size(), 2u);
    // AngleParts holds degrees, minutes and ten-thousandths of a minute; the hemisphere is not
    // part of the comparison here.
    EXPECT_EQ(read[0].latitude, (AngleParts{47, 30, 0}));
    EXPECT_EQ(read[0].longitude, (AngleParts{8, 15, 1234}));
    EXPECT_EQ(read[1].latitude, (AngleParts{33, 7, 5000}));

    std::vector<CoordinateFailure> boxes;
    // A declaration compared with itself matches and produces no boxes.
    EXPECT_TRUE(CaiDeclarationMatches(read, read, boxes));
    EXPECT_TRUE(boxes.empty());

    std::vector<CaiDeclaredPoint> sent = read;
    // One longitude minute on point 0 and one latitude ten-thousandth on point 1 are changed, so
    // both points fail.
    sent[0].longitude.minutes = 16;
    sent[1].latitude.tenThousandths = 4999;
    EXPECT_FALSE(CaiDeclarationMatches(read, sent, boxes));
    ASSERT_EQ(boxes.size(), 8u) << "both points are checked";
    // Each failing point gives four boxes: read latitude, then sent latitude prefixed with the
    // point index, then read and sent longitude. The boxes are titled Coordinate Failed 1 to 4.
    // Point 0 shows its unchanged latitude too.
    EXPECT_EQ(boxes[0].text + " / " + boxes[0].title, "47, 30 0 / Coordinate Failed 1");
    EXPECT_EQ(boxes[1].text + " / " + boxes[1].title, "0, 47, 30  0 / Coordinate Failed 2");
    EXPECT_EQ(boxes[2].text + " / " + boxes[2].title, "8, 15 1234 / Coordinate Failed 3");
    EXPECT_EQ(boxes[3].text + " / " + boxes[3].title, "0, 8, 16  1234 / Coordinate Failed 4");
    // Box 5 is point 1's sent latitude, prefixed with index 1 and showing the changed 4999.
    EXPECT_EQ(boxes[5].text, "1, 33, 7  4999");

    boxes.clear();
    sent = read;
    // With fewer points sent than read, and with nothing read at all, the result is false without
    // adding any box.
    sent.pop_back();
    EXPECT_FALSE(CaiDeclarationMatches(read, sent, boxes)) << "a point more than declared";
    EXPECT_FALSE(CaiDeclarationMatches({}, read, boxes)) << "an empty declaration is no match";
    EXPECT_TRUE(boxes.empty());
    // A length of 320 is below the reply length, so nothing is decoded.
    EXPECT_TRUE(DecodeCaiDeclaration(reply.data(), 320).empty()) << "a short reply holds nothing";
}

}  // namespace
