#pragma once
// A device context on a Bitmap, shaped like GDI and as stateful: the current
// pen, brush, font, text colour and background, clip rectangle and pen
// position stay until changed, and Save()/Restore() (or a CanvasSaver) bring
// them back. Nothing is antialiased: 1-pixel lines are GDI-like Bresenham
// lines without their last pixel, fills cover exactly the pixels whose
// centres lie inside, glyphs are 1-bit.
//
// A Canvas belongs to one thread; two threads draw on two canvases. The
// bitmap must outlive the canvas and not be replaced (assigned) meanwhile.
// There is no default font: text draws nothing until SetFont. When a
// recorder string is attached, every drawing call also appends one text
// line describing it (see CanvasRecord.h), for golden text tests.
#include "platform/Bitmap.h"
#include "platform/CanvasMask.h"
#include "platform/CanvasTypes.h"
#include "platform/Font.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct _cairo;

namespace platform {

struct TextRuns;
struct Sprite;
class TextRunCache;

// A point in 16-bit coordinates: long outlines kept in half the room.
struct ShortPoint {
    // Left unset when a store grows: its owner writes every point it adds.
    ShortPoint() {}  // NOLINT(modernize-use-equals-default): = default would zero them
    ShortPoint(int16_t px, int16_t py) : x(px), y(py) {}
    int16_t x;
    int16_t y;
};

struct CanvasState {
    Pen pen;                       // 1-pixel black
    Brush brush = Brush::White();  // the stock white brush
    Font font;
    Colour textColour = kBlack;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    Colour backgroundColour = kWhite;
    Rect clip;  // always inside the bitmap
    Point position;
};

class Canvas {
public:
    explicit Canvas(Bitmap& bitmap);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Bitmap& Target() { return bitmap_; }
    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }

    // Appends one line per drawing call to *sink; nullptr stops recording.
    void Record(std::string* sink) { record_ = sink; }
    bool Recording() const { return record_ != nullptr; }

    // State. The setters return the value they replace, as SelectObject did.
    Pen SetPen(const Pen& pen);
    Brush SetBrush(const Brush& brush);
    Font SetFont(const Font& font);
    Colour SetTextColour(Colour colour);
    BackgroundMode SetBackgroundMode(BackgroundMode mode);
    Colour SetBackgroundColour(Colour colour);
    // Drawing stays inside this rectangle (and the bitmap).
    void SetClip(const Rect& clip);
    void ClearClip();
    const CanvasState& State() const { return state_; }

    void Save();
    void Restore();  // ignored without a matching Save()

    // Shapes.
    void FillRect(const Rect& rect, const Brush& brush);  // [left, right) x [top, bottom)
    // FillRect of a size x size square at each top-left corner (and so
    // recorded), in one call: the trail's thousands of dots.
    void FillSquares(std::span<const Point> corners, int size, const Brush& brush);
    void Rectangle(const Rect& rect);                     // pen outline inside rect, brush inside
    void Polyline(std::span<const Point> points);
    // Polyline through points stored as 64-bit words (x in the low half, y
    // in the high: a Point's layout) or in 16 bits: long outlines kept that
    // way are drawn as they are, without a copy. Drawn and recorded as
    // Polyline draws and records them.
    void PolylineWords(std::span<const uint64_t> words);
    void PolylineShort(std::span<const ShortPoint> points);
    void Polygon(std::span<const Point> points);  // even-odd fill, then outline
    void RoundRect(const Rect& rect, int cornerWidth, int cornerHeight);
    void Ellipse(const Rect& rect);
    void MoveTo(Point p);
    void LineTo(Point p);  // the end pixel is left out, and becomes the position
    void SetPixel(Point p, Colour colour);
    Colour GetPixel(Point p) const;

    // Text in Windows-1252 bytes. DrawText places it in rect by format and
    // clips it to rect unless NoClip; TextOut puts the cell's top-left corner
    // at origin. An opaque background fills the text's cells.
    void DrawText(const Rect& rect, std::string_view text, TextFormat format);
    void TextOut(Point origin, std::string_view text);
    // Advance and cell height of one line of text in the current font.
    Size MeasureText(std::string_view text) const;
    // The widest line and the total height of text broken to `width` as
    // DrawText with WordBreak breaks it (DT_CALCRECT).
    Size MeasureWrapped(std::string_view text, int width) const;

    void DrawEdge(const Rect& rect, EdgeStyle style);

    // The sprite with its anchor at `anchor` (CanvasSprite.h); false, with
    // nothing drawn, when it reaches beyond the clip or calls are recorded:
    // the caller then draws the shapes themselves.
    bool Stamp(const Sprite& sprite, Point anchor);

    // The marked pixels inside the clip painted as polygons fill them with
    // the current solid brush (nothing for a null brush). Not recorded: the
    // shapes themselves are what a recording lists.
    void FillMask(const PixelMask& mask);

    // BitBlt copy: source's (sourceOrigin, size of dest) to dest, clipped.
    void Blit(const Rect& dest, const Bitmap& source, Point sourceOrigin = {});

    // False once cairo has refused a call (it then ignores every later one).
    bool Ok() const;

private:
    void Stroke(std::span<const Point> points, bool closed);
    void FillPath(std::span<const Point> points);
    // 1-pixel lines through the points straight into the pixels, taken and
    // marked changed once for the whole line.
    void StrokePixels(std::span<const Point> points, bool closed, uint32_t value);
    void BeginCairo(const Rect& clip);
    void EndCairo();
    void ShowText(int x, int top, const Rect& clip, std::string_view text, const Size& size);
    // A text's cached runs with its pen origin at (x, baseline).
    void DrawTextRuns(const TextRuns& text, int x, int baseline, const Rect& clip);
    std::string TextExtras() const;
    void PlaceLine(const Rect& rect, int top, std::string_view line, TextFormat format, const Rect& clip);
    // Takes the next word-broken line off the front of rest.
    bool TakeLine(std::string_view& rest, bool& more, int width, std::string_view& line) const;
    void Fill(const Rect& rect, Colour colour);  // clipped, not recorded
    void PaintMask(const PixelMask& mask, uint32_t value);

    Bitmap& bitmap_;
    _cairo* cr_ = nullptr;
    CanvasState state_;
    std::vector<CanvasState> saved_;
    std::string* record_ = nullptr;
    std::unique_ptr<TextRunCache> textRuns_;
};

// Restores the canvas state when it leaves scope.
class CanvasSaver {
public:
    explicit CanvasSaver(Canvas& canvas) : canvas_(canvas) { canvas_.Save(); }
    ~CanvasSaver() { canvas_.Restore(); }
    CanvasSaver(const CanvasSaver&) = delete;
    CanvasSaver& operator=(const CanvasSaver&) = delete;

private:
    Canvas& canvas_;
};

}  // namespace platform
