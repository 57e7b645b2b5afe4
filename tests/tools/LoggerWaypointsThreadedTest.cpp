// The GPS-NAV's site waypoints read and written through the "WAITDIALOG" on
// a headless window, against emulated loggers on pseudo-terminals.
#include <gtest/gtest.h>

#include <deque>

#include "data/DataFileReader.h"
#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "link/InstrumentLink.h"
#include "logger/LoggerWaypoints.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "tests/tools/EmulatorFixture.h"
#include "tools/emulator/DeviceRecords.h"

namespace {

using emulator::DeviceKind;

// Tests reading and sending a GPS-NAV's site waypoints through InstrumentLink against emulated
// loggers, on a headless main window with the dialog engine installed. Start creates an emulator
// holding a given number of waypoints and a link on its port. It keeps both in the fixture's
// deque, so several loggers can be attached at once. Tests read the logger list into a WaypointDb
// and send file waypoints with SendLoggerWaypoints or WaypointsToLogger. They then compare the
// emulator's memory, including after a round trip between two loggers.
struct AttachedLogger {
    std::unique_ptr<emulator::Emulator> device;
    std::unique_ptr<InstrumentLink> link;
};

class LoggerWaypointsOnEmulator : public EmulatorFixture {
protected:
    void SetUp() override {
        EmulatorFixture::SetUp();
        platform::WindowOptions options;
        options.display = platform::Display::Headless;
        ASSERT_TRUE(platform::OpenMainWindow(options, [](platform::WindowHandle, platform::MessageId, platform::WParam,
                                                         platform::LParam) { return platform::LResult{0}; }));
        platform::InstallDialogEngine();
    }
    void TearDown() override {
        // Links are released before their emulators stop, then the dialogs and the window go.
        for (AttachedLogger& l : loggers) {
            l.link.reset();
            l.device->Stop();
        }
        platform::DestroyAllDialogs();
        platform::CloseMainWindow();
        EmulatorFixture::TearDown();
    }

    // ASSERT cannot be used in a function with a result, so failures here are EXPECTs and the
    // reference is always returned.
    AttachedLogger& Start(int waypoints, LinkMode mode = LinkMode::GpsNav) {
        emulator::DeviceOptions o = Logger(DeviceKind::GpsNav);
        o.waypoints = waypoints;
        AttachedLogger& l = loggers.emplace_back();
        l.device = std::make_unique<emulator::Emulator>(o);
        EXPECT_TRUE(l.device->Start());
        l.link = std::make_unique<InstrumentLink>();
        l.link->state.mode = mode;
        EXPECT_EQ(l.link->Init(platform::kNoWindow, l.device->PortPath()), 0);
        return l;
    }

    // emplace_back at the end of a deque keeps references to earlier elements, which a vector's
    // reallocation would not.
    std::deque<AttachedLogger> loggers;  // references stay valid
};

TEST_F(LoggerWaypointsOnEmulator, StartUpReadFillsTheLoggerListAndTheCount) {
    AttachedLogger& l = Start(12);
    auto db = std::make_unique<WaypointDb>();
    EXPECT_EQ(ReadLoggerWaypoints(*l.link, *db), 12);
    EXPECT_EQ(db->loggerCount, 12);
    EXPECT_EQ(l.link->loggerWaypointCount.load(), 12);
    // The 13-character set name comes back padded to 32 characters.
    EXPECT_EQ(db->LoggerSetName, "EMULATOR SITE" + std::string(19, ' '));
    const Waypoint& w = db->LoggerWaypoints[3];
    EXPECT_STREQ(w.name, "WP4         ");
    EXPECT_NEAR(w.latitude, 47.65, 1e-4);
    EXPECT_NEAR(w.longitude, 8.37, 1e-4);
    EXPECT_EQ(w.elevation, 1410) << "430 m";
    EXPECT_TRUE(db->LoggerWaypoints[0].home);
    EXPECT_FALSE(l.link->Listening()) << "read before the listener starts";
}

TEST_F(LoggerWaypointsOnEmulator, ASilentLoggerGivesNoWaypoints) {
    AttachedLogger& l = Start(12);
    l.device->SetFaults({.silent = true});
    auto db = std::make_unique<WaypointDb>();
    // A stale count of 5 must be cleared by a read that gets no answer.
    db->loggerCount = 5;
    EXPECT_EQ(ReadLoggerWaypoints(*l.link, *db), 0);
    EXPECT_EQ(db->loggerCount, 0);
    EXPECT_EQ(l.link->loggerWaypointCount.load(), 0);
}

TEST_F(LoggerWaypointsOnEmulator, OnlyAGpsNavTakesWaypoints) {
    AttachedLogger& l = Start(12, LinkMode::Cai302);
    auto db = std::make_unique<WaypointDb>();
    db->count = 3;
    EXPECT_EQ(SendLoggerWaypoints(*l.link, db->waypoints.data(), 3, "SITE"), 0);
    EXPECT_TRUE(l.device->Memory().received.empty());
}

// A real waypoint file goes to one logger (300 of its waypoints, so 250),
// is read back from it and written to a second logger: both then hold the
// same bytes.
TEST_F(LoggerWaypointsOnEmulator, ARealFileSurvivesTheRoundTripByteForByte) {
    auto file = std::make_unique<WaypointDb>();
    auto sua = std::make_unique<SuaDb>();
    DataFileReader reader(*file, *sua);
    ASSERT_TRUE(reader.ReadTextFile(std::string(VANTORA_SHARED_DATA) + "/waypoints/us_hollister_2022.dat",
                                    platform::PathKind::Host));
    ASSERT_GE(file->count, 300);

    AttachedLogger& first = Start(0);
    // Of the 300 waypoints offered, the logger takes 250.
    EXPECT_EQ(SendLoggerWaypoints(*first.link, file->waypoints.data(), 300, "HOLLISTER 2022"), 250);
    const emulator::DeviceMemory a = first.device->Memory();
    EXPECT_EQ(a.WaypointCount(), 250);
    // Names are cut to 12 characters.
    EXPECT_EQ(a.waypoints[249].name, std::string(file->waypoints[249].name).substr(0, 12));
    // The sent site name is padded to 64 characters: 14 + 50.
    EXPECT_EQ(a.siteName, "HOLLISTER 2022" + std::string(50, ' '));

    auto db = std::make_unique<WaypointDb>();
    ASSERT_EQ(ReadLoggerWaypoints(*first.link, *db), 250);
    AttachedLogger& second = Start(0);
    // The second logger is fed only from what was read back from the first.
    EXPECT_EQ(SendLoggerWaypoints(*second.link, db->LoggerWaypoints.data(), db->loggerCount, db->LoggerSetName), 250);
    const emulator::DeviceMemory b = second.device->Memory();
    EXPECT_EQ(emulator::WaypointDataSet(b), emulator::WaypointDataSet(a));
    // The name read back has 32 characters, as the start-up read shows, so only those are
    // compared.
    EXPECT_EQ(b.siteName.substr(0, 32), a.siteName.substr(0, 32));
}

TEST_F(LoggerWaypointsOnEmulator, WaypointsToLoggerAsksThenSendsTheFileWaypoints) {
    AttachedLogger& l = Start(12);
    auto db = std::make_unique<WaypointDb>();
    db->LoggerSetName = "OLD SITE";
    db->count = 3;
    for (int i = 0; i < 3; ++i) {
        std::snprintf(db->waypoints[static_cast<size_t>(i)].name, Waypoint::kNameSize, "FILE %d", i + 1);
        db->waypoints[static_cast<size_t>(i)].latitude = 45.0f + static_cast<float>(i);
    }
    // The first call says the simulator is running and is refused; the second asks before
    // replacing the held set.
    WaypointsToLogger(*l.link, *db, "ALPS", true);
    WaypointsToLogger(*l.link, *db, "ALPS", false);
    EXPECT_EQ(prompts.Copy(), (std::vector<std::string>{"Can't send site waypoints while simulating. / Simulating",
                                                         "Replace OLD SITE with ALPS? / Overwrite GPS-NAV Waypoints?"}));
    EXPECT_TRUE(l.device->Memory().received.empty()) << "the fixture's prompts answer OK, not Yes";
    // Only an answer of Yes lets the third call send.
    platform::InstallPromptHandler([](const std::string&, const std::string&, platform::PromptStyle) {
        return platform::kAnswerYes;
    });
    WaypointsToLogger(*l.link, *db, "ALPS", false);
    const emulator::DeviceMemory m = l.device->Memory();
    EXPECT_EQ(m.WaypointCount(), 3) << "the logger's old set is cleared first";
    // Names are padded to 12 characters.
    EXPECT_EQ(m.waypoints[2].name, "FILE 3      ");
    EXPECT_EQ(m.siteName.substr(0, 4), "ALPS");
    EXPECT_EQ(db->loggerCount, 3);
    EXPECT_EQ(l.link->loggerWaypointCount.load(), 3);
}

}  // namespace
