// GPS-NAV flight download against the emulated logger holding real IGC
// files: the list, the transfer into a log image, the .CAI and IGC files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "logger/CambridgeCommands.h"
#include "logger/GpsNavTransfer.h"
#include "logger/IgcConversion.h"
#include "logger/LogFiles.h"
#include "platform/Files.h"
#include "tests/support/IgcParserCheck.h"
#include "tests/tools/EmulatorFixture.h"

namespace {

using emulator::DeviceKind;

// Runs GPS-NAV flight downloads against an emulated logger loaded with IGC files from the shared
// igc folder. SetUp gives every test a fresh temporary data root, and TearDown deletes it.
// StartLogger parses each named file into an emulated flight and starts the device. The tests read
// the flight list, transfer a flight into a LogImage with TransferGpsNavLog and write it with
// WriteLogFiles. The resulting IGC records are compared with the source and with a second
// conversion of the kept .CAI image, and the fault cases must end with an empty image.
const std::string kIgcFolder = std::string(VANTORA_SHARED_DATA) + "/igc";

// A file that cannot be read gives an empty string, so a missing data file shows up as a failed
// parse or comparison.
std::string ReadHost(const std::string& path) { return platform::ReadWholeFile(path, platform::PathKind::Host).value_or(""); }

// Splits text at newlines and keeps, in order, the non-empty lines whose first character is
// `letter`, the IGC record type.
std::vector<std::string> Lines(const std::string& text, char letter) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Dropping a trailing carriage return lets files with CRLF and LF line ends compare equal.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == letter) lines.push_back(line);
    }
    return lines;
}

// Degrees of an IGC position at `at` (7 or 8 digits and the hemisphere).
double Angle(const std::string& b, size_t at, int degreeDigits) {
    // The degree digits are followed by five digits of thousandths of a minute: "4730000N" with
    // two degree digits gives 47 + 30.000 / 60 = 47.5.
    const double degrees = std::atof(b.substr(at, static_cast<size_t>(degreeDigits)).c_str());
    const double minutes = std::atof(b.substr(at + static_cast<size_t>(degreeDigits), 5).c_str()) / 1000.0;
    const char hemisphere = b[at + static_cast<size_t>(degreeDigits) + 5];
    return (degrees + minutes / 60.0) * (hemisphere == 'S' || hemisphere == 'W' ? -1 : 1);
}

// Every test runs against a fresh temporary directory as data root, so the flight files it writes
// go away with the directory.
class GpsNavDownloadTest : public EmulatorFixture {
protected:
    void SetUp() override {
        EmulatorFixture::SetUp();
        char pattern[] = "/tmp/vantora-gpsnav-XXXXXX";
        // mkdtemp rewrites the trailing XXXXXX in place, so after the call `pattern` names the
        // directory it created.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        platform::SetDataRoot(root);
    }
    void TearDown() override {
        EmulatorFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Each name is read from the shared igc folder; a parse failure returns from this helper only,
    // but gtest still records it as a fatal failure.
    void StartLogger(const std::vector<std::string>& files, emulator::Faults faults = {}) {
        auto options = Logger(DeviceKind::GpsNav);
        for (const std::string& file : files) {
            emulator::FlightFile f;
            ASSERT_TRUE(emulator::ParseFlightFile(file, ReadHost(kIgcFolder + "/" + file), f));
            options.flightFiles.push_back(std::move(f));
        }
        options.faults = faults;
        StartDevice(options, 2000);
    }
    // Task 0 of waypoints 1, 2 and 3, declared through the logger's own lines.
    void Declare() {
        ASSERT_TRUE(EnterDownloadMode(port));
        ASSERT_TRUE(SendLine(port, "T,0,1,2,3,0,0,0,0,0,0\r", LinePauses::AroundBreak));
        ASSERT_TRUE(SendLine(port, "D,0\r", LinePauses::AroundBreak));
    }

    std::string root;
};

TEST_F(GpsNavDownloadTest, ListShowsEachFlightOfTheLogger) {
    StartLogger({"skytraxx_2024-10-07.igc", "igc_spec_example.igc"});
    const std::vector<GpsNavListEntry> list = ReadGpsNavFlightList(port);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(FlightListLine(list[0]), "10/07/24   06:26:47 - 06:30:05  199 Records");
    EXPECT_EQ(list[1].records, 10);
}

TEST_F(GpsNavDownloadTest, RealFlightBecomesAnIgcFileTheOutsideParserAccepts) {
    const std::string file = "nz_2016-11-08_xcs.igc";
    StartLogger({file});
    // The declared task is what later appears in the IGC C records: a header, take-off, WP1 to WP3
    // and landing make the six lines checked below.
    Declare();
    std::vector<int> kinds;
    LogImage image;
    // The callback keeps only the kind of each progress report, so the order can be checked: total
    // first, waypoints somewhere, end last.
    const auto result = TransferGpsNavLog(port, 1, image, [&](long, int kind) { kinds.push_back(kind); }, nullptr);
    ASSERT_EQ(result, GpsNavTransferResult::Done);
    EXPECT_EQ(kinds.front(), kProgressTotal);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kProgressWaypoints), kinds.end());
    EXPECT_EQ(kinds.back(), kProgressEnd);
    EXPECT_EQ(port.BaudRate(), 4800);

    const LogFilesResult written = WriteLogFiles(image);
    // Both paths share one base name, so a flight's .CAI and .IGC sit side by side in the Flights
    // folder.
    EXPECT_EQ(written.igcPath, "\\My Documents\\Flights\\6B8C9IX1.IGC");
    EXPECT_EQ(written.caiPath, "\\My Documents\\Flights\\6B8C9IX1.CAI");
    EXPECT_EQ(written.status, "\\Flights\\6B8C9IX1.CAI and .ICG Written\nSecurity unknown");
    const std::string igc = platform::ReadWholeFile(written.igcPath).value_or("");
    const std::string source = ReadHost(kIgcFolder + "/" + file);

    // Every fix of the source, to the coding's precision (a 24-bit binary
    // angle is 0.0013 minutes; both files truncate to 0.001).
    const std::vector<std::string> sourceB = Lines(source, 'B'), ourB = Lines(igc, 'B');
    ASSERT_EQ(ourB.size(), sourceB.size());
    for (size_t i = 0; i < ourB.size(); ++i) {
        SCOPED_TRACE(sourceB[i] + " / " + ourB[i]);
        EXPECT_EQ(ourB[i].substr(0, 7), sourceB[i].substr(0, 7));
        // The tolerance, 0.0025 minutes expressed in degrees, covers the 0.0013-minute binary step
        // plus truncation to 0.001: 0.0013 + 0.001 = 0.0023.
        EXPECT_NEAR(Angle(ourB[i], 7, 2), Angle(sourceB[i], 7, 2), 0.0025 / 60);
        EXPECT_NEAR(Angle(ourB[i], 15, 3), Angle(sourceB[i], 15, 3), 0.0025 / 60);
        EXPECT_EQ(ourB[i].substr(24, 11), sourceB[i].substr(24, 11)) << "validity and both altitudes";
        if (HasFailure()) break;
    }
    const std::vector<std::string> c = Lines(igc, 'C');
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].substr(13, 12), "081116000101") << "flight date, task 1, one turnpoint";
    EXPECT_EQ(c[1].substr(18), "0000TakeOff     ");
    EXPECT_EQ(c[2], "C4730000N00815000E0001WP1         ");
    EXPECT_EQ(c[4].substr(18), "0003WP3         ");
    EXPECT_EQ(c[5].substr(18), "0000Landing     ");

    // The kept image converts again to the same IGC file.
    EXPECT_EQ(platform::ReadWholeFile(written.caiPath).value_or(""), std::string(image.bytes.begin(), image.bytes.end()));
    int status = 0;
    // Runs the program's own convert command on the .CAI file; 2>&1 puts any error text into `out`
    // for the failure message.
    const std::string out = igccheck::Run("'" + std::string(VANTORA_BINARY) + "' convert '" +
                                              platform::HostPath(written.caiPath) + "' -o '" + root + "/again.igc' 2>&1",
                                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(ReadHost(root + "/again.igc"), igc);

    std::string why;
    const std::string parser = igccheck::ParserFolder(&why);
    // Without an outside parser the test ends as skipped here, after all the checks above have
    // already run.
    if (parser.empty()) GTEST_SKIP() << "outside IGC check skipped: " << why;
    const std::string account = igccheck::Check(parser, platform::HostPath(written.igcPath), &status);
    ASSERT_EQ(status, 0) << account;
    EXPECT_NE(account.find("date 2016-11-08"), std::string::npos) << account;
    EXPECT_EQ(static_cast<size_t>(std::count(account.begin(), account.end(), '\n')) > sourceB.size(), true);
}

TEST_F(GpsNavDownloadTest, AFailedTransferWritesNoImage) {
    const struct {
        const char* legend;
        emulator::Faults faults;
        GpsNavTransferResult result;
    } cases[] = {
        {"a refused block start", {.refuseBlock = true}, GpsNavTransferResult::NoLog},
        {"chunks that never pass their check", {.badChunks = 3}, GpsNavTransferResult::RecordFailed},
        {"a logger that stops answering half-way", {.answersLeft = 2}, GpsNavTransferResult::RecordFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        StartLogger({"skytraxx_2024-10-07.igc"}, c.faults);
        std::vector<int> kinds;
        LogImage image;
        EXPECT_EQ(TransferGpsNavLog(port, 1, image, [&](long, int kind) { kinds.push_back(kind); }, nullptr), c.result);
        // Whatever the failure, the image stays empty, the last progress report is a time-out and
        // the port ends at 4800 baud.
        EXPECT_TRUE(image.bytes.empty());
        ASSERT_FALSE(kinds.empty());
        EXPECT_EQ(kinds.back(), kProgressTimeout);
        EXPECT_EQ(port.BaudRate(), 4800);
        port.Close();
        device->Stop();
    }
}

}  // namespace
