#pragma once
// What the airspace warning and the day altitude warning draw over the map:
// "SUA Warning" with the altitudes, the "Off" and "5 Min" buttons (captioned
// "SUA Alarm Off") and the warned area's information panel; "Day Alt.
// Warning" with the altitude.
#include <string_view>

#include "map/ScreenLayout.h"
#include "ui/DrawKit.h"

struct SuaArea;

// Where the touch code finds the warning's two buttons.
inline constexpr platform::Rect kSuaOffRect = CellRect(1, 9, 4);
inline constexpr platform::Rect kSuaSnoozeRect = CellRect(4, 9, 4);
// The warned area's information panel, three lines of 28 pixels between the
// warning's top row and its lower boxes.
inline constexpr platform::Rect kSuaWarningPanelRect{0, 44, 240, 128};

struct SuaWarningView {
    int altitudeSourceShown = 0;  // the altitude source in the SUA altitude unit, truncated
    std::string_view suaUnit;     // "ft" or "m"
    int altitudeShown = 0;        // the QNH altitude in the altitude unit, RoundHalf
    std::string_view altitudeUnit;
};

// The warning's texts, boxes and buttons (the caller draws the panel first,
// so the boxes stay whole over it).
void ShowSuaWarning(const Painter& p, const SuaWarningView& view);
// "Day Alt. Warning" and the altitude box.
void ShowDayAltitudeWarning(const Painter& p, int altitudeShown, std::string_view altitudeUnit);
