#pragma once
// Non-antialiased even-odd polygon fills straight into 32-bit pixels, giving
// exactly the pixels cairo's mono rasteriser gives for the same integer
// polygon, at a fraction of the cost of building a cairo path: the map fills
// hundreds of 400-point airspace outlines per frame.
//
// The rule reproduced: each edge crossing row y is taken at the height
// y + 127/256 and its x rounded down to a pixel; going along the row the
// edges alternately open and close spans [open, close); a span whose close is
// followed by the next open within one pixel runs on through it. Edges
// reaching left or right of the clip are first cut there the way cairo cuts
// them, the parts outside becoming verticals along the clip.
#include "platform/CanvasMask.h"
#include "platform/CanvasTypes.h"

#include <cstdint>
#include <span>

namespace platform {

// The extent of at least one point, and whether an edge of the closed
// polygon through them is slanted (neither across nor upright): two points
// a step where the processor has SSE2, the slant looked for edge by edge.
struct PolygonExtent {
    int minX, maxX, minY, maxY;
    bool slanted;
};
PolygonExtent MeasurePolygon(std::span<const Point> points);
// MeasurePolygon's `slanted` alone, for a caller that has the extent.
bool HasSlantedEdge(std::span<const Point> points);

// Whether FillPolygonSpans takes this polygon: not outlines of only
// horizontal and vertical edges (cairo fills those as boxes), nor
// coordinates beyond cairo's fixed point, nor fewer than three points.
bool SpanFillable(std::span<const Point> points, const Rect& clip);

// Fills the closed polygon (last point joined to the first) inside `clip`
// into rows `stride` bytes apart, answering true; false, drawing nothing,
// when it does not take the polygon (see SpanFillable).
bool FillPolygonSpans(uint8_t* data, int stride, const Rect& clip, std::span<const Point> points, uint32_t value);

// The same pixels marked in `mask` (which must cover the clip) instead of
// written; false, marking nothing, where FillPolygonSpans declines.
// `extent` is MeasurePolygon(points), which the caller has at hand.
bool MaskPolygonSpans(PixelMask& mask, const Rect& clip, std::span<const Point> points, const PolygonExtent& extent);

// `count` pixels from `pixel` set to `value`: four a store, sixteen a step.
void FillRun(uint32_t* pixel, int count, uint32_t value);

}  // namespace platform
