// "Get Flight Log" with the instrument link's listener running on the
// emulated logger: the listener stops for the transfer and runs again after
// it; a GPS-NAV's flight comes through the transfer dialog, driven as a
// pilot would from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "link/InstrumentLink.h"
#include "logger/CambridgeLink.h"
#include "logger/GetFlightLog.h"
#include "logger/LogTransferDialog.h"
#include "platform/Dialog.h"
#include "platform/Files.h"
#include "platform/MessageLoop.h"
#include "platform/Thread.h"
#include "platform/Window.h"
#include "tests/tools/EmulatorFixture.h"

namespace {

using emulator::DeviceKind;
using namespace platform;

// The folder of IGC files that the emulator serves as flights and that downloads are compared
// against.
const std::string kIgcFolder = std::string(VANTORA_SHARED_DATA) + "/igc";

// An unreadable file gives an empty string, so a comparison fails instead of throwing.
std::string ReadHost(const std::string& path) { return ReadWholeFile(path, PathKind::Host).value_or(""); }

class GetFlightLogTest : public EmulatorFixture {
protected:
    // Each test gets its own temporary data root. A headless main window and the dialog engine are
    // set up because the GPS-NAV transfer runs through a dialog.
    void SetUp() override {
        EmulatorFixture::SetUp();
        char pattern[] = "/tmp/vantora-getlog-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        SetDataRoot(root);
        WindowOptions options;
        options.display = Display::Headless;
        ASSERT_TRUE(OpenMainWindow(options, [](WindowHandle, MessageId, WParam, LParam) { return LResult{0}; }));
        InstallDialogEngine();
    }
    // The listener is stopped first, then dialogs and the window are closed, then the fixture
    // closes the port and the emulator. The temporary folder goes last, and the error code keeps a
    // failed removal from throwing.
    void TearDown() override {
        if (link) {
            link->Listen(false);
            link->WaitStopped(20000);
            link.reset();
        }
        DestroyAllDialogs();
        CloseMainWindow();
        EmulatorFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // The emulator holds one flight, parsed from the named IGC file. It sends a sentence a second
    // so the listener has input. Messages from the link are ignored.
    void StartLink(DeviceKind kind, LinkMode mode, const std::string& file) {
        auto options = Logger(kind);
        options.rateHz = 1;
        emulator::FlightFile f;
        ASSERT_TRUE(emulator::ParseFlightFile(file, ReadHost(kIgcFolder + "/" + file), f));
        options.flightFiles.push_back(std::move(f));
        device = std::make_unique<emulator::Emulator>(options);
        ASSERT_TRUE(device->Start());
        link = std::make_unique<InstrumentLink>();
        link->state.mode = mode;
        link->SetNotifier([](MessageId, WParam, LParam) {});
        ASSERT_EQ(link->Init(kMainWindow, device->PortPath()), 0);
        ASSERT_TRUE(link->Listen(true));
    }
    // Names in the program's flight folder, which lies under the data root at "My
    // Documents/Flights".
    std::vector<std::string> FlightFiles() {
        std::vector<std::string> names;
        for (const FolderEntry& e : ListFolder("\\My Documents\\Flights", "*.*")) names.push_back(e.name);
        return names;
    }

    std::string root;
    std::unique_ptr<InstrumentLink> link;
    CambridgeLink download;
};

TEST_F(GetFlightLogTest, Cai302FlightArrivesAndTheListenerRunsAgain) {
    const std::string file = "skytraxx_2024-10-07.igc";
    StartLink(DeviceKind::Cai302, LinkMode::Cai302, file);
    // A CAI-302 transfer runs without the dialog; the saved file must match the source IGC byte
    // for byte.
    GetFlightLog(*link, download);
    EXPECT_TRUE(link->Listening());
    ASSERT_EQ(FlightFiles(), std::vector<std::string>{"4A7CA1B1.IGC"}) << testing::PrintToString(prompts.Copy());
    EXPECT_EQ(ReadHost(root + "/My Documents/Flights/4A7CA1B1.IGC"), ReadHost(kIgcFolder + "/" + file));
}

TEST_F(GetFlightLogTest, OtherLinkModesCannotTransfer) {
    // In NMEA-only mode nothing is transferred, yet the listener must still be running afterwards.
    StartLink(DeviceKind::Nmea, LinkMode::NmeaOnly, "skytraxx_2024-10-07.igc");
    GetFlightLog(*link, download);
    EXPECT_TRUE(link->Listening());
    EXPECT_TRUE(FlightFiles().empty());
}

// The pilot's side of the dialog, from another thread: waits for the list,
// taps "Transfer", waits for the files, taps "Exit".
void Pilot(std::atomic<bool>& done, std::string& finalStatus) {
    // Control text is read on the UI thread. It is empty while no dialog is open.
    auto text = [](int id) {
        std::string out;
        RunOnUiThread([&]() -> LResult {
            if (DialogCount() > 0) out = ControlText(TopDialog(), id);
            return 0;
        });
        return out;
    };
    // Sends a click on the given control to the top dialog, on the UI thread; it does nothing when
    // no dialog is open.
    auto tap = [](int id) {
        RunOnUiThread([id]() -> LResult {
            return DialogCount() > 0 ? Send(TopDialog(), kMsgCommand, CommandParam(id, kNotifyClick), id) : 0;
        });
    };
    // Every wait below ends by this deadline of 600000 ms on the platform's monotonic clock, so a
    // stuck dialog cannot hang the thread.
    const int64_t deadline = MonotonicMs() + 600000;
    while (text(kConnectionTextId).rfind("Connected", 0) != 0 && MonotonicMs() < deadline) SleepMs(100);
    tap(kTransferButtonId);
    // Polls until the status reports the files as written or shows the error text.
    while (text(kTransferStatusId).find("Written") == std::string::npos &&
           text(kTransferStatusId) != "An Error Occurred" && MonotonicMs() < deadline) {
        SleepMs(100);
    }
    finalStatus = text(kTransferStatusId);
    // Tapping Exit closes the dialog and lets GetFlightLog return on the test thread.
    tap(kExitButtonId);
    done = true;
}

TEST_F(GetFlightLogTest, GpsNavFlightComesThroughTheTransferDialog) {
    StartLink(DeviceKind::GpsNav, LinkMode::GpsNav, "skytraxx_2024-10-07.igc");
    std::atomic<bool> done{false};
    std::string finalStatus;
    Thread pilot;
    // The pilot starts before GetFlightLog, which does not return until the pilot taps Exit; it is
    // joined afterwards.
    ASSERT_TRUE(pilot.Start([&] { Pilot(done, finalStatus); }, ThreadPriority::Normal, "pilot"));
    GetFlightLog(*link, download);
    pilot.Join();
    EXPECT_TRUE(done.load());
    // The status names the .CAI file and notes that security is unknown.
    EXPECT_EQ(finalStatus, "\\Flights\\4A7C9IX1.CAI and .ICG Written\nSecurity unknown");
    EXPECT_TRUE(link->Listening());
    // Both a .CAI and an .IGC file are written for the GPS-NAV flight.
    EXPECT_EQ(FlightFiles(), (std::vector<std::string>{"4A7C9IX1.CAI", "4A7C9IX1.IGC"}));
}

}  // namespace
