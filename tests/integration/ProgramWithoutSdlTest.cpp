// Where a display exists but no usable SDL, the program says why on stderr
// and runs headless, as when there is no display. The library path of each
// run offers a stand-in under SDL's soname (tests/stubs); the display named
// is never reached.
#include <gtest/gtest.h>

#include <string>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

TEST(ProgramWithoutSdl, SaysWhyAndRunsHeadless) {
    struct Case {
        const char* legend;
        const char* standIn;  // folder under VANTORA_SDL_STAND_INS
        const char* reason;   // on stderr
    } cases[] = {
        {"a library of SDL's name that lacks its functions", "incomplete", "SDL: libSDL2-2.0.so.0 lacks SDL_"},
        {"a library that cannot be loaded", "unloadable", "libsdl_absent.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        TempFolder folder;
        WriteText(folder.File("script.txt"), "dump\nquit\n");
        std::string environment = std::string("env DISPLAY=:4711 WAYLAND_DISPLAY= LD_LIBRARY_PATH=") +
                                  VANTORA_SDL_STAND_INS + "/" + c.standIn;
        Outcome run =
            RunProgram("--root " + folder.File("root") + " --script " + folder.File("script.txt"), folder, environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("no window could be opened; running headless"), std::string::npos) << run.err;
        EXPECT_EQ(Dumps(run.out).size(), 1u) << run.out;
    }
}

}  // namespace
