/*
 * Drives a ParserHarness through instrument sentences and replies under a manual clock, checking
 * which lines complete a new-data cycle, how the !w, !f, !h and !g replies fill InstrumentValues,
 * and which requests the link writes back after each PCAID. Each test builds its own harness in a
 * given LinkMode, feeds checksummed lines and reads back Data(), the atomic flags of LinkState and
 * the requests gathered by TakeRequests. The fixture installs its clock before each test and
 * removes it after, so timed behaviour such as the alarm repeat follows clock_ alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "tests/link/ParserHarness.h"

namespace {

using Lines = std::vector<std::string>;

// WithChecksum adds the star, the sum and CR LF, so each of these lines passes the checksum check.
const std::string kRmc = WithChecksum("$GPRMC,120000,A,4847.79,N,00748.84,E,050.0,090.0,010699,,");
const std::string kPcaid = WithChecksum("$PCAID,L,00512,000,128");
const std::string kW = WithChecksum("!w,190,052,0,522,02000,0,04000,250,230,215,20,45,85");
const std::string kF = WithChecksum("!f,4000,3800,150,120,90,2100,15,98,1");
const std::string kH = WithChecksum("!h,270,080,0,0,0,0,530");

// Rmb(n) reports destination n in its fifth field; the waypoint tests use it to confirm or not
// confirm a pending waypoint.
std::string Rmb(int destination) {
    return WithChecksum("$GPRMB,A,,,," + std::to_string(destination) + ",,,,,,,,V");
}

// Installs a manual clock for the test's lifetime.
class CambridgeTest : public ::testing::Test {
protected:
    // Installing in SetUp and clearing in TearDown keeps a test's manual clock from staying
    // installed for the next test.
    void SetUp() override { platform::InstallClock(&clock_); }
    void TearDown() override { platform::InstallClock(nullptr); }
    // Starts 12 hours in, so AlarmAcrossMidnight sets the UTC time itself to reach the day
    // boundary.
    platform::ManualClock clock_{12 * 3600 * 1000LL};
};

}  // namespace

// In Cai302 mode a cycle completes only at a PCAID that follows both an RMC and an RMB; the last
// two feeds show each PCAID clears both flags, so an RMC alone or an RMB alone before the next
// PCAID is not enough.
TEST_F(CambridgeTest, CycleCompletesAtPcaidAfterRmcAndRmb) {
    ParserHarness p(LinkMode::Cai302);
    EXPECT_FALSE(p.Feed(kRmc));
    EXPECT_FALSE(p.Feed(Rmb(3)));
    EXPECT_TRUE(p.Feed(kPcaid));
    // PCAID's fields fill the logger flag and pressure altitude: 'L' gives recording and 00512
    // gives 512.
    EXPECT_TRUE(p.Data().loggerRecording);
    EXPECT_EQ(p.Data().pressureAltitude, 512);
    EXPECT_FALSE(p.Feed(kRmc + kPcaid)) << "no RMB since the last PCAID";
    EXPECT_FALSE(p.Feed(Rmb(3) + kPcaid)) << "the flags were cleared";
}

// The expectations fix each field's scaling: in !w, 052 reads as 5.2, 522 as a headwind of 2.2,
// 04000 as 40.0, and 250, 230 and 215 as varios of 0.5, 0.3 and 0.15.
TEST_F(CambridgeTest, RepliesFillInstrumentValues) {
    ParserHarness p(LinkMode::GpsNav);
    p.Feed(kW);
    const InstrumentValues& v = p.Data().instrument;
    EXPECT_EQ(v.windDirection, 190);
    EXPECT_FLOAT_EQ(v.windSpeed, 5.2f);
    EXPECT_FLOAT_EQ(v.headwind, 2.2f);
    EXPECT_EQ(v.instrumentAltitude, 2000);
    EXPECT_EQ(v.trueAirspeed, 40.0f);
    EXPECT_FLOAT_EQ(v.vario, 0.5f);
    EXPECT_FLOAT_EQ(v.averageVario, 0.3f);
    EXPECT_FLOAT_EQ(v.nettoVario, 0.15f);
    EXPECT_EQ(v.mcCready, 20);
    EXPECT_EQ(v.ballast, 45);
    EXPECT_EQ(v.bugs, 85);
    EXPECT_TRUE(p.link.wReplySeen.load());
    // !f updates the same InstrumentValues in place: v sees 3800 as 38.0, and its altitude 2100
    // replaces the 2000 from !w.
    p.Feed(kF);
    EXPECT_EQ(v.indicatedAirspeed, 38.0f);
    EXPECT_EQ(v.instrumentAltitude, 2100);
    EXPECT_EQ(v.outsideAirTemperature, 15);
    EXPECT_FLOAT_EQ(v.acceleration, 0.98f);
    EXPECT_EQ(v.status, 1);
    // !h overwrites the wind from !w: 080 reads as 8.0 and 530 as a headwind of 3.0.
    p.Feed(kH);
    EXPECT_EQ(v.windDirection, 270);
    EXPECT_EQ(v.windSpeed, 8.0f);
    EXPECT_FLOAT_EQ(v.headwind, 3.0f);
}

// NmeaOnly ignores replies, and a reply whose sum digits are replaced by 00 changes nothing
// either.
TEST_F(CambridgeTest, RepliesOnlyInCambridgeModesWithAGoodChecksumAndGOnlyFromOtherThanCai302) {
    ParserHarness nmea(LinkMode::NmeaOnly);
    nmea.Feed(kW);
    EXPECT_EQ(nmea.Data(), FlightData{});
    ParserHarness bad(LinkMode::GpsNav);
    bad.Feed(kW.substr(0, kW.size() - 4) + "00\r\n");
    EXPECT_EQ(bad.Data(), FlightData{});

    // GpsNav takes !g's first field as McCready 30 without setting valuesCurrent; a link whose
    // equipment is Cai302 ignores !g.
    const std::string g = WithChecksum("!g,30,5,90");
    ParserHarness gpsNav(LinkMode::GpsNav);
    gpsNav.Feed(g);
    EXPECT_EQ(gpsNav.Data().instrument.mcCready, 30);
    EXPECT_FALSE(gpsNav.link.valuesCurrent.load()) << "!g does not make the values current";
    ParserHarness cai(LinkMode::Cai302);
    cai.link.equipment.store(EquipmentType::Cai302);
    cai.Feed(g);
    EXPECT_EQ(cai.Data().instrument.mcCready, 0);
}

// Before any reply, a PCAID polls with '!z'; after !w, four PCAIDs stay quiet and the fifth finds
// the values stale, polls again and clears valuesCurrent.
TEST_F(CambridgeTest, PollsFollowTheLastUsefulReply) {
    ParserHarness p(LinkMode::GpsNav);
    p.Feed(kPcaid);
    EXPECT_EQ(p.TakeRequests(), (Lines{"!z\r"})) << "nothing heard yet";
    p.Feed(kW);
    EXPECT_TRUE(p.link.valuesCurrent.load());
    Lines written;
    for (int i = 0; i < 5; ++i) {
        p.Feed(kPcaid);
        for (auto& l : p.TakeRequests()) written.push_back(std::to_string(i) + l);
    }
    EXPECT_EQ(written, (Lines{"4!z\r"})) << "quiet while !w is fresh; the fifth PCAID finds it stale";
    EXPECT_FALSE(p.link.valuesCurrent.load());

    // After an !f reply the polls alternate '!h 0' and '!f 0', one per PCAID, and the fifth PCAID
    // finds !f stale and asks for it again.
    p.Feed(kF);
    for (int i = 0; i < 4; ++i) p.Feed(kPcaid);
    EXPECT_EQ(p.TakeRequests(), (Lines{"!h 0\r\n", "!f 0\r\n", "!h 0\r\n", "!f 0\r\n"}));
    p.Feed(kPcaid);
    EXPECT_EQ(p.TakeRequests(), (Lines{"!f 0\r\n"})) << "stale after !f: asks for !f";
}

// Unlike GpsNav, where the fifth PCAID already marks !w stale, Cai302 stays current through eight
// PCAIDs and polls nothing.
TEST_F(CambridgeTest, Cai302KeepsValuesCurrentOnceWSeen) {
    ParserHarness p(LinkMode::Cai302);
    p.Feed(kW);
    for (int i = 0; i < 8; ++i) p.Feed(kPcaid);
    EXPECT_TRUE(p.TakeRequests().empty());
    EXPECT_TRUE(p.link.valuesCurrent.load());
}

// While pendingWaypoint holds 7, each PCAID writes '!a7' ahead of the poll; an RMB naming 6 leaves
// it pending, one naming 7 clears it.
TEST_F(CambridgeTest, PendingWaypointIsSentUntilTheInstrumentReportsIt) {
    ParserHarness p(LinkMode::GpsNav);
    p.link.pendingWaypoint.store(7);
    p.Feed(kPcaid);
    EXPECT_EQ(p.TakeRequests(), (Lines{"!a7\r\n", "!z\r"}));
    p.Feed(Rmb(6));
    p.Feed(kPcaid);
    EXPECT_EQ(p.TakeRequests().front(), "!a7\r\n");
    p.Feed(Rmb(7));
    EXPECT_EQ(p.link.pendingWaypoint.load(), kNothingPending);

    // In Cai302 mode a matching RMB does not confirm; only the '!a7' reply sets destinationNumber
    // and clears the pending value.
    ParserHarness cai(LinkMode::Cai302);
    cai.link.pendingWaypoint.store(7);
    cai.Feed(Rmb(7));
    EXPECT_EQ(cai.link.pendingWaypoint.load(), 7u) << "in mode 6 only the !a reply confirms";
    cai.Feed(WithChecksum("!a7"));
    EXPECT_EQ(cai.Data().destinationNumber, 7);
    EXPECT_EQ(cai.link.pendingWaypoint.load(), kNothingPending);
}

// The packed value 3 + 2 * 16 = 35 goes out as '!b515' at each PCAID.
TEST_F(CambridgeTest, PendingTaskLegIsSentUntilConfirmedWhileATaskIsInTheLogger) {
    ParserHarness p(LinkMode::GpsNav);
    p.link.pendingTaskLeg.store(3 + 2 * 16);  // task 2, leg 3
    p.Feed(kPcaid);
    EXPECT_EQ(p.TakeRequests(), (Lines{"!b515\r\n", "!z\r"}));
    const std::string caic = "$PCAIC,AAAAA,BBBB,C,00515*00\r\n";  // 28 characters before the CR
    // A PCAIC confirms the leg only while taskInLogger is set; before that the same line leaves 35
    // pending.
    p.Feed(caic);
    EXPECT_EQ(p.link.pendingTaskLeg.load(), 35u) << "no task in the logger";
    p.link.taskInLogger.store(true);
    p.Feed(caic);
    EXPECT_EQ(p.link.pendingTaskLeg.load(), kNothingPending);

    p.link.pendingTaskLeg.store(35);
    // The '!b515' reply also clears the pending leg.
    p.Feed(WithChecksum("!b515"));
    EXPECT_EQ(p.link.pendingTaskLeg.load(), kNothingPending);
}

// '!c' is sent at a PCAID and repeated only once 15 s of UTC time have passed: 14 s later nothing,
// one more second later a second '!c'. Settings queued meanwhile are held back and go out one per
// PCAID after CancelAlarm, 2.0, 0.45 and 99.5 as m20, b5 and u100.
TEST_F(CambridgeTest, AlarmRepeatsEvery15SecondsAndHoldsBackTheSettings) {
    ParserHarness p(LinkMode::GpsNav);
    p.Feed(kW);
    QueueMcCready(p.link, 2.0);
    QueueBallast(p.link, 0.45);
    QueueBugs(p.link, 99.5);
    RequestAlarm(p.link);
    p.Feed(kPcaid);
    EXPECT_EQ(p.TakeRequests(), (Lines{"!c\r\n"}));
    clock_.SetUtcEpochMs(clock_.UtcEpochMs() + 14000);
    p.Feed(kPcaid);
    EXPECT_TRUE(p.TakeRequests().empty());
    clock_.SetUtcEpochMs(clock_.UtcEpochMs() + 1000);
    p.Feed(kPcaid);
    EXPECT_EQ(p.TakeRequests(), (Lines{"!c\r\n"}));
    CancelAlarm(p.link);
    for (int i = 0; i < 3; ++i) p.Feed(kPcaid);
    EXPECT_EQ(p.TakeRequests(), (Lines{"!g,m20\r\n", "!g,b5\r\n", "!g,u100\r\n"}));
}

// From 5 s before midnight to 10 s after is 15 s, and the second PCAID sends '!c' again although
// the time of day went down.
TEST_F(CambridgeTest, AlarmAcrossMidnight) {
    ParserHarness p(LinkMode::GpsNav);
    clock_.SetUtcEpochMs((24 * 3600 - 5) * 1000LL);
    RequestAlarm(p.link);
    p.Feed(kPcaid);
    clock_.SetUtcEpochMs((24 * 3600 + 10) * 1000LL);
    p.Feed(kPcaid);
    EXPECT_EQ(p.TakeRequests(), (Lines{"!c\r\n", "!c\r\n"}));
}

// Three !d replies get two answers, one for every other reply.
TEST_F(CambridgeTest, DReplyIsAnsweredEveryOtherTime) {
    ParserHarness p(LinkMode::GpsNav);
    const std::string d = WithChecksum("!d");
    for (int i = 0; i < 3; ++i) p.Feed(d);
    EXPECT_EQ(p.TakeRequests(), (Lines{"!d\r", "!d\r"}));
}
