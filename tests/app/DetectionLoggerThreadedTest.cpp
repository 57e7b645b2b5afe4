// Detection against the emulated CAI-302 and GPS-NAV: the texts the box
// shows, in their order, and the mode found.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Detection.h"
#include "link/InstrumentLink.h"
#include "tests/tools/EmulatorFixture.h"

namespace {

using emulator::DeviceKind;

using DetectionOnLogger = EmulatorFixture;

TEST_F(DetectionOnLogger, FoundTextIsShownThenReplacedByInitializing) {
    struct Case {
        const char* legend;
        DeviceKind kind;
        LinkMode mode;
        const char* found;
    };
    const Case cases[] = {
        {"CAI-302", DeviceKind::Cai302, LinkMode::Cai302, "Cambridge 300 Found..."},
        {"GPS-NAV", DeviceKind::GpsNav, LinkMode::GpsNav, "GPS-Nav Found..."},
    };
    // Each case starts its own emulator and link on the emulator's port, so no state carries over
    // between the two devices.
    for (const Case& c : cases) {
        emulator::DeviceOptions options = Logger(c.kind);
        emulator::Emulator logger(options);
        ASSERT_TRUE(logger.Start()) << c.legend;
        // The link opens the serial device the emulator exposes through
        // platform::OpenSerialDevice, as the application would.
        InstrumentLink link([](const std::string& name) { return platform::OpenSerialDevice(name); });
        ASSERT_EQ(link.Init(platform::kMainWindow, logger.PortPath()), 0) << c.legend;
        std::vector<std::string> texts;
        DetectOutcome outcome = DetectOnPort(link, [&](std::string_view text) { texts.emplace_back(text); });
        EXPECT_EQ(outcome.mode, static_cast<int>(c.mode)) << c.legend;
        // Exactly two texts, in this order: the found text, then the initialising one.
        EXPECT_EQ(texts, (std::vector<std::string>{c.found, "Initializing Vantora"})) << c.legend;
        // The port is closed before the emulator stops, within each case.
        link.port.Close();
        logger.Stop();
    }
}

}  // namespace
