/*
 * Turns canvas values into the words of a recorded drawing line: rectangles and point lists as
 * comma-separated numbers, colours by stock name or hex, pens and brushes by colour or "none",
 * text formats as flag words, and strings quoted in UTF-8. It also intersects rectangles.
 */
#include "platform/CanvasRecord.h"

#include "platform/FontText.h"

#include <cstdio>

namespace platform {

Rect Intersect(const Rect& a, const Rect& b) {
    const Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                 a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    // Rectangles that miss give inverted coordinates, for example {0,0,10,10} and {20,0,30,10}
    // give left 20 and right 10, and they come back as the all-zero Rect instead.
    return r.Empty() ? Rect{} : r;
}

std::string ColourName(Colour colour) {
    if (colour == kWhite) return "white";
    if (colour == kBlack) return "black";
    if (colour == kLightGrey) return "lightgrey";
    if (colour == kGrey) return "grey";
    // '#', six hex digits and the terminating null fill the eight bytes exactly, and Rgb24 never
    // exceeds 0xFFFFFF, so the text is never cut short.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour.Rgb24()));
    return text;
}

std::string PenName(const Pen& pen) {
    if (pen.style == PenStyle::Null) {
        return "none";
    }
    std::string name = ColourName(pen.colour);
    // A width of 1 is left unwritten, so a width-2 pen of red 7 gives "#070000/2".
    if (pen.width != 1) {
        name += "/" + std::to_string(pen.width);
    }
    return name;
}

std::string BrushName(const Brush& brush) {
    return brush.style == BrushStyle::Null ? "none" : ColourName(brush.colour);
}

std::string TextFormatName(TextFormat format) {
    // Centre is tested before Right and VCentre before Bottom, so a format carrying both gets the
    // first. Left and Top are zero and can never be found by HasFlag, so they are the fallbacks.
    std::string name = HasFlag(format, TextFormat::Centre) ? "centre"
                       : HasFlag(format, TextFormat::Right) ? "right"
                                                            : "left";
    name += HasFlag(format, TextFormat::VCentre) ? "|vcentre"
            : HasFlag(format, TextFormat::Bottom) ? "|bottom"
                                                  : "|top";
    if (HasFlag(format, TextFormat::NoClip)) {
        name += "|noclip";
    }
    if (HasFlag(format, TextFormat::WordBreak)) {
        name += "|wordbreak";
    }
    return name;
}

std::string QuotedText(std::string_view windows1252) {
    const std::string utf8 = Windows1252ToUtf8(windows1252);
    std::string quoted = "\"";
    // The escaping runs over UTF-8 bytes. Bytes of a multi-byte sequence are all 0x80 or above, so
    // only real quote and backslash characters get a backslash.
    for (char ch : utf8) {
        if (ch == '"' || ch == '\\') {
            quoted += '\\';
        }
        quoted += ch;
    }
    return quoted + '"';
}

void AppendRect(std::string& line, const Rect& rect) {
    line += std::to_string(rect.left) + ',' + std::to_string(rect.top) + ',' + std::to_string(rect.right) + ',' +
            std::to_string(rect.bottom);
}

// Points are separated by single spaces, as in "5,5 9,5 7,9". An empty span appends nothing.
void AppendPoints(std::string& line, std::span<const Point> points) {
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            line += ' ';
        }
        line += std::to_string(points[i].x) + ',' + std::to_string(points[i].y);
    }
}

}  // namespace platform
