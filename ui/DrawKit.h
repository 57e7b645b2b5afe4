#pragma once
// The drawing kit of the main screen and of every page over it: value boxes,
// captioned buttons, arrow buttons, spin boxes, information panels and text
// panels. Each draws on the painter's canvas (the back buffer during a
// paint), leaves the canvas state as it found it, and notes what it drew in
// the painter's screen record when there is one.
#include <span>
#include <string_view>

#include "platform/Canvas.h"
#include "ui/ScreenFonts.h"
#include "ui/ScreenRecord.h"

struct Painter {
    platform::Canvas& dc;
    const ScreenFonts& fonts;
    ScreenRecord* record = nullptr;  // null: nothing is noted

    void Note(DrawnKind kind, const platform::Rect& rect, std::string_view title, std::string_view value) const {
        if (record) record->Add(kind, rect, title, value);
    }
};

enum class Edge { None, Raised };

// Fills rect with brush, writes value centred at the bottom in `font` on a
// transparent background and the title (empty: none) centred at the top in
// the title font, then a raised edge when asked.
void DrawBox(const Painter& p, std::string_view value, std::string_view title, const platform::Rect& rect,
             ScreenFont font, const platform::Brush& background, Edge edge);
// A white box with its caption in the huge font (or `font`), noted as a button.
void DrawButton(const Painter& p, std::string_view caption, std::string_view subtitle, const platform::Rect& rect,
                Edge edge);
void DrawSmallButton(const Painter& p, std::string_view caption, std::string_view subtitle,
                     const platform::Rect& rect, ScreenFont font, Edge edge);
// "%ld" of value, and FormatNumber(value, decimals), as white huge-font boxes.
void DrawIntBox(const Painter& p, long value, std::string_view title, const platform::Rect& rect, Edge edge);
void DrawNumberBox(const Painter& p, double value, int decimals, std::string_view title,
                   const platform::Rect& rect, Edge edge);

// White, raised, with a black bar and a black triangle pointing up (down).
void DrawUpButton(const Painter& p, const platform::Rect& rect);
void DrawDownButton(const Painter& p, const platform::Rect& rect);
// Up and down buttons around an edged integer box.
void DrawSpinBox(const Painter& p, long value, std::string_view title, const platform::Rect& valueRect,
                 const platform::Rect& upRect, const platform::Rect& downRect);

// Up to six lines in bands one third of rect's height each, starting at its
// top and growing downwards one band per line; an empty second line is left
// out. An etched edge frames the bands drawn.
void DrawInfoPanel(const Painter& p, const platform::Rect& rect, ScreenFont font,
                   std::span<const std::string_view> lines);
// White fill, text placed by format 2 pixels in from the left, etched edge.
void DrawTextPanel(const Painter& p, std::string_view text, const platform::Rect& rect, platform::TextFormat format,
                   ScreenFont font);

// "Stand By..." centred on one line in the huge font.
inline constexpr platform::Rect kStandByRect{20, 60, 220, 260};
void DrawStandBy(const Painter& p);
