/*
 * Checks the registry readers: a read that fails gives "00", the missing mark is set only when the
 * value is absent, and later successful reads never clear it. NumberFromText is checked on leading
 * spaces, signs, trailing junk, empty text and overflow.
 */
#include <gtest/gtest.h>

#include <string>

#include "SettingsFixture.h"
#include "settings/RegistryValues.h"

using namespace settings;

namespace {

using RegistryValues = SettingsFixture;

TEST_F(RegistryValues, FailuresReadAs00AndOnlyAbsentValuesCountAsMissing) {
    ASSERT_TRUE(WriteRegistryNumber("ArcGateRadius", -250));
    ASSERT_TRUE(WriteRegistryString("Flag", "true"));
    ASSERT_TRUE(WriteRegistryString("Long", std::string(100, '7')));
    // The mark is only ever set by the reads, so it must start false for the checks on it below to
    // mean anything.
    bool missing = false;
    EXPECT_EQ(ReadRegistryNumber("ArcGateRadius", missing), -250);
    EXPECT_TRUE(ReadRegistryFlag("Flag", missing));
    // Too long for the reader's buffer: a failure, but the value is there.
    EXPECT_EQ(ReadRegistryString("Long", missing), "00");
    EXPECT_FALSE(missing);
    EXPECT_EQ(ReadRegistryString("Absent", missing), "00");
    EXPECT_TRUE(missing);
    // The mark stays set for later reads that succeed.
    EXPECT_EQ(ReadRegistryString("Flag", missing), "true");
    EXPECT_TRUE(missing);
}

TEST(RegistryText, NumbersAndFlags) {
    struct Case {
        const char* text;
        int number;
    } const cases[] = {{"42", 42}, {" -7x", -7}, {"+3", 3}, {"00", 0}, {"", 0}, {"abc", 0}, {"99999999999", 2147483647}};
    // Parsing stops at the first non-digit, so " -7x" gives -7; text with no digits gives 0, and
    // 99999999999 is held at the int maximum 2147483647.
    for (const Case& c : cases) EXPECT_EQ(NumberFromText(c.text), c.number) << c.text;
}

}  // namespace
