// Command lines a new user types: every sub-command answers --help, and a
// command line that cannot work is refused with a clear message and a
// non-zero exit instead of running without effect.
#include <gtest/gtest.h>

#include <string>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

// One command line, the exit code it must give and a text that must appear in its output.
struct CommandCase {
    std::string arguments;
    int exitCode;
    const char* says;  // in standard output or standard error
};

TEST(CommandLine, HelpAndRefusals) {
    TempFolder folder;
    WriteText(folder.File("plain-file"), "not a folder\n");
    // Help wins over any other arguments and exits 0. Combinations that cannot work exit 2 with a
    // message naming the problem.
    const CommandCase cases[] = {
        {"--help", 0, "usage: vantora [options]"},
        {"emulate --help", 0, "usage: vantora emulate"},
        {"emulate nmea --help", 0, "usage: vantora emulate"},
        {"emulate cai302 --rate 2 --help", 0, "usage: vantora emulate"},
        {"replay --help", 0, "usage: vantora replay"},
        {"replay --port /dev/null --help", 0, "usage: vantora replay --port DEVICE"},
        {"data --help", 0, "usage: vantora data"},
        {"glide --help", 0, "usage: vantora glide"},
        {"emulate nmea --seconds 1", 2, "nmea needs --log FILE"},
        {"emulate nmea --silent --seconds 0.2", 0, "/dev/"},
        {"--headless --port COM3 --device /dev/null", 2, "--port and --device exclude each other"},
        {"--headless --root " + folder.File("plain-file"), 2, "is not a folder that can be used"},
    };
    for (const CommandCase& c : cases) {
        // Standard error is merged into out, so the expected text may come from either stream.
        const Outcome run = RunForOutput(c.arguments, StandardError::Merge);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << "\n" << run.out;
    }
    // Refusing a plain file as the root must leave that file's contents untouched.
    EXPECT_EQ(ReadText(folder.File("plain-file")), "not a folder\n");
}

TEST(CommandLine, ADeviceThatDoesNotOpenIsNamedByItsPath) {
    TempFolder folder;
    // The script waits, clicks control 1005 and dumps, so the program runs long enough to try
    // opening the device.
    WriteText(folder.File("script.txt"), "wait 9\nclick 1005\nwait 2\ndump\nquit\n");
    const Outcome run = RunProgram("--headless --time-scale 10 --root " + folder.File("root") + " --script " +
                                       folder.File("script.txt") + " --device /nonexistent/tty-vantora",
                                   folder);
    // The failure is reported twice, inside the program's own output and on standard error, and
    // both name the given path.
    EXPECT_NE(run.out.find("Unable to open /nonexistent/tty-vantora."), std::string::npos) << run.out.substr(0, 3000);
    EXPECT_NE(run.err.find("cannot open the device /nonexistent/tty-vantora"), std::string::npos) << run.err;
}

}  // namespace
