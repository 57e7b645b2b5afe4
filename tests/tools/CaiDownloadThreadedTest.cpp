// CAI-302 flight download against the emulated logger holding real IGC files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "logger/CambridgeLink.h"
#include "logger/DownloadCai.h"
#include "logger/FlightDirectory.h"
#include "logger/GetFlightLog.h"
#include "platform/Files.h"
#include "tests/tools/EmulatorFixture.h"

namespace {

using emulator::DeviceKind;

// Downloads flights from the emulated CAI-302 through CambridgeLink and checks what lands on disk.
// Each test starts the emulator with chosen IGC files and faults, binds the link to the fixture's
// pty port, and redirects the data root to a temporary folder, so saved flights appear under its
// My Documents/Flights. ReadFlightDirectory fills link.flights with file names before
// DownloadCaiFlight fetches one by index; DownloadNewestCaiFlight does both. Outcomes are judged
// by the result code, the saved bytes, the last prompt and the baud rate both ends finish at.
const std::string kIgcFolder = std::string(VANTORA_SHARED_DATA) + "/igc";

// A missing file reads as empty, so a wrong path fails the comparison rather than throwing.
std::string ReadHost(const std::string& path) { return platform::ReadWholeFile(path, platform::PathKind::Host).value_or(""); }

emulator::FlightFile Flight(const std::string& name, const std::string& text) {
    emulator::FlightFile f;
    // EXPECT, not ASSERT: a parse failure is reported with the file name and the partly filled
    // file is still returned.
    EXPECT_TRUE(emulator::ParseFlightFile(name, text, f)) << name;
    return f;
}

class CaiDownloadTest : public EmulatorFixture {
protected:
    void SetUp() override {
        EmulatorFixture::SetUp();
        char pattern[] = "/tmp/vantora-download-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        platform::SetDataRoot(root);
    }
    void TearDown() override {
        // The link is detached first so it holds no pointer to the port once the base teardown has
        // run; the error_code form of remove_all keeps a failed cleanup from throwing.
        link.SetPort(nullptr);
        EmulatorFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Builds CAI-302 options with the given files, generated flight count and faults, starts the
    // device, then binds the link to the fixture port; a second call needs the earlier device
    // stopped and its port closed first.
    void StartLogger(std::vector<emulator::FlightFile> files, emulator::Faults faults = {}, int generated = 2) {
        auto options = Logger(DeviceKind::Cai302);
        options.flightFiles = std::move(files);
        options.flights = generated;
        options.faults = faults;
        StartDevice(options, 3000);
        link.SetPort(&port);
    }
    // Host path of a saved flight; the fault test writes the same file through the device-style
    // path \My Documents\Flights.
    std::string Flights(const std::string& name) const { return root + "/My Documents/Flights/" + name; }
    bool LastPromptIs(const std::string& line) {
        auto lines = prompts.Copy();
        return !lines.empty() && lines.back() == line;
    }
    void ExpectBackAtLineSpeed() {
        EXPECT_EQ(port.BaudRate(), 4800);
        EXPECT_EQ(device->DeviceBaud(), 4800);
    }

    std::string root;
    CambridgeLink link;
};

TEST_F(CaiDownloadTest, RealFlightsArriveByteForByte) {
    for (const char* file : {"skytraxx_2024-10-07.igc", "filser_2017-07-15_E1.igc"}) {
        SCOPED_TRACE(file);
        const std::string source = ReadHost(kIgcFolder + "/" + file);
        ASSERT_FALSE(source.empty());
        StartLogger({Flight(file, source)});
        const CaiDownload result = DownloadNewestCaiFlight(link);
        // The prompts are printed on failure since they show where the download stopped.
        ASSERT_EQ(result.result, CaiDownloadResult::Saved) << testing::PrintToString(prompts.Copy());
        // A1B is the logger id carried in the emulator's status reply.
        EXPECT_EQ(link.loggerId, "A1B");
        const std::string name = link.flights[0].fileName;
        EXPECT_EQ(ReadHost(Flights(name)), source) << name;
        ExpectBackAtLineSpeed();
        // Closing the port and stopping the device lets the next file start a fresh logger.
        port.Close();
        device->Stop();
    }
}

TEST_F(CaiDownloadTest, NamesCountTheFlightsOfTheDayFromTheOldest) {
    const std::string source = ReadHost(kIgcFolder + "/skytraxx_2024-10-07.igc");
    StartLogger({Flight("later.igc", source), Flight("earlier.igc", source)});
    link.loggerId = "A1B";  // what the status query gives
    ASSERT_TRUE(ReadFlightDirectory(link));
    ASSERT_EQ(link.flightCount, 2);
    // Both flights share a day, so the names differ only in the last digit, which counts from the
    // oldest: the first-listed later.igc gets 2 and earlier.igc gets 1.
    EXPECT_EQ(link.flights[0].fileName, "4A7CA1B2.IGC");
    EXPECT_EQ(link.flights[1].fileName, "4A7CA1B1.IGC");
    // Only the first nine characters are compared, so anything stored after the file name is
    // ignored.
    EXPECT_EQ(link.flights[0].name.substr(0, 9), "later.igc");
}

struct DirectoryCase {
    const char* legend;
    // held is how many flights the emulator generates; reported, when not -1, is the count it
    // claims instead.
    int held, reported;
    int count;
    // Expected group requests, in the order sent.
    std::vector<std::string> groups;
};

TEST_F(CaiDownloadTest, DirectoryGroupsFollowTheCount) {
    const DirectoryCase cases[] = {
        {"eight flights fit group 0", 8, -1, 8, {"b 196"}},
        {"sixteen flights read groups 0, 1 and 2", 16, -1, 16, {"b 196", "b 197", "b 198"}},
        {"seventy are taken as sixty-four", 64, 70, 64,
         {"b 196", "b 197", "b 198", "b 199", "b 200", "b 201", "b 202", "b 203", "b 204"}},
    };
    for (const DirectoryCase& c : cases) {
        SCOPED_TRACE(c.legend);
        StartLogger({}, {.reportedFlights = c.reported}, c.held);
        ASSERT_TRUE(ReadFlightDirectory(link));
        EXPECT_EQ(link.flightCount, c.count);
        std::vector<std::string> groups;
        for (const std::string& r : device->Memory().received) {
            // Keeps only commands starting b 19 or b 20, which covers the group requests b 196 to
            // b 204 and leaves other traffic out.
            if (r.rfind("b 19", 0) == 0 || r.rfind("b 20", 0) == 0) groups.push_back(r);
        }
        // Eight flights take one request and sixteen take three; a reported seventy is cut to
        // sixty-four and read with nine.
        EXPECT_EQ(groups, c.groups);
        port.Close();
        device->Stop();
    }
}

struct FaultCase {
    const char* legend;
    emulator::Faults faults;
    CaiDownloadResult result;
    const char* lastPrompt;
};

TEST_F(CaiDownloadTest, FaultsEndInTheirMessageAndNeverReplaceAGoodFile) {
    const std::string source = ReadHost(kIgcFolder + "/lxnav_no_time_increment.igc");
    const FaultCase cases[] = {
        {"two blocks with a bad frame check are asked again", {.badBlocks = 2}, CaiDownloadResult::Saved, ""},
        {"a short block is asked again", {.shortBlocks = 1}, CaiDownloadResult::Saved, ""},
        {"a logger that stops answering half-way", {.answersLeft = 7}, CaiDownloadResult::TransferError,
         "Transfer Error (0 0) / Error"},
        {"a refused transfer start", {.refuseTransfer = true}, CaiDownloadResult::Refused,
         "Could not initiate transfer. / Error"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.legend);
        StartLogger({Flight("lxnav.igc", source)}, c.faults);
        ASSERT_TRUE(ReadFlightDirectory(link));
        const std::string name = link.flights[0].fileName;
        // The earlier file is placed first so each failing case can show it was not replaced.
        ASSERT_TRUE(platform::CreateFolder("\\My Documents\\Flights"));
        ASSERT_TRUE(platform::WriteFileAtomically("\\My Documents\\Flights\\" + name, "EARLIER GOOD FILE"));
        const CaiDownload result = DownloadCaiFlight(link, 0);
        EXPECT_EQ(result.result, c.result);
        if (c.result == CaiDownloadResult::Saved) {
            EXPECT_EQ(ReadHost(Flights(name)), source);
        } else {
            EXPECT_TRUE(LastPromptIs(c.lastPrompt)) << testing::PrintToString(prompts.Copy());
            EXPECT_EQ(ReadHost(Flights(name)), "EARLIER GOOD FILE");
        }
        if (c.result == CaiDownloadResult::TransferError) {
            // A transfer error keeps the bytes already received in a .part file; it must be a
            // prefix of the source, and with seven answers allowed the test expects at least 7 x
            // 512 bytes in it.
            const std::string part = ReadHost(Flights(name + ".part"));
            EXPECT_EQ(part, source.substr(0, part.size())) << "what arrived is kept beside it";
            EXPECT_GE(part.size(), 7u * 512);
        }
        // The port ends at 4800 in every case, failed or not.
        EXPECT_EQ(port.BaudRate(), 4800);
        // A logger still answering is told to go back to 4800 as well.
        if (c.result == CaiDownloadResult::Refused) {
            EXPECT_EQ(device->DeviceBaud(), 4800);
        }
        port.Close();
        device->Stop();
        std::error_code ec;
        // Removing the flights folder keeps one case's saved or .part file out of the next.
        std::filesystem::remove_all(root + "/My Documents", ec);
    }
}

TEST_F(CaiDownloadTest, ALoggerThatKeeps4800BaudStillDeliversTheFlight) {
    const std::string source = ReadHost(kIgcFolder + "/skytraxx_2024-10-07.igc");
    StartLogger({Flight("skytraxx.igc", source)}, {.fixedBaud = 4800});
    const CaiDownload result = DownloadNewestCaiFlight(link);
    ASSERT_EQ(result.result, CaiDownloadResult::Saved) << testing::PrintToString(prompts.Copy());
    EXPECT_EQ(ReadHost(Flights(link.flights[0].fileName)), source);
    const auto lines = prompts.Copy();
    // The baud change fails and is reported, yet the download goes on at 4800 and the file is
    // saved.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Could not change baud / Error"), lines.end());
    ExpectBackAtLineSpeed();
}

TEST_F(CaiDownloadTest, AnIndexBeyondTheDirectoryIsRefused) {
    StartLogger({}, {}, 2);
    ASSERT_TRUE(ReadFlightDirectory(link));
    // Two flights are listed, so index 2 is one past the last and is refused with its own prompt.
    EXPECT_EQ(DownloadCaiFlight(link, 2).result, CaiDownloadResult::OutOfRange);
    EXPECT_TRUE(LastPromptIs("Flight log index out of range / Error"));
}

}  // namespace
