// The map thread against a busy user-interface thread: requests, zooms,
// trail resets, touches reading hit rectangles and blits all at once.
#include <gtest/gtest.h>

#include <atomic>

#include "map/MapScreen.h"
#include "map/MapView.h"
#include "map/Zoom.h"
#include "platform/Event.h"
#include "tests/map/MapTestSupport.h"

namespace {

TEST(MapThreaded, FramesFollowRequestsWhileTheUiThreadWorks) {
    MapFixture f;
    for (int i = 0; i < 200; ++i) f.AddWaypoint(51.8f + i * 0.002f, 9.8f + i * 0.002f).landable = true;
    f.AddArea(51.9f, 9.9f, 52.1f, 10.1f);
    platform::AutoResetEvent frame;
    f.renderer->frameReady = [&frame] { frame.Set(); };
    ASSERT_TRUE(StartMapThread(*f.renderer));

    MapView view;
    PlaceGlider(view);
    AutoZoomState autoZoom;
    MapSettings settings;
    settings.tracksLength = 300;
    settings.recordTrailEveryFrame = true;
    platform::Bitmap back(240, 320);
    platform::Canvas backDc(back);
    int touches = 0;
    for (int i = 0; i < 60; ++i) {
        MapFix fix;
        fix.aircraftLat = fix.mapCentreLat = 52 + i * 0.001f;
        fix.aircraftLon = fix.mapCentreLon = 10;
        fix.trackDegrees = (i * 7) % 360;
        view.trackUp = i % 2 == 0;
        RequestFrameForFix(*f.renderer, view, fix, MapTaskView{}, settings, 500);
        if (i % 5 == 0) OnMapArrowKey(*f.renderer, autoZoom, i % 10 == 0 ? platform::Key::Up : platform::Key::Down);
        if (i % 7 == 0) TrailReset(f.renderer->trail, kEraseTracksCode, 300);
        // A touch reads what the last frame wrote.
        touches += f.renderer->waypointDb->waypoints[i].hitRect.left.load() > -1000000 ? 1 : 0;
        touches += f.sua->areas[0].drawn ? 1 : 0;
        OnMapReady(view);
        PaintMapView(*f.renderer, view, backDc, fix.trackDegrees);
        if (i % 10 == 0) frame.Wait();
    }
    EXPECT_GT(touches, 0);

    // The last request's frame, drawn on the thread, matches one drawn here.
    const MapRequest last = LatestMapRequest(*f.renderer);
    StopMapThread(*f.renderer);
    EXPECT_GE(f.renderer->framesDrawn.load(), 6);
    frame.Reset();
    ASSERT_TRUE(StartMapThread(*f.renderer));
    RequestMapFrame(*f.renderer, last);
    ASSERT_TRUE(frame.Wait(10000));
    StopMapThread(*f.renderer);

    // Draw the same frame here (the trail gains the same point again).
    TrailReset(f.renderer->trail, kEraseTracksCode, 300);
    f.request = last;
    f.Draw();
    platform::Bitmap threadFrame(240, 320);
    {
        std::lock_guard lock(f.renderer->mapBitmapMutex);
        threadFrame.CopyFrom(f.renderer->mapBitmap);
    }
    int differing = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) differing += threadFrame.Pixel(x, y) != f.frame.Pixel(x, y);
    EXPECT_LE(differing, 4);  // at most the trail's one dot
}

}  // namespace
