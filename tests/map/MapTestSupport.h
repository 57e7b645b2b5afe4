/*
 * Gives each map test its own renderer, airspace store, 240 x 320 frame and request. Tests fill
 * the stores through AddWaypoint and AddArea and adjust request. They then call Draw or Record,
 * which hand renderer and request to DrawMapFrame on a canvas over frame, and read pixels back
 * with Black, White and CountNonWhite. The renderer only points at the airspace store, which the
 * constructor wires up.
 */
#pragma once
// A renderer with empty databases, centred on 52N 10E north-up at 360 pixels
// per degree, drawing frames synchronously into a bitmap.
#include <memory>
#include <string>

#include "data/SuaDb.h"
#include "data/Text.h"
#include "data/WaypointDb.h"
#include "map/MapRenderer.h"
#include "map/MapThread.h"
#include "platform/Canvas.h"

struct MapFixture {
    std::unique_ptr<MapRenderer> renderer = std::make_unique<MapRenderer>();
    std::unique_ptr<SuaDb> sua = std::make_unique<SuaDb>();
    platform::Bitmap frame{240, 320};
    MapRequest request;

    MapFixture() {
        renderer->sua = sua.get();
        renderer->refLat = 0;  // lonScale = latScale
        SetLatScale(*renderer, 360);
        request.aircraftLat = request.mapCentreLat = 52;
        request.aircraftLon = request.mapCentreLon = 10;
        request.settings.tracksOn = false;
        request.settings.labels = LabelSettings{false, false, 0, 0};
    }

    void Draw() {
        platform::Canvas dc(frame);
        DrawMapFrame(*renderer, dc, request);
    }
    // The calls of one frame, one line each.
    std::string Record() {
        std::string calls;
        platform::Canvas dc(frame);
        dc.Record(&calls);
        DrawMapFrame(*renderer, dc, request);
        return calls;
    }

    bool Black(int x, int y) const { return frame.Pixel(x, y) == 0x000000; }
    bool White(int x, int y) const { return frame.Pixel(x, y) == 0xFFFFFF; }
    int CountNonWhite() const {
        int n = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) n += frame.Pixel(x, y) != 0xFFFFFF;
        return n;
    }

    Waypoint& AddWaypoint(float lat, float lon, const char* name = "WP") {
        WaypointDb& db = *renderer->waypointDb;
        Waypoint& w = db.waypoints[db.count++];
        // Clears whatever an earlier use of the slot left.
        w = Waypoint{};
        // Set after the increment, so numbers start at 1: the second waypoint added is 2.
        w.number = db.count;
        w.latitude = lat;
        w.longitude = lon;
        w.shown = true;
        CopyText(w.name, name);
        return w;
    }

    // A rectangle of airspace; closed unless told otherwise.
    SuaArea& AddArea(float south, float west, float north, float east, bool closed = true) {
        SuaArea& a = sua->areas[sua->count++];
        const float lats[] = {south, north, north, south, south};
        const float lons[] = {west, west, east, east, west};
        // Closed areas repeat the south-west corner as a fifth point. Open ones stop at the
        // south-east corner, leaving the south edge out.
        a.pointCount = closed ? 5 : 4;
        for (int i = 0; i < a.pointCount; ++i) a.lat[i] = lats[i], a.lon[i] = lons[i];
        // box holds north, south, east and west in that order.
        a.box[0] = north, a.box[1] = south, a.box[2] = east, a.box[3] = west;
        a.active = true;
        a.closed = closed;
        return a;
    }
};
