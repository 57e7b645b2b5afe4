// The instrument link's listener and watchdog against the device emulator,
// under a clock running twenty times fast.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "link/NmeaNumbers.h"
#include "link/InstrumentLink.h"
#include "link/TaskTransfer.h"
#include "platform/Files.h"
#include "tests/tools/EmulatorFixture.h"

namespace {

using emulator::DeviceKind;

// Runs the instrument link's listener against the device emulator while a JumpingClock makes the
// program's clock run twenty times fast. StartLink starts an emulator and creates the link with an
// opener that counts port opens. It also installs a notifier that records each new-data notice
// with its time, byte count, fix status, track and UTC second. Tests then poll the recorded
// notices through WaitFor and check connecting, silence, reopening, stopping, CAI-302 requests,
// GPS-NAV start-up and task transfers. The notice list is filled by the notifier while the test
// thread reads it, so one mutex guards it.
struct Notice {
    int64_t atMs;
    platform::WParam bytes;
    FixStatus status;
    float track;
    int utcSecond;  // seconds of the UTC day of the fix at that moment
};

class LinkOnEmulator : public EmulatorFixture {
protected:
    // Scale of the installed clock: program delays run twenty times fast, so 20 s of clock time
    // pass in 1 s of real time.
    static constexpr double kLinkScale = 20.0;

    void SetUp() override {
        EmulatorFixture::SetUp();
        platform::InstallClock(&fastClock);
    }
    void TearDown() override {
        // The listener is stopped and waited for, up to 20 s, before the link is destroyed and the
        // base fixture tears down.
        if (link) {
            link->Listen(false);
            link->WaitStopped(20000);
            link.reset();
        }
        EmulatorFixture::TearDown();
    }

    // Starts the emulator first so its port exists, then creates, configures, opens and starts the
    // link; `transfer` may be null.
    void StartLink(emulator::DeviceOptions options, LinkMode mode, EquipmentType equipment,
                   TaskTransfer* transfer = nullptr) {
        device = std::make_unique<emulator::Emulator>(options);
        ASSERT_TRUE(device->Start());
        // Counting each open is how the tests see the port being reopened.
        link = std::make_unique<InstrumentLink>([this](const std::string& name) {
            ++opens;
            return platform::OpenSerialDevice(name);
        });
        link->SetTaskTransfer(transfer);
        link->state.mode = mode;
        link->state.equipment = equipment;
        link->SetNotifier([this](platform::MessageId message, platform::WParam bytes, platform::LParam tag) {
            EXPECT_EQ(message, platform::kMsgNewData);
            EXPECT_EQ(tag, 66);
            // The flight data is read inside the notifier so each notice holds the state of that
            // moment; the lock lets the test thread copy the list meanwhile.
            FlightData d = link->Flight();
            std::lock_guard lock(mutex);
            // Seconds of the day: 10:01:05 gives 36000 + 60 + 5 = 36065.
            const int second = d.utc.hour * 3600 + d.utc.minute * 60 + d.utc.second;
            notices.push_back({platform::MonotonicMs(), bytes, d.fixStatus, d.track, second});
        });
        ASSERT_EQ(link->Init(platform::kMainWindow, device->PortPath()), 0);
        // Taken before Listen, so timings in the tests count from the listener's start.
        startMs = platform::MonotonicMs();
        ASSERT_TRUE(link->Listen(true));
    }

    // Returns a copy, so callers can go through it without holding the lock.
    std::vector<Notice> Notices() {
        std::lock_guard lock(mutex);
        return notices;
    }

    // Waits (in real time, at most 20 s) until `done` holds.
    template <typename Done>
    bool WaitFor(Done done) {
        // Each nap is 200 ms of the sped-up clock, 10 ms real, so 2000 rounds make the 20 s limit.
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            platform::AutoResetEvent nap;
            nap.Wait(static_cast<int64_t>(10 * kLinkScale));
        }
        // One last check after the final nap.
        return done();
    }

    // Status notices such as Connecting carry zero bytes; only notices with bytes count as
    // completed cycles.
    int CompletedCycles() {
        int n = 0;
        for (const Notice& x : Notices()) n += x.bytes > 0;
        return n;
    }

    JumpingClock fastClock{kLinkScale};
    std::unique_ptr<InstrumentLink> link;
    std::mutex mutex;
    std::vector<Notice> notices;
    std::atomic<int> opens{0};
    int64_t startMs = 0;
};

// A missing log gives an empty string, which the replay test asserts against.
std::string ReadLog(const char* name) {
    auto text = platform::ReadWholeFile(std::string(VANTORA_SHARED_DATA) + "/nmea/" + name, platform::PathKind::Host);
    return text ? *text : std::string();
}

TEST_F(LinkOnEmulator, ReplayedReceiverLogCompletesCycles) {
    emulator::DeviceOptions options;
    options.kind = DeviceKind::Nmea;
    options.logText = ReadLog("gpsbabel_track.nmea");
    ASSERT_FALSE(options.logText.empty());
    options.rateHz = 2;
    StartLink(options, LinkMode::NmeaOnly, EquipmentType::GenericGps);
    ASSERT_TRUE(WaitFor([&] { return CompletedCycles() >= 3; }));
    std::vector<Notice> seen = Notices();
    EXPECT_EQ(seen.front().status, FixStatus::Connecting) << "the listener starts by connecting";
    EXPECT_EQ(seen.front().bytes, 0u);
    FlightData d = link->Flight();
    EXPECT_EQ(d.fixStatus, FixStatus::Fix3d);  // GPGSA mode 3 comes before each GPRMC
    EXPECT_NEAR(d.latitude, 42.53, 0.05);
    EXPECT_NEAR(d.longitude, -88.12, 0.05);
    // A single open: the replay never made the link reopen the port.
    EXPECT_EQ(opens.load(), 1);
}

TEST_F(LinkOnEmulator, SilenceTurnsTheStateOffAfterThreeEmptyReadsAndProbesOn) {
    emulator::DeviceOptions options;
    options.kind = DeviceKind::Nmea;  // no log: a receiver with nothing to say
    StartLink(options, LinkMode::NmeaOnly, EquipmentType::GenericGps);
    ASSERT_TRUE(WaitFor([&] {
        int off = 0;
        for (const Notice& n : Notices()) off += n.status == FixStatus::NoData;
        return off >= 3;
    }));
    std::vector<Notice> seen = Notices();
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0].status, FixStatus::Connecting);
    EXPECT_EQ(seen[1].status, FixStatus::NoData);
    // Two empty reads of 5 s each, then the 200 ms read: about 10 s after the start.
    EXPECT_GE(seen[1].atMs - startMs, 10000);
    EXPECT_LT(seen[1].atMs - startMs, 15000) << "not a third 5 s read";
    // From then on the off message and the probes repeat at the short time-out.
    EXPECT_LT(seen[3].atMs - seen[2].atMs, 4000) << "short reads, not 5 s ones";
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_NE(seen[i].track, seen[i - 1].track) << "every change shows as a change of track";
        EXPECT_TRUE(seen[i].track == kNoTrackA || seen[i].track == kNoTrackB);
    }
}

TEST_F(LinkOnEmulator, DataReturningAfterSilenceSendsTheByteCountOfItsRead) {
    emulator::DeviceOptions options;
    options.kind = DeviceKind::Nmea;
    options.logText = ReadLog("gpsbabel_track.nmea");
    options.rateHz = 2;
    // The emulator starts silent, so the link reaches the NoData state before any data flows.
    options.faults.silent = true;
    StartLink(options, LinkMode::NmeaOnly, EquipmentType::GenericGps);
    ASSERT_TRUE(WaitFor([&] {
        std::vector<Notice> seen = Notices();
        return !seen.empty() && seen.back().status == FixStatus::NoData;
    }));
    device->SetFaults({});
    ASSERT_TRUE(WaitFor([&] { return CompletedCycles() >= 1; }));
    for (const Notice& n : Notices()) {
        if (n.bytes > 0) {
            // Only the first notice with bytes is checked: it must report the whole read, more
            // than 20 bytes.
            EXPECT_GT(n.bytes, 20u) << "the read that completed the cycle";
            break;
        }
    }
}

// Our own receiver: one GPRMC a cycle, a second apart, every line as long.
std::string CountingReceiverLog(int lines, size_t& lineLength) {
    std::string log;
    for (int i = 0; i < lines; ++i) {
        char text[96];
        std::snprintf(text, sizeof text, "$GPRMC,%02d%02d%02d,A,4847.790,N,00748.840,E,010.0,090.0,130626,,",
                      10 + i / 3600, i / 60 % 60, i % 60);
        std::string line = text;
        AppendChecksum(line);
        lineLength = line.size();
        log += line;
    }
    return log;
}

TEST_F(LinkOnEmulator, FixesAfterASilenceArriveOnceEachAndNoneIsLost) {
    emulator::DeviceOptions options;
    options.kind = DeviceKind::Nmea;
    size_t lineLength = 0;
    options.logText = CountingReceiverLog(3000, lineLength);
    options.rateHz = 2;
    StartLink(options, LinkMode::NmeaOnly, EquipmentType::GenericGps);
    // Three cycles first, so there are fixes from before the silence to compare with.
    ASSERT_TRUE(WaitFor([&] { return CompletedCycles() >= 3; }));

    emulator::Faults silent;
    silent.silent = true;
    device->SetFaults(silent);
    platform::SleepMs(14000);  // long enough for the off state and the probes
    // Notices from this index on belong to the time after the silence.
    const size_t silenceEnds = Notices().size();
    const long sentBefore = device->BytesSent();
    device->SetFaults({});
    ASSERT_TRUE(WaitFor([&] { return CompletedCycles() >= 3 + 8; }));
    // Silencing again freezes the byte count; the pause lets the lines already on their way be
    // read.
    device->SetFaults(silent);
    platform::SleepMs(1000);  // what is on its way is read
    // Every line has the same length, so 11 lines of L bytes give 11 fixes.
    const long fixesSent = (device->BytesSent() - sentBefore) / static_cast<long>(lineLength);

    const std::vector<Notice> seen = Notices();
    std::vector<int> before, after;
    for (size_t i = 0; i < seen.size(); ++i) {
        // Only data notices are sorted, by whether they came before or after the silence ended.
        if (seen[i].bytes > 0) (i < silenceEnds ? before : after).push_back(seen[i].utcSecond);
    }
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(static_cast<long>(after.size()), fixesSent) << "every fix sent after the silence arrives";
    EXPECT_GT(after.front(), before.back()) << "the fix from before the silence is not delivered again";
    // Seconds after the silence must run on one by one, so no fix is lost or repeated.
    for (size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i], after[i - 1] + 1) << "fix " << i;
    bool dataBack = false;
    for (size_t i = silenceEnds; i < seen.size(); ++i) {
        dataBack |= seen[i].bytes > 0;
        if (dataBack) {
            EXPECT_NE(seen[i].status, FixStatus::NoData) << "the gaps between fixes are no silence";
        }
    }
}

TEST_F(LinkOnEmulator, GarbledStreamReopensThePortAfterFourWatchdogTicks) {
    emulator::DeviceOptions options;
    options.kind = DeviceKind::Nmea;
    options.rateHz = 4;
    options.faults.garbage = true;
    StartLink(options, LinkMode::NmeaOnly, EquipmentType::GenericGps);
    ASSERT_TRUE(WaitFor([&] { return opens.load() >= 2; }));
    const int64_t reopenedAfter = platform::MonotonicMs() - startMs;
    EXPECT_GE(reopenedAfter, 12000) << "four ticks of 3 s";
    EXPECT_LT(reopenedAfter, 20000);
    EXPECT_EQ(CompletedCycles(), 0);
}

TEST_F(LinkOnEmulator, StoppingSetsTheStoppedEventAndTheSimulatorKeepsTheLinkStopped) {
    emulator::DeviceOptions options;
    options.kind = DeviceKind::Nmea;
    StartLink(options, LinkMode::NmeaOnly, EquipmentType::GenericGps);
    EXPECT_TRUE(link->Listen(true)) << "a second start keeps the one listener";
    EXPECT_FALSE(link->Listen(false));
    const int64_t stopAt = platform::MonotonicMs();
    EXPECT_TRUE(link->WaitStopped(8000));
    // A read time-out, the closing probe and 1 s: 6.6 s, plus what a busy
    // machine adds to a sped-up clock (real delays count twenty-fold).
    EXPECT_LT(platform::MonotonicMs() - stopAt, 9500);
    // While simulatorRunning is set, Listen(true) refuses to start; clearing it lets the listener
    // start again.
    link->simulatorRunning = true;
    EXPECT_FALSE(link->Listen(true));
    link->simulatorRunning = false;
    EXPECT_TRUE(link->Listen(true));
}

TEST_F(LinkOnEmulator, Cai302LiveRequestsReachTheInstrument) {
    emulator::DeviceOptions options;
    options.kind = DeviceKind::Cai302;
    options.rateHz = 1;
    StartLink(options, LinkMode::Cai302, EquipmentType::Cai302);
    ASSERT_TRUE(WaitFor([&] { return CompletedCycles() >= 2; }));
    EXPECT_TRUE(WaitFor([&] { return link->Flight().instrument.trueAirspeed > 0; })) << "!f or !w replies read";

    link->QueueMcCready(2.5);
    // The instrument's memory holds McCready and ballast in tenths, 2.5 becoming 25 and 1.2
    // becoming 12; bugs arrive unchanged.
    ASSERT_TRUE(WaitFor([&] { return device->Memory().mcCready == 25; }));
    link->QueueBallast(1.2);
    ASSERT_TRUE(WaitFor([&] { return device->Memory().ballast == 12; }));
    link->QueueBugs(95);
    ASSERT_TRUE(WaitFor([&] { return device->Memory().bugs == 95; }));

    link->loggerWaypointCount = 10;
    link->SetPendingWaypoint(7);
    EXPECT_EQ(link->state.pendingWaypoint.load(), 7u);
    ASSERT_TRUE(WaitFor([&] { return link->state.pendingWaypoint.load() == kNothingPending; }))
        << "confirmed by the instrument's !a reply";
    EXPECT_EQ(device->Memory().destination, 7);

    link->RequestAlarm();
    const int before = device->Memory().alarms;
    const int64_t from = platform::MonotonicMs();
    // Waits 40 s of the fast clock: with at most one !c every 15 s, the alarm goes out two or
    // three times.
    ASSERT_TRUE(WaitFor([&] { return platform::MonotonicMs() - from > 40000; }));
    link->CancelAlarm();
    const int alarms = device->Memory().alarms - before;
    EXPECT_GE(alarms, 2);
    EXPECT_LE(alarms, 3) << "at most one !c every 15 s";
}

TEST_F(LinkOnEmulator, GpsNavStartsItsLogOutputAndLiveMode) {
    emulator::DeviceOptions options;
    options.kind = DeviceKind::GpsNav;
    options.rateHz = 1;
    StartLink(options, LinkMode::GpsNav, EquipmentType::GpsNav);
    ASSERT_TRUE(WaitFor([&] { return CompletedCycles() >= 2; }));
    EXPECT_EQ(Count("Log"), 1);
    EXPECT_EQ(Count("pnp"), 1);
    EXPECT_NEAR(link->Flight().latitude, 47.5, 0.2);
}

// Counts calls and returns scripted results; each comma expression increments the count, then
// returns the flag. The fields are atomic because the test sets and reads them while the link
// calls the methods.
class ScriptedTransfer final : public TaskTransfer {
public:
    std::atomic<int> sends{0}, verifies{0};
    std::atomic<bool> sendWorks{true}, verifyWorks{true};
    bool SendTaskList(SerialPort&, uint8_t) override { return ++sends, sendWorks; }
    bool VerifyTaskList(SerialPort&, uint8_t) override { return ++verifies, verifyWorks; }
    bool SendDeclaration(SerialPort&, uint8_t) override { return ++sends, sendWorks; }
    bool VerifyDeclaration(SerialPort&) override { return ++verifies, verifyWorks; }
};

TEST_F(LinkOnEmulator, TaskTransfersRunOnTheListenerWithTheirMessages) {
    emulator::DeviceOptions options;
    options.kind = DeviceKind::GpsNav;
    options.rateHz = 1;
    ScriptedTransfer transfer;
    transfer.sendWorks = false;
    transfer.verifyWorks = false;
    StartLink(options, LinkMode::GpsNav, EquipmentType::GpsNav, &transfer);
    EXPECT_FALSE(link->RequestSendTurnpoints(0)) << "nothing to send without a task in the logger";
    link->state.taskInLogger = true;
    ASSERT_TRUE(WaitFor([&] { return CompletedCycles() >= 1; }));
    // With taskInLogger set and a cycle done, the request is accepted.
    EXPECT_TRUE(link->RequestSendTurnpoints(0));
    ASSERT_TRUE(WaitFor([&] { return prompts.Copy().size() >= 2; }));
    // With every send failing, this one request makes ten send calls and shows two identical
    // failure prompts.
    EXPECT_EQ(transfer.sends.load(), 10);
    EXPECT_EQ(prompts.Copy(), (std::vector<std::string>{"Task Not Sent to GPS-NAV, Re-Edit Task / Task Error",
                                                         "Task Not Sent to GPS-NAV, Re-Edit Task / Task Error"}));

    transfer.sendWorks = true;
    transfer.verifyWorks = true;
    // Reset so the declaration's sends are counted alone.
    transfer.sends = 0;
    EXPECT_TRUE(link->RequestDeclare(0));
    ASSERT_TRUE(WaitFor([&] { return prompts.Copy().size() >= 3; }));
    EXPECT_EQ(transfer.sends.load(), 1);
    EXPECT_EQ(prompts.Copy().back(), "GPS-NAV Task declaration verified / Task Declared");
    const int cycles = CompletedCycles();
    EXPECT_TRUE(WaitFor([&] { return CompletedCycles() > cycles; })) << "the listener resumes";
}

}  // namespace
