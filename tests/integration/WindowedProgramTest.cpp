// The program in a real SDL2 window on a virtual X display (Xvfb); skipped
// where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/integration/ProgramRunner.h"
#include "tests/platform/VirtualDisplay.h"

namespace {

using namespace programtest;

using testdisplay::Installed;
using testdisplay::VirtualDisplay;

TEST(WindowedProgram, OpensTheWindowWhoseScreenshotMatchesTheHeadlessOne) {
    // Skips unless all three tools are installed, since the test drives the window with xdotool
    // and captures the X screen with import.
    if (!Installed("Xvfb") || !Installed("xdotool") || !Installed("import")) GTEST_SKIP() << "needs Xvfb, xdotool, import";
    TempFolder folder;
    VirtualDisplay display(folder.File("display"));
    ASSERT_TRUE(display.Available()) << "Xvfb did not start";
    // Empties WAYLAND_DISPLAY so the program gets only the virtual X display named by DISPLAY.
    std::string env = "DISPLAY=" + display.Name() + " WAYLAND_DISPLAY=";

    // The program runs until told to quit on its standard input.
    std::string out = folder.File("window.out"), err = folder.File("window.err");
    // exec leaves no shell between the pipe and the program, timeout 60 bounds a run that hangs,
    // and --script - makes the program read its commands from the pipe opened below.
    std::string command = "exec env " + env + " timeout 60 " VANTORA_BINARY " --scale 1 --root " + folder.File("root") +
                          " --script - >" + out + " 2>" + err;
    FILE* program = popen(command.c_str(), "w");
    ASSERT_NE(program, nullptr);
    // Quit is held back so the window stays open while X is inspected; the flush is needed so the
    // program gets these commands before the wait for its output.
    std::fprintf(program, "wait 0.3\nscreenshot %s\ndump\n", folder.File("sdl.png").c_str());
    std::fflush(program);
    // The dump must report a window within the wait; stderr is also checked for any mention of
    // headless, so a silent fallback to headless fails the test.
    ASSERT_TRUE(WaitForText(out, "window")) << ReadText(err);
    EXPECT_EQ(ReadText(err).find("headless"), std::string::npos) << ReadText(err);

    // What X shows: the 240 x 320 window, white at its corners, on the black root.
    std::string geometry = folder.File("geometry");
    // --sync waits until a window with exactly this title exists, writes its geometry as shell
    // assignments, and only then captures the whole root; both commands must exit with 0.
    ASSERT_EQ(std::system(("env " + env + " xdotool search --sync --name '^Vantora$' getwindowgeometry --shell >" +
                           geometry + " && env " + env + " import -window root " + folder.File("x.png"))
                              .c_str()),
              0);
    std::string shell = ReadText(geometry);
    int x = 0, y = 0, w = 0, h = 0;
    // Scanning starts at "X=" to skip any lines before it, and expects X, Y, WIDTH and HEIGHT in
    // that order.
    std::sscanf(shell.c_str() + shell.find("X="), "X=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &x, &y, &w, &h);
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 320);
    Picture screen(folder.File("x.png"));
    // The first check is one pixel inside the top-left corner; the second is the last pixel inside
    // the window, at x + 239, y + 319.
    EXPECT_EQ(screen.Pixel(x + 1, y + 1), 0xFFFFFFu);
    EXPECT_EQ(screen.Pixel(x + w - 1, y + h - 1), 0xFFFFFFu);

    std::fputs("quit\n", program);
    // pclose waits for the program to exit after quit; a status of 0 also means timeout did not
    // cut the run short.
    EXPECT_EQ(WEXITSTATUS(pclose(program)), 0);

    // The same moment of the start-up, headless.
    WriteText(folder.File("s.txt"), "wait 0.3\nscreenshot " + folder.File("headless.png") + "\nquit\n");
    // Uses its own root folder, so this run starts from fresh state just as the windowed run did.
    Outcome headless = RunProgram("--headless --root " + folder.File("root2") + " --script " + folder.File("s.txt"), folder);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    Picture a(folder.File("sdl.png")), b(folder.File("headless.png"));
    ASSERT_EQ(a.width, 240);
    ASSERT_EQ(b.width, 240);
    // Counts every differing pixel rather than stopping at the first, so a failure shows how far
    // apart the two pictures are.
    int differing = 0;
    for (int py = 0; py < 320; ++py) {
        for (int px = 0; px < 240; ++px) differing += a.Pixel(px, py) != b.Pixel(px, py);
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
