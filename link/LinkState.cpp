/*
 * Turns the pages' setting values into flagged request bytes, clears the queued requests and
 * copies the flight data under its mutex. The 0x100 flag lets 0 mean nothing queued while a
 * request byte of 0 stays sendable.
 */
#include "link/LinkState.h"

#include <cmath>

namespace {

// Rounds half up and holds the result to 0..255. Example: 1.25 knots becomes 12.5, then 13, then
// 0x10D; 300 gives 0x1FF.
uint16_t RequestByte(double value) {
    const double rounded = std::floor(value + 0.5);
    // The negated compare also sends NaN to byte 0.
    if (!(rounded >= 0)) return 0x100;
    if (rounded > 255) return 0x100 | 255;
    return static_cast<uint16_t>(0x100 | static_cast<int>(rounded));
}

}  // namespace

FlightData ReadFlightData(const LinkState& link) {
    std::lock_guard<std::mutex> lock(link.flightMutex);
    return link.flightData;
}

void QueueMcCready(LinkState& link, double knots) { link.mcCreadyRequest.store(RequestByte(knots * 10)); }
void QueueBallast(LinkState& link, double value) { link.ballastRequest.store(RequestByte(value * 10)); }
void QueueBugs(LinkState& link, double percent) { link.bugsRequest.store(RequestByte(percent)); }
void RequestAlarm(LinkState& link) { link.alarmRequested.store(true); }
void CancelAlarm(LinkState& link) { link.alarmRequested.store(false); }

void ResetRequests(LinkState& link) {
    link.valuesCurrent.store(false);
    link.pendingWaypoint.store(kNothingPending);
    link.pendingTaskLeg.store(kNothingPending);
    link.mcCreadyRequest.store(0);
    link.ballastRequest.store(0);
    link.bugsRequest.store(0);
}
