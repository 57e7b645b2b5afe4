// The fixed-column coordinate reader: its one-go reading of thirteen digits
// must give what reading column by column gives, value and messages alike,
// on every line, digits or not; and the columns mean what the format says.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "data/SuaCoordinate.h"
#include "platform/Prompt.h"

namespace {

struct Reading {
    bool found = false;
    float latitude = 0, longitude = 0;
    std::vector<std::string> messages;
};

using Reader = std::optional<SuaPoint> (*)(const char*, int, int);

Reading Read(Reader reader, const std::string& line, int p) {
    Reading r;
    platform::InstallPromptHandler([&](const std::string& text, const std::string& title, platform::PromptStyle) {
        r.messages.push_back(title + ": " + text);
        return platform::kAnswerOk;
    });
    // The line in a buffer of its own exact size, so reading past it is caught.
    std::vector<char> bytes(line.begin(), line.end());
    if (std::optional<SuaPoint> point = reader(bytes.data(), static_cast<int>(bytes.size()), p)) {
        r.found = true;
        r.latitude = point->latitude;
        r.longitude = point->longitude;
    }
    platform::InstallPromptHandler(nullptr);
    return r;
}

void ExpectSame(const std::string& line, int p) {
    const Reading fast = Read(ParseSuaCoordinate, line, p), columns = Read(ParseSuaCoordinateByColumns, line, p);
    ASSERT_EQ(fast.found, columns.found) << line;
    EXPECT_EQ(std::memcmp(&fast.latitude, &columns.latitude, sizeof(float)), 0) << line;
    EXPECT_EQ(std::memcmp(&fast.longitude, &columns.longitude, sizeof(float)), 0) << line;
    EXPECT_EQ(fast.messages, columns.messages) << line;
}

}  // namespace

TEST(SuaCoordinate, ColumnsAsTheFormatDefinesThem) {
    struct Case {
        const char* line;
        int p;
        float latitude, longitude;
    };
    const Case cases[] = {
        {"POINT=N522632 W0003702\r\n", 7, 52.442222f, -0.6172222f},
        {"POINT=S335959 E1795959\r\n", 7, -33.999722f, 179.999722f},
        {"AWY=N510000 E0083253\r\n", 5, 51.0f, 8.548055f},
        // A digit short: the blank ends the seconds, and the longitude is read a
        // column late (no hemisphere letter, 70 minutes: a message).
        {"POINT=N52263 W0003702\r\n", 7, 52.4341667f, 4.1672222f},
    };
    for (const Case& c : cases) {
        const Reading r = Read(ParseSuaCoordinate, c.line, c.p);
        ASSERT_TRUE(r.found) << c.line;
        EXPECT_FLOAT_EQ(r.latitude, c.latitude) << c.line;
        EXPECT_FLOAT_EQ(r.longitude, c.longitude) << c.line;
    }
    EXPECT_FALSE(Read(ParseSuaCoordinate, "POINT=N522632 W0003702\r\n", 0).found);
    EXPECT_FALSE(Read(ParseSuaCoordinate, "POINT=N522632 W0003702\r\n", 86).found);
    EXPECT_EQ(Read(ParseSuaCoordinate, "POINT=N952632 W1903702\r\n", 7).messages.size(), 2u);
}

// Lines of digits with now and then another byte in a column (a blank, a
// letter, '/', ':', any byte at all), cut at every length, at the columns
// the format's lines use.
TEST(SuaCoordinate, OneGoAndColumnByColumnAgree) {
    std::mt19937 random(18);
    const char odd[] = {' ', 'N', 'S', 'E', 'W', '/', ':', '\0', '\r', '\n', '\x7f', '\xca', '\xcf', '\xff'};
    for (int n = 0; n < 40000; ++n) {
        const int p = std::vector<int>{5, 7, 23, 26, 41, 85}[random() % 6];
        std::string line(static_cast<size_t>(p + 17), '0');
        for (size_t i = 0; i < line.size(); ++i) {
            const unsigned pick = random() % 64;
            if (pick < 50) line[i] = static_cast<char>('0' + random() % 10);
            else if (pick < 60) line[i] = odd[random() % sizeof odd];
            else line[i] = static_cast<char>(random() % 256);
        }
        line[static_cast<size_t>(p - 1)] = "NSX"[random() % 3];
        line[static_cast<size_t>(p + 7)] = "EWX"[random() % 3];
        const size_t length = random() % 4 == 0 ? random() % line.size() : line.size();
        ExpectSame(line.substr(0, length), p);
        if (HasFailure()) return;
    }
}
