#include "platform/Canvas.h"

#include "platform/CanvasRecord.h"
#include "platform/FontText.h"
#include "platform/PixelStores.h"
#include "platform/PolygonSpans.h"
#include "platform/cairo/GlyphCache.h"
#include "platform/cairo/TextRuns.h"
#include "platform/cairo/TextLock.h"

#include <cairo.h>

#include <cassert>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace platform {
namespace {

void SetSource(cairo_t* cr, Colour colour) {
    cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

void AddPath(cairo_t* cr, std::span<const Point> points, double offset) {
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x + offset, points[0].y + offset);
    for (size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x + offset, points[i].y + offset);
    }
}

// Corner or full ellipse outline as integer points, GDI's bounding box
// [left, right - 1] x [top, bottom - 1].
void AddArc(std::vector<Point>& points, double cx, double cy, double rx, double ry, int fromDegree) {
    // Small corners get few points, so rounding cannot bring the corner
    // pixel itself back into the outline.
    const int steps = std::clamp(static_cast<int>(std::lround(std::max(rx, ry))), 1, 9);
    if (steps == 1 && cx == std::floor(cx) && cy == std::floor(cy) && rx == std::floor(rx) && ry == std::floor(ry)) {
        // Quarter turns from a whole-pixel centre: the sines and cosines
        // round to exactly -1, 0 or 1, so no trigonometry is needed (the
        // map's reachable marks are hundreds of these per frame).
        static constexpr int kCos[4] = {1, 0, -1, 0};
        static constexpr int kSin[4] = {0, 1, 0, -1};
        for (int i = 0; i <= 1; ++i) {
            const int quarter = (fromDegree / 90 + i) % 4;
            const Point p{static_cast<int>(cx + rx * kCos[quarter]), static_cast<int>(cy + ry * kSin[quarter])};
            if (points.empty() || !(points.back() == p)) {
                points.push_back(p);
            }
        }
        return;
    }
    for (int i = 0; i <= steps; ++i) {
        const double angle = (fromDegree + 90.0 * i / steps) * std::numbers::pi / 180.0;
        const Point p{static_cast<int>(std::lround(cx + rx * std::cos(angle))),
                      static_cast<int>(std::lround(cy + ry * std::sin(angle)))};
        if (points.empty() || !(points.back() == p)) {
            points.push_back(p);
        }
    }
}

// cairo sets the unused top byte of the pixels it draws; the paths that
// stand in for cairo do too, so a bitmap's bytes do not depend on which
// drew them.
constexpr uint32_t kCairoUnusedByte = 0xFF000000u;

// Texts longer than this go to cairo as they are.
constexpr size_t kCachedTextMax = 160;
using GlyphList = std::array<const Glyph*, kCachedTextMax>;

// The glyphs of a text, up to its first NUL, from the font's cache; false
// when the cache cannot give them all. Call under TextLock().
bool CachedGlyphs(const Font& font, std::string_view text, GlyphList& glyphs, size_t& count) {
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    GlyphCache* cache = GlyphsOf(font);
    if (cache == nullptr || text.size() > kCachedTextMax) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        glyphs[i] = cache->Get(static_cast<unsigned char>(text[i]));
        if (glyphs[i] == nullptr) {
            return false;
        }
    }
    count = text.size();
    return true;
}

}  // namespace

Canvas::Canvas(Bitmap& bitmap)
    : bitmap_(bitmap), cr_(cairo_create(bitmap.Surface())), textRuns_(std::make_unique<TextRunCache>()) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    state_.clip = Rect{0, 0, bitmap.Width(), bitmap.Height()};
    saved_.reserve(8);
}

// The bitmap flushes cairo's drawing itself before its pixels are next used.
Canvas::~Canvas() { cairo_destroy(cr_); }

bool Canvas::Ok() const { return cairo_status(cr_) == CAIRO_STATUS_SUCCESS; }

Pen Canvas::SetPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush Canvas::SetBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
Font Canvas::SetFont(const Font& font) { return std::exchange(state_.font, font); }
Colour Canvas::SetTextColour(Colour colour) { return std::exchange(state_.textColour, colour); }
BackgroundMode Canvas::SetBackgroundMode(BackgroundMode mode) { return std::exchange(state_.backgroundMode, mode); }
Colour Canvas::SetBackgroundColour(Colour colour) { return std::exchange(state_.backgroundColour, colour); }

void Canvas::SetClip(const Rect& clip) {
    state_.clip = Intersect(clip, Rect{0, 0, Width(), Height()});
    if (record_ != nullptr) {
        *record_ += "Clip ";
        AppendRect(*record_, clip);
        *record_ += '\n';
    }
}

void Canvas::ClearClip() {
    state_.clip = Rect{0, 0, Width(), Height()};
    if (record_ != nullptr) {
        *record_ += "Clip none\n";
    }
}

void Canvas::Save() { saved_.push_back(state_); }

void Canvas::Restore() {
    if (!saved_.empty()) {
        state_ = saved_.back();
        saved_.pop_back();
    }
}

void Canvas::BeginCairo(const Rect& clip) {
    bitmap_.Surface();  // cairo learns of the pixels written directly
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, clip.left, clip.top, clip.Width(), clip.Height());
    cairo_clip(cr_);
}

void Canvas::EndCairo() {
    cairo_restore(cr_);
    assert(Ok());
}

void Canvas::FillPath(std::span<const Point> points) {
    if (state_.brush.style == BrushStyle::Null || points.size() < 3 || state_.clip.Empty()) {
        return;
    }
    // Most polygons go straight into the pixels; the filler declines those
    // where it could not promise cairo's very pixels.
    if (FillPolygonSpans(bitmap_.MutableData(), bitmap_.Stride(), state_.clip, points,
                         state_.brush.colour.Rgb24() | kCairoUnusedByte)) {
        bitmap_.MarkDirty();
        return;
    }
    BeginCairo(state_.clip);
    AddPath(cr_, points, 0);
    cairo_close_path(cr_);
    SetSource(cr_, state_.brush.colour);
    cairo_fill(cr_);
    EndCairo();
}

void Canvas::FillSquares(std::span<const Point> corners, int size, const Brush& brush) {
    if (record_ != nullptr || brush.style != BrushStyle::Solid || size != 2) {
        for (const Point& p : corners) FillRect(Rect{p.x, p.y, p.x + size, p.y + size}, brush);
        return;
    }
    // Two pixels square: a pair of 8-byte stores when inside the clip, as
    // FillRect when cut. Fill's pixel word, without cairo's unused byte.
    const Rect& clip = state_.clip;
    uint8_t* data = bitmap_.MutableData();
    const size_t stride = static_cast<size_t>(bitmap_.Stride());
    const uint32_t pair[2] = {brush.colour.Rgb24(), brush.colour.Rgb24()};
    for (const Point& p : corners) {
        if (p.x >= clip.left && p.y >= clip.top && p.x < clip.right - 1 && p.y < clip.bottom - 1) {
            uint8_t* at = data + static_cast<size_t>(p.y) * stride + static_cast<size_t>(p.x) * 4;
            std::memcpy(at, pair, 8);
            std::memcpy(at + stride, pair, 8);
        } else {
            Fill(Rect{p.x, p.y, p.x + 2, p.y + 2}, brush.colour);
        }
    }
    bitmap_.MarkDirty();
}

void Canvas::FillMask(const PixelMask& mask) {
    if (state_.brush.style == BrushStyle::Solid) PaintMask(mask, state_.brush.colour.Rgb24() | kCairoUnusedByte);
}

void Canvas::PaintMask(const PixelMask& mask, uint32_t value) {
    const Rect clip = state_.clip;
    if (clip.Empty()) {
        return;
    }
    uint8_t* data = bitmap_.MutableData();
    const size_t stride = static_cast<size_t>(bitmap_.Stride());
    mask.ForEachRun([&](int y, int from, int to) {
        if (y < clip.top || y >= clip.bottom) return;
        from = std::max(from, clip.left), to = std::min(to, clip.right);
        if (from < to) FillRun(reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride) + from, to - from, value);
    });
    bitmap_.MarkDirty();
}

void Canvas::Stroke(std::span<const Point> points, bool closed) {
    const Pen& pen = state_.pen;
    if (pen.style == PenStyle::Null || points.empty()) {
        return;
    }
    if (pen.width <= 1) {
        if (state_.clip.Empty()) {
            return;
        }
        StrokePixels(points, closed, pen.colour.Rgb24());
        return;
    }
    if (state_.clip.Empty()) {
        return;
    }
    // Odd widths centre on the pixel, even widths on its corner.
    BeginCairo(state_.clip);
    AddPath(cr_, points, pen.width % 2 == 1 ? 0.5 : 0.0);
    if (closed) {
        cairo_close_path(cr_);
    }
    cairo_set_line_width(cr_, pen.width);
    SetSource(cr_, pen.colour);
    cairo_stroke(cr_);
    EndCairo();
}

void Canvas::Polyline(std::span<const Point> points) {
    if (record_ != nullptr) {
        *record_ += "Polyline ";
        AppendPoints(*record_, points);
        *record_ += " pen=" + PenName(state_.pen) + '\n';
    }
    Stroke(points, false);
}

void Canvas::Polygon(std::span<const Point> points) {
    if (record_ != nullptr) {
        *record_ += "Polygon ";
        AppendPoints(*record_, points);
        *record_ += " pen=" + PenName(state_.pen) + " brush=" + BrushName(state_.brush) + '\n';
    }
    FillPath(points);
    Stroke(points, true);
}

void Canvas::RoundRect(const Rect& rect, int cornerWidth, int cornerHeight) {
    if (record_ != nullptr) {
        *record_ += "RoundRect ";
        AppendRect(*record_, rect);
        *record_ += ' ' + std::to_string(cornerWidth) + ',' + std::to_string(cornerHeight) +
                    " pen=" + PenName(state_.pen) + " brush=" + BrushName(state_.brush) + '\n';
    }
    if (rect.Empty()) {
        return;
    }
    const int rx = std::min(cornerWidth / 2, (rect.Width() - 1) / 2);
    const int ry = std::min(cornerHeight / 2, (rect.Height() - 1) / 2);
    const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    // Kept between calls: no allocation per mark. A canvas belongs to one thread.
    thread_local std::vector<Point> points;
    points.clear();
    points.reserve(48);
    AddArc(points, l + rx, t + ry, rx, ry, 180);
    AddArc(points, r - rx, t + ry, rx, ry, 270);
    AddArc(points, r - rx, b - ry, rx, ry, 0);
    AddArc(points, l + rx, b - ry, rx, ry, 90);
    FillPath(points);
    Stroke(points, true);
}

void Canvas::Ellipse(const Rect& rect) {
    if (record_ != nullptr) {
        *record_ += "Ellipse ";
        AppendRect(*record_, rect);
        *record_ += " pen=" + PenName(state_.pen) + " brush=" + BrushName(state_.brush) + '\n';
    }
    if (rect.Empty()) {
        return;
    }
    const double cx = (rect.left + rect.right - 1) / 2.0;
    const double cy = (rect.top + rect.bottom - 1) / 2.0;
    const double rx = (rect.Width() - 1) / 2.0;
    const double ry = (rect.Height() - 1) / 2.0;
    std::vector<Point> points;
    points.reserve(48);
    for (int quarter = 0; quarter < 4; ++quarter) {
        AddArc(points, cx, cy, rx, ry, quarter * 90);
    }
    FillPath(points);
    Stroke(points, true);
}

void Canvas::MoveTo(Point p) { state_.position = p; }

void Canvas::LineTo(Point p) {
    if (record_ != nullptr) {
        const Point ends[2] = {state_.position, p};
        *record_ += "Line ";
        AppendPoints(*record_, ends);
        *record_ += " pen=" + PenName(state_.pen) + '\n';
    }
    const Point ends[2] = {state_.position, p};
    Stroke(ends, false);
    state_.position = p;
}

Size Canvas::MeasureText(std::string_view text) const {
    if (!state_.font.Valid()) {
        return {};
    }
    GlyphList glyphs;
    size_t count = 0;
    std::lock_guard<std::mutex> lock(TextLock());
    if (CachedGlyphs(state_.font, text, glyphs, count)) {
        double advance = 0;
        for (size_t i = 0; i < count; ++i) {
            advance += glyphs[i]->advance;
        }
        return {static_cast<int>(std::lround(advance)), state_.font.Height()};
    }
    const Utf8Text utf8(text);
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(state_.font.Scaled(), utf8.c_str(), &extents);
    return {static_cast<int>(std::lround(extents.x_advance)), state_.font.Height()};
}

void Canvas::ShowText(int x, int top, const Rect& clip, std::string_view text, const Size& size) {
    if (state_.backgroundMode == BackgroundMode::Opaque) {
        const Rect cell = Intersect(Rect{x, top, x + size.width, top + size.height}, clip);
        if (!cell.Empty()) Fill(cell, state_.backgroundColour);
    }
    if (clip.Empty() || !state_.font.Valid()) {
        return;
    }
    // The text's runs from this canvas's cache, else made from the font's
    // glyphs (under the lock), else cairo draws it.
    const std::string_view shown = text.substr(0, std::min(text.find('\0'), text.size()));
    const TextRuns* runs = textRuns_->Find(state_.font.Serial(), shown);
    if (runs == nullptr) {
        GlyphList glyphs;
        size_t count = 0;
        bool cached = false;
        {
            std::lock_guard<std::mutex> lock(TextLock());
            cached = CachedGlyphs(state_.font, shown, glyphs, count);
        }
        if (cached) {
            runs = &textRuns_->Add(state_.font.Serial(), shown, MakeTextRuns(glyphs.data(), count, bitmap_.Stride()));
        }
    }
    if (runs != nullptr && !runs->leaveToCairo) {
        DrawTextRuns(*runs, x, top + state_.font.Ascent(), clip);
        return;
    }
    const Utf8Text utf8(text);
    BeginCairo(clip);
    SetSource(cr_, state_.textColour);
    cairo_move_to(cr_, x, top + state_.font.Ascent());
    {
        std::lock_guard<std::mutex> lock(TextLock());
        cairo_set_scaled_font(cr_, state_.font.Scaled());
        cairo_show_text(cr_, utf8.c_str());
    }
    EndCairo();
}

namespace {

// The stores of one width of a text whose rows lie inside the clip, cut to
// columns [from, to) of the ink box: those wholly inside are a range of
// the stores (in order of columns), and only the few reaching across a
// side go pixel by pixel.
template <int width>
void StoreColumns(uintptr_t corner, const std::vector<int32_t>& stores, const std::vector<int16_t>& columns,
                  int from, int to, uint32_t value) {
    const int16_t* const begin = columns.data();
    const int16_t* const end = begin + columns.size();
    // Most cut labels run off the right side only.
    const int16_t* const first = from <= 0 ? begin : std::lower_bound(begin, end, from);
    const int16_t* const last = std::upper_bound(first, end, to - width);
    const int32_t* const offsets = stores.data();
    StorePixels<width>(corner, offsets + (first - begin), static_cast<size_t>(last - first), value);
    const auto part = [&](const int16_t* at) {
        const int column = *at, left = std::max(column, from), right = std::min(column + width, to);
        for (int n = left; n < right; ++n) std::memcpy(ByteAt(corner, offsets[at - begin] + (n - column) * 4), &value, 4);
    };
    for (const int16_t* at = first; at != begin && at[-1] > from - width;) part(--at);
    for (const int16_t* at = last; at != end && *at < to; ++at) part(at);
}

}  // namespace

// A text whose metrics box lies inside the clip is drawn whole (even a row
// of a tall accent above its box and beyond the clip, as cairo draws it);
// one reaching beyond the clip is cut to the clip and to that box.
void Canvas::DrawTextRuns(const TextRuns& text, int x, int baseline, const Rect& clip) {
    const Rect box{x + text.box.left, baseline + text.box.top, x + text.box.right, baseline + text.box.bottom};
    const bool inside = box.left >= clip.left && box.top >= clip.top && box.right <= clip.right &&
                        box.bottom <= clip.bottom;
    const Rect limit = inside ? Rect{0, 0, Width(), Height()} : Intersect(box, clip);
    uint8_t* data = bitmap_.MutableData();
    const size_t stride = static_cast<size_t>(bitmap_.Stride());
    const uint32_t value = state_.textColour.Rgb24() | kCairoUnusedByte;
    const int inkLeft = x + text.ink.left, inkTop = baseline + text.ink.top;
    if (inkTop >= limit.top && baseline + text.ink.bottom <= limit.bottom) {
        // Every row inside: whole stores, and a cut on the left or right
        // costs a search and the stores reaching across it.
        const uintptr_t corner = reinterpret_cast<uintptr_t>(data) +
                                 static_cast<uintptr_t>(static_cast<ptrdiff_t>(inkTop) * static_cast<ptrdiff_t>(stride) +
                                                        static_cast<ptrdiff_t>(inkLeft) * 4);
        const int from = limit.left - inkLeft, to = limit.right - inkLeft;
        if (from <= 0 && to >= text.ink.Width()) {
            StorePixelFours<4>(corner, text.stores4.data(), text.stores4.size(), value);
            StorePixelFours<2>(corner, text.stores2.data(), text.stores2.size(), value);
            StorePixelFours<1>(corner, text.stores1.data(), text.stores1.size(), value);
        } else {
            StoreColumns<4>(corner, text.stores4, text.columns4, from, to, value);
            StoreColumns<2>(corner, text.stores2, text.columns2, from, to, value);
            StoreColumns<1>(corner, text.stores1, text.columns1, from, to, value);
        }
    } else {
        for (const GlyphRun& run : text.runs) {
            const int y = baseline + run.dy;
            if (y < limit.top) continue;
            if (y >= limit.bottom) break;  // the runs come in order of rows
            const int from = std::max(x + run.x0, limit.left);
            const int to = std::min(x + run.x1, limit.right);
            if (from >= to) continue;
            auto* pixel = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride) + from;
            for (int n = to - from; n > 0; --n) *pixel++ = value;
        }
    }
    bitmap_.MarkDirty();
}

void Canvas::PlaceLine(const Rect& rect, int top, std::string_view line, TextFormat format, const Rect& clip) {
    const Size size = MeasureText(line);
    int x = rect.left;
    if (HasFlag(format, TextFormat::Centre)) {
        x += (rect.Width() - size.width) / 2;
    } else if (HasFlag(format, TextFormat::Right)) {
        x = rect.right - size.width;
    }
    ShowText(x, top, clip, line, size);
}

void Canvas::DrawText(const Rect& rect, std::string_view text, TextFormat format) {
    if (record_ != nullptr) {
        *record_ += "Text ";
        AppendRect(*record_, rect);
        *record_ += ' ' + QuotedText(text) + ' ' + state_.font.Name() + ' ' + TextFormatName(format) + TextExtras() + '\n';
    }
    const Rect clip = HasFlag(format, TextFormat::NoClip) ? state_.clip : Intersect(rect, state_.clip);
    if (HasFlag(format, TextFormat::WordBreak)) {
        std::string_view rest = text.substr(0, std::min(text.find('\0'), text.size()));
        bool more = true;
        std::string_view line;
        for (int top = rect.top; top < clip.bottom && TakeLine(rest, more, rect.Width(), line);
             top += state_.font.Height()) {
            PlaceLine(rect, top, line, format, clip);
        }
        return;
    }
    const int height = state_.font.Height();
    int top = rect.top;
    if (HasFlag(format, TextFormat::VCentre)) {
        top += (rect.Height() - height) / 2;
    } else if (HasFlag(format, TextFormat::Bottom)) {
        top = rect.bottom - height;
    }
    PlaceLine(rect, top, text, format, clip);
}

void Canvas::TextOut(Point origin, std::string_view text) {
    if (record_ != nullptr) {
        *record_ += "TextOut ";
        AppendPoints(*record_, std::span<const Point>(&origin, 1));
        *record_ += ' ' + QuotedText(text) + ' ' + state_.font.Name() + TextExtras() + '\n';
    }
    // The size only matters for an opaque background's cell.
    const bool opaque = state_.backgroundMode == BackgroundMode::Opaque;
    ShowText(origin.x, origin.y, state_.clip, text, opaque ? MeasureText(text) : Size{});
}

std::string Canvas::TextExtras() const {
    std::string extras;
    if (state_.textColour != kBlack) {
        extras += " colour=" + ColourName(state_.textColour);
    }
    if (state_.backgroundMode == BackgroundMode::Opaque) {
        extras += " opaque=" + ColourName(state_.backgroundColour);
    }
    return extras;
}

}  // namespace platform
