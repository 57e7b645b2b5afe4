#pragma once
// A small drawing kept as runs of pixels and stamped wherever it is asked
// for: the map draws the same few waypoint symbols thousands of times a
// frame. The shapes are drawn at whole-pixel places, where the rasterisers
// give the same pixels moved by the same amount, so a stamp has the very
// pixels of drawing the shapes there.
#include "platform/Canvas.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

struct Sprite {
    struct Run {
        int16_t dx;  // the first pixel from the anchor
        int16_t dy;
        int16_t length;
        uint32_t value;  // the pixel word as the shapes wrote it
    };
    std::vector<Run> runs;
    Rect box;  // about the anchor, covering every run
    // False when a pixel came out differently on the two backgrounds yet
    // unlike either (blended): such a drawing is never stamped.
    bool exact = true;
    // The runs as whole stores of one, two or four pixels, byte offsets
    // from the anchor's pixel in rows `stride` bytes apart (PlanStores),
    // for bitmaps of that stride; 0 when not planned. Each list is a whole
    // number of fours (repeating its last store).
    struct Stores {
        uint32_t value;
        std::vector<int32_t> one, two, four;
    };
    std::vector<Stores> stores;
    int stride = 0;
};

// What `draw` puts within `reach` pixels of the anchor it is given, drawn
// with the pen and brush of `state`: a pixel counts as drawn when it comes
// out the same on two different backgrounds.
Sprite RecordSprite(const CanvasState& state, int reach, const std::function<void(Canvas&, Point)>& draw);

// Plans the sprite's stores for bitmaps `stride` bytes a row: a stamp then
// costs about a store per run.
void PlanStores(Sprite& sprite, int stride);

}  // namespace platform
