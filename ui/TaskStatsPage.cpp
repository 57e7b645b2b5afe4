/*
 * Draws the task statistics page and its compact estimate variant, and records in TaskStatsRects
 * where each touchable part was drawn. Both drawing functions run task::ComputeLegs and then
 * task::UpdateStatistics on the shared task before they read any leg or total value. The full page
 * draws a table with a header row, one row per leg and a total row. It then places the estimate
 * box, the time boxes and an optional move-points button at heights that depend on how many rows
 * the table took.
 */
#include "ui/TaskStatsPage.h"

#include "map/ScreenLayout.h"

using platform::Rect;

namespace {

// Row r of the table starts at y = kTableTop + r*kRowHeight and is 18 pixels tall, so row 2 starts
// at y 80.
constexpr int kTableTop = 44;
constexpr int kRowHeight = 18;

Rect Shifted(Rect r, int dy) { return {r.left, r.top + dy, r.right, r.bottom + dy}; }

// Values under 100 in the display unit go through FormatNumber with one place, and larger ones
// show as the rounded integer, which keeps the column narrow.
BoxText DistanceText(double metres, const nav::Units& units) {
    const double shown = metres * units.distance.factor;
    return shown < 100 ? FormatNumber(shown, 1) : Printf("%d", Rounded(shown));
}

// Each call first paints its band white, so a redrawn row leaves nothing of the old one, and the
// CanvasSaver restores the font and background mode on return. Speed and distance are also passed
// to Note, joined as one "speed|distance" string.
void Row(const Painter& p, int row, std::string_view name, std::string_view speed, std::string_view distance) {
    const int top = kTableTop + row * kRowHeight;
    platform::Canvas& dc = p.dc;
    platform::CanvasSaver saver(dc);
    dc.FillRect({0, top, 240, top + kRowHeight}, platform::Brush::White());
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.SetFont(p.fonts.small);
    dc.DrawText({0, top, 150, top + kRowHeight}, name, platform::TextFormat::Left);
    dc.DrawText({150, top, 200, top + kRowHeight}, speed, platform::TextFormat::Left);
    dc.DrawText({200, top, 320, top + kRowHeight}, distance, platform::TextFormat::Left);
    const BoxText line = Printf("%.*s|%.*s", static_cast<int>(speed.size()), speed.data(),
                                static_cast<int>(distance.size()), distance.data());
    p.Note(DrawnKind::PanelLine, {0, top, 240, top + kRowHeight}, name, line.View());
}

// Maps a task point to its waypoint entry's label; point must be below pointCount and its entry
// index must be valid, because neither is checked here.
std::string_view Label(const task::Task& t, int point) {
    return t.entries[static_cast<size_t>(t.points[static_cast<size_t>(point)].entry)].label;
}

// Seconds still to fly at the estimate, 0 without one.
int Remaining(const TaskStatsInput& in) { return task::RemainingSeconds(in.task, in.stats, in.distanceToTarget); }

}  // namespace

// Negative input shows as 0:00:00, and hours do not wrap, so 3725 gives 1:02:05 and 90000 gives
// 25:00:00.
BoxText FormatDuration(int seconds) {
    if (seconds < 0) seconds = 0;
    return Printf("%d:%2.2d:%2.2d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// movePointsShown is cleared first, so a button from an earlier draw is not treated as touchable
// when this draw leaves it out.
void DrawTaskStats(const Painter& p, const TaskStatsInput& in, TaskStatsRects& rects) {
    rects.ok = CellRect(1, 9, 4);
    DrawButton(p, "OK", "", rects.ok, Edge::Raised);
    rects.movePointsShown = false;
    task::Task& t = in.task;
    // With no points, only the OK button and the No Task box are drawn, and the other rects keep
    // their earlier values.
    if (t.pointCount == 0) {
        DrawBox(p, " No Task", "No Task Entered", CellRect(1, 1, 8), ScreenFont::Huge, platform::Brush::White(),
                Edge::Raised);
        return;
    }
    // Legs must be computed before the statistics are updated, and both must happen before any leg
    // speed, distance or average below is read.
    task::ComputeLegs(t, in.waypoints, in.settings);
    task::UpdateStatistics(t, in.distanceToTarget, in.now);
    const nav::Units& u = in.units;
    DrawIntBox(p, Rounded(task::DistanceToGo(t, in.distanceToTarget) * u.distance.factor), "Dist To Go",
               CellRect(1, 1, 4), Edge::Raised);
    DrawIntBox(p, Rounded(t.averageSpeed * u.speed.factor), "Average Speed", CellRect(1, 5, 4), Edge::Raised);

    Row(p, 0, Printf("%15s", std::string(Label(t, 0)).c_str()).View(), Printf("%5s", "Spd.").View(),
        Printf("%5s", "Dist.").View());
    // Row k shows the leg that ends at point k; a leg speed under 1 display unit prints as blanks.
    for (int k = 1; k < t.pointCount; ++k) {
        const task::TaskPoint& pt = t.points[static_cast<size_t>(k)];
        const double speed = pt.legSpeed * u.speed.factor;
        Row(p, k, Printf("%15s", std::string(Label(t, k)).c_str()).View(),
            speed < 1 ? Printf("  ").View() : Printf("%d", Rounded(speed)).View(),
            DistanceText(pt.legDistance, u).View());
    }
    const bool finished = t.finished;
    // The total speed shows only when the task is finished and elapsed time is nonzero, which also
    // keeps the division away from zero. The total distance is the distance flown when finished,
    // else the task distance.
    const BoxText totalSpeed =
        finished && t.elapsedTime != 0 ? FormatNumber(t.distanceFlown / t.elapsedTime * u.speed.factor, 1)
                                       : Printf("   ");
    Row(p, t.pointCount, "Total", totalSpeed.View(),
        DistanceText(finished ? t.distanceFlown : t.taskDistance, u).View());
    // Example: three points give rows 0 to 3, so tableBottom = 44 + 4*18 = 116 and the estimate
    // box starts at y 134.
    const int tableBottom = kTableTop + (t.pointCount + 1) * kRowHeight;

    // The estimate one row below the table, kept on the screen.
    Rect estimate{0, tableBottom + kRowHeight, 80, tableBottom + kRowHeight + kGridCellHeight};
    // A long table would push the box past y 320, so it is pinned to y 280–320 instead.
    if (estimate.bottom > 320) estimate = {0, 280, 80, 320};
    rects.estimate = estimate;
    // With the editor closed, the estimate follows the average speed. Opening the editor clears
    // followAverage and draws up and down halves, 40 pixels wide, to the right of the box; speedUp
    // and speedDown are refreshed only in that case.
    if (!in.stats.speedEditorOpen) {
        task::FollowAverage(in.stats, t);
        DrawIntBox(p, Rounded(in.stats.estimateSpeed * u.speed.factor), "Estimate Speed", estimate, Edge::Raised);
    } else {
        in.stats.followAverage = false;
        rects.speedUp = {estimate.right, estimate.top, estimate.right + 40, estimate.top + kGridCellHeight / 2};
        rects.speedDown = {estimate.right, estimate.top + kGridCellHeight / 2, estimate.right + 40, estimate.bottom};
        DrawSpinBox(p, Rounded(in.stats.estimateSpeed * u.speed.factor), "Completion Speed", estimate, rects.speedUp,
                    rects.speedDown);
    }
    const int remaining = Remaining(in);
    // The time boxes move down with the estimate box: this one by estimate.top, and the next pair
    // one grid cell further.
    const Rect total = Shifted(CellRect(1, 5, 6), estimate.top);
    if (!finished)
        DrawBox(p, FormatDuration(remaining + t.elapsedTime).View(), "Estimated Total Time", total, ScreenFont::Huge,
                platform::Brush::White(), Edge::Raised);
    else
        DrawBox(p, FormatDuration(t.elapsedTime).View(), "Elapsed Time", total, ScreenFont::Huge,
                platform::Brush::White(), Edge::Raised);
    const int below = estimate.top + kGridCellHeight;
    DrawBox(p, FormatDuration(t.points[0].reachedTime).View(), "Start Time", Shifted(CellRect(1, 1, 5), below),
            ScreenFont::Huge, platform::Brush::White(), Edge::Raised);
    // The ETA wraps at midnight: now 86000 with 1000 s remaining gives 600, shown as 0:10:00.
    if (!finished)
        DrawBox(p, FormatDuration((in.now + remaining) % 86400).View(), "ETA", Shifted(CellRect(1, 6, 5), below),
                ScreenFont::Huge, platform::Brush::White(), Edge::Raised);
    else
        DrawBox(p, FormatDuration(t.finishTime).View(), "Finish Time", Shifted(CellRect(1, 6, 5), below),
                ScreenFont::Huge, platform::Brush::White(), Edge::Raised);
    if (in.settings.PrescrAreaTaskOn) {
        const Rect cell = CellRect(1, 3, 8);
        // The button takes the cell's width but fixed heights from y 279 to 319, at the bottom of
        // the screen.
        rects.movePoints = {cell.left, 279, cell.right, 319};
        rects.movePointsShown = true;
        DrawSmallButton(p, "Move Pts", "Move Area Turnpoints", rects.movePoints, ScreenFont::Large, Edge::Raised);
    }
}

// Draws only the OK button and one time box, after the same leg and statistics update as the full
// page. The box shows elapsed time when the task is finished, otherwise remaining plus elapsed.
void DrawTaskEstimate(const Painter& p, const TaskStatsInput& in, TaskStatsRects& rects) {
    rects.ok = CellRect(1, 9, 4);
    DrawButton(p, "OK", "", rects.ok, Edge::Raised);
    task::Task& t = in.task;
    task::ComputeLegs(t, in.waypoints, in.settings);
    task::UpdateStatistics(t, in.distanceToTarget, in.now);
    if (t.finished)
        DrawBox(p, FormatDuration(t.elapsedTime).View(), "Elapsed Time", CellRect(1, 1, 6), ScreenFont::Huge,
                platform::Brush::White(), Edge::Raised);
    else
        DrawBox(p, FormatDuration(Remaining(in) + t.elapsedTime).View(), "Estimated Total Time", CellRect(1, 1, 6),
                ScreenFont::Huge, platform::Brush::White(), Edge::Raised);
}
