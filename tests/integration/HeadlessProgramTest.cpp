// The program as a pilot's test bench drives it: headless, by script, in a
// fresh data root.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

// The opening every dump line must have, which also pins the window size at 240 × 320.
constexpr char kWindowStart[] = "{\"window\":{\"width\":240,\"height\":320}";

// How many dump lines `out` holds, each starting with the window section; -1
// when a line is something else.
int DumpLines(const std::string& out) {
    // Returns 0 for empty output.
    int lines = 0;
    for (size_t start = 0; start < out.size();) {
        size_t end = out.find('\n', start);
        // A last line without a newline also gives -1, so each dump must end in '\n'. The sizeof
        // minus 1 leaves out the string's terminating NUL.
        if (end == std::string::npos || out.compare(start, sizeof kWindowStart - 1, kWindowStart) != 0) return -1;
        ++lines;
        start = end + 1;
    }
    return lines;
}

// Writes the script to the folder, then builds arguments that point `--root` and `--script` into
// it. `more` goes after a space, so an empty `more` leaves only a trailing blank.
std::string Headless(const TempFolder& folder, const std::string& script, const std::string& more = "") {
    WriteText(folder.File("script.txt"), script);
    return "--headless --root " + folder.File("root") + " --script " + folder.File("script.txt") + " " + more;
}

TEST(HeadlessProgram, ScriptDumpsTheWindowAndTakesAScreenshot) {
    TempFolder folder;
    std::string shot = folder.File("shot.png");
    // Tap, key, type and screenshot all run, but only `dump` may write to stdout. The one-line
    // check below proves the others print nothing there.
    Outcome run = RunProgram(Headless(folder, "dump\ntap 120 160\nkey Up\ntype 42\nscreenshot " + shot + "\nquit\n"),
                             folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpLines(run.out), 1) << "stdout holds only the dump's one JSON line";
    EXPECT_NE(run.err.find("running headless (--headless)"), std::string::npos) << run.err;
    Picture picture(shot);
    ASSERT_EQ(picture.width, 240);
    ASSERT_EQ(picture.height, 320);
    // The start-up box lies in the middle; the corners stay white.
    for (auto [x, y] : {std::pair{0, 0}, {239, 0}, {0, 319}, {239, 319}}) {
        // The PNG is compared with its alpha masked off, so pure white is 0xFFFFFF.
        EXPECT_EQ(picture.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
    }
}

// Each case runs in its own folder and data root, so no clock mode or script error carries over.
TEST(HeadlessProgram, ClocksAndScriptErrors) {
    struct Case {
        const char* legend;
        const char* script;
        const char* options;
        const char* expectedError;  // a line on stderr, or "" for none
    } cases[] = {
        {"manual clock: advance and wait move it", "advance 120\nwait 30\ndump\nquit\n", "--manual-clock", ""},
        {"sped-up clock: 20 s pass in a second", "wait 20\ndump\nquit\n", "--time-scale 20", ""},
        {"advance needs the manual clock", "advance 1\ndump\nquit\n", "", "script line 1: advance: needs the manual clock"},
        {"unknown commands are reported", "jump 1\ndump\nquit\n", "", "script line 1: jump: unknown command"},
        {"the end of the script closes the program", "dump\n", "", ""},
    };
    // Every case ends with exit code 0. Even a bad script line is only reported, and the dump
    // after it still appears.
    for (const Case& c : cases) {
        TempFolder folder;
        Outcome run = RunProgram(Headless(folder, c.script, c.options), folder);
        EXPECT_EQ(run.exitCode, 0) << c.legend << "\n" << run.err;
        EXPECT_EQ(DumpLines(run.out), 1) << c.legend;
        // An empty expected error means stderr may hold no "script line" report at all.
        if (*c.expectedError) {
            EXPECT_NE(run.err.find(c.expectedError), std::string::npos) << c.legend << "\n" << run.err;
        } else {
            EXPECT_EQ(run.err.find("script line"), std::string::npos) << c.legend << "\n" << run.err;
        }
    }
}

// Every listed option must appear in the help text.
TEST(HeadlessProgram, HelpAndBadOptions) {
    TempFolder folder;
    Outcome help = RunProgram("--help", folder);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--simulate", "--headless", "--script", "--root", "--time-scale", "--manual-clock",
                               "--scale", "--fullscreen", "--port", "--device", "--help"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    // Each bad case is either a value out of range, a value that does not parse, "--root" with no
    // value, or an unknown option. All must end with exit code 2 and print the usage.
    for (const char* bad : {"--scale 0", "--port COM0", "--time-scale x", "--root", "--bogus"}) {
        Outcome run = RunProgram("--headless --root " + folder.File("root") + " " + bad, folder);
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << bad;
    }
}

// A second start on the same data root asks the first to come to the front
// and ends at once; the first runs on.
TEST(HeadlessProgram, ASecondStartBringsTheFirstToTheFront) {
    TempFolder folder;
    std::string root = folder.File("root"), out = folder.File("first.out"), err = folder.File("first.err");
    // `exec` lets timeout replace the shell, so pclose waits on the program itself. `--script -`
    // makes the program read its script from this pipe.
    std::string command = "exec timeout 60 " VANTORA_BINARY " --headless --root " + root + " --script - >" + out +
                          " 2>" + err;
    // The pipe is opened for writing, so the test feeds the first instance its script a few lines
    // at a time.
    FILE* first = popen(command.c_str(), "w");
    ASSERT_NE(first, nullptr);
    std::fputs("dump\n", first);
    std::fflush(first);
    // The first dump showing up in the output file proves the first instance is running before the
    // second one starts.
    ASSERT_TRUE(WaitForText(out, "window")) << ReadText(err);

    // The same `--root` is what makes the second start find the first.
    Outcome second = RunProgram("--headless --root " + root, folder);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    EXPECT_TRUE(WaitForText(err, "asked this window to come to the front")) << ReadText(err);

    // The first instance has been waiting on its stdin all along. This sends its second dump and
    // ends it, so its output must hold two dump lines.
    std::fputs("dump\nquit\n", first);
    int status = pclose(first);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(DumpLines(ReadText(out)), 2) << "the first ran on after the second start";
}

}  // namespace
