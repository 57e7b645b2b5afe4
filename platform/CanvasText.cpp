// Word breaking for multi-line DrawText, as GDI's DT_WORDBREAK: lines break
// at spaces where the next word would not fit and at line feeds; a word wider
// than the rectangle stands alone on its line and is cut by the clip.
#include "platform/Canvas.h"

#include <algorithm>

namespace platform {

bool Canvas::TakeLine(std::string_view& rest, bool& more, int width, std::string_view& line) const {
    if (!more) {
        return false;
    }
    const size_t feed = rest.find('\n');
    std::string_view paragraph = rest.substr(0, feed);
    if (!paragraph.empty() && paragraph.back() == '\r') {
        paragraph.remove_suffix(1);
    }
    // Grow the line word by word while it fits.
    size_t end = paragraph.find(' ', paragraph.find_first_not_of(' '));
    end = std::min(end, paragraph.size());
    while (end < paragraph.size()) {
        const size_t next = std::min(paragraph.find(' ', end + 1), paragraph.size());
        if (MeasureText(paragraph.substr(0, next)).width > width) {
            break;
        }
        end = next;
    }
    line = paragraph.substr(0, end);
    const size_t next = paragraph.find_first_not_of(' ', end);
    if (next != std::string_view::npos) {
        rest.remove_prefix(next);
    } else if (feed != std::string_view::npos) {
        rest.remove_prefix(feed + 1);
    } else {
        more = false;
    }
    return true;
}

Size Canvas::MeasureWrapped(std::string_view text, int width) const {
    Size size;
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    bool more = true;
    std::string_view line;
    while (TakeLine(text, more, width, line)) {
        size.width = std::max(size.width, MeasureText(line).width);
        size.height += state_.font.Height();
    }
    return size;
}

}  // namespace platform
