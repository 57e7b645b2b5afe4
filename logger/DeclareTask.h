#pragma once
// The user-interface half of a task declaration: the questions, the
// turnpoints written to the logger, then the task list and the declare line
// handed to the listener (which reads everything back and tells the pilot).
#include <functional>
#include <string>
#include <vector>

#include "data/Waypoint.h"
#include "logger/DeclarationTransfer.h"

class InstrumentLink;

// One task point as the task hands it over: the waypoint and its index in
// the waypoint database (logger waypoints sit in front, so index + 1 is a
// logger waypoint's number).
struct DeclarationPoint {
    Waypoint waypoint;
    int index = 0;
};

inline constexpr int kMaxDeclaredPoints = 10;

// The "Declaring Task" text panel; the screens decide how it looks.
using ShowDeclarePanel = std::function<void(const std::string& text)>;

struct DeclareContext {
    InstrumentLink& link;
    DeclarationTransfer& transfer;
    bool simulating = false;
    ShowDeclarePanel showPanel;  // may be empty
};

enum class DeclareOutcome {
    Refused,    // a message told the pilot why; nothing was sent
    Cancelled,  // the pilot answered No
    Failed,     // sending the turnpoints failed
    Queued,     // task list and/or declaration handed to the listener (or run at once)
    Ignored,    // equipment that takes no declaration
};

DeclareOutcome DeclareTask(DeclareContext& context, const std::vector<DeclarationPoint>& points);

// Writes the points as "C," lines numbered first, first + 1, ... into the
// logger and the link's table, with the listener stopped meanwhile.
[[nodiscard]] bool SendTaskWaypoints(InstrumentLink& link, int first, const std::vector<DeclarationPoint>& points);
// Writes the "D," 128 + i lines of a CAI-302; `sent` gets each line's parts.
[[nodiscard]] bool SendCaiTaskPoints(InstrumentLink& link, const std::vector<DeclarationPoint>& points,
                                     std::vector<CaiDeclaredPoint>& sent);

// Hands the "T" line, or the declare line for `number`, to the listener; at
// once on this thread when no listener runs.
bool QueueTaskList(InstrumentLink& link);
bool QueueDeclare(InstrumentLink& link, int number);
