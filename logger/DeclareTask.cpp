/*
 * Runs the interactive half of declaring a task. It refuses while simulating or above ten points,
 * then branches on the equipment type. The GpsNav path may first write the points into the
 * logger's waypoint table near the top of its capacity. It then stores the task list and positions
 * in the transfer object and queues the task list and declare requests. The Cai302 path writes its
 * point lines, stores their coordinate parts for the later check and queues only the declare. Both
 * writers hold a ListenerPause while their lines go out.
 */
#include "logger/DeclareTask.h"

#include <algorithm>

#include "link/InstrumentLink.h"
#include "logger/CambridgeCommands.h"
#include "logger/ListenerPause.h"
#include "platform/Prompt.h"

namespace {

bool Ask(const char* text, const char* title) {
    // True only for a Yes answer; anything else counts as No.
    return platform::ShowPrompt(text, title, platform::PromptStyle::YesNo) == platform::kAnswerYes;
}

void Tell(const char* text, const char* title) { (void)platform::ShowPrompt(text, title); }

void ShowPanel(const DeclareContext& c) {
    // An empty callback shows no panel.
    if (c.showPanel) c.showPanel("Declaring Task");
}

std::array<DeclaredPosition, kGpsNavDeclarationSlots> Positions(const std::vector<DeclarationPoint>& points) {
    std::array<DeclaredPosition, kGpsNavDeclarationSlots> out{};
    // Points past nine are dropped; unused slots stay zero.
    for (size_t i = 0; i < points.size() && i < out.size(); ++i) {
        out[i] = {points[i].waypoint.latitude, points[i].waypoint.longitude};
    }
    return out;
}

// A ten-point task reaches a GPS-NAV as its first nine.
LoggerTaskList TaskListOf(const std::vector<DeclarationPoint>& points, int first) {
    LoggerTaskList list{};
    for (size_t i = 0; i < points.size() && i < 9; ++i) {
        // With a first number the points take consecutive numbers from it; otherwise each uses its
        // database index + 1. Example: first 40 gives 40, 41, 42; the clamp keeps each within a
        // byte.
        const int number = first > 0 ? first + static_cast<int>(i) : points[i].index + 1;
        list[i] = static_cast<uint8_t>(std::clamp(number, 0, 255));
    }
    return list;
}

void Declare(DeclareContext& c, const std::vector<DeclarationPoint>& points, int first) {
    // The transfer is filled before the requests are queued, so the listener checks against this
    // declaration.
    c.transfer.SetGpsNavDeclaration(TaskListOf(points, first), Positions(points));
    (void)QueueTaskList(c.link);
    (void)QueueDeclare(c.link, kDeclareGpsNav);
}

DeclareOutcome DeclareToGpsNav(DeclareContext& c, const std::vector<DeclarationPoint>& points) {
    const char* error = "Declaration Error";
    if (!Ask("Send Task Declaration to GPS-NAV?", "Declare Task?")) return DeclareOutcome::Cancelled;
    // Points already in the logger are declared by their database indices, and no waypoints are
    // written.
    if (c.link.state.taskInLogger.load()) {
        ShowPanel(c);
        Declare(c, points, 0);
        return DeclareOutcome::Queued;
    }
    if (!Ask("Send turnpoints?\n- GPS points will be overwritten.\n- GPS Display and L/S-NAV will not navigate on "
             "task.",
             "Points not in GPS")) {
        Tell("Cancelled, task turnpoints not in GPS.", error);
        return DeclareOutcome::Cancelled;
    }
    ShowPanel(c);
    c.link.state.taskInLogger = true;
    const int k = static_cast<int>(points.size());
    int n = c.link.loggerWaypointCount.load();
    // When k more points would pass capacity C, n drops to C - k. Example: k = 5 gives n = C - 5,
    // and the points are numbered C - 5 to C - 1.
    if (n + k > kLoggerWaypointCapacity) n = kLoggerWaypointCapacity - k;
    if (c.link.state.mode.load() != LinkMode::GpsNav) {
        Tell("Can't send task turnpoints to GPS-NAV version less than 6.0", error);
        return DeclareOutcome::Refused;
    }
    // Zero or less means no logger waypoints are known, or the task has at least as many points as
    // the capacity.
    if (n <= 0) {
        Tell("GPS turnpoints are unknown.  Quit and re-start Vantora, select Use GPS Waypoints Only or Use Both.",
             error);
        return DeclareOutcome::Refused;
    }
    // The same first number goes to the waypoint lines and the task list, so their numbers agree.
    if (!SendTaskWaypoints(c.link, n, points)) {
        Tell("Failed to send task turnpoints to GPS.", error);
        return DeclareOutcome::Failed;
    }
    Declare(c, points, n);
    return DeclareOutcome::Queued;
}

DeclareOutcome DeclareToCai302(DeclareContext& c, const std::vector<DeclarationPoint>& points) {
    if (!Ask("Send Task Declaration to CAI-302?", "Declare Task?")) return DeclareOutcome::Cancelled;
    ShowPanel(c);
    std::vector<CaiDeclaredPoint> sent;
    // On failure nothing is stored or queued, though `sent` may hold the points up to the failing
    // one.
    if (!SendCaiTaskPoints(c.link, points, sent)) {
        Tell("Failed to send task turnpoints to GPS.", "Declaration Error");
        return DeclareOutcome::Failed;
    }
    c.transfer.SetCaiPoints(sent);
    c.link.state.taskInLogger = true;
    (void)QueueDeclare(c.link, kDeclareCai302);
    return DeclareOutcome::Queued;
}

}  // namespace

DeclareOutcome DeclareTask(DeclareContext& c, const std::vector<DeclarationPoint>& points) {
    if (c.simulating) {
        Tell("Can't send task declaration while simulating.", "Simulating");
        return DeclareOutcome::Refused;
    }
    // Ten points are accepted here; the GpsNav task list keeps only the first nine.
    if (points.size() > kMaxDeclaredPoints) {
        Tell("Task maximum is ten turnpoints.", "Declaration Error.");
        return DeclareOutcome::Refused;
    }
    switch (c.link.state.equipment.load()) {
        case EquipmentType::GpsNav: return DeclareToGpsNav(c, points);
        case EquipmentType::Cai302: return DeclareToCai302(c, points);
        // Other equipment gets no message and nothing is sent.
        default: return DeclareOutcome::Ignored;
    }
}

bool SendTaskWaypoints(InstrumentLink& link, int first, const std::vector<DeclarationPoint>& points) {
    // The pause stays alive for the whole write; nothing is sent unless the port is free.
    ListenerPause pause(link);
    if (!pause.PortFree()) return false;
    for (size_t i = 0; i < points.size(); ++i) {
        const int number = first + static_cast<int>(i);
        // Numbers are checked point by point, so an out-of-range number stops the write after the
        // earlier points were already sent.
        if (number < 1 || number > kLoggerWaypointCapacity) return false;
        const CambridgeWaypoint w = ToCambridgeWaypoint(points[i].waypoint);
        // The link's table is updated before the line goes out, so it holds the point even when
        // the send fails.
        link.loggerWaypoints[static_cast<size_t>(number - 1)] = w;
        if (!SendLine(link.port, WaypointLine(number, w), LinePauses::AroundBreak)) {
            (void)SendBreaks(link.port, 1);
            return false;
        }
    }
    return true;
}

bool SendCaiTaskPoints(InstrumentLink& link, const std::vector<DeclarationPoint>& points,
                       std::vector<CaiDeclaredPoint>& sent) {
    ListenerPause pause(link);
    if (!pause.PortFree()) return false;
    sent.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        const CambridgeWaypoint w = ToCambridgeWaypoint(points[i].waypoint);
        // Parts are recorded before sending, so `sent` includes the point whose line fails.
        sent.push_back({SplitAngle(w.latitude), SplitAngle(w.longitude)});
        if (!SendLine(link.port, CaiTaskPointLine(static_cast<int>(i), w), LinePauses::AroundBreak)) {
            (void)SendBreaks(link.port, 1);
            return false;
        }
    }
    return true;
}

bool QueueTaskList(InstrumentLink& link) { return link.RequestSendTurnpoints(0); }

bool QueueDeclare(InstrumentLink& link, int number) { return link.RequestDeclare(static_cast<uint8_t>(number)); }
