// The Canvas primitives that write pixels directly: exact GDI-like results
// and no path set-up for the many small rectangles and lines of a screen.
#include "platform/Canvas.h"
#include "platform/CanvasRecord.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

void Canvas::Fill(const Rect& rect, Colour colour) {
    const Rect r = Intersect(rect, state_.clip);
    if (r.Empty()) {
        return;
    }
    uint8_t* data = bitmap_.MutableData();
    const uint32_t value = colour.Rgb24();
    for (int y = r.top; y < r.bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * bitmap_.Stride());
        std::fill(row + r.left, row + r.right, value);
    }
    bitmap_.MarkDirty();
}

void Canvas::FillRect(const Rect& rect, const Brush& brush) {
    if (record_ != nullptr) {
        *record_ += "FillRect ";
        AppendRect(*record_, rect);
        *record_ += ' ' + BrushName(brush) + '\n';
    }
    if (brush.style == BrushStyle::Solid) {
        Fill(rect, brush.colour);
    }
}

// GDI draws the outline inside the rectangle and fills what it encloses;
// without a pen the fill is one pixel short on the right and bottom.
void Canvas::Rectangle(const Rect& rect) {
    if (record_ != nullptr) {
        *record_ += "Rectangle ";
        AppendRect(*record_, rect);
        *record_ += " pen=" + PenName(state_.pen) + " brush=" + BrushName(state_.brush) + '\n';
    }
    if (rect.Empty()) {
        return;
    }
    const Pen& pen = state_.pen;
    if (pen.style == PenStyle::Null) {
        if (state_.brush.style == BrushStyle::Solid) {
            Fill(Rect{rect.left, rect.top, rect.right - 1, rect.bottom - 1}, state_.brush.colour);
        }
        return;
    }
    const int w = std::max(pen.width, 1);
    if (state_.brush.style == BrushStyle::Solid) {
        Fill(Rect{rect.left + w, rect.top + w, rect.right - w, rect.bottom - w}, state_.brush.colour);
    }
    Fill(Rect{rect.left, rect.top, rect.right, std::min(rect.top + w, rect.bottom)}, pen.colour);
    Fill(Rect{rect.left, std::max(rect.bottom - w, rect.top), rect.right, rect.bottom}, pen.colour);
    Fill(Rect{rect.left, rect.top, std::min(rect.left + w, rect.right), rect.bottom}, pen.colour);
    Fill(Rect{std::max(rect.right - w, rect.left), rect.top, rect.right, rect.bottom}, pen.colour);
}

namespace {

// Bresenham from `from` towards `to`, leaving out `to` as GDI does.
// StrokePixels takes the segments one pixel long itself.
[[gnu::noinline]] void Line1(uint8_t* data, size_t stride, const Rect& clip, Point from, Point to, uint32_t value) {
    const long long dxl = static_cast<long long>(to.x) - from.x;
    const long long dyl = static_cast<long long>(to.y) - from.y;
    if (dxl >= -1 && dxl <= 1 && dyl >= -1 && dyl <= 1) {
        if ((dxl != 0 || dyl != 0) && clip.Contains(from)) {
            std::memcpy(data + static_cast<size_t>(from.y) * stride + static_cast<size_t>(from.x) * 4, &value, 4);
        }
        return;
    }
    // Far-off ends would only cost time: the map clips its segments before.
    if (std::llabs(dxl) > 1'000'000 || std::llabs(dyl) > 1'000'000) {
        return;
    }
    const int dx = static_cast<int>(std::llabs(dxl));
    const int dy = -static_cast<int>(std::llabs(dyl));
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    const int steps = std::max(dx, -dy);
    // A line wholly inside the clip needs no test per pixel.
    const bool inside = clip.Contains(from) && clip.Contains(to);
    int x = from.x;
    int y = from.y;
    int error = dx + dy;
    for (int i = 0; i < steps; ++i) {
        if (inside || clip.Contains(Point{x, y})) {
            std::memcpy(data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, &value, 4);
        }
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

}  // namespace

void Canvas::StrokePixels(std::span<const Point> points, bool closed, uint32_t value) {
    const Rect& clip = state_.clip;
    if (clip.Empty() || points.empty()) {
        return;
    }
    uint8_t* data = bitmap_.MutableData();
    const size_t stride = static_cast<size_t>(bitmap_.Stride());
    // Most segments of a long outline are one pixel long: only `from` is
    // drawn, here without a call. Unsigned differences test the clip.
    const auto width = static_cast<uint32_t>(clip.Width()), height = static_cast<uint32_t>(clip.Height());
    const auto left = static_cast<uint32_t>(clip.left), top = static_cast<uint32_t>(clip.top);
    const Point* point = points.data();
    const Point* const end = point + points.size();
    long long fromX = point->x, fromY = point->y;
    for (++point; point != end; ++point) {
        const long long toX = point->x, toY = point->y;
        const long long dx = toX - fromX, dy = toY - fromY;
        if ((static_cast<unsigned long long>(dx + 1) <= 2) & (static_cast<unsigned long long>(dy + 1) <= 2)) {
            if (((dx | dy) != 0) & (static_cast<uint32_t>(fromX) - left < width) &
                (static_cast<uint32_t>(fromY) - top < height)) {
                std::memcpy(data + static_cast<size_t>(fromY) * stride + static_cast<size_t>(fromX) * 4, &value, 4);
            }
        } else {
            Line1(data, stride, clip, point[-1], *point, value);
        }
        fromX = toX, fromY = toY;
    }
    if (closed && points.size() > 1) {
        Line1(data, stride, clip, points.back(), points.front(), value);
    }
    bitmap_.MarkDirty();
}

void Canvas::SetPixel(Point p, Colour colour) {
    if (record_ != nullptr) {
        *record_ += "Pixel " + std::to_string(p.x) + ',' + std::to_string(p.y) + ' ' + ColourName(colour) + '\n';
    }
    if (state_.clip.Contains(p)) {
        bitmap_.SetPixel(p.x, p.y, colour.Rgb24());
    }
}

Colour Canvas::GetPixel(Point p) const { return Colour::FromRgb24(bitmap_.Pixel(p.x, p.y)); }

// Two 1-pixel rings, the outer one on the border. Each ring draws its
// top-left colour first; the bottom-right colour takes the two far corners.
void Canvas::DrawEdge(const Rect& rect, EdgeStyle style) {
    if (record_ != nullptr) {
        *record_ += "Edge ";
        AppendRect(*record_, rect);
        *record_ += style == EdgeStyle::Bump ? " bump\n" : " etched\n";
    }
    const bool bump = style == EdgeStyle::Bump;
    const Colour outerTopLeft = bump ? kLightGrey : kGrey;
    const Colour outerBottomRight = bump ? kBlack : kWhite;
    const Colour innerTopLeft = bump ? kBlack : kWhite;
    const Colour innerBottomRight = bump ? kLightGrey : kGrey;
    auto ring = [this](const Rect& r, Colour topLeft, Colour bottomRight) {
        if (r.Empty()) {
            return;
        }
        Fill(Rect{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
        Fill(Rect{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
        Fill(Rect{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
        Fill(Rect{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    };
    ring(rect, outerTopLeft, outerBottomRight);
    ring(Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, innerTopLeft, innerBottomRight);
}

void Canvas::Blit(const Rect& dest, const Bitmap& source, Point sourceOrigin) {
    if (record_ != nullptr) {
        *record_ += "Blit ";
        AppendRect(*record_, dest);
        *record_ += " from " + std::to_string(sourceOrigin.x) + ',' + std::to_string(sourceOrigin.y) + '\n';
    }
    const Rect r = Intersect(dest, state_.clip);
    if (r.Empty()) {
        return;
    }
    bitmap_.CopyFrom(source, r.left, r.top, sourceOrigin.x + (r.left - dest.left),
                     sourceOrigin.y + (r.top - dest.top), r.Width(), r.Height());
}

}  // namespace platform
