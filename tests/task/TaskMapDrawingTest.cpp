// The map's drawing of a task built by the task code, pixel by pixel: the
// area targets with their diamonds, labels and hit rectangles, the course
// line to an area target, the FAI sector and the three start gates. The map
// is centred on 52N 10E at 360 pixels per degree, north up, so a point's
// pixel is (120 + 360 * dlon, 176 - 360 * dlat).
#include <gtest/gtest.h>

#include "task/TaskAreas.h"
#include "task/TaskMapView.h"
#include "task/TaskSettings.h"
#include "tests/map/MapTestSupport.h"

namespace {

struct TaskMapDrawing : MapFixture, ::testing::Test {
    std::unique_ptr<task::Task> t = std::make_unique<task::Task>();
    task::TaskSettings settings;

    // A task over waypoints at the given (lat, lon), in order.
    void MakeTask(std::initializer_list<std::pair<float, float>> points) {
        WaypointDb& db = *renderer->waypointDb;
        for (auto [lat, lon] : points) {
            Waypoint& w = AddWaypoint(lat, lon, "TP");
            w.turnpoint = true;
            w.shown = false;  // only the task layer draws
            db.taskCapable[static_cast<size_t>(db.taskCapableCount++)] = db.count - 1;
        }
        task::RebuildTaskEntries(*t, db);
        for (int i = 0; i < db.count; ++i) {
            t->points[static_cast<size_t>(t->pointCount++)].entry = i;
            t->points[static_cast<size_t>(i)].areaTarget = task::MovableTarget(db.waypoints[static_cast<size_t>(i)]);
        }
        request.task = task::MapViewOf(*t);
    }
};

TEST_F(TaskMapDrawing, LegsOnlyWithoutGates) {
    MakeTask({{52.0f, 10.0f}, {52.2f, 10.0f}});
    Draw();
    EXPECT_TRUE(Black(120, 176));   // dotted leg from (120,176) up to (120,104)
    EXPECT_TRUE(White(121, 176));
    EXPECT_TRUE(White(135, 176));
    EXPECT_TRUE(White(124, 100));
}

TEST_F(TaskMapDrawing, StartGatesAndSector) {
    MakeTask({{52.0f, 10.0f}, {52.2f, 10.0f}});
    struct Case {
        const char* legend;
        void (*set)(MapSettings&);
        std::vector<std::pair<int, int>> black, white;
    } cases[] = {
        {"perpendicular line of 10 km across point 0 (16 pixels each side)",
         [](MapSettings& s) {
             s.perpendicularGateOn = true;
             s.gateLength = 10000;
         },
         {{105, 176}, {135, 176}},
         {{100, 176}, {140, 176}}},
        {"arc gate of 10 km around point 1 from 90 to 270 degrees: the south half",
         [](MapSettings& s) {
             s.arcGateOn = true;
             s.arcGateRadius = 10;
             s.arcGateRadial1 = 90;
             s.arcGateRadial2 = 270;
         },
         {{120, 136}},
         {{120, 72}}},
        {"Argentine arc around point 1 through point 0",
         [](MapSettings& s) { s.argentineArcOn = true; },
         {{125, 175}, {115, 175}, {151, 168}, {90, 169}},
         {{150, 165}, {125, 177}}},
        {"FAI sectors: at point 1 (120,103) away from point 0, at point 0 away from point 1",
         [](MapSettings& s) { s.showFaiSector = true; },
         {{123, 100}, {117, 100}, {126, 97}, {114, 97}, {123, 179}, {117, 179}},
         {{123, 106}, {123, 173}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        request.settings = MapSettings{};
        request.settings.tracksOn = false;
        request.settings.labels = LabelSettings{false, false, 0, 0};
        c.set(request.settings);
        frame.Fill(0xFFFFFF);
        Draw();
        for (auto [x, y] : c.black) EXPECT_TRUE(Black(x, y)) << x << "," << y;
        for (auto [x, y] : c.white) EXPECT_TRUE(White(x, y)) << x << "," << y;
    }
}

TEST_F(TaskMapDrawing, AreaTargetsAndTheCourseLineToOne) {
    // Start, two turnpoints with areas, finish.
    MakeTask({{52.0f, 10.0f}, {52.1f, 10.1f}, {52.1f, 9.9f}, {52.0f, 9.95f}});
    request.settings.areaTaskOn = true;
    request.settings.labels = LabelSettings{true, true, 1, 1};
    t->points[1].areaTarget.latitude = 52.05f;  // moved inside its area: pixel (156, 158)
    t->taskIndex = 1;
    request.task = task::MapViewOf(*t);
    request.targetIndex = 1;
    request.aircraftLat = 51.95f;  // the glider at (156,193), south of both
    request.aircraftLon = 10.1f;
    const std::string calls = Record();
    Draw();
    // Diamonds at the targets of points 1 and 2 (not the start or finish).
    EXPECT_TRUE(Black(156, 158));
    EXPECT_TRUE(Black(84, 140));
    const PixelRect& hit1 = renderer->areaTargetHitRects[1];
    EXPECT_LE(hit1.left, 156);
    EXPECT_GE(hit1.right, 156);
    EXPECT_LE(hit1.top, 158);
    EXPECT_GE(hit1.bottom, 158);
    const PixelRect& hit2 = renderer->areaTargetHitRects[2];
    EXPECT_LE(hit2.left, 84);
    EXPECT_GE(hit2.right, 84);
    EXPECT_EQ(renderer->areaTargetHitRects[3].right, 0);  // the finish has no target drawn
    // Labels with the waypoints' numbers and names.
    EXPECT_NE(calls.find("TextOut 160,150 \" 2 TP\" FontTiny"), std::string::npos) << calls;
    EXPECT_NE(calls.find("TextOut 87,132 \" 3 TP\" FontTiny"), std::string::npos) << calls;
    // The course line runs from the glider up to the area target, not on to the waypoint (156,140).
    EXPECT_NE(calls.find("Polyline 156,193 156,158 pen=#070000/2"), std::string::npos) << calls;
    EXPECT_FALSE(White(156, 175));
    EXPECT_TRUE(White(156, 148));
}

}  // namespace
