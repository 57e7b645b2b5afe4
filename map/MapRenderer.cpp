/*
 * Keeps the renderer's zoom in step with the loaded data. A file-scope pointer names the newest
 * renderer, and the hook installed at construction forwards each data extents report to
 * ApplyDataExtents on it. latScale is the stored zoom, lonScale follows it through the cosine of
 * refLat, and the scale-value functions convert between latScale and the distance 60 pixels cover.
 */
#include "map/MapRenderer.h"

#include <cmath>

#include "map/MapThread.h"
#include "map/ScreenLayout.h"

namespace {

// The renderer whose scale the data loads reset (the newest one).
MapRenderer* g_dataLoadTarget = nullptr;

}  // namespace

MapRenderer::MapRenderer()
    : waypointDb(std::make_unique<WaypointDb>()), mapBitmap(kScreenW, kScreenH, platform::BitmapFill::White) {
    mapBitmapWidth = mapBitmap.Width();
    mapBitmapHeight = mapBitmap.Height();
    latScale = 666.2965f;
    // Until SetLatScale first runs, lonScale uses the fixed factor 0.87 rather than the cosine of
    // refLat.
    lonScale = static_cast<double>(latScale.load()) * 0.87;
    fontTiny = platform::Fonts().Create({16, 6, 600, "FontTiny"});
    g_dataLoadTarget = this;
    InstallMapReferenceHook([](const DataExtents& extents, MapUpdate update) {
        if (g_dataLoadTarget != nullptr) ApplyDataExtents(*g_dataLoadTarget, extents, update);
    });
}

MapRenderer::~MapRenderer() {
    StopMapThread(*this);
    // Clears the pointer only if no newer renderer has taken it; the hook then does nothing.
    if (g_dataLoadTarget == this) g_dataLoadTarget = nullptr;
}

void SetLatScale(MapRenderer& renderer, float s) {
    renderer.latScale = s;
    renderer.lonScale = s * std::cos(renderer.refLat * kMapDegToRad);
}

// With the km factor 0.001, latScale 666.716 gives 6667.16 / 666.716 = 10, the value SetScaleValue
// is given after a load.
double ScaleValue(float s, double distanceUnitFactor) { return kScaleMetres * distanceUnitFactor / s; }

double ScaleValue(const MapRenderer& renderer) {
    return ScaleValue(renderer.latScale.load(), renderer.distanceUnitFactor);
}

void SetScaleValue(MapRenderer& renderer, double value) {
    SetLatScale(renderer, static_cast<float>(kScaleMetres * renderer.distanceUnitFactor / value));
}

void ApplyDataExtents(MapRenderer& renderer, const DataExtents& extents, MapUpdate update) {
    renderer.refLat = (extents.maxLat + extents.minLat) / 2;
    if (update == MapUpdate::ReferenceOnly) return;
    renderer.startLat = static_cast<float>(renderer.refLat);
    renderer.startLon = static_cast<float>((extents.maxLon + extents.minLon) / 2);
    SetScaleValue(renderer, 10);
}

std::unique_lock<std::mutex> LockMapData(MapRenderer& renderer) {
    return std::unique_lock<std::mutex>(renderer.dataMutex);
}
