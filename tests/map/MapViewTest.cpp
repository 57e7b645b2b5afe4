// The map view on the user-interface thread: where the glider sits, panning
// and its expiry, and what the paint draws over the newest frame.
#include <gtest/gtest.h>

#include "map/MapScreen.h"
#include "map/MapView.h"
#include "tests/map/MapTestSupport.h"

namespace {

TEST(MapView, GliderAndCentreFollowTheOrientation) {
    MapView view;
    view.trackUp = true;
    PlaceGlider(view);
    EXPECT_EQ(view.gliderX, 120);
    EXPECT_EQ(view.gliderY, 256);
    EXPECT_EQ(view.centreY, 256);
    EXPECT_EQ(view.trackUpVisible, (platform::Rect{120 - 256, 0, 120 + 256, 512}));
    view.trackUp = false;
    PlaceGlider(view);
    EXPECT_EQ(view.gliderY, 176);
    EXPECT_EQ(view.centreY, 176);
}

TEST(MapView, APannedMapMovesTheGliderNotTheCentre) {
    MapFixture f;  // 360 pixels per degree
    MapView view;
    PlaceGlider(view);
    view.panActive = true;
    view.panLatOffset = 0.125f;  // the map centre 45 pixels north and 22.5 west of the glider
    view.panLonOffset = -0.0625f;
    for (bool enabled : {true, false}) {
        view.panEnabled = enabled;
        MapFix fix;
        fix.aircraftLat = 52;
        fix.aircraftLon = 10;
        const GeoPoint centre = MapCentreFor(view, fix.aircraftLat, fix.aircraftLon);
        fix.mapCentreLat = centre.lat;
        fix.mapCentreLon = centre.lon;
        RequestFrameForFix(*f.renderer, view, fix, MapTaskView{}, MapSettings{}, 500);
        const MapRequest q = LatestMapRequest(*f.renderer);
        EXPECT_EQ(q.centreY, 176);
        EXPECT_FLOAT_EQ(q.mapCentreLat, enabled ? 52.125f : 52.0f);
        EXPECT_EQ(view.gliderX, enabled ? 142 : 120) << enabled;
        EXPECT_EQ(view.gliderY, enabled ? 221 : 176) << enabled;
    }
}

TEST(MapView, PanExpiresAfterThirtySecondsAlsoOverMidnight) {
    struct Case {
        int panned, now;
        bool expired;
    };
    for (const Case& c : {Case{100, 130, false}, Case{100, 131, true}, Case{86390, 15, false},
                          Case{86390, 25, true}}) {
        MapView view;
        view.trackUp = true;
        view.panActive = true;
        view.panLatOffset = 0.5f;
        view.gliderY = 300;
        view.lastPanSecond = c.panned;
        EXPECT_EQ(ExpirePan(view, c.now), c.expired) << c.now;
        EXPECT_EQ(view.panActive, !c.expired);
        if (c.expired) {
            EXPECT_EQ(view.panLatOffset, 0);
            EXPECT_EQ(view.gliderY, 256);
        }
    }
}

TEST(MapView, PaintCopiesTheNewFrameAndDrawsGliderAndNorthArrow) {
    MapFixture f;
    f.renderer->mapBitmap.Fill(0xC0C0C0);
    platform::Bitmap back(240, 320);
    platform::Canvas dc(back);
    MapView view;
    PlaceGlider(view);
    view.newMapFrame = true;
    PaintMapView(*f.renderer, view, dc, 90);
    EXPECT_FALSE(view.newMapFrame);
    EXPECT_EQ(back.Pixel(10, 10), 0xC0C0C0u);
    // North-up: the arrow turned by the track points east from (120, 176).
    EXPECT_EQ(back.Pixel(128, 176), 0u);
    EXPECT_EQ(back.Pixel(120, 163), 0xC0C0C0u);
    // The north arrow stands upright, its tip 10 pixels above (225, 305).
    EXPECT_EQ(back.Pixel(225, 298), 0u);

    // Track-up: the upright glider and the north arrow turned by 360 - 90,
    // its tip now left of the centre.
    back.Fill(0xFFFFFF);
    view.trackUp = true;
    PlaceGlider(view);
    PaintMapView(*f.renderer, view, dc, 90);
    EXPECT_EQ(back.Pixel(10, 10), 0xFFFFFFu);  // no new frame: nothing copied
    for (int x = 106; x <= 134; ++x) EXPECT_EQ(back.Pixel(x, 255), 0u) << x;
    EXPECT_EQ(back.Pixel(120, 265), 0u);
    EXPECT_EQ(back.Pixel(218, 305), 0u);
    EXPECT_EQ(back.Pixel(225, 298), 0xFFFFFFu);
}

}  // namespace
