#pragma once
// What the window does with the map until the main screen draws its boxes
// over it: copy the newest frame to the back buffer and draw the glider
// symbol and the north arrow; the up and down arrow keys zoom.
#include "map/MapView.h"
#include "map/Zoom.h"
#include "platform/Canvas.h"
#include "platform/Message.h"

class MapRenderer;

// The map-ready message (1026): a new frame waits in the map bitmap.
void OnMapReady(MapView& view);

// Copies the map bitmap when a new frame waits, then draws the glider (unless
// the area target editor is active) and the north arrow.
void PaintMapView(MapRenderer& renderer, MapView& view, platform::Canvas& backBuffer, int trackDegrees);

// North-up: a filled arrow turned by the track; track-up: an upright glider.
void DrawGliderSymbol(platform::Canvas& dc, int x, int y, bool trackUp, int trackDegrees);
// The filled arrow at (225, 305), turned clockwise by `angle` degrees.
void DrawNorthArrow(platform::Canvas& dc, int angle);
inline constexpr platform::Point kNorthArrowCentre{225, 305};

// Up zooms out, down zooms in (one ladder step each); true when handled.
bool OnMapArrowKey(MapRenderer& renderer, AutoZoomState& autoZoom, platform::Key key);
