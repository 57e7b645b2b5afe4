/*
 * Runs the parser on a listener thread while the test thread plays the user interface, queuing
 * McCready, ballast, waypoint and alarm requests and copying the flight data, so that a thread
 * checker can watch the shared link. The stream is fed in fixed chunks that split sentences across
 * calls. The final counts check that no group of sentences was lost and that the queued requests
 * produced output.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "link/NmeaNumbers.h"
#include "platform/Thread.h"
#include "tests/link/ParserHarness.h"

// The listener parses while the user-interface thread queues settings and
// targets and reads the flight data: every shared value is an atomic or
// copied under the lock, so ThreadSanitizer stays quiet.
TEST(ParserThreaded, ListenerAndUserInterfaceShareTheLink) {
    ParserHarness p(LinkMode::GpsNav);
    std::string stream;
    for (int i = 0; i < 50; ++i) {
        // Seconds run from 10 to 59 as i goes from 0 to 49, so the time field always keeps six
        // digits.
        std::string rmc = "$GPRMC,1200" + std::to_string(10 + i % 50) + ",A,4847.79,N,00748.84,E,050.0,090.0,010699,,";
        AppendChecksum(rmc);
        std::string rmb = "$GPRMB,A,,,," + std::to_string(i % 9) + ",,,,,,,,V";
        AppendChecksum(rmb);
        std::string caid = "$PCAID,L,00" + std::to_string(100 + i) + ",000,128";
        AppendChecksum(caid);
        std::string w = "!w,190,052,0,522,02000,0,04000,250,230,215," + std::to_string(i % 40) + ",45,85";
        AppendChecksum(w);
        stream += rmc + rmb + caid + w;
    }

    std::atomic<bool> done{false};
    std::atomic<int> cycles{0};
    platform::Thread listener;
    ASSERT_TRUE(listener.Start([&] {
        for (int round = 0; round < 20; ++round) {
            // The 97-byte chunks do not line up with sentence ends, so the parser must carry
            // partial lines between Feed calls.
            for (size_t at = 0; at < stream.size(); at += 97) {
                cycles += p.Feed(std::string_view(stream).substr(at, 97));
            }
        }
        done = true;
    }));
    int reads = 0;
    while (!done.load()) {
        QueueMcCready(p.link, 1.5);
        QueueBallast(p.link, 0.3);
        p.link.pendingWaypoint.store(static_cast<uint32_t>(reads % 9));
        if (reads % 2) RequestAlarm(p.link); else CancelAlarm(p.link);
        const FlightData copy = ReadFlightData(p.link);
        EXPECT_GE(copy.pressureAltitude, -1000);
        ++reads;
    }
    listener.Join();
    // The sum of Feed's returns must come to one for each of the 50 sentence groups in each of the
    // 20 rounds.
    EXPECT_EQ(cycles.load(), 20 * 50);
    // At least one outgoing line must have been written while the requests were queued.
    EXPECT_FALSE(p.writer.lines.empty());
}
