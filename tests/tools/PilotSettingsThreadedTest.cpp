// The pilot record of an emulated GPS-NAV, read, edited in "GpsConfig" on a
// headless window and written back.
#include <gtest/gtest.h>

#include "link/InstrumentLink.h"
#include "logger/PilotSettings.h"
#include "platform/Dialog.h"
#include "platform/Script.h"
#include "platform/Window.h"
#include "tests/tools/EmulatorFixture.h"

namespace {

// Tests the pilot record of an emulated GPS-NAV, read and written directly on the link's port and
// edited through the settings dialog. The dialog runs on a headless window and is driven by queued
// script lines. Start starts the emulated logger, closes the fixture's own port and opens the link
// on the device path. The prompt handler installed in SetUp records every prompt and answers Yes,
// so a send after the dialog goes ahead unless the dialog itself is cancelled.
class PilotOnEmulator : public EmulatorFixture {
protected:
    void SetUp() override {
        EmulatorFixture::SetUp();
        platform::WindowOptions options;
        options.display = platform::Display::Headless;
        ASSERT_TRUE(platform::OpenMainWindow(options, [](platform::WindowHandle, platform::MessageId, platform::WParam,
                                                         platform::LParam) { return platform::LResult{0}; }));
        platform::InstallDialogEngine();
        platform::InstallPromptHandler([this](const std::string& text, const std::string& title, platform::PromptStyle) {
            prompts.Add(text + " / " + title);
            return platform::kAnswerYes;
        });
    }
    void TearDown() override {
        link.reset();
        platform::DestroyAllDialogs();
        platform::CloseMainWindow();
        EmulatorFixture::TearDown();
    }
    void Start() {
        StartDevice(Logger(emulator::DeviceKind::GpsNav));
        port.Close();  // the link opens its own
        link = std::make_unique<InstrumentLink>();
        ASSERT_EQ(link->Init(platform::kNoWindow, device->PortPath()), 0);
    }
    std::unique_ptr<InstrumentLink> link;
};

TEST_F(PilotOnEmulator, RecordRoundTripKeepsTheFixIntervalEdges) {
    Start();
    struct Case {
        int enroute, arrival, enrouteBack, arrivalBack;
    };
    // Written values and what the logger returns: 31 comes back as 30 and 181 as 180, while 60 and
    // 300 are kept.
    const Case cases[] = {{30, 31, 30, 30}, {180, 181, 180, 180}, {60, 300, 60, 300}};
    for (const Case& c : cases) {
        PilotRecord r;
        // Reading first keeps every other field as the logger holds it, which the last two checks
        // rely on.
        ASSERT_TRUE(ReadPilotRecord(link->port, r));
        r.pilotName = "TEST PILOT";
        r.enrouteInterval = c.enroute;
        r.arrivalInterval = c.arrival;
        ASSERT_TRUE(WritePilotRecord(link->port, r));
        PilotRecord back;
        ASSERT_TRUE(ReadPilotRecord(link->port, back));
        EXPECT_EQ(back.pilotName, "TEST PILOT");
        EXPECT_EQ(back.enrouteInterval, c.enrouteBack) << c.enroute;
        EXPECT_EQ(back.arrivalInterval, c.arrivalBack) << c.arrival;
        EXPECT_EQ(back.units, r.units);
        EXPECT_EQ(back.approachRadius, r.approachRadius);
    }
}

TEST_F(PilotOnEmulator, SettingsEditedInTheDialogReachTheLogger) {
    Start();
    // The emulator holds km, approach 5 and arrival 2 hundreds of metres.
    // Switching to nm and updating the radii, then sending.
    for (const char* line : {"select 1031 0", "click 1070", "click 1"}) platform::QueueScriptLine(line);
    PilotRecord held;
    // `held` receives the record read from the logger.
    EditPilotSettings(*link, false, held);
    EXPECT_EQ(prompts.Copy(), std::vector<std::string>{"Send Pilot Info? Flight logs will be lost. / Send Pilot Info?"});
    const emulator::DeviceMemory m = device->Memory();
    EXPECT_EQ(m.units, 0);
    EXPECT_EQ(m.approachRadius, 5) << "the shown 0.27 nm typed back";
    EXPECT_EQ(m.arrivalRadius, 2);
    EXPECT_EQ(m.pilotName, "EMULATED PILOT");
    EXPECT_EQ(held.units, 0);
}

TEST_F(PilotOnEmulator, SimulatorRefusesAndCancelSendsNothing) {
    Start();
    PilotRecord held;
    // With the simulator flag set, the call only shows the refusal prompt.
    EditPilotSettings(*link, true, held);
    // The queued click cancels the dialog of the next call, so nothing is sent.
    platform::QueueScriptLine("click 2");
    EditPilotSettings(*link, false, held);
    EXPECT_EQ(prompts.Copy(), std::vector<std::string>{"Can't change settings while simulating. / Simulating"});
    EXPECT_TRUE(device->Memory().pilotLine.empty());
    EXPECT_EQ(held.pilotName, "EMULATED PILOT") << "the record read is held";
}

}  // namespace
