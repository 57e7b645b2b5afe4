#pragma once
// The map renderer: the scale, the map bitmap holding the newest finished
// frame, the track history, the waypoint database and the map thread's
// request slot. One instance, owned by the application object; it is large,
// so own it on the heap.
//
// Threads: the scale changes only on the user-interface thread and is read
// by the map thread (atomics); the request and the map bitmap are copied
// under their own short locks; the map thread holds dataMutex while it reads
// the databases, so a reload that takes it never races a frame.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "data/DataExtents.h"
#include "data/Relaxed.h"
#include "data/WaypointDb.h"
#include "map/MapRequest.h"
#include "map/MapTypes.h"
#include "map/TrackHistory.h"
#include "platform/Bitmap.h"
#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/Thread.h"

struct SuaDb;

// Degrees to radians as the projection has always converted them.
inline constexpr double kMapDegToRad = 0.01745329;
// Metres to nautical miles, the map's turnpoint-circle and zoom factor.
inline constexpr double kMetresToNm = 0.00053996;
// ScaleValue's constant: metres covered by 60 pixels at one pixel per degree.
inline constexpr double kScaleMetres = 6667160.530409659;

class MapRenderer {
public:
    // Fills the map bitmap white, sets the initial scales, clears the trail
    // and connects the data loads' scale reset.
    MapRenderer();
    ~MapRenderer();  // stops the map thread if it runs
    MapRenderer(const MapRenderer&) = delete;
    MapRenderer& operator=(const MapRenderer&) = delete;

    MapScale Scale() const { return {latScale.load(), lonScale.load()}; }

    std::atomic<float> latScale{666.2965f};
    std::atomic<double> lonScale{666.2965f * 0.87};
    double refLat = 0;  // user-interface thread

    // Copied from each request by the map thread (its own use only).
    int centreX = 120;
    int centreY = 176;
    bool trackUp = false;

    // The pilot's distance unit factor (metres to unit), user-interface thread.
    double distanceUnitFactor = 0.001;
    bool distanceUnitIsKm = true;

    std::unique_ptr<WaypointDb> waypointDb;  // the data bounds are its extents
    SuaDb* sua = nullptr;                     // not owned; may be null
    std::mutex dataMutex;

    platform::Bitmap mapBitmap;
    std::mutex mapBitmapMutex;
    int mapBitmapWidth = 0;
    int mapBitmapHeight = 0;

    TrackHistory trail;

    std::string waypointFileNames[2];
    float startLat = 0;
    float startLon = 0;

    // Hit rectangles of the area target points, written by the map thread.
    std::array<PixelRect, MapTaskView::kMaxAreaPoints> areaTargetHitRects{};

    platform::Font fontTiny;

    // The request slot and the thread.
    platform::AutoResetEvent redrawEvent;
    std::mutex requestMutex;
    MapRequest request;
    // Called by the map thread after each finished frame (the window sends
    // itself the map-ready message 1026 through a synchronous send).
    std::function<void()> frameReady;
    std::atomic<bool> stopping{false};
    platform::AutoResetEvent threadFinished;
    std::atomic<int> framesDrawn{0};
    platform::Thread thread;
};

// latScale = s; lonScale = s x cos(refLat).
void SetLatScale(MapRenderer& renderer, float s);
// Distance in the distance unit covered by 60 pixels at latScale s.
double ScaleValue(float s, double distanceUnitFactor);
double ScaleValue(const MapRenderer& renderer);
// Sets latScale so that the scale value is `value` (window creation: 10).
void SetScaleValue(MapRenderer& renderer, double value);
// After a load: refLat, start position, scale value 10; after a merge:
// refLat only.
void ApplyDataExtents(MapRenderer& renderer, const DataExtents& extents, MapUpdate update);

// Holds the map thread off the databases (take it around a reload).
std::unique_lock<std::mutex> LockMapData(MapRenderer& renderer);
