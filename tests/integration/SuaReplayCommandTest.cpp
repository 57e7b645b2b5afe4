// `vantora replay --airspace`: a short log flying out of, into and out of an
// area prints the warned area and the alarm on the cycles inside it; bad
// arguments are refused with a message.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRunner.h"

namespace {

using programtest::RunForOutput;
using programtest::TempFolder;
using programtest::WriteText;

// Builds one NMEA sentence: the checksum is the XOR of every body character between "$" and "*",
// written as two uppercase hex digits, and CRLF ends it; "*XX\r\n" plus its terminator fits the
// 8-byte tail.
std::string WithChecksum(const std::string& body) {
    unsigned char sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

// A fix at 52 degrees and `minutes` north, 10 degrees east, 1000 m up.
std::string Fix(int second, const char* minutes) {
    // The UTC time is hhmmss, so 12:00:ss; six characters and the terminator fit the 8-byte buffer
    // for any second from 0 to 99.
    char time[8];
    std::snprintf(time, sizeof time, "1200%02d", second);
    // Each fix is a GGA then an RMC with the same time and position; "52" followed by `minutes`
    // gives ddmm.mmm, so "07.500" becomes 5207.500, which is 52 degrees 7.5 minutes, flown at 50
    // knots on course 000.
    return WithChecksum(std::string("GPGGA,") + time + ",52" + minutes + ",N,01000.000,E,1,08,1.0,1000.0,M,0.0,M,,") +
           WithChecksum(std::string("GPRMC,") + time + ",A,52" + minutes + ",N,01000.000,E,050.0,000.0,130626,,");
}

// The getline loop drops the trailing newline, so the replay's final line adds no empty entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SuaReplayCommand, PrintsTheWarnedAreaAndTheAlarm) {
    TempFolder folder;
    // A box from 52 05' to 52 10' north, 9 55' to 10 05' east, floor 2000 ft.
    WriteText(folder.File("box.txt"),
              "A R\r\nN BOX\r\nU 2000ALT\r\nH FL100\r\n"
              "P  52 10.0000 N 009 55.0000 E\r\nP  52 10.0000 N 010 05.0000 E\r\n"
              "P  52 05.0000 N 010 05.0000 E\r\nP  52 05.0000 N 009 55.0000 E\r\n"
              "P  52 10.0000 N 009 55.0000 E\r\n");
    // The three fixes lie at 52 00', 52 07.5' and 52 15' north: south of the box, inside it, then
    // north of it. 10 00' east lies between the box's sides, and 1000 m (about 3281 ft) is above
    // the 2000 ft floor and below FL100.
    WriteText(folder.File("flight.nmea"), Fix(0, "00.000") + Fix(1, "07.500") + Fix(2, "15.000"));
    const auto outcome =
        RunForOutput("replay --airspace " + folder.File("box.txt") + " " + folder.File("flight.nmea"));
    ASSERT_EQ(outcome.exitCode, 0);
    const auto lines = Lines(outcome.out);
    // The replay prints one line per fix cycle, so three fixes give three lines.
    ASSERT_EQ(lines.size(), 3u) << outcome.out;
    EXPECT_NE(lines[0].find(R"("warnedSua":null,"alarm":false)"), std::string::npos) << lines[0];
    // The file holds a single area, so the warned one is index 0.
    EXPECT_NE(lines[1].find(R"("warnedSua":{"index":0,"name":"BOX"},"alarm":true)"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(R"("warnedSua":null,"alarm":false)"), std::string::npos) << lines[2];
}

TEST(SuaReplayCommand, RefusesBadArguments) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"replay --airspace /nonexistent/sua.txt /dev/null", 1, "cannot open /nonexistent/sua.txt"},
        {"replay --airspace", 2, "--airspace needs a value"},
        {"replay --scale x /dev/null", 2, "--scale takes kilometres per 60 pixels"},
    };
    for (const Case& c : cases) {
        // Standard error is merged into `out`, so each refusal message can be searched there; a
        // file that cannot be opened gives 1 and a usage error gives 2.
        const auto outcome = RunForOutput(c.arguments, programtest::StandardError::Merge);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE(outcome.out.find(c.message), std::string::npos) << c.arguments << ": " << outcome.out;
    }
}

}  // namespace
