/*
 * Runs the map thread and its single-slot hand-off. RequestMapFrame overwrites the one request
 * under requestMutex and sets the auto-reset event. The thread copies the latest request, draws a
 * whole frame into its own work bitmap, copies it into the shared map bitmap under mapBitmapMutex
 * and calls frameReady. StopMapThread sets the stopping flag, wakes the thread and pumps messages
 * until it signals that it has ended.
 */
#include "map/MapThread.h"

#include "data/SuaDb.h"
#include "map/MapLayers.h"
#include "map/MapRenderer.h"
#include "map/ScreenLayout.h"
#include "platform/MessageLoop.h"

namespace {

void MapThreadBody(MapRenderer& r) {
    // The work bitmap belongs to this thread alone, so drawing needs no lock; only the final copy
    // does.
    platform::Bitmap work(kScreenW, kScreenH);
    platform::Canvas dc(work);
    for (;;) {
        r.redrawEvent.Wait();
        // Checked after every wake, so the wake sent by StopMapThread ends the loop without
        // drawing a frame.
        if (r.stopping.load()) break;
        const MapRequest request = LatestMapRequest(r);
        DrawMapFrame(r, dc, request);
        {
            std::lock_guard lock(r.mapBitmapMutex);
            r.mapBitmap.CopyFrom(work, 0, 0, 0, 0, r.mapBitmapWidth, r.mapBitmapHeight);
        }
        r.framesDrawn.fetch_add(1);
        // Synchronous: the next frame starts only after the window knows of this one.
        if (r.frameReady) r.frameReady();
    }
    r.threadFinished.Set();
}

}  // namespace

void RequestMapFrame(MapRenderer& renderer, const MapRequest& request) {
    {
        std::lock_guard lock(renderer.requestMutex);
        // Overwriting means several requests sent before the thread wakes leave only the last, and
        // the event wakes it once for all of them.
        renderer.request = request;
    }
    renderer.redrawEvent.Set();
}

MapRequest LatestMapRequest(MapRenderer& renderer) {
    std::lock_guard lock(renderer.requestMutex);
    return renderer.request;
}

bool StartMapThread(MapRenderer& renderer) {
    // A second start while the thread exists counts as success.
    if (renderer.thread.Joinable()) return true;
    renderer.stopping = false;
    return renderer.thread.Start([&renderer] { MapThreadBody(renderer); }, platform::ThreadPriority::BelowNormal,
                                 "map");
}

void StopMapThread(MapRenderer& renderer) {
    if (!renderer.thread.Joinable()) return;
    renderer.stopping = true;
    renderer.redrawEvent.Set();
    // The thread may be waiting for the window to take its last frame: keep
    // serving sends until it has ended.
    (void)platform::WaitWhilePumping(renderer.threadFinished, platform::AutoResetEvent::kInfinite);
    renderer.thread.Join();
}

void DrawMapFrame(MapRenderer& r, platform::Canvas& dc, const MapRequest& q) {
    r.trackUp = q.trackUp;
    r.centreX = q.centreX;
    r.centreY = q.centreY;
    dc.FillRect(kScreenRect, platform::Brush::White());

    // Held to the end of the frame, so a reload that takes LockMapData waits for the whole frame
    // to finish.
    std::lock_guard dataLock(r.dataMutex);
    LayerContext ctx{r, dc, r.Scale(), MapCentre{q.mapCentreLat, q.mapCentreLon, q.mapHeading, q.trackUp,
                                                 q.centreX, q.centreY},
                     q.settings};
    if (r.sua != nullptr) {
        SuaDb& sua = *r.sua;
        // Kept from frame to frame so that its room is not made again; a
        // thread draws one frame at a time.
        thread_local TurnedOutlines turned;
        turned.Clear();
        // The fills marked in one mask and painted at once; a recording
        // lists them one by one.
        thread_local platform::PixelMask fills;
        platform::PixelMask* mask = dc.Recording() ? nullptr : &fills;
        // The mask is resized to the canvas each frame before any fill marks it.
        if (mask != nullptr) mask->Reset(dc.Width(), dc.Height());
        for (int i = 0; i < sua.count; ++i) {
            if (sua.areas[i].active) DrawSuaFill(ctx, sua.areas[i], &turned, mask);
        }
        if (mask != nullptr) {
            platform::CanvasSaver saver(dc);
            dc.SetBrush(platform::Brush::LightGrey());
            dc.FillMask(*mask);
        }
        // Drawn between the airspace fills and their outlines, so the outlines stay on top of the
        // course line.
        DrawCourseLine(ctx, q.aircraftLat, q.aircraftLon, q.targetIndex, q.task, q.turnpointRadius);
        for (int i = 0; i < sua.count; ++i) {
            if (sua.areas[i].active) DrawSuaOutline(ctx, sua.areas[i], &turned);
        }
    } else {
        DrawCourseLine(ctx, q.aircraftLat, q.aircraftLon, q.targetIndex, q.task, q.turnpointRadius);
    }
    const WaypointDb& db = *r.waypointDb;
    for (int i = 0; i < db.count; ++i) {
        if (db.waypoints[i].shown) DrawWaypoint(ctx, i, q.altitude);
    }
    if (q.settings.areaTaskOn) {
        // Only the inner task points; the first and last never get an area target.
        for (int i = 1; i < q.task.count - 1; ++i) DrawAreaTarget(ctx, q.task, i);
    }
    if (q.task.count > 0) DrawTask(ctx, q.task, q.turnpointRadius);

    std::lock_guard trailLock(r.trail.mutex);
    // Recorded under the trail lock before drawing, so this frame's trail already includes the
    // current position.
    if (q.loggerRecording || q.settings.recordTrailEveryFrame) {
        RecordTrailPoint(r.trail, q.settings.tracksLength, q.aircraftLat, q.aircraftLon);
    }
    if (q.settings.tracksOn) DrawTrail(ctx, r.trail);
}

void BlitMapBitmap(MapRenderer& renderer, platform::Canvas& backBuffer) {
    std::lock_guard lock(renderer.mapBitmapMutex);
    backBuffer.Blit({0, 0, renderer.mapBitmapWidth, renderer.mapBitmapHeight}, renderer.mapBitmap);
}
