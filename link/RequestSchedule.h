#pragma once
// The live exchange with a Cambridge instrument: after each PCAID the parser
// writes at most one request line (besides the pending waypoint and task leg),
// and replies confirm what is pending.
#include "link/FlightData.h"

class RequestOutbox;
struct LinkState;

// A pending waypoint is done once the instrument reports it as destination.
void ConfirmPendingWaypoint(LinkState& link, const FlightData& data);
// A pending task and leg is done once the instrument reports them (only while
// a task is held by the logger).
void ConfirmPendingTaskLeg(LinkState& link, const FlightData& data);

// The requests after a PCAID in modes 3 and 6. The alarm is repeated at most
// every 15 seconds of local time.
void RunRequestSchedule(LinkState& link, RequestOutbox& outbox);
