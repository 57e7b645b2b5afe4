/*
 * Tests the serial device layer against a pseudo-terminal supplied by the fixture. The fixture
 * opens the pty's port path as a SerialDevice. Feed writes bytes from the other end for the device
 * to read, Heard reads back what the device wrote, and Unplug takes the other end away. Each
 * transfer reports a status beside its byte count, and ReadAll keeps only the bytes actually read.
 * The PortMap tests cover how COM names become host device paths: defaults, a ports file in the
 * data root, and environment variables.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/PortMap.h"
#include "platform/SerialDevice.h"
#include "platform/TerminalSpeed.h"
#include "tests/support/Pty.h"

namespace {

using platform::SerialStatus;

struct SerialDeviceTest : testsupport::PtyFixture {
    std::unique_ptr<platform::SerialDevice> device;
    void SetUp() override {
        PtyFixture::SetUp();
        // Set to Failed first, so the check below proves that OpenSerialDevice wrote None.
        platform::SerialOpenError error = platform::SerialOpenError::Failed;
        device = platform::OpenSerialDevice(PortPath(), &error);
        ASSERT_TRUE(device);
        EXPECT_EQ(error, platform::SerialOpenError::None);
    }
    std::string ReadAll(size_t max, int64_t timeoutMs, SerialStatus* status = nullptr) {
        // The buffer is sized to max and cut back to the transfer's count, so a timed-out read
        // still returns the bytes that did arrive.
        std::string buf(max, '\0');
        platform::SerialTransfer t = device->Read(buf.data(), max, timeoutMs);
        if (status) *status = t.status;
        buf.resize(t.count);
        return buf;
    }
};

TEST_F(SerialDeviceTest, EveryByteValuePassesUnchangedBothWays) {
    // Raw mode: no echo, no CR/LF translation, XON/XOFF and ^C are data.
    std::string all;
    // All 256 byte values, including NUL, CR, LF, XON, XOFF and ^C.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    Feed(all);
    SerialStatus status;
    EXPECT_EQ(ReadAll(256, 1000, &status), all);
    EXPECT_EQ(status, SerialStatus::Ok);
    platform::SerialTransfer t = device->Write(all.data(), all.size(), 1000);
    EXPECT_EQ(t.status, SerialStatus::Ok);
    EXPECT_EQ(Heard(256), all);
    // Nothing further comes from the device side after the write, so the device did not echo what
    // it read.
    EXPECT_EQ(HeardUntilQuiet(20), "");  // nothing echoed back
}

TEST_F(SerialDeviceTest, ReadsEndAtTheirTimeOutWithWhatArrived) {
    SerialStatus status;
    int64_t start = platform::MonotonicMs();
    // An empty read still waits out its full time-out before reporting TimedOut.
    EXPECT_EQ(ReadAll(10, 40, &status), "");
    EXPECT_EQ(status, SerialStatus::TimedOut);
    EXPECT_GE(platform::MonotonicMs() - start, 40);

    Feed("abc");
    start = platform::MonotonicMs();
    // A read that gets fewer bytes than asked also waits out the time-out, then reports TimedOut
    // with what arrived.
    EXPECT_EQ(ReadAll(10, 40, &status), "abc");
    EXPECT_EQ(status, SerialStatus::TimedOut);
    EXPECT_GE(platform::MonotonicMs() - start, 40);

    Feed("xyz");
    // With time-out 0, asking for 2 of the 3 waiting bytes returns both. The next read gets the
    // last byte and, being short of 2, reports TimedOut.
    EXPECT_EQ(ReadAll(2, 0), "xy");  // time-out 0: only what is there
    EXPECT_EQ(ReadAll(2, 0, &status), "z");
    EXPECT_EQ(status, SerialStatus::TimedOut);
}

TEST_F(SerialDeviceTest, WaitingBytesPurgeAndSpeed) {
    Feed("12345");
    // Polls for up to about 200 ms until all five fed bytes count as waiting.
    for (int i = 0; i < 100 && device->BytesWaiting() < 5; ++i) platform::SleepMs(2);
    EXPECT_EQ(device->BytesWaiting(), 5);
    EXPECT_TRUE(device->Purge());
    EXPECT_EQ(device->BytesWaiting(), 0);

    for (int baud : {4800, 9600, 19200, 38400, 57600, 115200}) {
        EXPECT_TRUE(device->SetBaudRate(baud));
        // The rate is read back from the pty's master side, which shows the setting reached the
        // terminal.
        EXPECT_EQ(platform::TerminalBaudRate(pty.MasterFd()), baud);
    }
    // 12345 is not a supported rate, and 0 is refused as well.
    EXPECT_FALSE(device->SetBaudRate(12345));
    EXPECT_FALSE(platform::IsSupportedBaudRate(0));
    // A pseudo-terminal has no modem lines: reported, not failed.
    EXPECT_EQ(device->SetLine(platform::ModemLine::Dtr, true), platform::LineResult::NotSupported);
    EXPECT_TRUE(device->Drain(100));
}

TEST_F(SerialDeviceTest, APeerThatGoesAwayIsGoneNotSilent) {
    Feed("last");
    ASSERT_EQ(ReadAll(4, 1000), "last");
    // Once the other end is gone, the read returns Gone at once instead of waiting out its 2 s.
    // Writes then report Gone, and BytesWaiting gives -1.
    Unplug();
    SerialStatus status;
    int64_t start = platform::MonotonicMs();
    EXPECT_EQ(ReadAll(10, 2000, &status), "");
    EXPECT_EQ(status, SerialStatus::Gone);
    EXPECT_LT(platform::MonotonicMs() - start, 1000);  // no waiting for the time-out
    EXPECT_TRUE(device->Gone());
    EXPECT_EQ(device->Write("x", 1, 100).status, SerialStatus::Gone);
    EXPECT_EQ(device->BytesWaiting(), -1);
}

TEST_F(SerialDeviceTest, ThePortIsExclusiveUntilClosed) {
    platform::SerialOpenError error;
    // While the fixture's device holds the port, a second open fails with Busy; resetting the
    // device closes it, and the port opens again.
    EXPECT_EQ(platform::OpenSerialDevice(PortPath(), &error), nullptr);
    EXPECT_EQ(error, platform::SerialOpenError::Busy);
    device.reset();
    EXPECT_NE(platform::OpenSerialDevice(PortPath(), &error), nullptr);
}

TEST(SerialDeviceOpen, MissingDevicesAndNonTerminalsAreRefused) {
    platform::SerialOpenError error;
    // A path that does not exist and a file that is not a terminal get different errors.
    EXPECT_EQ(platform::OpenSerialDevice("/nonexistent/ttyUSB9", &error), nullptr);
    EXPECT_EQ(error, platform::SerialOpenError::NotFound);
    EXPECT_EQ(platform::OpenSerialDevice("/dev/null", &error), nullptr);
    EXPECT_EQ(error, platform::SerialOpenError::NotATerminal);
}

TEST(PortMap, ComNamesDefaultsFileAndEnvironment) {
    struct Name {
        const char* name;
        std::optional<int> number;
    } names[] = {{"COM1:", 1}, {"com9", 9}, {"COM5", 5}, {"COM0:", std::nullopt}, {"COM10:", std::nullopt},
                 {"COM1:x", std::nullopt}, {"LPT1:", std::nullopt}, {"", std::nullopt}};
    // Names match regardless of case and the colon is optional. COM0, COM10, trailing text and
    // other prefixes give no number.
    for (const Name& n : names) EXPECT_EQ(platform::ComPortNumber(n.name), n.number) << n.name;

    for (int i = platform::kFirstComPort; i <= platform::kLastComPort; ++i) {
        std::string device = platform::DefaultComPortDevice(i);
        EXPECT_EQ(device.rfind("/dev/", 0), 0u) << device;
        EXPECT_EQ(device.find("ttyS"), std::string::npos) << device;  // never a console port
    }
    EXPECT_EQ(platform::DefaultComPortDevice(1), "/dev/ttyUSB0");

    // In the ports file, comments are skipped and the device may follow a space or '='.
    // Surrounding spaces and CR are trimmed while inner spaces stay. An entry with no device gives
    // nothing, and a later line for the same port wins.
    const std::string file = "# my ports\n"
                             "COM1: /dev/ttyS1\n"
                             "  com2=/dev/serial/by-id/usb-GPS if00 \r\n"
                             "COM3 /dev/rfcomm4\n"
                             "COM4:\n"
                             "COM3: /dev/later\n";
    EXPECT_EQ(platform::ComPortFromPortsFile(file, 1), "/dev/ttyS1");  // the pilot's own mapping holds
    EXPECT_EQ(platform::ComPortFromPortsFile(file, 2), "/dev/serial/by-id/usb-GPS if00");
    EXPECT_EQ(platform::ComPortFromPortsFile(file, 3), "/dev/later");
    EXPECT_EQ(platform::ComPortFromPortsFile(file, 4), std::nullopt);

    // A path that is not a COM name passes through unchanged, while a name like LPT1: maps to
    // nothing.
    EXPECT_EQ(platform::HostDeviceForPort("/dev/pts/7"), "/dev/pts/7");
    EXPECT_EQ(platform::HostDeviceForPort("LPT1:"), std::nullopt);
    // The environment variable names the device for COM7 alone.
    setenv("VANTORA_COM7", "/tmp/my-gps", 1);
    EXPECT_EQ(platform::HostDeviceForPort("COM7:"), "/tmp/my-gps");
    unsetenv("VANTORA_COM7");
}

TEST(PortMap, ThePortsFileInTheDataRootMapsCom1) {
    char pattern[] = "/tmp/vantora-ports-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string oldRoot = platform::DataRoot();
    platform::SetDataRoot(pattern);
    // With no ports file COM1 gets its default. After one is written in the data root it maps
    // COM1, while COM2 keeps its default.
    EXPECT_EQ(platform::HostDeviceForPort("COM1:"), "/dev/ttyUSB0");
    ASSERT_TRUE(platform::WriteFileAtomically("\\Ports.txt", "COM1: /dev/pts/42\n"));
    EXPECT_EQ(platform::HostDeviceForPort("COM1:"), "/dev/pts/42");
    EXPECT_EQ(platform::HostDeviceForPort("COM2:"), "/dev/ttyUSB1");
    EXPECT_TRUE(platform::DeleteFile("\\Ports.txt"));
    platform::SetDataRoot(oldRoot);
    rmdir(pattern);
}

}  // namespace
