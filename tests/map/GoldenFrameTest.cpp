// Whole map frames over the demo data compared with reviewed screenshots in
// tests/golden/map-*.png. A mismatch writes <name>.actual.png in the working
// directory; VANTORA_REBASELINE=1 writes the goldens anew (look at them
// before committing).
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/DataFileReader.h"
#include "data/DerivedData.h"
#include "map/Zoom.h"
#include "tests/map/MapTestSupport.h"

namespace {

// Data files are read from the source tree, so the build must define VANTORA_SOURCE_DIR. The
// trailing slash lets file names be appended directly.
const std::string kDemo = std::string(VANTORA_SOURCE_DIR) + "/assets/demo/My Documents/SUAsandWPs/";

// Differing pixels allowed: room for a rasteriser's odd pixel, not a layer.
constexpr int kTolerance = 40;

// Counts pixels whose RGB differs from the PNG at path, or returns -1 when cairo cannot load it or
// its size is not the frame's. Rows are read as uint32_t at data + y * stride, since stride can
// exceed width * 4. The top byte is masked off before comparing with Pixel's 24-bit value.
int CompareWithPng(const platform::Bitmap& frame, const std::string& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    int differing = -1;
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(png) == frame.Width() &&
        cairo_image_surface_get_height(png) == frame.Height()) {
        // Cairo requires a flush before its pixel data is read directly.
        cairo_surface_flush(png);
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        differing = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < frame.Width(); ++x) differing += (row[x] & 0xFFFFFF) != frame.Pixel(x, y);
        }
    }
    // On failure cairo returns an error surface rather than null, and it too must be destroyed.
    cairo_surface_destroy(png);
    return differing;
}

struct GoldenFrame : ::testing::Test {
    MapFixture f;

    GoldenFrame() {
        // Overrides the fixture's 0, under which longitude and latitude pixels share one scale.
        f.renderer->refLat = 52;
        DataFileReader reader(*f.renderer->waypointDb, *f.sua);
        EXPECT_TRUE(reader.ReadTextFile(kDemo + "Vantfeld.dat", platform::PathKind::Host));
        EXPECT_TRUE(reader.ReadTextFile(kDemo + "Vantfeld.sua", platform::PathKind::Host));
        RebuildDerived(*f.renderer->waypointDb, *f.sua, 10000);  // resets the scale to 10 km
        const Waypoint& home = f.renderer->waypointDb->waypoints[0];
        f.request.aircraftLat = home.latitude + 0.02f;
        f.request.aircraftLon = home.longitude - 0.05f;
        f.request.mapCentreLat = f.request.aircraftLat;
        f.request.mapCentreLon = f.request.aircraftLon;
        f.request.mapHeading = f.request.aircraftTrack = 40;
        f.request.targetIndex = 2;  // Heidmoor
        f.request.altitude = 1200;
        f.request.settings.labels = LabelSettings{true, false, 2, 1};
        f.request.settings.tracksOn = true;
        f.request.settings.recordTrailEveryFrame = true;
        // Home, Heidmoor, Moorbruck, home with photo sectors.
        const int task[] = {0, 2, 3, 0};
        for (int i = 0; i < 4; ++i) f.request.task.points[i].waypoint = task[i];
        f.request.task.count = 4;
        f.request.task.taskIndex = 1;
        f.request.settings.showFaiSector = true;
        f.request.turnpointRadius = 500;
        // Fixed margins and distances give each landable waypoint the same reachable-mark outcome
        // in every run.
        for (int i = 0; i < f.renderer->waypointDb->count; ++i) {
            Waypoint& w = f.renderer->waypointDb->waypoints[i];
            w.arrivalMargin = 300;
            w.distance = 20000;
        }
        // A short trail behind the glider.
        for (int i = 12; i > 0; --i) {
            // q copies the already moved request, so the steps add up. The aircraft is 0.024
            // degrees south after the first pass and 0.002 x 78 = 0.156 after the twelfth, while
            // the map centre stays put.
            MapRequest q = f.request;
            q.aircraftLat -= i * 0.002f;
            q.aircraftLon -= i * 0.0017f;
            f.request = q;
            // With recordTrailEveryFrame on, each of these draws adds a trail point.
            f.Draw();
        }
        // Back at the map centre, so each test's own frame shows the glider there with the trail
        // behind it.
        f.request.aircraftLat = f.request.mapCentreLat;
        f.request.aircraftLon = f.request.mapCentreLon;
    }

    // Any value of VANTORA_REBASELINE, even empty, writes the golden and skips the comparison. On
    // a missing golden or more than kTolerance differing pixels, <name>.actual.png is saved first,
    // so it exists even when ASSERT_GE stops the test.
    void Check(const std::string& name) {
        f.Draw();
        const std::string golden = std::string(VANTORA_SOURCE_DIR) + "/tests/golden/" + name + ".png";
        if (std::getenv("VANTORA_REBASELINE") != nullptr) {
            ASSERT_TRUE(f.frame.SavePng(golden));
            return;
        }
        const int differing = CompareWithPng(f.frame, golden);
        if (differing < 0 || differing > kTolerance) {
            ASSERT_TRUE(f.frame.SavePng(name + ".actual.png"));
        }
        ASSERT_GE(differing, 0) << "missing " << golden << " (VANTORA_REBASELINE=1 writes it)";
        EXPECT_LE(differing, kTolerance) << name << ": see " << name << ".actual.png";
    }
};

TEST_F(GoldenFrame, NorthUpWithTaskLabelsAndTrail) { Check("map-north-up"); }

TEST_F(GoldenFrame, TrackUpTurnsEverything) {
    f.request.trackUp = true;
    f.request.centreY = 256;
    Check("map-track-up");
}

TEST_F(GoldenFrame, AirspaceZoomedOut) {
    // No task and no labels leave airspace and waypoint symbols, after two zoom-outs from the 10
    // km scale.
    f.request.task.count = 0;
    f.request.settings.labels = LabelSettings{false, false, 0, 0};
    Zoom(*f.renderer, ZoomDirection::Out);
    Zoom(*f.renderer, ZoomDirection::Out);
    Check("map-airspace");
}

TEST_F(GoldenFrame, ZoomedInOnTheTargetWithCircleAndGates) {
    // 2400 pixels per degree is above the 1600 beyond which turnpoint circles are drawn. Radials
    // 300 to 60 run the arc gate through north.
    SetLatScale(*f.renderer, 2400);
    const Waypoint& target = f.renderer->waypointDb->waypoints[0];
    f.request.mapCentreLat = target.latitude + 0.01f;
    f.request.mapCentreLon = target.longitude;
    f.request.targetIndex = 0;
    f.request.settings.perpendicularGateOn = true;
    f.request.settings.gateLength = 2000;
    f.request.settings.arcGateOn = true;
    f.request.settings.arcGateRadius = 3;
    f.request.settings.arcGateRadial1 = 300;
    f.request.settings.arcGateRadial2 = 60;
    Check("map-zoomed-in");
}

}  // namespace
