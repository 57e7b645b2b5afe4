/*
 * Tests SerialPort against a pseudo-terminal fixture that stands in for the instrument, feeding it
 * bytes, hearing what it writes, closing it and unplugging it. Together the tests check that
 * opening sets speed and time-outs, discards stale input and closes any previous port first. They
 * also check read timing, writes, purge, baud changes and the gone-device mark. For modem lines a
 * pty lacks, a RecordingDevice is injected through the constructor's device factory, and it logs
 * each request in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/SerialPort.h"
#include "platform/Clock.h"
#include "platform/TerminalSpeed.h"
#include "platform/Thread.h"
#include "tests/support/Pty.h"

namespace {

struct SerialPortTest : testsupport::PtyFixture {
    SerialPort port;
    // Opens on the pty (a host path stands for a COM name) and checks it.
    void OpenPort(int baud = 4800, int readTimeoutMs = 30) {
        ASSERT_TRUE(port.Open(PortPath(), baud, readTimeoutMs));
        ASSERT_TRUE(port.IsOpen());
    }
    std::string ReadUpTo(size_t max, bool* ok = nullptr) {
        std::string buf(max, '\0');
        // Count starts at a value no case expects, so the result also shows whether Read set the
        // count it returned.
        size_t count = 99;
        bool result = port.Read(buf.data(), max, count);
        if (ok) *ok = result;
        buf.resize(count);
        return buf;
    }
};

TEST_F(SerialPortTest, OpenSetsTheTimeOutsAndSpeedTheInstrumentsExpect) {
    // Before any open there is no handle, so the description reports failure.
    EXPECT_EQ(port.DescribeTimeouts(), "Can't get timeouts");
    OpenPort(19200, 100);
    // RTTC is the read time-out in ms, and RTTM is the 2 ms a byte that reads add to it. WTTC is
    // the default write time-out of 2 s in ms.
    EXPECT_EQ(port.DescribeTimeouts(), "RIT:0\nRTTM:2\nRTTC:100\nWTTM:1\nWTTC:2000");
    EXPECT_EQ(platform::TerminalBaudRate(pty.MasterFd()), 19200);
    EXPECT_EQ(port.BaudRate(), 19200);
    EXPECT_EQ(port.PortName(), PortPath());
    EXPECT_TRUE(port.SetReadTimeout(5000));
    EXPECT_TRUE(port.SetWriteTimeout(3));
    // The write time-out is taken in seconds and shown in ms: 3 becomes 3000.
    EXPECT_EQ(port.DescribeTimeouts(), "RIT:0\nRTTM:2\nRTTC:5000\nWTTM:1\nWTTC:3000");
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.DescribeTimeouts(), "Can't get timeouts");
    // Once closed, the setters fail instead of storing values for the next open.
    EXPECT_FALSE(port.SetReadTimeout(200));
    EXPECT_FALSE(port.SetBaudRate(9600));
    EXPECT_EQ(pty.WaitForPeer(platform::PeerState::Closed, 1000), platform::PeerState::Closed);
}

TEST_F(SerialPortTest, OpeningDiscardsWhatArrivedBefore) {
    Feed("stale bytes");
    OpenPort();
    // Bytes written before the open were purged, and the one-byte read succeeds with nothing after
    // its time-out.
    EXPECT_EQ(port.BytesWaiting(), 0);
    size_t count = 1;
    char c;
    EXPECT_TRUE(port.Read(&c, 1, count));
    EXPECT_EQ(count, 0u);
}

TEST_F(SerialPortTest, PortsThatCannotBeOpenedLeaveTheWrapperClosed) {
    // None of these names opens: a missing path, names that are not host paths, and a device that
    // is not a terminal.
    for (const char* name : {"/nonexistent/ttyUSB7", "LPT1:", "COM0:", "/dev/null"}) {
        EXPECT_FALSE(port.Open(name, 4800, 100)) << name;
        EXPECT_FALSE(port.IsOpen()) << name;
    }
    // A failing open of an open wrapper still closes the old port first.
    OpenPort();
    EXPECT_FALSE(port.Open("/nonexistent/ttyUSB7", 4800, 100));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(pty.WaitForPeer(platform::PeerState::Closed, 1000), platform::PeerState::Closed);
    // An unsupported speed: the port is open but the result is false.
    EXPECT_FALSE(port.Open(PortPath(), 12345, 100));
    EXPECT_TRUE(port.IsOpen());
}

TEST_F(SerialPortTest, ReopeningClosesTheOldPortFirst) {
    OpenPort();
    ASSERT_TRUE(PortHeldOpen());
    platform::PseudoTerminal other;
    ASSERT_TRUE(other.Open());
    ASSERT_TRUE(port.Open(other.PortPath(), 4800, 30));
    EXPECT_EQ(pty.WaitForPeer(platform::PeerState::Closed, 1000), platform::PeerState::Closed);
    EXPECT_EQ(other.WaitForPeer(platform::PeerState::Open, 1000), platform::PeerState::Open);
    // Reopening the same port works too: the exclusive lock went with the old handle.
    ASSERT_TRUE(port.Open(other.PortPath(), 4800, 30));
    ASSERT_TRUE(other.Write("hi"));
    EXPECT_EQ(ReadUpTo(2), "hi");
}

TEST_F(SerialPortTest, ReadsReturnAfterTheTotalTimeOutWithWhatArrived) {
    OpenPort(4800, 30);
    struct Case {
        const char* legend;
        std::string fed;
        size_t max;
        std::string expected;
        // Worked totals: 5 asked gives 2 * 5 + 30 = 40 ms, and 10 asked gives 50 ms. A read that
        // fills its buffer need not wait at all.
        int64_t minMs;  // the total time-out: 2 ms a byte plus 30 ms
    } cases[] = {
        {"nothing arrives", "", 5, "", 40},
        {"fewer than asked", "abc", 10, "abc", 50},
        {"exactly as many", "abcd", 4, "abcd", 0},
        {"more than asked", "abcdef", 2, "ab", 0},
    };
    for (const Case& c : cases) {
        port.Purge();
        Feed(c.fed);
        // Waits up to about 200 ms for the fed bytes to become visible, so the time measured is
        // the read's alone.
        for (int i = 0; i < 100 && port.BytesWaiting() < static_cast<int>(c.fed.size()); ++i) platform::SleepMs(2);
        int64_t start = platform::MonotonicMs();
        bool ok = false;
        EXPECT_EQ(ReadUpTo(c.max, &ok), c.expected) << c.legend;
        int64_t took = platform::MonotonicMs() - start;
        EXPECT_TRUE(ok) << c.legend;
        EXPECT_GE(took, c.minMs) << c.legend;
        EXPECT_LT(took, 1000) << c.legend;
    }
    // The last case read only 2 of its 6 bytes, so the other 4 are still queued.
    EXPECT_EQ(ReadUpTo(10), "cdef");  // the rest of the last case
}

TEST_F(SerialPortTest, ALongReadReturnsAsSoonAsItsBufferIsFull) {
    // A 5-second time-out with bytes arriving 20 ms apart: the read must return once 6 bytes are
    // in, not wait out its time-out.
    OpenPort(4800, 5000);
    platform::Thread feeder;
    ASSERT_TRUE(feeder.Start([this] {
        platform::SleepMs(20);
        (void)pty.Write("$GP");
        platform::SleepMs(20);
        (void)pty.Write("RMC");
    }));
    int64_t start = platform::MonotonicMs();
    EXPECT_EQ(ReadUpTo(6), "$GPRMC");  // arrives in pieces, joined into one read
    EXPECT_LT(platform::MonotonicMs() - start, 2000);
    feeder.Join();
}

TEST_F(SerialPortTest, EmptyReadsAndWritesSucceedWithoutAPort) {
    size_t count = 7;
    // A zero-length request succeeds even with no port and reports a count of 0, while a non-empty
    // one fails.
    EXPECT_TRUE(port.Read(nullptr, 0, count));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(port.Write(nullptr, 0));
    char c;
    EXPECT_FALSE(port.Read(&c, 1, count));
    EXPECT_FALSE(port.Write("x", 1));
    EXPECT_EQ(port.BytesWaiting(), 0);
    EXPECT_FALSE(port.EscapeFunction(EscapeCode::SetDtr));
}

TEST_F(SerialPortTest, WritesReachTheInstrumentAndPurgeDropsInput) {
    OpenPort();
    // Control bytes are included to show that writes pass every byte through unchanged.
    const std::string line = "$PCAIC,1*00\r\n\x03\x1b";
    EXPECT_TRUE(port.Write(line.data(), line.size()));
    EXPECT_EQ(Heard(line.size()), line);
    Feed("junk");
    for (int i = 0; i < 100 && port.BytesWaiting() < 4; ++i) platform::SleepMs(2);
    EXPECT_EQ(port.BytesWaiting(), 4);
    port.Purge();
    EXPECT_EQ(port.BytesWaiting(), 0);
}

TEST_F(SerialPortTest, BaudChangesReachTheLine) {
    OpenPort(4800);
    for (int baud : {57600, 4800, 9600, 19200, 38400, 115200}) {
        int64_t start = platform::MonotonicMs();
        EXPECT_TRUE(port.SetBaudRate(baud)) << baud;
        // Each successful change pauses at least 50 ms before returning.
        EXPECT_GE(platform::MonotonicMs() - start, 50);  // the settle pause
        EXPECT_EQ(platform::TerminalBaudRate(pty.MasterFd()), baud);
        EXPECT_EQ(port.BaudRate(), baud);
    }
    // An unsupported rate fails and leaves the previous 115200 in place.
    EXPECT_FALSE(port.SetBaudRate(1000));
    EXPECT_EQ(port.BaudRate(), 115200);
}

TEST_F(SerialPortTest, AnUnpluggedInstrumentIsReportedAsGone) {
    OpenPort(4800, 40);
    Feed("ok");
    EXPECT_EQ(ReadUpTo(2), "ok");
    EXPECT_FALSE(port.DeviceGone());
    Unplug();
    bool ok = true;
    int64_t start = platform::MonotonicMs();
    // After the unplug the read fails with nothing, and the port marks the device gone.
    EXPECT_EQ(ReadUpTo(1, &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(port.DeviceGone());
    // The failed read still waits out its time-out, so a reading loop cannot spin.
    EXPECT_GE(platform::MonotonicMs() - start, 40);
    EXPECT_FALSE(port.Write("x", 1));
    // A new port clears the mark.
    ASSERT_TRUE(pty.Open());
    OpenPort();
    // Opening a new pty clears the gone mark.
    EXPECT_FALSE(port.DeviceGone());
}

// A device that records what is asked of its lines, for what a pty cannot show.
struct RecordingDevice final : platform::SerialDevice {
    std::vector<std::string>* log;
    explicit RecordingDevice(std::vector<std::string>* l) : log(l) {}
    platform::SerialTransfer Read(void*, size_t, int64_t) override { return {0, platform::SerialStatus::TimedOut}; }
    platform::SerialTransfer Write(const void*, size_t size, int64_t) override { return {size, platform::SerialStatus::Ok}; }
    int BytesWaiting() override { return 0; }
    bool Purge() override {
        log->push_back("purge");
        return true;
    }
    bool Drain(int64_t) override { return true; }
    bool SetBaudRate(int baud) override {
        log->push_back("baud " + std::to_string(baud));
        return true;
    }
    platform::LineResult SetLine(platform::ModemLine line, bool on) override {
        log->push_back(std::string(line == platform::ModemLine::Dtr ? "DTR " : "RTS ") + (on ? "on" : "off"));
        return platform::LineResult::Done;
    }
    platform::LineResult SetBreak(bool on) override {
        log->push_back(on ? "break on" : "break off");
        return platform::LineResult::Done;
    }
    platform::LineResult SetTransmitStopped(bool stopped) override {
        log->push_back(stopped ? "xoff" : "xon");
        return platform::LineResult::Done;
    }
    bool Gone() const override { return false; }
};

TEST(SerialPortDtr, ZanderKeepsDtrOffEveryOtherEquipmentRaisesIt) {
    std::vector<std::string> log;
    // The factory hands SerialPort a recording device whatever name is given, so COM1: opens
    // without hardware.
    SerialPort port([&log](const std::string&) { return std::make_unique<RecordingDevice>(&log); });
    struct Case {
        char equipment;
        const char* dtr;
    } cases[] = {{'0', "DTR on"}, {'1', "DTR on"}, {'2', "DTR off"}, {'3', "DTR on"}, {'8', "DTR on"}, {'<', "DTR on"}};
    for (const Case& c : cases) {
        log.clear();
        port.SetEquipmentType(c.equipment);
        ASSERT_TRUE(port.Open("COM1:", 4800, 100));
        // The open sequence is baud, then DTR, then purge. Only equipment '2' keeps DTR off; every
        // other type in the table raises it.
        EXPECT_EQ(log, (std::vector<std::string>{"baud 4800", c.dtr, "purge"})) << c.equipment;
        EXPECT_EQ(port.Dtr(), c.equipment == '2' ? DtrControl::Disable : DtrControl::Enable);
    }
    log.clear();
    for (EscapeCode code : {EscapeCode::SetDtr, EscapeCode::ClrDtr, EscapeCode::SetRts, EscapeCode::ClrRts,
                            EscapeCode::SetBreak, EscapeCode::ClrBreak, EscapeCode::SetXoff, EscapeCode::SetXon}) {
        EXPECT_TRUE(port.EscapeFunction(code));
    }
    // Each escape code maps to exactly one device call, in the order given.
    EXPECT_EQ(log, (std::vector<std::string>{"DTR on", "DTR off", "RTS on", "RTS off", "break on", "break off", "xoff", "xon"}));
}

TEST_F(SerialPortTest, APtyWithoutDtrStillOpensForEveryEquipment) {
    for (char equipment : {'2', '3'}) {
        port.SetEquipmentType(equipment);
        OpenPort();
        // Opening succeeds whether the equipment type wants DTR on or off, but an explicit DTR
        // request fails on a pty.
        EXPECT_FALSE(port.EscapeFunction(EscapeCode::SetDtr));  // no such line on a pty
    }
}

}  // namespace
