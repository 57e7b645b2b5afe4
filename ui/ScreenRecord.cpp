/*
 * Records draw calls into a fixed array of items, copying each title and value into its own
 * buffer. It also finds items by kind and title so they can be checked after a paint.
 */
#include "ui/ScreenRecord.h"

#include <algorithm>

namespace {

void CopyText(char* out, size_t size, std::string_view text) {
    // Keeps at most size - 1 characters and always terminates the buffer: a 120-character title is
    // cut to 111 characters.
    const size_t n = std::min(size - 1, text.size());
    text.copy(out, n);
    out[n] = '\0';
}

}  // namespace

std::string_view DrawnKindName(DrawnKind kind) {
    switch (kind) {
        case DrawnKind::Box: return "box";
        case DrawnKind::Button: return "button";
        case DrawnKind::UpButton: return "up";
        case DrawnKind::DownButton: return "down";
        case DrawnKind::PanelLine: return "panel";
        case DrawnKind::TextPanel: return "text";
        case DrawnKind::Scale: return "scale";
        case DrawnKind::WindIndicator: return "wind";
        case DrawnKind::Glider: return "glider";
        case DrawnKind::NorthArrow: return "north";
    }
    return "?";
}

void ScreenRecord::Add(DrawnKind kind, const platform::Rect& rect, std::string_view title, std::string_view value) {
    // When the record is full, the item is lost but counted, so a dump shows that the paint drew
    // more than 64 items.
    if (count_ == kCapacity) {
        ++dropped_;
        return;
    }
    DrawnItem& item = items_[count_++];
    item.kind = kind;
    item.rect = rect;
    CopyText(item.title, sizeof item.title, title);
    CopyText(item.value, sizeof item.value, value);
}

const DrawnItem* ScreenRecord::Find(DrawnKind kind, std::string_view title) const {
    for (const DrawnItem& item : *this) {
        // Compares against the stored text, which may be cut, and returns the first match in
        // drawing order.
        if (item.kind == kind && title == item.title) return &item;
    }
    return nullptr;
}
