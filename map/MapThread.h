#pragma once
// The map thread: waits for a request, draws the layers into its private
// work bitmap, copies the finished frame into the map bitmap in one go and
// tells the window (renderer.frameReady). Runs at below-normal priority.
#include "map/MapRequest.h"
#include "platform/Canvas.h"

class MapRenderer;

// Starts the thread once; false when it could not be created (the map is
// then never drawn, the rest of the program works).
[[nodiscard]] bool StartMapThread(MapRenderer& renderer);
// Ends the thread after its current frame (also done by the destructor).
void StopMapThread(MapRenderer& renderer);

// One frame on `work` (white fill, then the layers in their order, the trail
// recorded before it is drawn). The thread's frame body; tests call it directly.
void DrawMapFrame(MapRenderer& renderer, platform::Canvas& work, const MapRequest& request);

// Copies the newest finished frame to the back buffer at 0,0.
void BlitMapBitmap(MapRenderer& renderer, platform::Canvas& backBuffer);
