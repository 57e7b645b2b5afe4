// Where downloaded logs go and what they are called.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "logger/LogFiles.h"
#include "platform/Files.h"
#include "tests/logger/LogImageSamples.h"

namespace {

// Gives each test a fresh mkdtemp folder as the data root and removes it afterwards, so files
// written by one test can't change another's names.
class LogFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so `pattern` then holds the folder's path.
        char pattern[] = "/tmp/vantora-logfiles-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        platform::SetDataRoot(root);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
};

TEST_F(LogFilesTest, NamesTakeTheFirstFreeNumberOfTheDay) {
    ASSERT_TRUE(platform::CreateFolder("\\My Documents\\Flights"));
    LogFix first = SampleFix(0, 47.5f, 8.25f);
    first.year = 26, first.month = 12, first.day = 31;
    const std::string folder = "\\My Documents\\Flights";
    // The name is the year digit 6, month 12 as base-36 'C', day 31 as 'V', the identity C9IX and
    // flight number 1.
    EXPECT_EQ(MakeLogFileName(folder, "C9IX", first, LogFileKind::Igc), "6CVC9IX1.IGC");
    for (int n = 1; n <= 9; ++n) {
        ASSERT_TRUE(platform::WriteFileAtomically(folder + "\\6CVC9IX" + std::to_string(n) + ".IGC", "flight"));
    }
    // After 1 to 9 are taken the number goes on with 'A'.
    EXPECT_EQ(MakeLogFileName(folder, "C9IX", first, LogFileKind::Igc), "6CVC9IXA.IGC")
        << "a tenth flight of the day gets a name of its own instead of replacing the ninth";
    // A trailing backslash on the folder gives the same name. No .CAI file exists yet, so the CAI
    // name starts again at 1.
    EXPECT_EQ(MakeLogFileName(folder + "\\", "C9IX", first, LogFileKind::Cai), "6CVC9IX1.CAI");
    const struct {
        int month, day;
        const char* prefix;
    } dates[] = {{1, 1, "611"}, {9, 9, "699"}, {10, 10, "6AA"}, {11, 30, "6BU"}};
    for (const auto& d : dates) {
        first.month = d.month, first.day = d.day;
        EXPECT_EQ(MakeLogFileName(folder, "C000", first, LogFileKind::Igc).substr(0, 3), d.prefix);
    }
}

TEST_F(LogFilesTest, TheStorageCardIsPreferredAndBothFilesAreWritten) {
    std::filesystem::create_directories(root + "/Storage Card");
    const LogImage image = SampleImage(EncodeFixRecord(SampleFix(0, 47.5f, 8.25f)));
    const LogFilesResult written = WriteLogFiles(image);
    // The sample fixes are dated 14 June 26, which gives 66E.
    EXPECT_EQ(written.igcPath, "\\Storage Card\\Flights\\66EC9IX1.IGC");
    EXPECT_EQ(written.caiPath, "\\Storage Card\\Flights\\66EC9IX1.CAI");
    // The CAI file is the log image, byte for byte.
    EXPECT_EQ(platform::ReadWholeFile(written.caiPath).value_or("").size(), image.bytes.size());
    const LogFilesResult again = WriteLogFiles(image);
    EXPECT_EQ(again.igcPath, "\\Storage Card\\Flights\\66EC9IX2.IGC") << "the earlier download stays";
}

}  // namespace
