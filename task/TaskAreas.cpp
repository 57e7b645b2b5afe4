/*
 * Builds the task's turn areas and the optional start cylinder as airspace records appended at the
 * end of the SuaDb, so they share its storage and count. Outlines are generated by
 * nav::CircleOutline or nav::SectorArcOutline straight into the record's lat/lon arrays, then
 * FinishRecord fills the common fields and the bounding box. Task::appendedAreas counts what was
 * appended, and RemoveTaskAreas subtracts exactly that count. AppendTaskAreas adds to
 * appendedAreas without clearing it, so RemoveTaskAreas must run before each new append or the
 * older records stay in the database.
 */
#include "task/TaskAreas.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/SuaDb.h"
#include "data/WaypointDb.h"
#include "nav/Outlines.h"
#include "task/TaskSettings.h"

namespace task {

namespace {

// Nautical miles in one metre; radii in km or statute miles are converted through metres to the
// nautical miles the outline generators take.
constexpr double kNmPerMetre = 0.00053996;
// The generator encloses the circle; this puts its vertices on it.
const double kOnCircle = std::cos(0.03);

// The sink writes into the record's own arrays, with room for kMaxPoints + 1 points, and its count
// starts at zero, so the generated outline needs no copy.
nav::OutlineSink SinkOf(SuaArea& area) {
    return nav::OutlineSink{std::span<float>(area.lat, SuaArea::kMaxPoints + 1),
                            std::span<float>(area.lon, SuaArea::kMaxPoints + 1), 0};
}

void SetText(char* field, size_t size, const char* text) { std::snprintf(field, size, "%s", text); }

// Box order is max latitude, min latitude, max longitude, min longitude, seeded from point 0; with
// pointCount 0 or 1 the box collapses to that point.
void FinishRecord(SuaArea& area, int floorFeet) {
    area.floor = floorFeet;
    area.floorIsFlightLevel = false;
    area.active = true;
    area.closed = true;
    area.shutOff = false;
    area.box[0] = area.box[1] = area.lat[0];
    area.box[2] = area.box[3] = area.lon[0];
    for (int i = 1; i < area.pointCount; ++i) {
        area.box[0] = std::fmax(area.box[0], area.lat[i]);
        area.box[1] = std::fmin(area.box[1], area.lat[i]);
        area.box[2] = std::fmax(area.box[2], area.lon[i]);
        area.box[3] = std::fmin(area.box[3], area.lon[i]);
    }
}

// Worked number: a 10 nm radius is passed as about 9.9955 nm (10 × cos 0.03), so the enclosing
// polygon's vertices fall on the requested circle.
void CircleAround(SuaArea& area, const Waypoint& centre, double radiusNm) {
    nav::OutlineSink sink = SinkOf(area);
    nav::CircleOutline(centre.latitude, centre.longitude, radiusNm * kOnCircle, sink);
    area.pointCount = sink.count;
}

void SectorAround(SuaArea& area, const Waypoint& centre, double radiusNm, int radial1, int radial2) {
    nav::OutlineSink sink = SinkOf(area);
    // Radial 2 gives the start and radial 1 the end, and the arc runs anticlockwise in plane angle
    // between them.
    const int start = nav::PlaneAngleFromRadial(radial2);
    const int end = nav::PlaneAngleFromRadial(radial1);
    // One place stays free for the turnpoint and one for the closing point.
    sink.latitudes = sink.latitudes.first(SuaArea::kMaxPoints - 2);
    sink.longitudes = sink.longitudes.first(SuaArea::kMaxPoints - 2);
    nav::SectorArcOutline(centre.latitude, centre.longitude, radiusNm, start, end, nav::ArcDirection::Anticlockwise,
                          sink);
    // The sector is closed by going from the arc's last point back through the centre to a copy of
    // the arc's first point, hence arc + 2 points.
    const int arc = sink.count;
    area.lat[arc] = centre.latitude;
    area.lon[arc] = centre.longitude;
    area.lat[arc + 1] = area.lat[0];
    area.lon[arc + 1] = area.lon[0];
    area.pointCount = arc + 2;
}

}  // namespace

// Example: "ABC" is padded to "ABC  ", " MOVE " then fills indexes 5 to 10, and a terminator at 11
// gives "ABC   MOVE ". For a name of 11 or more characters nothing is terminated at 11, so the
// tail of the old name stays after the mark.
Waypoint MovableTarget(const Waypoint& waypoint) {
    Waypoint target = waypoint;
    // The name is padded to its sixth character so the mark always lands there.
    size_t length = std::strlen(target.name);
    for (; length < 5; ++length) target.name[length] = ' ';
    std::memcpy(target.name + 5, " MOVE ", 6);
    if (length < 11) target.name[11] = '\0';
    target.name[Waypoint::kNameSize - 1] = '\0';
    return target;
}

// The name and class texts differ by unit: kilometres show the radius and both radials, miles only
// the radius. Floor is 0, tops text is "20000", and the record is silenced.
void BuildAssignedArea(SuaArea& area, const Waypoint& turnpoint, const TaskPoint& p, bool distanceInKilometres) {
    char text[SuaArea::kNameSize];
    std::snprintf(text, sizeof text, distanceInKilometres ? "%s Prescr. Area" : "%s Assigned Area", turnpoint.name);
    SetText(area.name, sizeof area.name, text);
    if (distanceInKilometres)
        std::snprintf(text, sizeof text, "%d km, %d deg, %d deg", p.areaRadius, p.areaRadial1, p.areaRadial2);
    else
        std::snprintf(text, sizeof text, "%d mile radius", p.areaRadius);
    SetText(area.classText, sizeof area.classText, text);
    SetText(area.baseText, sizeof area.baseText, "0");
    SetText(area.topsText, sizeof area.topsText, "20000");
    // Miles are turned into metres by dividing by kMilesPerMetre, then into nautical miles.
    const double radiusNm = distanceInKilometres ? p.areaRadius * 1000.0 * kNmPerMetre
                                                 : p.areaRadius / kMilesPerMetre * kNmPerMetre;
    if (p.areaRadial1 == p.areaRadial2)
        CircleAround(area, turnpoint, radiusNm);
    else
        SectorAround(area, turnpoint, p.areaRadius * 1000.0 * kNmPerMetre, p.areaRadial1, p.areaRadial2);
    FinishRecord(area, 0);
    area.silenced = true;
}

// The record's floor and base text are the gate height, and unlike assigned areas it is not
// silenced.
void BuildStartCylinder(SuaArea& area, const Waypoint& start, int radiusMiles, int heightFeet) {
    SetText(area.name, sizeof area.name, start.name);
    char text[SuaArea::kTextSize];
    std::snprintf(text, sizeof text, "%d", heightFeet);
    SetText(area.baseText, sizeof area.baseText, text);
    SetText(area.topsText, sizeof area.topsText, "20000");
    std::snprintf(text, sizeof text, "%d mi Start", radiusMiles);
    SetText(area.classText, sizeof area.classText, text);
    // Statute miles are divided by 1.15 to give nautical miles; for example 5 miles becomes about
    // 4.35 nm.
    CircleAround(area, start, radiusMiles / 1.15);
    FinishRecord(area, heightFeet);
    area.silenced = false;
}

void RemoveTaskAreas(Task& task, SuaDb& sua) {
    // Subtracts at most sua.count, so the count never goes negative even when appendedAreas is
    // larger.
    sua.count -= task.appendedAreas > sua.count ? sua.count : task.appendedAreas;
    task.appendedAreas = 0;
}

void RebuildAssignedArea(const Task& task, SuaDb& sua, const WaypointDb& waypoints, int point,
                         bool distanceInKilometres) {
    // Point 0, the start, never has an area, and out-of-range points are ignored.
    if (point < 1 || point >= task.pointCount) return;
    const TaskPoint& p = task.points[static_cast<size_t>(point)];
    const int w = PointWaypoint(task, point);
    // Quietly does nothing when the point's waypoint is missing or when no slot has been assigned
    // yet (areaSua outside the database).
    if (w < 0 || w >= waypoints.count || p.areaSua < 0 || p.areaSua >= sua.count) return;
    BuildAssignedArea(sua.areas[static_cast<size_t>(p.areaSua)], waypoints.waypoints[static_cast<size_t>(w)], p,
                      distanceInKilometres);
}

void AppendTaskAreas(Task& task, SuaDb& sua, const WaypointDb& waypoints, const TaskSettings& settings,
                     AreaDialogs dialogs, AreaEditor edit, void* context) {
    if (settings.PrescrAreaTaskOn) {
        // Only points whose `changed` flag is set get their area target reset to the "MOVE" copy
        // of their waypoint. Unchanged points keep any target the pilot has moved.
        for (int i = 0; i < task.pointCount && i < kMaxAreaTaskPoints; ++i) {
            TaskPoint& p = task.points[static_cast<size_t>(i)];
            const int w = PointWaypoint(task, i);
            if (p.changed && w >= 0 && w < waypoints.count)
                p.areaTarget = MovableTarget(waypoints.waypoints[static_cast<size_t>(w)]);
        }
        // Only intermediate points get areas, so the first and last points are skipped. Example: 5
        // points with sua.count 40 give points 1 to 3 slots 40 to 42, and the start cylinder then
        // takes slot 43.
        for (int i = 1; i <= task.pointCount - 2 && i < kMaxAreaTaskPoints; ++i) {
            if (sua.count >= SuaDb::kCapacity) break;
            // The slot is reserved and counted before anything is built. With Skip, the record
            // left in that slot from earlier is kept as it is.
            task.points[static_cast<size_t>(i)].areaSua = sua.count++;
            ++task.appendedAreas;
            if (dialogs == AreaDialogs::Skip) continue;
            // The editor runs first so that the rebuild uses the radius and radials it leaves in
            // the task point.
            if (edit) edit(task, i, context);
            RebuildAssignedArea(task, sua, waypoints, i, settings.distanceInKilometres);
        }
    }
    const int start = PointWaypoint(task, 0);
    // The cylinder is appended only after all area slots, and only when a slot is still free and
    // point 0 has a waypoint.
    if (settings.USGateOn && start >= 0 && start < waypoints.count && sua.count < SuaDb::kCapacity) {
        BuildStartCylinder(sua.areas[static_cast<size_t>(sua.count++)], waypoints.waypoints[static_cast<size_t>(start)],
                           settings.USGateRadius, settings.USGateHeight);
        ++task.appendedAreas;
    }
}

}  // namespace task
