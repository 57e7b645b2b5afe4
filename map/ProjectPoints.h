#pragma once
// Many points projected at once (airspace outlines: hundreds of thousands a
// frame), four at a time where the processor has SSE2. Each pixel is exactly
// ProjectFlat's: the same single- and double-precision operations in the same
// order, lane by lane; an outline with a point out of range or not a number
// is projected by ProjectFlat itself.
#include "data/SuaArea.h"
#include "map/Projection.h"

struct MergedPixels {
    int count = 0;
    PixelExtent extent{};  // of the pixels kept; meaningful when count > 0
};

// The pixels of (lat[i], lon[i]) for i < count, each run of equal pixels
// kept once, written both to `out` and to `pixels` (each taking up to count
// entries); answers the number kept and their extent.
MergedPixels ProjectMergedOutline(const MapScale& scale, const MapCentre& centre, const float* lat,
                                  const float* lon, int count, platform::Point* out, PixelPoint* pixels);

// The same, answering the number kept only.
inline int ProjectMergedPoints(const MapScale& scale, const MapCentre& centre, const float* lat, const float* lon,
                               int count, platform::Point* out, PixelPoint* pixels) {
    return ProjectMergedOutline(scale, centre, lat, lon, count, out, pixels).count;
}
