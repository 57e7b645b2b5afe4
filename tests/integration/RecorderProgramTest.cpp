// The flight recorder as the running program drives it: the IGC file it
// writes, and what the storage-card question leaves in the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

std::string Headless(const TempFolder& folder, const std::string& script) {
    WriteText(folder.File("script.txt"), script);
    return "--headless --simulate --time-scale 10 --root " + folder.File("root") + " --script " +
           folder.File("script.txt");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string ConfigPath(const TempFolder& folder) { return folder.File("root") + "/My Documents/Configure/ConfigFile.dat"; }

// A first run writes the configuration; then its LoggingInterval line is set.
void WriteLoggingInterval(const TempFolder& folder, const std::string& value) {
    Outcome first = RunProgram(Headless(folder, "wait 9\nquit\n"), folder);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<std::string> lines = Lines(ReadText(ConfigPath(folder)));
    ASSERT_GE(lines.size(), 69u);
    lines[55 - 1] = value + ",\r";
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    WriteText(ConfigPath(folder), text);
}

std::vector<std::string> FlightFiles(const TempFolder& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("root") + "/My Documents/Flights", ec)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(RecorderProgram, WritesTheHeaderAndOneValidBRecordPerFix) {
    TempFolder folder;
    WriteLoggingInterval(folder, "4");
    Outcome run = RunProgram(Headless(folder, "wait 9\nwait 2\nclick 1005\nwait 6\nquit\n"), folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> files = FlightFiles(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0], std::regex("[0-9][1-9A-C][1-9A-V]VTRA1\\.IGC"))) << files[0];
    const std::vector<std::string> lines = Lines(ReadText(folder.File("root") + "/My Documents/Flights/" + files[0]));
    ASSERT_GE(lines.size(), 14u);
    EXPECT_EQ(lines[0], "AXXXVTX  Corvane VTRA\r");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("HFDTE[0-9]{6}\r"))) << lines[1];
    EXPECT_EQ(lines[12], "I013640FXA\r");
    int records = 0;
    for (size_t i = 13; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        ++records;
        // Time, latitude, longitude, "A" (the simulator always has a fix), the
        // altitude in five characters (the simulated instrument reports none:
        // -1000) and the zero GPS altitude and FXA fields.
        EXPECT_TRUE(std::regex_match(lines[i],
                                     std::regex("B[0-9]{6}[0-9]{7}[NS][0-9]{8}[EW]A(-[0-9]{4}|[0-9]{5})0{17}\r")))
            << lines[i];
    }
    EXPECT_GE(records, 3);
}

// 15 seconds without an answer: this run goes unrecorded, but the pilot
// never said No, so the next flight is still recorded.
TEST(RecorderProgram, AnUnansweredStorageCardQuestionKeepsRecordingSwitchedOnForLater) {
    TempFolder folder;
    WriteLoggingInterval(folder, "4");
    Outcome run = RunProgram(Headless(folder, "wait 9\nwait 2\ndump\nwait 20\ndump\nquit\n"), folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> dumps = Lines(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_NE(dumps[0].find("No Storage Card."), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[1].find("No Storage Card."), std::string::npos) << "asked once in this run: " << dumps[1];
    EXPECT_TRUE(FlightFiles(folder).empty());
    EXPECT_EQ(Lines(ReadText(ConfigPath(folder)))[55 - 1], "4,\r");
}

TEST(RecorderProgram, NoToTheStorageCardQuestionSwitchesRecordingOff) {
    TempFolder folder;
    WriteLoggingInterval(folder, "4");
    Outcome run = RunProgram(Headless(folder, "wait 9\nwait 2\nclick 1006\nwait 3\nquit\n"), folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(FlightFiles(folder).empty());
    EXPECT_EQ(Lines(ReadText(ConfigPath(folder)))[55 - 1], "0,\r");
}

}  // namespace
