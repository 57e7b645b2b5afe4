#pragma once
// One special-use airspace area: an outline of at most 400 points with its
// texts, its floor and the flags that decide whether it is drawn and watched.
#include <cstdint>

#include "data/Relaxed.h"
#include "platform/Clock.h"

struct PixelPoint {
    Relaxed<int32_t> x, y;
};

struct SuaArea {
    static constexpr int kMaxPoints = 400;
    static constexpr int kNameSize = 80;
    static constexpr int kTextSize = 40;

    char name[kNameSize] = {};
    char topsText[kTextSize] = {};
    char baseText[kTextSize] = {};
    char classText[kTextSize] = {};
    int32_t pointCount = 0;
    float lat[kMaxPoints + 1] = {};
    float lon[kMaxPoints + 1] = {};
    // Largest latitude, smallest latitude, largest longitude, smallest longitude.
    float box[4] = {};

    Relaxed<bool> active = false;
    Relaxed<bool> closed = false;  // first point equals last: filled, picked, warned
    Relaxed<bool> shutOff = false;  // switched off for twelve hours by the pilot
    platform::DateTime shutOffTime;

    // Written by the map thread.
    Relaxed<int32_t> pixelBox[4];  // left, top, right, bottom
    PixelPoint pixels[kMaxPoints + 1];
    Relaxed<int32_t> pixelCount = 0;
    Relaxed<bool> drawn = false;

    int32_t floor = 0;  // feet, parsed from baseText
    bool floorIsFlightLevel = false;
    // The reader set the floor itself (its format writes limits that the
    // base-text rules would not read); the filters keep it.
    bool floorFromReader = false;
    Relaxed<bool> silenced = false;  // raises no warning
};
