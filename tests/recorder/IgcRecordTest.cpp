/*
 * Checks the recorder's formatting functions against fixed strings: latitude and longitude fields,
 * B records, short file names and header lines. Each table case pairs an input with the exact
 * expected text. A change in truncation, clamping or field width therefore shows as a string
 * mismatch, with the case's legend in the trace.
 */
#include <gtest/gtest.h>

#include <string>

#include "recorder/IgcRecord.h"
#include "recorder/IgcRecorder.h"

using namespace recorder;

namespace {

struct AngleCase {
    const char* legend;
    float value;
    const char* latitude;
    const char* longitude;
};

// Worked case: -5.5 is 5 degrees and 0.5 × 60 = 30.000 minutes, giving 0530000S; values are cut,
// not rounded, at every step.
TEST(IgcAngle, TruncatesEveryStepWithoutCarry) {
    const AngleCase cases[] = {
        {"south gives S, half a degree 30 minutes", -5.5f, "0530000S", "00530000W"},
        {"a quarter degree west", -0.25f, "0015000S", "00015000W"},
        {"zero counts as north and east", 0.0f, "0000000N", "00000000E"},
        {"59.9994 minutes stay 59 and 999", 47.99999f, "4759999N", "04759999E"},
        {"three-digit longitude degrees", 123.5f, "9000000N", "12330000E"},
        {"the far west", -179.5f, "9000000S", "17930000W"},
        {"outside the earth is held at the pole", 1000.0f, "9000000N", "18000000E"},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_STREQ(FormatIgcLatitude(c.value).data(), c.latitude);
        // One value feeds both formatters, so the latitude column shows the ±90 hold (123.5 gives
        // 9000000N) while longitude keeps 123 degrees.
        EXPECT_STREQ(FormatIgcLongitude(c.value).data(), c.longitude);
    }
}

struct RecordCase {
    const char* legend;
    IgcFix fix;
    const char* record;
};

TEST(IgcBRecord, FieldsAndLength) {
    const RecordCase cases[] = {
        {"3-D fix, 350 m", {12 * 3600 + 34 * 60 + 56, 47.5f, 8.25f, 3, 350},
         "B1234564730000N00815000EA0035000000000000000000"},
        {"fix status 2 is valid", {0, 0, 0, 2, 0}, "B0000000000000N00000000EA0000000000000000000000"},
        {"no data is void", {0, 0, 0, 0, 0}, "B0000000000000N00000000EV0000000000000000000000"},
        {"no fix is void", {0, 0, 0, 1, 0}, "B0000000000000N00000000EV0000000000000000000000"},
        {"connecting is void", {0, 0, 0, 4, 0}, "B0000000000000N00000000EV0000000000000000000000"},
        {"no altitude yet: minus sign and four digits",
         {86399, -5.5f, -0.25f, 2, -1000}, "B2359590530000S00015000WA-100000000000000000000"},
        {"deep negative altitude is held at -9999", {60, 0, 0, 2, -123456},
         "B0001000000000N00000000EA-999900000000000000000"},
        {"six-digit altitude is held at 99999", {60, 0, 0, 2, 123456},
         "B0001000000000N00000000EA9999900000000000000000"},
        {"a leap second stays in the day", {86400, 0, 0, 2, 0},
         "B2359590000000N00000000EA0000000000000000000000"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.legend);
        std::string record = FormatBRecord(c.fix).data();
        EXPECT_EQ(record, c.record);
        EXPECT_EQ(record.size(), 47u);
    }
}

TEST(IgcShortFileName, DateAndFlightCharacters) {
    // Name layout: last digit of the year, then month and day as one character each (0-9, then A
    // onward: 12 is C, 31 is V), VTRA, and the flight number with 10 to 16 as A to G. Flights 0
    // and 17 give an empty name.
    struct Case {
        int year, month, day, flight;
        const char* name;
    } const cases[] = {
        {2003, 12, 5, 3, "3C5VTRA3.IGC"}, {2009, 12, 31, 1, "9CVVTRA1.IGC"},
        {2009, 12, 31, 10, "9CVVTRAA.IGC"}, {2009, 12, 31, 16, "9CVVTRAG.IGC"},
        {2010, 1, 9, 9, "019VTRA9.IGC"},    {2026, 10, 10, 1, "6AAVTRA1.IGC"},
        {2009, 12, 31, 0, ""},              {2009, 12, 31, 17, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeShortFileName(c.year, c.month, c.day, c.flight), c.name)
            << c.year << "-" << c.month << "-" << c.day << " #" << c.flight;
    }
}

TEST(IgcHeader, ThirteenLinesWithTheClockDate) {
    // Only some lines are pinned; the date line is DDMMYY, so 2026-01-02 gives HFDTE020126.
    auto lines = IgcHeaderLines(2009, 12, 31);
    EXPECT_EQ(lines[0], "AXXXVTX  Corvane VTRA");
    EXPECT_EQ(lines[1], "HFDTE311209");
    EXPECT_EQ(lines[3], "HFPLT PILOT\t\t: ");
    EXPECT_EQ(lines[4], "HFGTY GLIDERTYPE\t: ");
    EXPECT_EQ(lines[5], "HFGID GLIDERID\t\t: ");
    // I013640FXA announces one extension, FXA, in bytes 36 to 40 of each B record.
    EXPECT_EQ(lines[12], "I013640FXA");
    EXPECT_EQ(IgcHeaderLines(2026, 1, 2)[1], "HFDTE020126");
}

}  // namespace
