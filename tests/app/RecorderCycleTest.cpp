// The recorder as the new-data cycle drives it through the program's own
// collaborators: recording ticked off and on again in one run continues the
// same IGC file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/NewDataCycle.h"
#include "app/Shell.h"
#include "platform/Files.h"
#include "platform/Script.h"

namespace {

class RecorderCycle : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantora-cycle-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        platform::SetDataRoot(root);
        std::filesystem::create_directories(root + "/Storage Card");
    }
    void TearDown() override {
        platform::RegisterDumpSection("map", {});  // the section points at this test's shell
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // One fix at `second` past noon through the whole cycle.
    void Cycle(Shell& shell, int second) {
        EditFlightData(shell.app.link, [second](FlightData& d) {
            d.utc = UtcStamp{9, 12, 31, 12, 0, static_cast<uint8_t>(second)};
            d.latitude = 47.5f;
            d.longitude = 8.25f;
            d.fixStatus = FixStatus::Fix;
        });
        OnNewData(shell.app);
    }
    // What ticking "Log to Flash Card" does: the setting and the cycle's switch.
    static void Tick(Shell& shell, bool on) {
        shell.settings.LoggingInterval = on ? 4 : 0;
        shell.app.pdaRecorderOn = on;
    }

    std::string root;
};

TEST_F(RecorderCycle, TickingRecordingOffAndOnContinuesTheSameFile) {
    Shell shell;
    shell.app.initialising = false;
    Tick(shell, true);
    Cycle(shell, 1);
    Tick(shell, false);
    Cycle(shell, 2);
    Tick(shell, true);
    Cycle(shell, 3);
    shell.recorder.CloseFlightFile();
    const std::string folder = root + "/Storage Card/Flights";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
    const std::string text = platform::ReadWholeFile(shell.recorder.FilePath()).value_or("");
    EXPECT_NE(text.find("B120001"), std::string::npos) << text;
    EXPECT_EQ(text.find("B120002"), std::string::npos) << "nothing recorded while off";
    EXPECT_NE(text.find("B120003"), std::string::npos) << text;
}

}  // namespace
