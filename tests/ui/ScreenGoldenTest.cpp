// Whole main screens over a white map compared with reviewed screenshots in
// tests/golden/screen-*.png. A mismatch leaves <name>.actual.png in the
// test's temporary folder; VANTORA_REBASELINE=1 writes the goldens anew (look
// at them before committing).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/SuaArea.h"
#include "data/Waypoint.h"
#include "tests/ui/ScreenTestSupport.h"

namespace {

// Each test sets up a scene on the shared fixture and calls ExpectGolden, which paints and
// compares the whole bitmap with a stored PNG.
class ScreenGoldenTest : public ::testing::Test, public screentest::ScreenFixture {
protected:
    // Every golden shares the same position, heights, speed, time, wind and target, so a test
    // changes only what its own screen needs.
    ScreenGoldenTest() {
        in.latitude = 52.0875f;
        in.longitude = 10.2041667f;
        in.trackDegrees = 40;
        in.altitude = 1450;
        in.qnhAltitude = 1450;
        in.pressureAltitude = 1450;
        in.gpsAltitude = 1472.6;
        in.groundSpeed = 54;
        in.utc = {26, 12, 13, 14, 7, 9};
        in.mcCready = 1.5;
        in.simulating = false;  // the wind shown is the computed one
        in.wind.computed = {4.2, 250};
        in.scaleValue = 10;
        target.bearing = 75.4;
        target.shownDistance = 23450;
        target.altitudeRequired = 1210;
    }

    // The actual image is saved first, so it exists whenever the comparison fails. Rebaselining
    // overwrites the golden with it just before loading, so that run compares the bitmap with
    // itself and passes.
    void ExpectGolden(const std::string& name) {
        Paint();
        const std::string actual = testing::TempDir() + name + ".actual.png";
        const std::string golden = std::string(VANTORA_SOURCE_DIR) + "/tests/golden/" + name + ".png";
        ASSERT_TRUE(bitmap.SavePng(actual));
        // Only the first character is checked, so any value starting with 1 rebaselines.
        if (const char* rebase = std::getenv("VANTORA_REBASELINE"); rebase && *rebase == '1') {
            ASSERT_TRUE(bitmap.SavePng(golden));
        }
        platform::Bitmap expected;
        // A missing or unreadable golden stops the test here and names the path.
        ASSERT_TRUE(expected.LoadPng(golden)) << golden;
        // Zero differing pixels are required, so a one-pixel change in layout, font or colour
        // fails the test.
        EXPECT_EQ(platform::DifferentPixels(bitmap, expected), 0) << "see " << actual;
    }
};

TEST_F(ScreenGoldenTest, NorthUpWithAllLowerNumbers) {
    in.settings.showBearing = in.settings.showTrack = in.settings.showTrackError = true;
    in.settings.showAverageNetto = in.settings.showSpeedToFly = true;
    in.nettoVario = -1.5;
    in.speedToFly = 30;
    task.pointCount = 4;  // before the start: the "Start" button
    ExpectGolden("screen-north-up");
}

TEST_F(ScreenGoldenTest, TrackUpWithManualWindAndZoomArrows) {
    in.trackUp = true;
    in.gliderY = 256;
    in.wind.manualOn = true;
    in.wind.manual = {5, 200};
    state.zoomButtonsShown = true;
    in.panActive = true;
    ExpectGolden("screen-track-up");
}

TEST_F(ScreenGoldenTest, PositionPage) {
    state.positionPageShown = true;
    ExpectGolden("screen-position");
}

TEST_F(ScreenGoldenTest, BallastPage) {
    state.ballastPageShown = true;
    in.ballast = 0.6;
    in.bugs = 95;
    ExpectGolden("screen-ballast");
}

TEST_F(ScreenGoldenTest, WindPageManual) {
    state.windPageShown = true;
    in.wind.manualOn = true;
    in.wind.manual = {5, 200};
    ExpectGolden("screen-wind-manual");
}

TEST_F(ScreenGoldenTest, WindPageAutoWithNumericDirectionAndHeadwind) {
    state.windPageShown = state.headwindShown = true;
    in.settings.showNumericWindDirection = in.settings.showDeltaWind = true;
    in.wind.instrumentReports = true;
    in.wind.instrument = {6.5, 230};
    in.headwind = 3.1;
    in.expectedHeadwind = 2.2;
    ExpectGolden("screen-wind-auto");
}

TEST_F(ScreenGoldenTest, GpsStatusBox) {
    // This repeats the constructor's setting; combined with no fix, it is the case that draws the
    // GPS status box.
    in.simulating = false;
    in.fixStatus = FixStatus::NoFix;
    ExpectGolden("screen-gps-status");
}

TEST_F(ScreenGoldenTest, WaypointPanel) {
    Waypoint w;
    w.number = 7;
    std::snprintf(w.name, sizeof w.name, "HEIDMOOR");
    std::snprintf(w.comment, sizeof w.comment, "GRASS 800M");
    w.landable = true;
    w.elevation = 164;
    w.latitude = 52.21f;
    w.longitude = 10.35f;
    w.distance = 12345;
    w.arrivalMargin = 250.6f;
    in.settings.showWaypointComments = in.settings.showWaypointCoordinates = true;
    // Pointing at a local is enough, because the paint runs inside ExpectGolden before w goes out
    // of scope.
    in.pickedWaypoint = &w;
    state.pickedWaypoint = 6;
    ExpectGolden("screen-waypoint-panel");
}

TEST_F(ScreenGoldenTest, AirspacePanel) {
    SuaArea a;
    a.closed = true;
    std::snprintf(a.classText, sizeof a.classText, "CLASS D");
    std::snprintf(a.name, sizeof a.name, "VANTFELD CTR");
    std::snprintf(a.baseText, sizeof a.baseText, "GND");
    std::snprintf(a.topsText, sizeof a.topsText, "FL95");
    // As with the waypoint, the local area outlives the paint in ExpectGolden.
    in.pickedSua = &a;
    state.pickedSua = 2;
    state.anyShutOff = true;
    ExpectGolden("screen-sua-panel");
}

}  // namespace
