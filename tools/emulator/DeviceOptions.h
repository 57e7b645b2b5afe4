#pragma once
// What the emulated device is and how it misbehaves.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/emulator/DeviceFlights.h"

namespace emulator {

enum class DeviceKind { Nmea, Cai302, GpsNav };

struct Faults {
    bool silent = false;       // sends nothing at all, answers nothing
    bool garbage = false;      // sends random bytes that never form a sentence
    int fixedBaud = 0;         // runs at this rate whatever it is told (0: follows "bau")
    int dropEvery = 0;         // drops every n-th byte it sends
    int corruptEvery = 0;      // flips a bit of every n-th byte it sends
    bool refuseBlock = false;  // answers a block-mode start with three bytes
    int shortReplies = 0;      // the first n command replies are one byte short
    int badChunks = 0;         // the first n sends of every block chunk carry a bad check
    // Declarations and text lines (see DeviceDeclaration.h).
    int shiftedPoint = -1;         // "d" answers this point's longitude moved
    int shiftTenThousandths = 0;   // by this many ten-thousandths of a minute
    bool shortDeclaration = false; // "d" answers ten bytes short
    std::string silentLines{};     // text lines beginning so go unanswered
    std::string refusedLines{};    // text lines beginning so get an answer that fails its check
    // Flight transfers (tools/emulator/DeviceFlights.h):
    int badBlocks = 0;         // the first n CAI-302 flight blocks carry a bad frame check
    int shortBlocks = 0;       // the first n CAI-302 flight blocks lose their last bytes
    int answersLeft = -1;      // stops answering after n more flight blocks or chunks (-1: never)
    bool refuseTransfer = false;  // a CAI-302 answers a flight's transfer start with "N"
    int reportedFlights = -1;  // the CAI-302 directory reports this count (-1: the flights held)
    bool busy = false;         // a GPS-NAV still busy: answers breaks but never "Log"
};

struct DeviceOptions {
    DeviceKind kind = DeviceKind::Cai302;
    int baud = 4800;         // the rate the device starts at
    double rateHz = 1.0;     // sentence cycles (or log cycles) per second
    std::string logText;     // nmea: the log replayed, looping
    int flights = 2;         // flights held in the logger
    std::vector<FlightFile> flightFiles;  // the flights held, when read from IGC files
    bool paceLine = false;   // sends no faster than its baud rate allows (ten bits a byte)
    int waypoints = 12;      // waypoints held at start
    int patternSetSize = 1500;  // gpsnav: data set 99 holds this many pattern bytes
    Faults faults;
};

inline constexpr int kPatternDataSet = 99;
// Byte i of the pattern data set.
inline uint8_t PatternByte(size_t i) { return static_cast<uint8_t>(i * 7 + i / 251); }

// Reads "nmea", "cai302" or "gpsnav".
bool ParseDeviceKind(const std::string& text, DeviceKind& kind);

}  // namespace emulator
