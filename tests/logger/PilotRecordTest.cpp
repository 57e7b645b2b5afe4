// The pilot record's codings: fix intervals, radii and the "x," line.
#include <gtest/gtest.h>

#include "logger/PilotRecord.h"
#include "logger/PilotSettings.h"

namespace {

TEST(PilotRecord, FixIntervalsCodeIntoOneByteAndBack) {
    struct Case {
        int seconds, code, readBack;
    };
    const Case cases[] = {
        {0, 0, 0},       {30, 30, 30},     {31, 30, 30},    {35, 31, 35},   {60, 36, 60},
        {180, 60, 180},  {181, 60, 180},   {210, 61, 210},  {300, 64, 300}, {6030, 255, 6030},
        {9999, 255, 6030}, {-5, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeFixInterval(c.seconds), c.code) << c.seconds << " s";
        EXPECT_EQ(DecodeFixInterval(c.code), c.readBack) << "code " << c.code;
    }
}

TEST(PilotRecord, RadiiShowAndTakeInTheChosenUnits) {
    // Radii are held in tenths of a kilometre. Units 1 and 2 are km and truncate: 2.59 gives 25.
    EXPECT_EQ(RadiusEntered(2.5, 1), 25) << "km, truncated";
    EXPECT_EQ(RadiusEntered(2.59, 2), 25);
    // Unit 0 is nautical miles and rounds. 1.35 × 1.852 = 2.500 km gives 25; 1.38 × 1.852 = 2.556
    // km gives 26.
    EXPECT_EQ(RadiusEntered(1.35, 0), 25) << "nm: 25.0 rounded";
    EXPECT_EQ(RadiusEntered(1.38, 0), 26) << "nm: 25.56 rounded up";
    EXPECT_EQ(RadiusEntered(-1, 0), 0);
    EXPECT_NEAR(RadiusShown(25, 1), 2.5, 1e-9);
    // Unit 3 is statute miles: 2.5 km / 1.609 ≈ 1.553.
    EXPECT_NEAR(RadiusShown(25, 3), 1.553, 1e-3);
    EXPECT_STREQ(RadiiLabel(0), "Radii, nm");
    EXPECT_STREQ(RadiiLabel(2), "Radii, km");
    EXPECT_STREQ(RadiiLabel(3), "Radii, mi");
}

TEST(PilotRecord, LineHasTheLoggerLayout) {
    PilotRecord r;
    r.units = 2;
    r.pilotName = "A. PILOT, JR.";
    r.gliderType = "DISCUS 2CT";
    r.gliderId = "XYZW";
    r.datum = 100;
    r.approachRadius = 25;
    r.arrivalRadius = 5;
    r.enrouteInterval = 60;   // code 36
    r.arrivalInterval = 180;  // code 60
    // The comma in the name becomes a space, and the name is padded to 24 characters. The glider
    // type is cut to 9 characters and the id to 3. The last number packs both interval codes: 36 +
    // 60 × 256 = 15396.
    EXPECT_EQ(PilotRecordLine(r), "x,2,A. PILOT  JR.           ,DISCUS 2CXYZ,100,25,5,15396\r");
    r.approachRadius = 150;
    // A radius of 150 doesn't fit two digits and is written as 99.
    EXPECT_NE(PilotRecordLine(r).find(",99,5,"), std::string::npos) << "two digits: the largest that fits";
}

}  // namespace
