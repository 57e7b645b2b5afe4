#pragma once
// Many points projected at once (airspace outlines: hundreds of thousands a
// frame), four at a time where the processor has SSE2. Each pixel is exactly
// ProjectFlat's: the same single- and double-precision operations in the same
// order, lane by lane; a group with a point out of range or not a number is
// projected by ProjectFlat itself.
#include "data/SuaArea.h"
#include "map/Projection.h"

// The pixels of (lat[i], lon[i]) for i < count, each run of equal pixels
// kept once, written both to `out` and to `pixels` (each taking up to count
// entries); answers the number kept.
int ProjectMergedPoints(const MapScale& scale, const MapCentre& centre, const float* lat, const float* lon,
                        int count, platform::Point* out, PixelPoint* pixels);
