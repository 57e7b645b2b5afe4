#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "link/NmeaNumbers.h"
#include "tests/link/ParserHarness.h"

std::string WithChecksum(std::string line) {
    AppendChecksum(line);
    return line;
}

TEST(ParseDecimal, FollowsTheInstrumentConventions) {
    struct Case {
        const char* text;
        double expected;
        const char* legend;
    } cases[] = {
        {"4847.79", 4847.79, "integer part plus fraction"},
        {"123", 123.0, "no point"},
        {"0.05", 0.05, "leading zeros of the fraction count"},
        {".5", 0.5, "point first"},
        {"-12.5", -12.0, "a sign gives the integer conversion alone"},
        {"", 0.0, "empty"},
        {",12", 0.0, "an empty field"},
        {"1.2.3", 1.3, "the last point is the decimal point"},
        {"12.5,N", 12.5, "stops at the comma"},
        {"032908.379", 32908.379, "fractional seconds"},
        {"99999999999.5", static_cast<float>(INT_MAX) + 0.5, "integer part saturates"},
        {"4847.9999999999", 4847.999999999, "a long fraction reads its leading nine digits"},
        {"0.000000000500", 0.0, "digits beyond the ninth are ignored"},
        {"1.12345678901234567890123", 1.123456789, "twenty-three fraction digits"},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseDecimal(std::string_view(c.text)), c.expected) << c.legend;
    EXPECT_DOUBLE_EQ(ParseDecimal(std::wstring_view(L"4847.79")), 4847.79);
}

TEST(ParseInt, SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(ParseInt("  -84,"), -84);
    EXPECT_EQ(ParseInt("+7x"), 7);
    EXPECT_EQ(ParseInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(ParseInt("-99999999999999999999"), INT_MIN);
}

TEST(ParseHex, ReadsUnsignedUpperCaseDigits) {
    EXPECT_EQ(ParseHex("FFF9,0C6E"), 65529);  // no sign extension
    EXPECT_EQ(ParseHex("0003"), 3);
    EXPECT_EQ(ParseHex("1a"), 16 + ('a' - 55));  // lower case is not meaningful
    EXPECT_EQ(ParseHex("12*34"), 0x12);
    EXPECT_EQ(ParseHex("123456789ABC"), static_cast<int>(0x3456789Au));  // 10 characters, 32 bits kept
}

TEST(VerifyChecksum, AcceptsBothLetterCasesAndRejectsTheRest) {
    const std::string good = WithChecksum("$GPRMB,A,0.66,L,003,004");
    struct Case {
        std::string line;
        bool valid;
        const char* legend;
    } cases[] = {
        {good, true, "upper-case hex"},
        {"$GPRMC,101010,V,,,,,,,,,N*7e\r", true, "lower-case hex, as gpsd_magellan-ec10.log writes it"},
        {"$GPRMC,101010,V,,,,,,,,,N*7E\r", true, "same in upper case"},
        {"$GPRMC,101010,V,,,,,,,,,N*7F\r", false, "wrong sum"},
        {"$GPRMC,101010,V,,,,,,,,,N*7\r", false, "one digit"},
        {"$GPRMC,101010,V,,,,,,,,,N*7G", false, "not a hex digit"},
        {"$GPRMC,101010,V,,,,,,,,,N", false, "no asterisk"},
        {"$GPRMC,101010,V,,,,,,,,,N*", false, "nothing after the asterisk"},
    };
    for (const Case& c : cases) EXPECT_EQ(VerifyChecksum(c.line), c.valid) << c.legend;
}

TEST(VerifyChecksum, AsteriskAtMostAtPosition130) {
    for (size_t star : {129u, 130u, 131u}) {
        std::string body = "$GPGGA," + std::string(star - 7, 'x');
        const std::string line = WithChecksum(body);
        ASSERT_EQ(line.find('*'), star);
        EXPECT_EQ(VerifyChecksum(line), star <= 130) << "asterisk at " << star;
    }
}

TEST(AppendChecksum, WritesUpperCaseDigitsAndCrLf) {
    std::string line = "$PCAID,L,00512,000,128";
    AppendChecksum(line);
    EXPECT_EQ(line, "$PCAID,L,00512,000,128*2E\r\n");
    char buffer[32] = "!w";
    size_t length = 2;
    ASSERT_TRUE(AppendChecksum(buffer, length, sizeof buffer));
    EXPECT_EQ(std::string(buffer, length), "!w*77\r\n");
    size_t full = 30;
    EXPECT_FALSE(AppendChecksum(buffer, full, sizeof buffer));
}

TEST(Field, CountsCommasFromTheStartOfTheLine) {
    const std::string_view line = "$GPGGA,1,,3*00";
    EXPECT_EQ(Field(line, 1), "1");
    EXPECT_EQ(Field(line, 2), "");
    EXPECT_EQ(Field(line, 3), "3*00");
    EXPECT_EQ(Field(line, 4), "");
    EXPECT_EQ(FieldCount(line), 3);
    EXPECT_EQ(FromCharacter("4847.79", 3), "47.79");
    EXPECT_EQ(FromCharacter("4", 3), "");
}
