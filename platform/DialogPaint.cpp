// Dialogs drawn over the main window's picture in the look of a pocket
// computer: a title bar, 3-D buttons, white lists with a selection bar.
#include <algorithm>
#include <cstring>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/DialogState.h"
#include "platform/MessageLoop.h"
#include "platform/MessageLoopState.h"
#include "platform/Window.h"

namespace platform {
namespace {

constexpr Colour kTitle{0, 0, 128};
constexpr Colour kSelection{0, 0, 128};
constexpr Colour kFace = kLightGrey;
constexpr Colour kPressedFace{160, 160, 160};
constexpr Colour kTrack{224, 224, 224};
constexpr Colour kDisabledText = kGrey;

// Both fonts are created once and reused by every call.
Font DialogFont(bool bold) {
    static Font normal = Fonts().Create({16, 0, 400, "DialogFont"});
    static Font heavy = Fonts().Create({16, 0, 700, "DialogBold"});
    return bold ? heavy : normal;
}

// What lies under the dialogs: the main window's picture as last painted.
// `shown` is the screen as the dialogs left it, so pixels the main window
// changed since can be told from the dialogs' own. A paint of the main window
// starts from `base` (`baseOnScreen`), so afterwards the whole screen is its
// picture: a pixel it painted in the colour a dialog happened to show there
// would otherwise look unchanged and keep its old value under the dialog.
// The two screen-sized bitmaps exist only while a dialog is open: their
// contents count only while `valid`, and a flight without dialogs never
// needs them.
struct Backdrop {
    Bitmap base;
    Bitmap shown;
    // Set true only at the end of PaintDialogs and false whenever the bitmaps are freed.
    bool valid = false;
    // Set by PutBackUnderDialogs, cleared by each PaintDialogs and when the bitmaps are freed.
    bool baseOnScreen = false;
};

Backdrop& Under() {
    static Backdrop backdrop;
    return backdrop;
}

// Drops both bitmaps and both flags; called when no dialog remains, so the memory is given back.
void Invalidate(Backdrop& b) {
    b.valid = false;
    b.baseOnScreen = false;
    b.base = Bitmap();
    b.shown = Bitmap();
}

// Copies into `base` every pixel the screen now shows that differs from what the dialogs last left
// there. Rows equal to `shown` are skipped with one memcmp; in changed rows only the differing
// pixels are taken, so dialog pixels the main window did not touch stay out of `base`.
void TakeMainWindowChanges(const Bitmap& screen, Backdrop& b) {
    // Four bytes per pixel, compared over the screen width only, since the stride may be larger.
    size_t rowBytes = static_cast<size_t>(kScreenWidth) * 4;
    for (int y = 0; y < kScreenHeight; ++y) {
        const auto* now = reinterpret_cast<const uint32_t*>(screen.Data() + y * screen.Stride());
        const auto* drawn = reinterpret_cast<const uint32_t*>(b.shown.Data() + y * b.shown.Stride());
        if (std::memcmp(now, drawn, rowBytes) == 0) continue;
        auto* base = reinterpret_cast<uint32_t*>(b.base.MutableData() + y * b.base.Stride());
        for (int x = 0; x < kScreenWidth; ++x) {
            if (now[x] != drawn[x]) base[x] = now[x];
        }
    }
    b.base.MarkDirty();
}

Rect Offset(const Rect& r, Point o) { return {r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y}; }
Rect Inset(const Rect& r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// Four one-pixel strips along the inside edges of `r`; the interior is left as it was.
void Frame(Canvas& canvas, const Rect& r, Colour colour) {
    canvas.FillRect({r.left, r.top, r.right, r.top + 1}, Brush::Solid(colour));
    canvas.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, Brush::Solid(colour));
    canvas.FillRect({r.left, r.top, r.left + 1, r.bottom}, Brush::Solid(colour));
    canvas.FillRect({r.right - 1, r.top, r.right, r.bottom}, Brush::Solid(colour));
}

// Text is drawn without a background so the face or selection colour beneath shows through.
void Label(Canvas& canvas, const Rect& r, std::string_view text, TextFormat format, Colour colour, bool bold) {
    canvas.SetFont(DialogFont(bold));
    canvas.SetTextColour(colour);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.DrawText(r, text, format);
}

// A filled triangle centred in `r`, with half-width a quarter of the smaller side but at least 2:
// in a 16 × 16 button h is 4 and the base is 8 pixels wide.
void Triangle(Canvas& canvas, const Rect& r, bool up, Colour colour) {
    int cx = (r.left + r.right) / 2;
    int cy = (r.top + r.bottom) / 2;
    int h = std::max(2, std::min(r.Width(), r.Height()) / 4);
    Point points[3];
    if (up) {
        points[0] = {cx - h, cy + h / 2}, points[1] = {cx + h, cy + h / 2}, points[2] = {cx, cy - h / 2 - 1};
    } else {
        points[0] = {cx - h, cy - h / 2}, points[1] = {cx + h, cy - h / 2}, points[2] = {cx, cy + h / 2 + 1};
    }
    canvas.SetPen(Pen::Solid(1, colour));
    canvas.SetBrush(Brush::Solid(colour));
    canvas.Polygon(points);
}

// Pressed faces are darker with a plain black frame; raised ones get a bump edge.
void RaisedBox(Canvas& canvas, const Rect& r, bool pressed) {
    canvas.FillRect(r, Brush::Solid(pressed ? kPressedFace : kFace));
    if (pressed) {
        Frame(canvas, r, kBlack);
    } else {
        canvas.DrawEdge(r, EdgeStyle::Bump);
    }
}

// The thumb is drawn only when there is more than one position.
void PaintScrollBar(Canvas& canvas, const Rect& bar, const ScrollInfo& info, bool enabled) {
    ScrollGeometry g = ScrollBarGeometry(bar, info);
    canvas.FillRect(g.track, Brush::Solid(kTrack));
    RaisedBox(canvas, g.up, false);
    RaisedBox(canvas, g.down, false);
    Colour arrow = enabled ? kBlack : kDisabledText;
    Triangle(canvas, g.up, true, arrow);
    Triangle(canvas, g.down, false, arrow);
    if (info.max > info.min) RaisedBox(canvas, g.thumb, false);
}

// Paints up to `rows` items from `top`, clipped to `area` so a partial last row is cut off; the
// saver restores the clip afterwards.
void PaintItems(Canvas& canvas, const Rect& area, const ControlState& c, int rows) {
    CanvasSaver saver(canvas);
    canvas.SetClip(area);
    for (int row = 0; row < rows; ++row) {
        int index = c.top + row;
        if (index >= static_cast<int>(c.items.size())) break;
        Rect line{area.left, area.top + row * c.itemHeight, area.right, area.top + (row + 1) * c.itemHeight};
        bool selected = index == c.selected;
        if (selected) canvas.FillRect(line, Brush::Solid(kSelection));
        // A disabled list draws all text grey, even the selected item on its bar.
        Colour ink = !c.enabled ? kDisabledText : selected ? kWhite : kBlack;
        Label(canvas, {line.left + 4, line.top, line.right - 2, line.bottom}, c.items[static_cast<size_t>(index)],
              TextFormat::Left | TextFormat::VCentre, ink, false);
    }
}

void PaintList(Canvas& canvas, const Rect& r, const ControlState& c) {
    canvas.FillRect(r, Brush::White());
    Frame(canvas, r, kBlack);
    Rect items = Inset(r, 1);
    // The scroll bar takes the same strip ListBar computes for input, and the items end at its
    // left edge.
    if (ListNeedsScrollBar(c)) {
        Rect bar{r.right - 1 - kScrollBarWidth, r.top + 1, r.right - 1, r.bottom - 1};
        items.right = bar.left;
        PaintScrollBar(canvas, bar, ListScrollInfo(c), c.enabled);
    }
    PaintItems(canvas, items, c, VisibleRows(c));
}

// The 15-pixel box sits 2 pixels in and is centred vertically; the label starts 5 pixels after it.
// The box turns grey while the pen is held on the control.
void PaintMark(Canvas& canvas, const Rect& r, const ControlState& c) {
    int size = 15;
    Rect box{r.left + 2, r.top + (r.Height() - size) / 2, r.left + 2 + size, r.top + (r.Height() - size) / 2 + size};
    Colour ink = c.enabled ? kBlack : kDisabledText;
    canvas.SetPen(Pen::Solid(1, ink));
    canvas.SetBrush(Brush::Solid(c.pressed ? kPressedFace : kWhite));
    if (c.kind == ControlKind::RadioButton) {
        canvas.Ellipse(box);
        if (c.checked) {
            canvas.SetBrush(Brush::Solid(ink));
            // The radio dot is the box inset by 4 on each side.
            canvas.Ellipse(Inset(box, 4));
        }
    } else {
        canvas.Rectangle(box);
        if (c.checked) {
            Point tick[] = {{box.left + 3, box.top + 7}, {box.left + 6, box.top + 10}, {box.left + 12, box.top + 3}};
            canvas.SetPen(Pen::Solid(2, ink));
            canvas.Polyline(tick);
        }
    }
    Label(canvas, {box.right + 5, r.top, r.right, r.bottom}, c.text, TextFormat::Left | TextFormat::VCentre, ink,
          false);
}

void PaintStatic(Canvas& canvas, const Rect& r, const ControlState& c) {
    // Titles are always bold; kStyleBold also makes other labels bold.
    bool bold = (c.style & (kStyleBold | kStyleTitle)) != 0;
    TextFormat across = (c.style & kStyleCentre) ? TextFormat::Centre : TextFormat::Left;
    Colour ink = c.enabled ? kBlack : kDisabledText;
    // A title fills its whole rectangle with the title-bar colour and draws white bold text on one
    // line.
    if (c.style & kStyleTitle) {
        canvas.FillRect(r, Brush::Solid(kTitle));
        ink = kWhite;
        return Label(canvas, {r.left + 4, r.top, r.right - 4, r.bottom}, c.text, across | TextFormat::VCentre, ink, true);
    }
    if ((c.style & kStyleMultiLine) == 0) {
        Label(canvas, r, c.text, across | TextFormat::VCentre, ink, bold);
        return;
    }
    canvas.SetFont(DialogFont(bold));
    // The font is set first since WrapText measures with the canvas's current font.
    std::vector<std::string> lines = WrapText(canvas, c.text, r.Width());
    // One pixel between lines, the same spacing MultiLineTextHeight uses to size the control.
    int line = DialogFont(bold).Height() + 1;
    CanvasSaver saver(canvas);
    // Lines past the bottom of the control are clipped.
    canvas.SetClip(r);
    for (size_t i = 0; i < lines.size(); ++i) {
        int top = r.top + static_cast<int>(i) * line;
        Label(canvas, {r.left, top, r.right, top + line}, lines[i], across | TextFormat::VCentre, ink, bold);
    }
}

void PaintControl(Canvas& canvas, const DialogState& d, const ControlState& c, bool focused) {
    // Controls are stored in client coordinates and drawn in screen coordinates.
    Rect r = Offset(c.rect, d.ClientOrigin());
    Colour ink = c.enabled ? kBlack : kDisabledText;
    switch (c.kind) {
        case ControlKind::Button:
            RaisedBox(canvas, r, c.pressed);
            Label(canvas, r, c.text, TextFormat::Centre | TextFormat::VCentre, ink, false);
            break;
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            PaintMark(canvas, r, c);
            break;
        case ControlKind::Static:
            PaintStatic(canvas, r, c);
            break;
        case ControlKind::Edit:
            canvas.FillRect(r, Brush::Solid(c.enabled ? kWhite : kTrack));
            Frame(canvas, r, kBlack);
            Label(canvas, {r.left + 4, r.top, r.right - 2, r.bottom}, c.text, TextFormat::Left | TextFormat::VCentre,
                  ink, false);
            if (focused && c.enabled) {
                canvas.SetFont(DialogFont(false));
                // The caret sits one pixel after the text but stays 3 pixels inside the right edge
                // however long the text is.
                int x = std::min(r.left + 4 + canvas.MeasureText(c.text).width + 1, r.right - 3);
                canvas.FillRect({x, r.top + 4, x + 1, r.bottom - 4}, Brush::Black());
            }
            break;
        case ControlKind::ListBox:
            PaintList(canvas, r, c);
            break;
        case ControlKind::ComboBox: {
            canvas.FillRect(r, Brush::White());
            Frame(canvas, r, kBlack);
            Rect button{r.right - 1 - kScrollBarWidth, r.top + 1, r.right - 1, r.bottom - 1};
            RaisedBox(canvas, button, c.dropped);
            Triangle(canvas, button, false, ink);
            // Shows the selected item, or the control's own text while nothing is selected.
            std::string shown = c.selected >= 0 ? c.items[static_cast<size_t>(c.selected)] : c.text;
            Label(canvas, {r.left + 4, r.top, button.left - 2, r.bottom}, shown, TextFormat::Left | TextFormat::VCentre,
                  ink, false);
            break;
        }
        case ControlKind::ScrollBar:
            PaintScrollBar(canvas, r, c.scroll, c.enabled);
            break;
        case ControlKind::GroupBox: {
            canvas.SetFont(DialogFont(false));
            // The etched edge starts half a text height down, so the caption sits across its top
            // line.
            int half = canvas.MeasureText("X").height / 2;
            canvas.DrawEdge({r.left, r.top + half, r.right, r.bottom}, EdgeStyle::Etched);
            Size text = canvas.MeasureText(c.text);
            // A white patch behind the caption hides the edge under it, two pixels wider than the
            // text on each side.
            canvas.FillRect({r.left + 6, r.top, r.left + 10 + text.width, r.top + text.height}, Brush::White());
            Label(canvas, {r.left + 8, r.top, r.right - 4, r.top + text.height}, c.text, TextFormat::Left, ink, false);
            break;
        }
    }
}

// Drawn after the clip is cleared, so the list may extend past the dialog's client area.
void PaintDropList(Canvas& canvas, const DialogState& d, const ControlState& c) {
    Rect r = ComboListRect(d, c);
    canvas.FillRect(r, Brush::White());
    Frame(canvas, r, kBlack);
    PaintItems(canvas, Inset(r, 1), c, ComboVisibleRows(c));
}

}  // namespace

// Frame, optional title bar, then controls clipped to the client area, then any dropped combo
// lists on top of everything.
void PaintDialog(Canvas& canvas, const DialogState& d) {
    CanvasSaver saver(canvas);
    canvas.FillRect(d.rect, Brush::White());
    Frame(canvas, d.rect, kBlack);
    if (!d.caption.empty()) {
        Rect bar{d.rect.left + 1, d.rect.top + 1, d.rect.right - 1, d.rect.top + 1 + kTitleBarHeight};
        canvas.FillRect(bar, Brush::Solid(kTitle));
        Label(canvas, {bar.left + 4, bar.top, bar.right - 2, bar.bottom}, d.caption,
              TextFormat::Left | TextFormat::VCentre, kWhite, true);
    }
    // Controls cannot overdraw the frame or the title bar.
    canvas.SetClip(d.ClientRect());
    for (size_t i = 0; i < d.controls.size(); ++i) PaintControl(canvas, d, d.controls[i], d.focus == static_cast<int>(i));
    canvas.ClearClip();
    for (const ControlState& c : d.controls) {
        // Drop lists are painted last so they cover the controls they hang over, matching the
        // priority ControlAt gives them.
        if (c.kind == ControlKind::ComboBox && c.dropped) PaintDropList(canvas, d, c);
    }
}

// Overlay painter: runs after the main window paints, takes what it drew into `base`, then redraws
// every open dialog on top, bottom of the stack first.
void PaintDialogs(Bitmap& screen) {
    Backdrop& b = Under();
    const auto& open = Engine().open;
    if (open.empty()) {
        // With no dialog left the backdrop bitmaps are freed.
        Invalidate(b);
        return;
    }
    // While the dialogs' picture is still on the screen only pixels the main window changed are
    // new; after PutBackUnderDialogs, or on the first paint, the whole screen is the main window's
    // picture and is copied as it is.
    if (b.valid && !b.baseOnScreen) {
        TakeMainWindowChanges(screen, b);
    } else {
        // The bitmaps are made on the first paint with a dialog open, and again after each time
        // they were freed.
        if (b.base.Width() == 0) {
            b.base = Bitmap(kScreenWidth, kScreenHeight);
            b.shown = Bitmap(kScreenWidth, kScreenHeight);
        }
        b.base.CopyFrom(screen);
    }
    b.baseOnScreen = false;
    // The screen restarts from the picture under the dialogs, so dialogs that moved or closed
    // leave nothing behind.
    screen.CopyFrom(b.base);
    {
        Canvas canvas(screen);
        for (const auto& d : open) PaintDialog(canvas, *d);
    }
    // Records what the dialogs left, for the next TakeMainWindowChanges.
    b.shown.CopyFrom(screen);
    b.valid = true;
}

// Underlay painter: before a paint of the main window, puts its last picture back on the screen so
// it draws over that rather than over the dialogs.
void PutBackUnderDialogs(Bitmap& screen) {
    Backdrop& b = Under();
    if (!b.valid) return;
    // Whatever was drawn on the screen outside a paint is kept first.
    TakeMainWindowChanges(screen, b);
    screen.CopyFrom(b.base);
    b.baseOnScreen = true;
}

// Used after a dialog moves or closes: the picture under the dialogs goes back on the screen now,
// and `shown` becomes that picture, so the next comparison picks up only what the main window
// draws afterwards.
void RestoreUnderDialogs() {
    Backdrop& b = Under();
    if (!b.valid) return;
    Bitmap& screen = ScreenBitmap();
    TakeMainWindowChanges(screen, b);
    screen.CopyFrom(b.base);
    b.shown.CopyFrom(screen);
    // When the last dialog has closed, the bitmaps are freed.
    if (Engine().open.empty()) Invalidate(b);
}

namespace {

// A word wider than the line (a file's full path) is broken after its last
// path separator that still fits in the second half of the line, else after
// the last character that fits, so nothing of it is cut off by the clip.
void BreakLongWord(const Canvas& canvas, std::string word, int width, std::vector<std::string>& lines) {
    // Keeps cutting while the rest is wider than the line; a single character is kept even when
    // too wide, which ends the loop.
    while (word.size() > 1 && canvas.MeasureText(word).width > width) {
        // At least one character goes on each line, so every pass shortens the word.
        size_t fits = 1;
        while (fits < word.size() && canvas.MeasureText(std::string_view(word).substr(0, fits + 1)).width <= width) {
            ++fits;
        }
        // Searched only within the part that fits.
        const size_t separator = word.find_last_of("\\/", fits - 1);
        // A separator early in the line would waste the rest of it.
        const bool atSeparator = separator != std::string::npos && separator > 0 && 2 * (separator + 1) >= fits;
        const size_t cut = atSeparator ? separator + 1 : fits;
        lines.push_back(word.substr(0, cut));
        word.erase(0, cut);
    }
    // The last piece, which fits, goes on as its own line; WrapText takes it back to keep adding
    // words to it.
    lines.push_back(word);
}

}  // namespace

// Splits text at newlines into paragraphs and each paragraph at single spaces into words, filling
// lines up to `width` as measured with the canvas's current font. Consecutive spaces give empty
// words, which keep their spaces in the line.
std::vector<std::string> WrapText(const Canvas& canvas, std::string_view text, int width) {
    std::vector<std::string> lines;
    size_t start = 0;
    // `<=` lets empty text, or text ending in a newline, pass once more as an empty paragraph;
    // trailing empty lines are removed at the end.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        // A file's line quoted in a message keeps its CR LF: the CR is no glyph.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        std::string line;
        size_t at = 0;
        while (at < paragraph.size()) {
            size_t space = paragraph.find(' ', at);
            std::string_view word = paragraph.substr(at, space == std::string_view::npos ? space : space - at);
            std::string tried = line.empty() ? std::string(word) : line + " " + std::string(word);
            // A word that makes the line too wide starts a new line; the first word of a line is
            // always taken.
            if (!line.empty() && canvas.MeasureText(tried).width > width) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = tried;
            }
            if (canvas.MeasureText(line).width > width) {
                // Only a single word can be too wide here: break it, keep its tail.
                BreakLongWord(canvas, line, width, lines);
                // The tail of the broken word becomes the line being filled.
                line = lines.back();
                lines.pop_back();
            }
            if (space == std::string_view::npos) break;
            at = space + 1;
        }
        // An empty paragraph still gives an empty line, so blank lines inside the text are kept.
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Height a multi-line label needs for its current text and width, wrapped with the same font and
// one-pixel spacing as PaintStatic; 0 for an unknown dialog or control.
int MultiLineTextHeight(WindowHandle dialog, int id) {
    const ControlState* c = FindControl(dialog, id);
    if (c == nullptr) return 0;
    const bool bold = (c->style & (kStyleBold | kStyleTitle)) != 0;
    // A 1 × 1 scratch bitmap gives a canvas used only for measuring.
    Bitmap scratch(1, 1);
    Canvas canvas(scratch);
    canvas.SetFont(DialogFont(bold));
    const int lines = static_cast<int>(WrapText(canvas, c->text, c->rect.Width()).size());
    return lines * (DialogFont(bold).Height() + 1);
}

// Draws bold text straight onto the window's screen bitmap, each line centred in `rect` on a white
// strip, presents it, and with a hold time pauses in a nested loop. Nothing happens once the
// window is gone.
void ShowScreenText(std::string_view text, const Rect& rect, int64_t holdMs) {
    LoopState& loop = Loop();
    if (!loop.windowAlive) return;
    {
        Canvas canvas(loop.screen);
        canvas.SetFont(DialogFont(true));
        std::vector<std::string> lines = WrapText(canvas, text, rect.Width());
        int line = canvas.MeasureText("X").height + 2;
        // Vertical centring: 3 lines of 20 pixels in a 100-pixel rectangle start 20 pixels down.
        int top = rect.top + (rect.Height() - line * static_cast<int>(lines.size())) / 2;
        canvas.SetClip(rect);
        for (size_t i = 0; i < lines.size(); ++i) {
            int y = top + static_cast<int>(i) * line;
            Size size = canvas.MeasureText(lines[i]);
            int x = rect.left + (rect.Width() - size.width) / 2;
            // Each line gets a white strip 2 pixels wider than its text on both sides, so it stays
            // readable over the picture.
            canvas.FillRect({x - 2, y, x + size.width + 2, y + line}, Brush::White());
            canvas.SetBackgroundMode(BackgroundMode::Transparent);
            canvas.TextOut({x, y + 1}, lines[i]);
        }
    }
    if (loop.backend) loop.backend->Present(loop.screen);
    // The hold runs the message loop rather than blocking, so open dialogs keep taking input.
    if (holdMs > 0) PauseWithDialogs(holdMs);
}

// Lets a caller draw on the window's screen bitmap and presents the result at once; does nothing
// without a live window or a callable.
void DrawOnWindow(const std::function<void(Canvas&)>& draw) {
    LoopState& loop = Loop();
    if (!loop.windowAlive || !draw) return;
    {
        Canvas canvas(loop.screen);
        draw(canvas);
    }
    if (loop.backend) loop.backend->Present(loop.screen);
}

}  // namespace platform
