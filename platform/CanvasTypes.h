#pragma once
// Plain values a Canvas draws with: points, rectangles, pens, brushes and
// text formats, shaped like their GDI counterparts.
#include "platform/Colour.h"

#include <cstdint>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Point&) const = default;
};

// Covers [left, right) x [top, bottom), as a GDI RECT.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Empty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr bool operator==(const Rect&) const = default;
};

// The common part of two rectangles; empty (all zero) when they miss.
Rect Intersect(const Rect& a, const Rect& b);

struct Size {
    int width = 0;
    int height = 0;
};

enum class PenStyle : uint8_t { Solid, Null };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Colour colour = kBlack;

    static constexpr Pen Solid(int width, Colour colour) { return {PenStyle::Solid, width, colour}; }
    static constexpr Pen None() { return {PenStyle::Null, 0, kBlack}; }
};

enum class BrushStyle : uint8_t { Solid, Null };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour = kWhite;

    static constexpr Brush Solid(Colour colour) { return {BrushStyle::Solid, colour}; }
    static constexpr Brush None() { return {BrushStyle::Null, kWhite}; }  // NULL_BRUSH, HOLLOW_BRUSH
    static constexpr Brush White() { return Solid(kWhite); }
    static constexpr Brush Black() { return Solid(kBlack); }
    static constexpr Brush LightGrey() { return Solid(kLightGrey); }
};

enum class BackgroundMode : uint8_t { Transparent, Opaque };

// Text placement in a rectangle (DT_LEFT, DT_CENTER, ...); combine one
// horizontal and one vertical flag with |. Text is one line unless
// WordBreak: then it breaks at spaces and line feeds to fit the width, and
// lines run down from the top (the vertical flags apply to single lines, as
// in GDI).
enum class TextFormat : uint8_t {
    Left = 0,
    Centre = 1,
    Right = 2,
    Top = 0,
    VCentre = 4,
    Bottom = 8,
    NoClip = 16,  // text may run out of its rectangle (still inside the clip)
    WordBreak = 32,
};

constexpr TextFormat operator|(TextFormat a, TextFormat b) {
    return static_cast<TextFormat>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(TextFormat value, TextFormat flag) {
    return (static_cast<uint8_t>(value) & static_cast<uint8_t>(flag)) != 0;
}

// DrawEdge styles: EDGE_BUMP (raised) and EDGE_ETCHED, all four sides.
enum class EdgeStyle : uint8_t { Bump, Etched };

}  // namespace platform
