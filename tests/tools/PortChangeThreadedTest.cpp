// "Select Comm Port for GPS" while the program runs: the link leaves one
// emulated receiver and reads the next on another port at another rate,
// with the listener running before and after.
#include <gtest/gtest.h>

#include <atomic>

#include "link/InstrumentLink.h"
#include "platform/Files.h"
#include "tests/tools/EmulatorFixture.h"

namespace {

std::string ReadLog(const char* name) {
    auto text = platform::ReadWholeFile(std::string(VANTORA_SHARED_DATA) + "/nmea/" + name, platform::PathKind::Host);
    return text ? *text : std::string();
}

emulator::DeviceOptions Receiver(const char* log, int baud) {
    emulator::DeviceOptions o;
    o.kind = emulator::DeviceKind::Nmea;
    o.logText = ReadLog(log);
    o.rateHz = 2;
    o.baud = baud;
    return o;
}

using PortChange = EmulatorFixture;

TEST_F(PortChange, LinkFollowsTheNewPortAndRateWhileListening) {
    emulator::Emulator first(Receiver("gpsd_garmin48.log", 4800));    // 45 S 167 E
    emulator::Emulator second(Receiver("gpsd_foretrex-201.log", 9600));  // 55 N 10 E
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    std::atomic<int> notices{0};
    InstrumentLink link([](const std::string& name) { return platform::OpenSerialDevice(name); });
    link.state.mode = LinkMode::NmeaOnly;
    link.state.equipment = EquipmentType::GenericGps;
    link.SetNotifier([&](platform::MessageId, platform::WParam bytes, platform::LParam) { notices += bytes > 0; });
    ASSERT_EQ(link.Init(platform::kMainWindow, first.PortPath()), 0);
    ASSERT_TRUE(link.Listen(true));

    auto waitForLatitude = [&](float low, float high) {
        for (int i = 0; i < 400; ++i) {
            const float lat = link.Flight().latitude;
            if (lat > low && lat < high) return true;
            platform::AutoResetEvent nap;
            nap.Wait(100);
        }
        return false;
    };
    ASSERT_TRUE(waitForLatitude(-46, -45)) << "the first receiver is read";

    ASSERT_EQ(link.ChangePort(second.PortPath(), 9600), 0);
    EXPECT_TRUE(link.Listening()) << "the listener runs again";
    EXPECT_EQ(link.portName, second.PortPath());
    EXPECT_EQ(link.baudRate.load(), 9600);
    const int before = notices.load();
    EXPECT_TRUE(waitForLatitude(55, 56)) << "the second receiver is read at its rate";
    EXPECT_GT(notices.load(), before);

    // A port that does not open is reported and retried by the listener.
    EXPECT_EQ(link.ChangePort("/nonexistent/tty", 4800), 5);
    EXPECT_TRUE(link.Listening());
    link.Close();
    first.Stop();
    second.Stop();
}

}  // namespace
