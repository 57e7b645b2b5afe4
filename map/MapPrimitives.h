#pragma once
// The drawing primitives of the map layers: clipped solid, dotted and wide
// lines, circles from the degree tables and turned point lists. Pixels are
// set in black and only inside the screen rectangle.
#include <span>

#include "platform/Canvas.h"

// Rejects or shortens a segment before it is drawn: false when a coordinate
// is 1,000,000,001 or more in magnitude or both ends lie beyond the same
// screen edge; an end 400 pixels or more out, with the other end on screen,
// is moved to 400 pixels from the visible end.
[[nodiscard]] bool ClipSegment(platform::Point& a, platform::Point& b);

// Bresenham's walk along the longer axis, both ends included.
void DrawLine(platform::Canvas& dc, platform::Point a, platform::Point b);
// The same, every other pixel, starting with the first.
void DrawDottedLine(platform::Canvas& dc, platform::Point a, platform::Point b);
// A solid line of `width` pixels in colour 7 (near black).
void DrawWideLine(platform::Canvas& dc, platform::Point a, platform::Point b, int width);

// 361 points from the degree tables as one polyline, drawn only when one of
// them lies on screen.
void DrawCircle(platform::Canvas& dc, int cx, int cy, int radius);
// The same points filled as a polygon with the selected brush.
void DrawFilledCircle(platform::Canvas& dc, int cx, int cy, int radius);

// Turn the points in place by `angle` about (cx, cy) (unless 0 or 360),
// then draw them.
void DrawPolylineTurned(platform::Canvas& dc, std::span<platform::Point> points, int angle, int cx, int cy);
void DrawPolygonTurned(platform::Canvas& dc, std::span<platform::Point> points, int angle, int cx, int cy);

// The near-black of the course line and the reachable mark (COLORREF 7).
inline constexpr platform::Colour kMapNearBlack = platform::Colour::FromColorRef(7);
