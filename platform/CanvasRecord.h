#pragma once
// The words a recording Canvas writes, one line per drawing call:
//   FillRect 0,0,240,44 white
//   Text 160,0,240,44 "12" FontHuge centre|bottom
//   Polygon 5,5 9,5 7,9 pen=black brush=lightgrey
// Colours are named white, black, lightgrey and grey, else #RRGGBB; text is
// shown as UTF-8 with \" and \\ escaped.
#include "platform/CanvasTypes.h"

#include <span>
#include <string>
#include <string_view>

namespace platform {

std::string ColourName(Colour colour);
std::string PenName(const Pen& pen);        // "black", "#070000/2", "none"
std::string BrushName(const Brush& brush);  // "lightgrey", "none"
std::string TextFormatName(TextFormat format);  // "left|top", "centre|bottom|noclip"
std::string QuotedText(std::string_view windows1252);
void AppendRect(std::string& line, const Rect& rect);
void AppendPoints(std::string& line, std::span<const Point> points);

}  // namespace platform
