/*
 * Chooses the request lines written after each PCAID and clears pending requests once replies
 * confirm them. Waypoint and task-leg lines go out on every run until confirmed. After them comes
 * either the alarm, or at most one setting request, or a poll. Pending values are atomics shared
 * with the user-interface thread, and compare-and-exchange clears one only if it is unchanged.
 */
#include "link/RequestSchedule.h"

#include "link/LinkState.h"
#include "link/RequestOutbox.h"
#include "platform/Clock.h"

namespace {

constexpr uint8_t kReplyAgeLimit = 5;
constexpr int kAlarmRepeatSeconds = 15;
constexpr int kSecondsPerDay = 86400;

// Since the last !c; across midnight the local second of day starts again.
bool AlarmDue(FramerState& f) {
    const int now = platform::LocalSecondsOfDay();
    if (f.lastAlarmSecond >= 0) {
        // Last alarm at 86395 and now 5: elapsed is -86390 + 86400 = 10, under 15, so not due. A
        // negative lastAlarmSecond means none has been sent yet.
        int elapsed = now - f.lastAlarmSecond;
        if (elapsed < 0) elapsed += kSecondsPerDay;
        if (elapsed < kAlarmRepeatSeconds) return false;
    }
    f.lastAlarmSecond = now;
    return true;
}

// The exchange (a full barrier) only when a request is there to take, as it
// seldom is.
bool SendSettingRequest(std::atomic<uint16_t>& request, const char* prefix, RequestOutbox& outbox) {
    if (request.load(std::memory_order_relaxed) == 0) return false;
    const uint16_t r = request.exchange(0);
    if (r == 0) return false;
    // Only the low byte is sent: a request of 0x0123 gives "!g,m35\r\n".
    outbox.Add(prefix, r & 0xFFu, "\r\n");
    return true;
}

void SendPoll(LinkState& link, RequestOutbox& outbox) {
    FramerState& f = link.framer;
    // While pollF is set and replyAge is under 5, "!f 0" and "!h 0" alternate. Otherwise a poll
    // goes out only until the values are current, and a CAI302 that has answered !w is marked
    // current without one.
    if (f.pollF && f.replyAge < kReplyAgeLimit) {
        outbox.Add(f.pollToggle ? "!f 0" : "!h 0", "\r\n");
        f.pollToggle = !f.pollToggle;
        return;
    }
    if (link.valuesCurrent.load()) return;
    if (link.mode.load() == LinkMode::Cai302 && link.wReplySeen.load()) {
        link.valuesCurrent.store(true);
    } else if (f.pollF) {
        outbox.Add("!f 0", "\r\n");
    } else {
        outbox.Add("!z", "\r");
    }
}

}  // namespace

void ConfirmPendingWaypoint(LinkState& link, const FlightData& data) {
    uint32_t pending = link.pendingWaypoint.load();
    if (pending == kNothingPending || data.destinationNumber != static_cast<int>(pending)) return;
    // A waypoint queued meanwhile by the user-interface thread stays pending.
    link.pendingWaypoint.compare_exchange_strong(pending, kNothingPending);
}

void ConfirmPendingTaskLeg(LinkState& link, const FlightData& data) {
    uint32_t pending = link.pendingTaskLeg.load();
    if (pending == kNothingPending || !link.taskInLogger.load()) return;
    if (static_cast<uint32_t>(data.instrumentTask) * 16 + data.instrumentLeg != pending) return;
    link.pendingTaskLeg.compare_exchange_strong(pending, kNothingPending);
}

void RunRequestSchedule(LinkState& link, RequestOutbox& outbox) {
    FramerState& f = link.framer;
    // replyAge stops at 5, and the run that brings it to 5 marks the values stale.
    if (f.replyAge < kReplyAgeLimit && ++f.replyAge == kReplyAgeLimit) link.valuesCurrent.store(false);

    const uint32_t waypoint = link.pendingWaypoint.load();
    if (waypoint != kNothingPending) outbox.Add("!a", waypoint, "\r\n");
    const uint32_t taskLeg = link.pendingTaskLeg.load();
    // Repacked from task * 16 + leg to task * 256 + leg: task 2, leg 3 is pending as 35 and sent
    // as "!b515".
    if (taskLeg != kNothingPending) outbox.Add("!b", ((taskLeg >> 4) & 0xFF) * 256 + (taskLeg & 0x0F), "\r\n");

    if (link.alarmRequested.load()) {
        // The request stays set until its owner cancels it.
        if (AlarmDue(f)) outbox.Add("!c", "\r\n");
        return;
    }
    if (SendSettingRequest(link.mcCreadyRequest, "!g,m", outbox)) return;
    if (SendSettingRequest(link.ballastRequest, "!g,b", outbox)) return;
    if (SendSettingRequest(link.bugsRequest, "!g,u", outbox)) return;
    SendPoll(link, outbox);
}
