#pragma once
// One waypoint as read from a waypoint file or from a GPS-NAV logger.
#include <cstdint>

#include "data/Relaxed.h"

struct PixelRect {
    Relaxed<int32_t> left, top, right, bottom;
};

struct Waypoint {
    static constexpr int kNameSize = 40;     // at most 39 characters
    static constexpr int kCommentSize = 41;  // at most 40 characters

    int32_t number = 0;     // 0 to 9999
    int32_t elevation = 0;  // feet, never negative
    char name[kNameSize] = {};
    bool landable = false;   // L
    bool turnpoint = false;  // T
    bool airport = false;    // A
    bool home = false;       // H
    bool start = false;      // S
    bool finish = false;     // F
    char comment[kCommentSize] = {};
    float latitude = 0;   // degrees, north positive
    float longitude = 0;  // degrees, east positive

    // Written by the map thread, read by the touch handling.
    PixelRect hitRect;
    bool shown = false;
    // Written by the background computations.
    Relaxed<float> distance = 0.0f;       // metres
    Relaxed<float> bearing = 0.0f;        // radians from true north, clockwise
    Relaxed<float> arrivalMargin = 0.0f;  // metres
};
