#pragma once
// The program's one polygon test, on integer screen pixels (y grows
// downwards): whether a pixel lies inside a projected outline, or within a
// margin of it. The airspace warnings and the area-target drag both use it,
// so what the pilot sees filled on the map is what counts as inside.
#include <array>
#include <span>

#include "nav/ScreenGeometry.h"

struct SuaArea;

// Odd crossings of the horizontal ray from `p` towards larger x with the
// edges P[i-1]..P[i], i from 1: a closed outline repeats its first point at
// its end. A vertex that the ray only touches, and a run of vertices lying on
// the ray with both ends on one side, count as no crossing. A point exactly on an edge may come out either way.
bool InsideOutline(nav::Pixel p, std::span<const nav::Pixel> outline);

// Within `marginPixels` (distances truncated to whole pixels) of a vertex, or
// of an edge whose perpendicular foot from `p` falls on the edge. Never with
// a margin of 0 or less.
bool NearOutline(nav::Pixel p, std::span<const nav::Pixel> outline, int marginPixels);

// The outline the map thread last projected for an area (not turned),
// copied out of the shared record.
struct PixelOutline {
    static constexpr int kCapacity = 401;
    std::array<nav::Pixel, kCapacity> points{};
    int count = 0;
    std::span<const nav::Pixel> View() const { return {points.data(), static_cast<size_t>(count)}; }
};
void CopyProjectedOutline(const SuaArea& area, PixelOutline& out);

bool InsideOutline(nav::Pixel p, const SuaArea& area);
bool NearOutline(nav::Pixel p, const SuaArea& area, int marginPixels);
