#pragma once
// The information panels of a waypoint or an airspace picked on the map.
// The airspace warnings draw the same airspace panel at their own height.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "ui/DrawKit.h"
#include "ui/NumberFormat.h"
#include "ui/ScreenInput.h"

struct Waypoint;
struct SuaArea;

// Up to six lines, in the order the panel shows them.
struct PanelLines {
    std::array<BoxText, 6> texts;
    size_t count = 0;

    void Add(const BoxText& text);
    // Views of the texts, valid while this object lives unchanged.
    std::span<const std::string_view> Lines() const;

private:
    mutable std::array<std::string_view, 6> views_;
};

PanelLines WaypointPanelLines(const Waypoint& w, const ScreenSettings& s);
// The class line, the name and the limits.
PanelLines SuaPanelLines(const SuaArea& area, const nav::Units& units);

inline constexpr platform::Rect kInfoPanelRect{0, 0, 240, 84};
void DrawWaypointPanel(const Painter& p, const Waypoint& w, const ScreenSettings& s);
// Nothing for an airspace whose outline is not closed.
void DrawSuaPanel(const Painter& p, const SuaArea& area, const nav::Units& units, const platform::Rect& rect);
