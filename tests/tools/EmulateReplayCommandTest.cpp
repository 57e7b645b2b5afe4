// The two commands together, as a pilot or a script would run them:
// `vantora emulate` on a pty and `vantora replay --port` reading it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// fread returns 0 only at end of file or on error, so this blocks until the child process closes
// its output.
std::string ReadAll(FILE* pipe) {
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    return out;
}

struct ModeCase {
    const char* device;
    const char* replayArgs;
};

class EmulateAndReplay : public ::testing::TestWithParam<ModeCase> {};

TEST_P(EmulateAndReplay, ReplayPrintsCyclesWithTheInstrumentsValues) {
    const ModeCase& c = GetParam();
    // The emulator runs for 6 s at rate 4. The first line it prints is the pty path that replay
    // opens.
    const std::string emulate = std::string(VANTORA_BINARY) + " emulate " + c.device + " --rate 4 --seconds 6";
    FILE* emulator = popen(emulate.c_str(), "r");
    ASSERT_NE(emulator, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, emulator), nullptr);
    std::string port(line);
    while (!port.empty() && (port.back() == '\n' || port.back() == '\r')) port.pop_back();
    ASSERT_EQ(port.rfind("/dev/", 0), 0u) << port;

    // The replay stops after 8 cycles or 5 s.
    const std::string replay =
        std::string(VANTORA_BINARY) + " replay --port " + port + " " + c.replayArgs + " --cycles 8 --seconds 5";
    FILE* reader = popen(replay.c_str(), "r");
    ASSERT_NE(reader, nullptr);
    // The replay's output is read to the end first. The emulator's record is read after, and that
    // read only ends when its 6 s run is over.
    const std::string printed = ReadAll(reader);
    EXPECT_EQ(pclose(reader), 0);
    const std::string record = ReadAll(emulator);
    pclose(emulator);

    // Exactly eight cycles are printed: the eighth appears and no ninth.
    EXPECT_NE(printed.find("\"cycle\":8"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("\"cycle\":9"), std::string::npos);
    EXPECT_NE(printed.find("\"fixStatus\":4"), std::string::npos) << "the connecting notice runs a cycle";
    EXPECT_NE(printed.find("\"mcCready\":20"), std::string::npos) << "read from the instrument's replies";
    // The application took its settings from the instrument: McCready 20
    // tenths of a knot in metres per second, the instrument's altitude.
    EXPECT_NE(printed.find("\"altitude\":1200,\"mcCready\":1.02888"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\"instrumentInUse\":true"), std::string::npos);
    // The emulator's own record shows a line it received; the first 2000 characters of the record
    // are printed if the check fails.
    EXPECT_NE(record.find("received: pnp"), std::string::npos) << record.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Loggers, EmulateAndReplay,
                         ::testing::Values(ModeCase{"cai302", "--mode 6 --equipment 1"},
                                           ModeCase{"gpsnav", "--mode 3 --equipment 0"}));

// Each bad call must exit non-zero: an unknown device, a rate that is not a number, and a log path
// that cannot be written. Their error output is discarded.
TEST(EmulateCommand, RefusesAnUnknownDeviceAndBadValues) {
    const std::string base = std::string(VANTORA_BINARY) + " emulate ";
    EXPECT_NE(std::system((base + "toaster 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((base + "nmea --rate fast 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((base + "nmea --log /nonexistent/file 2>/dev/null").c_str()), 0);
}

}  // namespace
