// The program loads cairo and FreeType only when it first draws. Without a
// usable cairo, the data command still works (it never draws), and a program
// that must draw says why on stderr and stops instead of crashing. The library
// path of each run offers a stand-in under cairo's soname (tests/stubs). A
// program linked with cairo again would not even start beside the stand-ins.
#include <gtest/gtest.h>

#include <string>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

TEST(ProgramWithoutCairo, DataCommandWorksAndDrawingStopsWithTheReason) {
    struct Case {
        const char* legend;
        const char* standIn;  // folder under VANTORA_CAIRO_STAND_INS
        const char* reason;   // on stderr
    } cases[] = {
        {"a library of cairo's name that lacks its functions", "incomplete", "cairo: libcairo.so.2 lacks cairo_"},
        {"a library that cannot be loaded", "unloadable", "libsdl_absent.so"},
    };
    const auto environment = [](const char* standIn) {
        return std::string("env DISPLAY= WAYLAND_DISPLAY= LD_LIBRARY_PATH=") + VANTORA_CAIRO_STAND_INS + "/" + standIn;
    };
    {
        TempFolder folder;
        const std::string demo = std::string(VANTORA_SOURCE_DIR) + "/assets/demo/My Documents/SUAsandWPs/Vantfeld.dat";
        Outcome data = RunProgram("data '" + demo + "'", folder, environment("unloadable"));
        EXPECT_EQ(data.exitCode, 0) << data.err;
        EXPECT_NE(data.out.find("\"waypoints\":[\n    {\"number\":"), std::string::npos) << data.out;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        TempFolder folder;
        WriteText(folder.File("script.txt"), "dump\nquit\n");
        Outcome drawing = RunProgram("--headless --root " + folder.File("root") + " --script " +
                                         folder.File("script.txt"),
                                     folder, environment(c.standIn));
        EXPECT_EQ(drawing.exitCode, 1) << drawing.err;
        EXPECT_NE(drawing.err.find(c.reason), std::string::npos) << drawing.err;
        EXPECT_NE(drawing.err.find("nothing can be drawn without cairo and FreeType; stopping"), std::string::npos)
            << drawing.err;
    }
}

}  // namespace
