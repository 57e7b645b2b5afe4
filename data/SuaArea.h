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

    // Texts, counts and flags first, the outlines after them: an area of few
    // points, and the flags the map writes every frame, stay within the first
    // pages of the record (each record spans more than one page).
    char name[kNameSize] = {};
    char topsText[kTextSize] = {};
    char baseText[kTextSize] = {};
    char classText[kTextSize] = {};
    int32_t pointCount = 0;
    // Largest latitude, smallest latitude, largest longitude, smallest longitude.
    float box[4] = {};

    Relaxed<bool> active = false;
    Relaxed<bool> closed = false;  // first point equals last: filled, picked, warned
    Relaxed<bool> shutOff = false;  // switched off for twelve hours by the pilot
    platform::DateTime shutOffTime;

    int32_t floor = 0;  // feet, parsed from baseText
    bool floorIsFlightLevel = false;
    // The reader set the floor itself (its format writes limits that the
    // base-text rules would not read); the filters keep it.
    bool floorFromReader = false;
    Relaxed<bool> silenced = false;  // raises no warning

    // Written by the map thread.
    Relaxed<int32_t> pixelBox[4];  // left, top, right, bottom
    Relaxed<int32_t> pixelCount = 0;
    Relaxed<bool> drawn = false;

    float lat[kMaxPoints + 1] = {};
    float lon[kMaxPoints + 1] = {};
    PixelPoint pixels[kMaxPoints + 1];  // written by the map thread
};
