#pragma once
// What the last paint drew, in order: each box, button, page and panel with
// its kind, rectangle and the texts exactly as drawn. The `screen` section of
// `dump` lists it, so scripts and tests check the screen as text. Fixed
// capacity: recording allocates nothing.
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/CanvasTypes.h"

enum class DrawnKind {
    Box,          // a value box (DrawBox and the boxes built on it)
    Button,       // a captioned button (DrawButton, DrawSmallButton)
    UpButton,
    DownButton,
    PanelLine,    // one band of an information panel
    TextPanel,
    Scale,        // the scale box
    WindIndicator,
    Glider,
    NorthArrow,
};

std::string_view DrawnKindName(DrawnKind kind);

struct DrawnItem {
    static constexpr size_t kTextSize = 112;
    DrawnKind kind = DrawnKind::Box;
    platform::Rect rect;
    char title[kTextSize] = {};
    char value[kTextSize] = {};
};

class ScreenRecord {
public:
    static constexpr size_t kCapacity = 64;

    void Clear() { count_ = 0; dropped_ = 0; }
    // Items past the capacity are counted, not kept.
    void Add(DrawnKind kind, const platform::Rect& rect, std::string_view title, std::string_view value);

    size_t Count() const { return count_; }
    size_t Dropped() const { return dropped_; }
    const DrawnItem& operator[](size_t i) const { return items_[i]; }
    const DrawnItem* begin() const { return items_.data(); }
    const DrawnItem* end() const { return items_.data() + count_; }
    // The first item of that kind and title, or null.
    const DrawnItem* Find(DrawnKind kind, std::string_view title) const;

private:
    std::array<DrawnItem, kCapacity> items_;
    size_t count_ = 0;
    size_t dropped_ = 0;
};
