/*
 * Checks the number readers, field access and checksum helpers the sentence decoders rest on, and
 * defines WithChecksum for the other parser tests. ParseDecimal, ParseInt and ParseHex are checked
 * against tables of edge cases. ParseDegreesMinutes and ParseRmc read a field in one pass, and are
 * compared over many generated fields with readings built from ParseDecimal, ParseInt and
 * FromCharacter. VerifyChecksum and AppendChecksum are checked for letter case, malformed tails,
 * the asterisk's position limit and buffer room.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "link/NmeaNumbers.h"
#include "link/SentenceDecoders.h"
#include "link/SentenceFields.h"
#include "tests/link/ParserHarness.h"

// ParserHarness.h declares this and the other parser tests link against it; AppendChecksum adds
// the star, the sum and CR LF.
std::string WithChecksum(std::string line) {
    AppendChecksum(line);
    return line;
}

// A sign turns off the fraction, so -12.5 gives -12; in 1.2.3 the last point is the decimal point,
// giving 1.3; fractions keep at most nine digits.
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
    // The wide-character overload must read the same value.
    EXPECT_DOUBLE_EQ(ParseDecimal(std::wstring_view(L"4847.79")), 4847.79);
}

// The latitude and longitude reader takes plain fields in one pass; it must
// give what the two readings of the field give, to the last bit, since the
// fix is compared and recorded as read.
TEST(ParseDegreesMinutes, EqualsTheTwoReadingsBitForBit) {
    // Reference reading: whole degrees are the field over 100, floored, plus minutes read again
    // from just after the degree digits, over 60; '4847.79' with two degree digits gives 48 +
    // 47.79 / 60.
    const auto twoReadings = [](std::string_view field, size_t degreeDigits) {
        const double whole = std::floor(ParseDecimal(field) / 100);
        return whole + ParseDecimal(FromCharacter(field, degreeDigits + 1)) / 60;
    };
    std::vector<std::string> fields = {
        "4847.79", "00748.84", "5102.300", "00712.500", "0000.000", "9000.000", "18000.0000", "5959.999999999",
        "4847.", "4847", "847.79", "04847.79", "-4847.79", " 4847.79", "4847.7.9", "4847.1234567891",
        "", ".5", "4847.79*6A\r", "99999.99", "12345678901.5", "4847,N", "00748.84,E", "0.5"};
    // Values as receivers write them, with two to nine digits of minutes' fraction.
    uint32_t state = 2024;
    // A fixed linear congruential generator makes the 20000 values the same each run; each is
    // written with three degree digits and pushed again without its first character for the
    // two-digit form.
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        const int degrees = static_cast<int>(state % 181), minutes = static_cast<int>((state >> 8) % 60);
        const int decimals = 2 + static_cast<int>((state >> 16) % 8);
        std::string fraction;
        uint32_t digits = state ^ 0x9E3779B9u;
        for (int d = 0; d < decimals; ++d, digits = digits * 1103515245u + 12345u)
            fraction += static_cast<char>('0' + (digits >> 16) % 10);
        char text[32];
        std::snprintf(text, sizeof text, "%03d%02d.%s", degrees, minutes, fraction.c_str());
        fields.push_back(text);
        fields.push_back(text + 1);
    }
    for (const std::string& field : fields) {
        for (size_t degreeDigits : {size_t{2}, size_t{3}}) {
            const double expected = twoReadings(field, degreeDigits);
            const double actual = ParseDegreesMinutes(field, degreeDigits);
            // memcmp compares bits, so a difference in the last bit or a zero of the other sign
            // fails, which == on doubles would let pass.
            EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0)
                << field << " with " << degreeDigits << " degree digits: " << actual << " against " << expected;
        }
    }
}

// Leading spaces and a plus sign are accepted, reading stops at the first non-digit, and values
// past the int range clamp to INT_MAX or INT_MIN.
TEST(ParseInt, SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(ParseInt("  -84,"), -84);
    EXPECT_EQ(ParseInt("+7x"), 7);
    EXPECT_EQ(ParseInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(ParseInt("-99999999999999999999"), INT_MIN);
}

// FFF9 stays 65529 with no sign extension; 'a' counts as 'a' - 55, that is 42, so '1a' gives 58;
// of a long number only the low 32 bits are kept.
TEST(ParseHex, ReadsUnsignedUpperCaseDigits) {
    EXPECT_EQ(ParseHex("FFF9,0C6E"), 65529);  // no sign extension
    EXPECT_EQ(ParseHex("0003"), 3);
    EXPECT_EQ(ParseHex("1a"), 16 + ('a' - 55));  // lower case is not meaningful
    EXPECT_EQ(ParseHex("12*34"), 0x12);
    EXPECT_EQ(ParseHex("123456789ABC"), static_cast<int>(0x3456789Au));  // 10 characters, 32 bits kept
}

// GPRMC's time and date fields, read in one go when plain, against each
// field read three times from its 1st, 3rd and 5th character.
TEST(ParseRmc, TimeAndDateAsTheFieldReadThreeTimes) {
    // Seed 12; one round in three has a plain six-digit time, one in three a plain date, and the
    // rest random fields mixing digits with . - space + x / : so non-plain text is compared too.
    std::mt19937 random(12);
    const auto field = [&random] {
        std::string text;
        for (size_t n = random() % 10; n > 0; --n) text += random() % 8 != 0 ? "0123456789"[random() % 10] : ".- +x/:"[random() % 7];
        return text;
    };
    const auto byte = [](int v) { return static_cast<uint8_t>(v); };
    for (int round = 0; round < 5000; ++round) {
        const std::string time = round % 3 == 0 ? std::to_string(100000 + random() % 900000) : field();
        const std::string date = round % 3 == 1 ? std::to_string(100000 + random() % 900000) : field();
        const std::string line = "$GPRMC," + time + ",A,5102.300,N,00712.500,W,052.0,000.0," + date + ",,";
        FlightData data;
        ASSERT_TRUE(ParseRmc(SentenceFields(line), data));
        const UtcStamp& u = data.utc;
        // Expected: the whole field over 10000, the third character on over 100, the fifth on,
        // each cast to uint8_t; '135038' gives 13, 50 and 38.
        ASSERT_EQ(u.hour, byte(ParseInt(time) / 10000)) << time;
        ASSERT_EQ(u.minute, byte(ParseInt(FromCharacter(time, 3)) / 100)) << time;
        ASSERT_EQ(u.second, byte(ParseInt(FromCharacter(time, 5)))) << time;
        ASSERT_EQ(u.day, byte(ParseInt(date) / 10000)) << date;
        ASSERT_EQ(u.month, byte(ParseInt(FromCharacter(date, 3)) / 100)) << date;
        ASSERT_EQ(u.year, byte(ParseInt(FromCharacter(date, 5)))) << date;
    }
}

// The sum digits may be either case; a single digit, a non-hex digit, a missing star or nothing
// after it fails.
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

// Bodies are padded so the asterisk lands at 129, 130 or 131; only positions up to 130 pass.
TEST(VerifyChecksum, AsteriskAtMostAtPosition130) {
    for (size_t star : {129u, 130u, 131u}) {
        std::string body = "$GPGGA," + std::string(star - 7, 'x');
        const std::string line = WithChecksum(body);
        ASSERT_EQ(line.find('*'), star);
        EXPECT_EQ(VerifyChecksum(line), star <= 130) << "asterisk at " << star;
    }
}

// The buffer form appends in place and updates length; at length 30 in 32 bytes there is no room
// for the five added characters, so it returns false.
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

// Field n runs from after the n-th comma to the next comma or the end, so the last keeps '*00' and
// one past it is empty; FieldCount counts commas, 3 here; FromCharacter counts from 1 and is empty
// past the end.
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
