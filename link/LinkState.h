#pragma once
// What the sentence parser keeps between lines, and the link values it shares
// with the user-interface thread. The instrument link embeds one of these.
//
// Threads: the framer state is the listener's alone. The setting requests,
// pending values and flags are atomics (the user-interface thread queues,
// the listener reads and clears). FlightData is written by the listener under
// `flightMutex`, taken once for the lines of a read and let go for each
// new-data notice; other threads copy it with ReadFlightData.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "link/FlightData.h"
#include "link/LineBlocks.h"
#include "link/SentenceFields.h"

class RequestWriter;

inline constexpr uint32_t kNothingPending = 0xFFFF;

inline constexpr int kLineCapacity = 143;

// What the framer notes of a line while it captures it, so that the checksum
// and the field positions need no second pass over the line.
struct LineScan {
    uint8_t xorSum = 0;             // of the characters after the start character, up to the first '*'
    uint8_t xorAtStar = 0;          // the same up to the first '*'
    int star = -1;                  // position of the first '*', -1 none
    int commaCount = 0;
    // Positions of the commas, commaCount of them, and room for a block's
    // worth written after the last.
    uint8_t commas[kLineCapacity + kLineBlock] = {};
};

// The framer and the request schedule's memory; listener thread only.
struct FramerState {
    static constexpr int kKnownStarts = 64;

    bool capturing = false;
    int length = 0;
    uint8_t kind = 0;               // SentenceKind
    // The line, and room for a whole block written at its last position.
    char line[kLineCapacity + kLineBlock] = {};
    LineScan scan;
    // Line starts ('$' and the five characters after it) whose name search
    // found a kind, which depends on those six characters alone: the kind in
    // the top byte, the characters below it; 0 for an empty slot.
    uint64_t knownStarts[kKnownStarts] = {};
    bool rmcParsed = false;         // since the last PCAID
    bool rmbParsed = false;
    bool caidParsed = false;
    uint8_t replyAge = 0;           // PCAID cycles since the last !f, !h or !w, up to 5
    bool pollF = false;             // last useful reply was !f or !h (not !w)
    bool pollToggle = false;        // alternates the !f and !h polls
    int lastAlarmSecond = -1;       // local second of day of the last !c, -1 none
};

struct LinkState {
    std::atomic<LinkMode> mode{LinkMode::GpsNav};
    std::atomic<EquipmentType> equipment{EquipmentType::GpsNav};

    std::atomic<bool> valuesCurrent{false};   // the instrument's replies are fresh
    std::atomic<bool> wReplySeen{false};
    std::atomic<bool> dReplyAnswered{false};
    std::atomic<bool> taskInLogger{false};    // a task is held by the logger

    std::atomic<uint32_t> pendingWaypoint{kNothingPending};
    std::atomic<uint32_t> pendingTaskLeg{kNothingPending};  // leg + task * 16
    std::atomic<int> destinationHold{0};      // cycles not following the instrument

    std::atomic<bool> alarmRequested{false};
    // One-shot setting requests: 0 none, otherwise 0x100 | the request byte.
    std::atomic<uint16_t> mcCreadyRequest{0};
    std::atomic<uint16_t> ballastRequest{0};
    std::atomic<uint16_t> bugsRequest{0};

    RequestWriter* writer = nullptr;          // set before the listener starts
    FramerState framer;

    mutable std::mutex flightMutex;
    FlightData flightData;                    // guarded by flightMutex
};

// A copy of the flight data taken under the lock.
FlightData ReadFlightData(const LinkState& link);

// Changes the flight data under the lock (simulator, connection states).
template <typename Edit>
void EditFlightData(LinkState& link, Edit&& edit) {
    std::lock_guard<std::mutex> lock(link.flightMutex);
    edit(link.flightData);
}

// Setting requests queued by the pages; the next PCAID sends them. The byte is
// the value rounded half up (McCready and ballast in tenths) and held to 0..255.
void QueueMcCready(LinkState& link, double knots);
void QueueBallast(LinkState& link, double value);
void QueueBugs(LinkState& link, double percent);
void RequestAlarm(LinkState& link);
void CancelAlarm(LinkState& link);

// Clears the request and reply memory of the link (not the flight data).
void ResetRequests(LinkState& link);
