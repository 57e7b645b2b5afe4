// The guards of the two pending requests for a Cambridge instrument: a
// destination only while listening and within the instrument's waypoints
// ("Exchange Active Waypoint" is checked by the callers, where the setting
// lives); a task leg only while listening with a
// task in the logger.
#include <gtest/gtest.h>

#include "link/InstrumentLink.h"

TEST(PendingRequests, WaypointOnlyWhenListeningAndWithinTheInstrumentsWaypoints) {
    struct Case {
        const char* legend;
        bool listening;
        int held;
        uint32_t n;
        bool taken;
    } cases[] = {
        {"all conditions met", true, 10, 7, true},
        {"the last waypoint held", true, 10, 10, true},
        {"beyond the waypoints held", true, 10, 11, false},
        {"not listening", false, 10, 7, false},
    };
    for (const Case& c : cases) {
        InstrumentLink link;
        link.listening = c.listening;
        link.loggerWaypointCount = c.held;
        link.SetPendingWaypoint(c.n);
        EXPECT_EQ(link.state.pendingWaypoint.load(), c.taken ? c.n : kNothingPending) << c.legend;
        EXPECT_EQ(link.state.destinationHold.load(), c.taken ? 3 : 0) << c.legend;
        link.listening = false;
    }
}

TEST(PendingRequests, TaskLegOnlyWhenListeningWithATaskInTheLogger) {
    struct Case {
        const char* legend;
        bool listening, taskInLogger;
        bool taken;
    } cases[] = {
        {"both", true, true, true},
        {"no task in the logger", true, false, false},
        {"not listening", false, true, false},
    };
    for (const Case& c : cases) {
        InstrumentLink link;
        link.listening = c.listening;
        link.state.taskInLogger = c.taskInLogger;
        link.SetPendingTaskLeg(2, 5);
        EXPECT_EQ(link.state.pendingTaskLeg.load(), c.taken ? 5u + 2u * 16u : kNothingPending) << c.legend;
        link.listening = false;
    }
}
