/*
 * Tests conversion of Windows-1252 bytes to UTF-8 in three forms: returning a string, filling a
 * caller's buffer, and the Utf8Text holder used for texts short and long. In every form a NUL byte
 * ends the text.
 */
#include "platform/FontText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Utf8Text;
using platform::Windows1252ToUtf8;

TEST(FontText, Windows1252BytesBecomeUtf8) {
    struct Case { std::string in; std::string out; const char* legend; } cases[] = {
        {"Lasham 12", "Lasham 12", "ASCII unchanged"},
        {"\x80", "\xE2\x82\xAC", "euro sign"},
        {"\x9F", "\xC5\xB8", "Y with diaeresis"},
        {"\x81", "\xC2\x81", "undefined code keeps its C1 value"},
        {"\xE9", "\xC3\xA9", "e acute"},
        {"\xFF", "\xC3\xBF", "y with diaeresis"},
        {std::string("ab\0cd", 5), "ab", "a NUL ends the text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Windows1252ToUtf8(c.in), c.out) << c.legend;
    }
}

TEST(FontText, BufferNeverHoldsAPartialCharacter) {
    char buffer[5];
    // Five bytes hold "a" (1), the first euro sign (3) and the NUL. A second euro sign would need
    // 3 more bytes, so it is dropped whole, and 4 bytes are reported.
    EXPECT_EQ(platform::Windows1252ToUtf8("a\x80\x80", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "a\xE2\x82\xAC");
    // A zero-size buffer gets nothing written and reports 0.
    EXPECT_EQ(platform::Windows1252ToUtf8("abc", buffer, 0), 0u);
}

TEST(FontText, LongTextsLeaveTheStackBuffer) {
    const std::string shortText(10, '\xE9');
    const std::string longText(1000, '\xE9');
    // Each 0xE9 byte becomes two UTF-8 bytes, so 10 bytes give 20 and 1000 give 2000. c_str must
    // hold the full long result too.
    EXPECT_EQ(Utf8Text(shortText).size(), 20u);
    const Utf8Text converted(longText);
    EXPECT_EQ(converted.size(), 2000u);
    EXPECT_EQ(std::string(converted.c_str()).size(), 2000u);
    // The first NUL ends the text, so 200 NULs convert to an empty string.
    EXPECT_STREQ(Utf8Text(std::string(200, '\0')).c_str(), "");
}

}  // namespace
