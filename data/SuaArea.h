#pragma once
// One special-use airspace area: an outline of at most 400 points with its
// texts, its floor and the flags that decide whether it is drawn and watched.
#include <cstdint>

#include "data/Relaxed.h"
#include "platform/Clock.h"

// One pixel of a projected outline in one 64-bit word, x in the low half
// and y in the high: written and read whole, so a reader on another thread
// never sees the x of one frame with the y of another, and the map writes
// it with one store.
struct PixelPoint {
    struct Value {
        int32_t x;
        int32_t y;
    };
    Relaxed<uint64_t> xy;

    static constexpr uint64_t Pack(int32_t x, int32_t y) {
        return static_cast<uint64_t>(static_cast<uint32_t>(x)) | static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32;
    }
    void Set(int32_t x, int32_t y) { xy = Pack(x, y); }
    Value Load() const {
        const uint64_t word = xy;
        return {static_cast<int32_t>(static_cast<uint32_t>(word)), static_cast<int32_t>(static_cast<uint32_t>(word >> 32))};
    }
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
