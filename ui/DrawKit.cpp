/*
 * Implements the drawing kit on two painting helpers, FillBox for boxes and buttons and
 * ArrowButton for the arrows, and records each drawn item through Painter::Note. Each public
 * function paints first and notes afterwards. Composite calls therefore note their parts in
 * drawing order: DrawSpinBox notes the up button, then the down button, then the box. Every
 * painting helper holds a CanvasSaver, so its font, pen, brush and background changes are undone
 * on return.
 */
#include "ui/DrawKit.h"

#include "ui/NumberFormat.h"

namespace {

using platform::Brush;
using platform::Point;
using platform::Rect;
using platform::TextFormat;

// Lines past the sixth are dropped without notice.
constexpr size_t kMaxPanelLines = 6;

// Boxes and buttons share this painting; only the Note kind chosen by the caller tells them apart.
void FillBox(const Painter& p, std::string_view value, std::string_view title, const Rect& rect, ScreenFont font,
             const Brush& background, Edge edge) {
    platform::Canvas& dc = p.dc;
    platform::CanvasSaver saver(dc);
    dc.FillRect(rect, background);
    // The text is drawn transparently so that it does not repaint its own cell background over the
    // fill.
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.SetFont(p.fonts.Get(font));
    dc.DrawText(rect, value, TextFormat::Centre | TextFormat::Bottom);
    if (!title.empty()) {
        dc.SetFont(p.fonts.title);
        dc.DrawText(rect, title, TextFormat::Centre | TextFormat::Top);
    }
    if (edge == Edge::Raised) dc.DrawEdge(rect, platform::EdgeStyle::Bump);
}

// Example geometry: for r = {0,0,60,40} pointing up, the bar is {18,10,42,38} and the triangle has
// its apex at (30,0) and its base at y=10 from x=12 to x=48, so it overhangs the bar by 6 px on
// each side. The down arrow mirrors this with the apex at the bottom.
void ArrowButton(const Painter& p, const Rect& r, bool up) {
    platform::Canvas& dc = p.dc;
    platform::CanvasSaver saver(dc);
    dc.FillRect(r, Brush::White());
    dc.DrawEdge(r, platform::EdgeStyle::Bump);
    const int middle = (r.left + r.right) / 2;
    const Rect bar = up ? Rect{r.left + 18, r.top + 10, r.right - 18, r.bottom - 2}
                        : Rect{r.left + 18, r.top + 2, r.right - 18, r.bottom - 10};
    dc.FillRect(bar, Brush::Black());
    const int base = up ? r.top + 10 : r.bottom - 10;
    const Point triangle[3] = {{middle, up ? r.top : r.bottom}, {r.left + 12, base}, {r.right - 12, base}};
    // Pen and brush are both black, so the outline matches the fill.
    dc.SetPen(platform::Pen::Solid(1, platform::kBlack));
    dc.SetBrush(Brush::Black());
    dc.Polygon(triangle);
}

}  // namespace

void DrawBox(const Painter& p, std::string_view value, std::string_view title, const Rect& rect, ScreenFont font,
             const Brush& background, Edge edge) {
    FillBox(p, value, title, rect, font, background, edge);
    p.Note(DrawnKind::Box, rect, title, value);
}

void DrawButton(const Painter& p, std::string_view caption, std::string_view subtitle, const Rect& rect, Edge edge) {
    DrawSmallButton(p, caption, subtitle, rect, ScreenFont::Huge, edge);
}

void DrawSmallButton(const Painter& p, std::string_view caption, std::string_view subtitle, const Rect& rect,
                     ScreenFont font, Edge edge) {
    FillBox(p, caption, subtitle, rect, font, Brush::White(), edge);
    p.Note(DrawnKind::Button, rect, subtitle, caption);
}

// The BoxText must outlive the DrawBox call, because View() hands out a view into it.
void DrawIntBox(const Painter& p, long value, std::string_view title, const Rect& rect, Edge edge) {
    const BoxText text = Printf("%ld", value);
    DrawBox(p, text.View(), title, rect, ScreenFont::Huge, Brush::White(), edge);
}

void DrawNumberBox(const Painter& p, double value, int decimals, std::string_view title, const Rect& rect,
                   Edge edge) {
    const BoxText text = FormatNumber(value, decimals);
    DrawBox(p, text.View(), title, rect, ScreenFont::Huge, Brush::White(), edge);
}

void DrawUpButton(const Painter& p, const Rect& rect) {
    ArrowButton(p, rect, true);
    p.Note(DrawnKind::UpButton, rect, "", "");
}

void DrawDownButton(const Painter& p, const Rect& rect) {
    ArrowButton(p, rect, false);
    p.Note(DrawnKind::DownButton, rect, "", "");
}

// The arrows are drawn and noted before the value box.
void DrawSpinBox(const Painter& p, long value, std::string_view title, const Rect& valueRect, const Rect& upRect,
                 const Rect& downRect) {
    DrawUpButton(p, upRect);
    DrawDownButton(p, downRect);
    DrawIntBox(p, value, title, valueRect, Edge::Raised);
}

void DrawInfoPanel(const Painter& p, const Rect& rect, ScreenFont font, std::span<const std::string_view> lines) {
    // An empty span draws nothing, not even the frame.
    if (lines.empty()) return;
    platform::Canvas& dc = p.dc;
    platform::CanvasSaver saver(dc);
    dc.SetFont(p.fonts.Get(font));
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    // The band height uses integer division: a rect 100 high gives 33 px bands.
    const int h = rect.Height() / 3;
    const size_t count = lines.size() < kMaxPanelLines ? lines.size() : kMaxPanelLines;
    int bands = 0;
    for (size_t i = 0; i < count; ++i) {
        // Only an empty second line is skipped, and it takes no band, so the later lines move up;
        // empty lines anywhere else still get a blank band.
        if (i == 1 && lines[i].empty()) continue;
        const Rect band{rect.left, rect.top + bands * h, rect.right, rect.top + (bands + 1) * h};
        ++bands;
        dc.FillRect(band, Brush::White());
        const Rect text{band.left + 2, band.top, band.right, band.bottom};
        dc.DrawText(text, lines[i], TextFormat::Left | TextFormat::VCentre);
        p.Note(DrawnKind::PanelLine, band, "", lines[i]);
    }
    // The frame covers only the bands drawn: two bands of 33 px give a 66 px etched edge, whatever
    // the rect's height.
    dc.DrawEdge({rect.left, rect.top, rect.right, rect.top + bands * h}, platform::EdgeStyle::Etched);
}

void DrawTextPanel(const Painter& p, std::string_view text, const Rect& rect, TextFormat format, ScreenFont font) {
    platform::Canvas& dc = p.dc;
    platform::CanvasSaver saver(dc);
    // The fill and the edge use the whole rect; only the text is inset, by 2 px and on the left
    // only.
    dc.FillRect(rect, Brush::White());
    dc.SetFont(p.fonts.Get(font));
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.DrawText({rect.left + 2, rect.top, rect.right, rect.bottom}, text, format);
    dc.DrawEdge(rect, platform::EdgeStyle::Etched);
    p.Note(DrawnKind::TextPanel, rect, "", text);
}

void DrawStandBy(const Painter& p) {
    DrawTextPanel(p, "Stand By...", kStandByRect, TextFormat::Centre | TextFormat::VCentre, ScreenFont::Huge);
}
