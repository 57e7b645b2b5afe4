// The command-mode primitives against the device emulator on a pty.
#include <gtest/gtest.h>

#include "logger/BlockMode.h"
#include "logger/CambridgeCommands.h"
#include "logger/CambridgeFrames.h"
#include "logger/CambridgeLink.h"
#include "link/InstrumentLink.h"
#include "platform/Event.h"
#include "platform/Thread.h"
#include "tests/tools/EmulatorFixture.h"

namespace {

using emulator::DeviceKind;

// Drives the Cambridge command-mode primitives and CambridgeLink against the device emulator on a
// pty. EmulatorFixture gives each test the port, the device, the prompts shown, and Count, which
// counts the commands the device received. Faults are set in the options before StartDevice or
// changed mid-test with SetFaults. Each check compares the resulting commands, bytes, return codes
// and baud rates. Block-mode tests switch the port to 57600 and expect it back at 4800 on each
// exit they cover.
class Primitives : public EmulatorFixture {};

TEST_F(Primitives, BreaksAreAnsweredAndRetriedAfterAOneByteShortAnswer) {
    auto options = Logger(DeviceKind::GpsNav);
    options.faults.shortReplies = 2;  // the first two answers lack a byte
    StartDevice(options);
    // The two short answers are each retried and the third, complete one ends the exchange, so
    // three breaks go out.
    EXPECT_TRUE(SendBreaks(port, 4));
    EXPECT_EQ(Count("break"), 3);
    device->SetFaults({.shortReplies = 3});
    EXPECT_FALSE(SendBreaks(port, 1)) << "three short answers are three failures";
}

TEST_F(Primitives, AReplyOneByteShortFailsEvenWhenComplete) {
    auto options = Logger(DeviceKind::GpsNav);
    StartDevice(options);
    ASSERT_TRUE(SendBreaks(port, 1));
    WireReply reply;
    EXPECT_TRUE(SendAndExpect(port, "w\r", 41, 0, &reply));
    // CheckShortReply accepts the full 41-byte answer to w.
    EXPECT_TRUE(CheckShortReply(reply.bytes, 41, "w\r", 1));
    device->SetFaults({.shortReplies = 1});
    EXPECT_FALSE(SendAndExpect(port, "w\r", 41, 0, &reply));
    // reply.count still reports the 40 bytes that did arrive.
    EXPECT_EQ(reply.count, 40);
}

// A GPS-NAV that answers breaks but never "Log": thirty attempts, and after
// the first 40 s an extra break follows each attempt.
TEST_F(Primitives, StartLogOutputTriesThirtyTimes) {
    auto options = Logger(DeviceKind::GpsNav);
    options.faults.busy = true;
    StartDevice(options, 200);
    const int64_t start = platform::MonotonicMs();
    EXPECT_FALSE(StartLogOutput(port));
    // Each attempt sends Log once, so thirty attempts show as thirty Log commands.
    EXPECT_EQ(Count("Log"), 30);
    EXPECT_GT(platform::MonotonicMs() - start, 40000) << "thirty 2 s reads";
    // One break before each attempt and one at the end; more come from the
    // attempts after 40 s.
    EXPECT_GT(Count("break"), 31 + 5);
}

// The same logger falling silent once 40 s have passed: the first extra
// break that goes unanswered ends the exchange at once.
TEST_F(Primitives, StartLogOutputGivesUpAfterFortySecondsWhenBreaksGoUnanswered) {
    auto options = Logger(DeviceKind::GpsNav);
    options.faults.busy = true;
    StartDevice(options, 200);
    std::atomic<bool> done{false};
    platform::Thread silencer;
    // The thread waits for the 21st Log and then silences the device; it also leaves its loop once
    // done is set, so Join cannot hang if StartLogOutput returns early.
    ASSERT_TRUE(silencer.Start(
        [&] {
            while (!done.load() && Count("Log") < 21) platform::SleepMs(100);
            device->SetFaults({.silent = true});
        },
        platform::ThreadPriority::Normal, "silencer"));
    EXPECT_FALSE(StartLogOutput(port));
    done = true;
    silencer.Join();
    // A Log already in flight when the device fell silent may still be counted, hence 21 or 22.
    EXPECT_GE(Count("Log"), 21);
    EXPECT_LE(Count("Log"), 22) << "given up at the first unanswered extra break";
}

// ResumeOutput (probe first) on the link's own port: an answering logger is
// put back into its output ("Log" for a GPS-NAV, then "pnp"); a silent one
// gets the whole fallback (a break, four breaks, the baud reset, a last
// break) and nothing more.
TEST_F(Primitives, ResumeOutputFallsBackThroughItsProbes) {
    struct Case {
        const char* legend;
        DeviceKind kind;
        LinkMode mode;
        bool silent;
        int logs, pnps;
        long bytes;  // what a silent device received; -1 unchecked
    } cases[] = {
        {"GPS-NAV", DeviceKind::GpsNav, LinkMode::GpsNav, false, 1, 1, -1},
        {"CAI-302: no Log", DeviceKind::Cai302, LinkMode::Cai302, false, 0, 1, -1},
        {"NMEA only: nothing sent", DeviceKind::Cai302, LinkMode::NmeaOnly, false, 0, 0, 0},
        {"silent: 1 + 3 x 4 + 2 + 1 bytes, three attempts each", DeviceKind::GpsNav, LinkMode::GpsNav, true, 0, 0,
         3 * 1 + 3 * 4 + 2 + 3 * 1},
    };
    for (const Case& c : cases) {
        auto options = Logger(c.kind);
        options.faults.silent = c.silent;
        // A new device per case keeps Count and BytesReceived from adding up across cases.
        device = std::make_unique<emulator::Emulator>(options);
        ASSERT_TRUE(device->Start());
        {
            // The link lives only in this block, so it is destroyed before the traffic is checked.
            InstrumentLink link;
            link.state.mode = c.mode;
            ASSERT_EQ(link.Init(platform::kNoWindow, device->PortPath()), 0);
            link.ResumeOutput(InstrumentLink::Probe::First);
        }
        (void)Eventually([&] {
            return Count("Log") >= c.logs && Count("pnp") >= c.pnps && device->BytesReceived() >= c.bytes;
        });
        platform::SleepMs(200);  // anything sent beyond that arrives too
        EXPECT_EQ(Count("Log"), c.logs) << c.legend;
        EXPECT_EQ(Count("pnp"), c.pnps) << c.legend;
        if (c.bytes >= 0) {
            // For the silent case 3 x 1 + 3 x 4 + 2 + 3 x 1 = 20 bytes must arrive, no more.
            EXPECT_EQ(device->BytesReceived(), c.bytes) << c.legend;
        }
        if (c.pnps > 0) {
            // pnp must be the last command, after any Log.
            EXPECT_EQ(device->Memory().received.back(), "pnp") << c.legend;
        }
        device->Stop();
    }
}

struct RecordCase {
    const char* legend;
    DeviceKind kind;
    // Record letter sent in the query.
    char letter;
    // Picks which reply form the letter is measured against.
    DeclarationReply declaration;
    // Expected reply length in bytes.
    int length;
};

class Records : public EmulatorFixture, public ::testing::WithParamInterface<RecordCase> {};

// Upload mode is entered first; the wire reply and RecordReplyLength must agree, so a declaration
// record is 78 bytes for a GPS-NAV and 321 for a CAI-302.
TEST_P(Records, QueryAnswersTheRecordOfItsLength) {
    const RecordCase& c = GetParam();
    StartDevice(Logger(c.kind));
    ASSERT_TRUE(EnterUploadMode(port));
    WireReply reply;
    ASSERT_TRUE(QueryRecord(port, c.letter, reply, c.declaration)) << c.legend;
    EXPECT_EQ(reply.count, c.length);
    EXPECT_EQ(RecordReplyLength(c.letter, c.declaration), c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, Records,
    ::testing::Values(RecordCase{"waypoint count", DeviceKind::GpsNav, 'c', DeclarationReply::GpsNav, 13},
                      RecordCase{"gps-nav declaration", DeviceKind::GpsNav, 'd', DeclarationReply::GpsNav, 78},
                      RecordCase{"cai-302 declaration", DeviceKind::Cai302, 'd', DeclarationReply::Cai302, 321},
                      RecordCase{"task table", DeviceKind::GpsNav, 't', DeclarationReply::GpsNav, 99},
                      RecordCase{"status", DeviceKind::Cai302, 'w', DeclarationReply::GpsNav, 41},
                      RecordCase{"pilot", DeviceKind::GpsNav, 'x', DeclarationReply::GpsNav, 109}));

TEST_F(Primitives, QueryRecordRecoversThroughUploadMode) {
    StartDevice(Logger(DeviceKind::GpsNav));
    ASSERT_TRUE(SendBreaks(port, 1));
    device->SetFaults({.shortReplies = 1});
    WireReply reply;
    // One short answer makes QueryRecord ask again by way of upload mode: w twice, upl 1 and p
    // once each.
    EXPECT_TRUE(QueryRecord(port, 'w', reply));
    EXPECT_EQ(Count("w"), 2);
    EXPECT_EQ(Count("upl 1"), 1);
    EXPECT_EQ(Count("p"), 1);
}

TEST_F(Primitives, LinesAreStoredAndRetriedAfterDownloadMode) {
    StartDevice(Logger(DeviceKind::GpsNav));
    ASSERT_TRUE(EnterDownloadMode(port));
    // Waypoint line for slot 3, stored at index 2; 4730.0000N is 47 degrees 30 minutes, the 47.5
    // checked below.
    const std::string line = "C,3,4730.0000N,00815.0000E,500,3,1,TESTPOINT   ,REMARK      \r";
    device->SetFaults({.shortReplies = 1});
    // The first answer is short, so the line is sent again after download mode is entered again.
    EXPECT_TRUE(SendLine(port, line, LinePauses::AroundBreak));
    emulator::DeviceMemory memory = device->Memory();
    EXPECT_TRUE(memory.waypoints[2].used);
    EXPECT_NEAR(memory.waypoints[2].latitude, 47.5, 1e-6);
    EXPECT_EQ(Count("dow 1"), 2) << "the retry goes through download mode again";
    // A 64-character Y line sets the site name in full.
    EXPECT_TRUE(SendLine(port, "Y" + std::string(64, 'S') + "\r", LinePauses::None));
    EXPECT_EQ(device->Memory().siteName, std::string(64, 'S'));
}

TEST_F(Primitives, UnansweredLineFailsAfterThreeAttempts) {
    StartDevice(Logger(DeviceKind::GpsNav), 1000);
    ASSERT_TRUE(EnterDownloadMode(port));
    EXPECT_FALSE(SendLine(port, "Q,unknown\r", LinePauses::None));
    // An unknown line is never answered, so it goes out three times before SendLine fails.
    EXPECT_EQ(Count("Q,unknown"), 3);
}

TEST_F(Primitives, ClearingWaypointsEmptiesTheLoggerAndResetLeavesTheBaudAt4800) {
    auto options = Logger(DeviceKind::GpsNav);
    options.baud = 19200;
    StartDevice(options);
    // The port is set to the device's 19200 so commands are understood before the reset.
    ASSERT_TRUE(port.SetBaudRate(19200));
    ASSERT_GT(device->Memory().WaypointCount(), 0);
    EXPECT_TRUE(ClearLoggerWaypoints(port));
    EXPECT_EQ(device->Memory().WaypointCount(), 0);
    ResetLoggerBaud(port);
    EXPECT_EQ(port.BaudRate(), 4800);
    EXPECT_EQ(device->DeviceBaud(), 4800);
    // ResetLoggerBaud sends bau 6 once and leaves both ends at 4800.
    EXPECT_EQ(Count("bau 6"), 1);
}

TEST_F(Primitives, LogOutputAndLiveModeBringBackSentences) {
    auto options = Logger(DeviceKind::GpsNav);
    options.rateHz = 5;
    StartDevice(options);
    ASSERT_TRUE(SendBreaks(port, 1));
    EXPECT_TRUE(StartLogOutput(port));
    EXPECT_EQ(Count("Log"), 1);
    EXPECT_TRUE(EnterPnpMode(port));
    (void)port.SetReadTimeout(3000);
    char buffer[600];
    size_t got = 0;
    ASSERT_TRUE(port.Read(buffer, sizeof buffer, got));
    EXPECT_NE(std::string(buffer, got).find("$GPRMC"), std::string::npos);
}

class Blocks : public EmulatorFixture {
protected:
    std::vector<std::pair<long, int>> progress;
    // Returns a callback that appends each (value, kind) progress report to progress.
    BlockProgress Recorder() {
        return [this](long value, int kind) { progress.emplace_back(value, kind); };
    }
};

TEST_F(Blocks, DataSetIsReadInChunksWithProgressAndThePortEndsAt4800) {
    auto options = Logger(DeviceKind::GpsNav);
    options.patternSetSize = 2500;
    StartDevice(options);
    std::vector<uint8_t> data;
    EXPECT_EQ(ReadDataSet(port, emulator::kPatternDataSet, data, Recorder(), nullptr), 2500);
    ASSERT_EQ(data.size(), 2500u);
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(data[i], emulator::PatternByte(i)) << i;
    using P = std::pair<long, int>;
    // The first report carries the total 2500, then one per 1024-byte chunk with the running count
    // 1024, 2048 and 2500, then a closing report with the total.
    EXPECT_EQ(progress, (std::vector<P>{{2500, 3}, {1024, 4}, {2048, 4}, {2500, 4}, {2500, 99}}));
    EXPECT_EQ(port.BaudRate(), 4800);
    (void)Eventually([&] { return Count("block: end") >= 1 && device->DeviceBaud() == 4800; });
    EXPECT_EQ(Count("block: end"), 1);
    EXPECT_EQ(device->DeviceBaud(), 4800);
}

TEST_F(Blocks, ExactlyOneChunkOf1024Bytes) {
    auto options = Logger(DeviceKind::GpsNav);
    options.patternSetSize = 1024;
    StartDevice(options);
    std::vector<uint8_t> data;
    EXPECT_EQ(ReadDataSet(port, emulator::kPatternDataSet, data, nullptr, nullptr), 1024);
    // A 1024-byte set is read with a single next-chunk request and no repeat.
    EXPECT_EQ(Count("block: next chunk"), 1);
    EXPECT_EQ(Count("block: repeat chunk"), 0);
}

TEST_F(Blocks, AChunkFailingTwiceIsRepeatedAndAThirdFailureEndsTheRead) {
    auto options = Logger(DeviceKind::GpsNav);
    options.faults.badChunks = 2;
    StartDevice(options);
    std::vector<uint8_t> data;
    // The default pattern set reads as 1500 bytes in two chunks, each failing twice and then
    // passing.
    EXPECT_EQ(ReadDataSet(port, emulator::kPatternDataSet, data, nullptr, nullptr), 1500);
    EXPECT_EQ(Count("block: repeat chunk"), 4) << "two repetitions for each of the two chunks";

    device->SetFaults({.badChunks = 3});
    // A third failure on one chunk ends the read with -3, and the port still returns to 4800.
    EXPECT_EQ(ReadDataSet(port, emulator::kPatternDataSet, data, nullptr, nullptr), -3);
    EXPECT_EQ(port.BaudRate(), 4800);
}

TEST_F(Blocks, RefusedStartAndSilenceAsAcceptance) {
    auto options = Logger(DeviceKind::GpsNav);
    options.faults.refuseBlock = true;
    StartDevice(options);
    BlockStart start = StartBlockMode(port, 130);
    EXPECT_EQ(start.result, BlockStartResult::Refused);
    EXPECT_EQ(port.BaudRate(), 4800) << "a refusal leaves the speed alone";
    std::vector<uint8_t> data;
    // Reading a refused set gives 0 bytes.
    EXPECT_EQ(ReadDataSet(port, 130, data, nullptr, nullptr), 0);

    device->SetFaults({});
    start = StartBlockMode(port, 130);
    EXPECT_EQ(start.result, BlockStartResult::Started);
    // An accepted start moves the port to 57600; EndBlockMode brings it back to 4800.
    EXPECT_EQ(port.BaudRate(), 57600);
    std::vector<uint8_t> sized;
    // ReadBlocks on data set 130 returns 1, and the first 13 bytes hold the emulator's site name.
    EXPECT_EQ(ReadBlocks(port, start.size, sized, nullptr, nullptr), 1);
    EndBlockMode(port);
    EXPECT_EQ(port.BaudRate(), 4800);
    emulator::DeviceMemory memory = device->Memory();
    EXPECT_EQ(std::string(sized.begin(), sized.begin() + 13), "EMULATOR SITE");
}

TEST_F(Blocks, CancelAndTheThirtySecondLimit) {
    auto options = Logger(DeviceKind::GpsNav);
    options.patternSetSize = 5000;
    StartDevice(options);
    platform::AutoResetEvent cancel;
    std::vector<uint8_t> data;
    auto cancelAfterFirst = [&](long, int kind) {
        // cancel is set from the first read report, so the read stops with -2.
        if (kind == kProgressRead) cancel.Set();
    };
    EXPECT_EQ(ReadDataSet(port, emulator::kPatternDataSet, data, cancelAfterFirst, &cancel), -2);
    EXPECT_EQ(port.BaudRate(), 4800);

    auto jumpAfterFirst = [&](long value, int kind) {
        progress.emplace_back(value, kind);
        // Jumping the wall clock 31 s after the first chunk crosses the 30 s limit: the read
        // returns -1 and its last report has kind kProgressTimeout.
        if (kind == kProgressRead && value == 1024) clock.JumpWallClock(31000);
    };
    EXPECT_EQ(ReadDataSet(port, emulator::kPatternDataSet, data, jumpAfterFirst, nullptr), -1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().second, kProgressTimeout);
    EXPECT_EQ(port.BaudRate(), 4800);

    std::vector<uint8_t> sized;
    BlockStart start = StartBlockMode(port, emulator::kPatternDataSet);
    ASSERT_EQ(start.result, BlockStartResult::Started);
    cancel.Set();
    // With cancel set before it starts, ReadBlocks returns 254.
    EXPECT_EQ(ReadBlocks(port, start.size, sized, nullptr, &cancel), 254);
    EndBlockMode(port);
}

class Connection : public EmulatorFixture {
protected:
    CambridgeLink link;
};

TEST_F(Connection, SilentPortTriesEveryRateAndAnswersMinusOne) {
    auto options = Logger(DeviceKind::Cai302);
    options.faults.silent = true;
    StartDevice(options, 100);
    link.SetPort(&port);
    // A silent logger is found at no rate, ConnectAtBaud returns 0 and ConnectUploadMode fails;
    // only the last shows a prompt.
    EXPECT_EQ(link.FindLoggerBaud(), -1);
    EXPECT_EQ(link.ConnectAtBaud(57600, 4800), 0);
    EXPECT_FALSE(link.ConnectUploadMode());
    EXPECT_EQ(prompts.Copy(), std::vector<std::string>{"Failed to connect. / Error, check connections"});
}

TEST_F(Connection, FindsTheLoggerAtTheSlowestRates) {
    // Each rate needs a fresh device, so the previous one is stopped and its port closed first.
    for (int baud : {300, 600}) {
        if (device) {
            port.Close();
            device->Stop();
        }
        auto options = Logger(DeviceKind::Cai302);
        options.baud = baud;
        StartDevice(options, 1500);
        link.SetPort(&port);
        EXPECT_EQ(link.FindLoggerBaud(), baud);
        EXPECT_EQ(port.BaudRate(), baud);
    }
}

TEST_F(Connection, FindsTheLoggerAndMovesItToTheWantedRate) {
    auto options = Logger(DeviceKind::Cai302);
    options.baud = 19200;
    StartDevice(options, 1500);
    link.SetPort(&port);
    EXPECT_EQ(link.FindLoggerBaud(), 19200);
    // ConnectAtBaud returns the rate the logger was found at, 19200, after moving both ends to the
    // wanted 57600 with one bau 10.
    EXPECT_EQ(link.ConnectAtBaud(57600, 4800), 19200);
    EXPECT_EQ(device->DeviceBaud(), 57600);
    EXPECT_EQ(port.BaudRate(), 57600);
    EXPECT_EQ(Count("bau 10"), 1);
    // The second argument is tried first, so a correct guess is found without a search.
    EXPECT_EQ(link.ConnectAtBaud(4800, 57600), 57600) << "the guess answers at once";
    EXPECT_EQ(device->DeviceBaud(), 4800);
}

TEST_F(Connection, UploadModeAndStatus) {
    StartDevice(Logger(DeviceKind::Cai302));
    // Without a port, QueryStatus fails and shows its one prompt.
    EXPECT_FALSE(link.QueryStatus());
    EXPECT_EQ(prompts.Copy(), std::vector<std::string>{"You have to set the comm port before calling this. / Error"});
    link.SetPort(&port);
    ASSERT_TRUE(link.ConnectUploadMode());
    ASSERT_TRUE(link.QueryStatus());
    // Status byte 30 is 3, and bytes 18 to 20 hold the logger id A1B.
    EXPECT_EQ(link.Status()[30], 3);
    EXPECT_EQ(std::string(link.Status().begin() + 18, link.Status().begin() + 21), "A1B");
}

TEST_F(Connection, ExchangeRetriesAShortReply) {
    auto options = Logger(DeviceKind::Cai302);
    options.faults.shortReplies = 2;
    StartDevice(options);
    link.SetPort(&port);
    // Two short answers are retried within one TestConnection call, three breaks in all.
    EXPECT_TRUE(link.TestConnection(1));
    EXPECT_EQ(Count("break"), 3);
}

}  // namespace
