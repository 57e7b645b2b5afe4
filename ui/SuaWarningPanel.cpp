/*
 * Draws the airspace and day-altitude warnings over the map from values the caller has already
 * converted to display units. The two SUA buttons use the same rectangle constants the touch code
 * reads, so what is drawn and what can be touched stay in line.
 */
#include "ui/SuaWarningPanel.h"

#include "ui/NumberFormat.h"

namespace {

// A warning line centred on white over whatever the cell held (the glide
// boxes of the top row), so it stays readable.
void WarningText(const Painter& p, std::string_view text, const platform::Rect& rect) {
    DrawBox(p, text, "", rect, ScreenFont::Large, platform::Brush::White(), Edge::None);
}

}  // namespace

void ShowSuaWarning(const Painter& p, const SuaWarningView& view) {
    DrawButton(p, "Off", "SUA Alarm Off", kSuaOffRect, Edge::Raised);
    WarningText(p, "SUA Warning", CellRect(1, 1, 8));
    // %.*s with the view's size is used because a string_view need not end in a null character.
    const BoxText suaTitle = Printf("Press. Alt., %.*s", static_cast<int>(view.suaUnit.size()), view.suaUnit.data());
    DrawIntBox(p, view.altitudeSourceShown, suaTitle.View(), CellRect(3, 9, 4), Edge::None);
    const BoxText altitudeTitle =
        Printf("Altitude, %.*s", static_cast<int>(view.altitudeUnit.size()), view.altitudeUnit.data());
    DrawIntBox(p, view.altitudeShown, altitudeTitle.View(), CellRect(4, 1, 5), Edge::None);
    // Both buttons carry the same caption; only their labels "Off" and "5 Min" tell them apart.
    DrawButton(p, "5 Min", "SUA Alarm Off", kSuaSnoozeRect, Edge::Raised);
}

void ShowDayAltitudeWarning(const Painter& p, int altitudeShown, std::string_view altitudeUnit) {
    WarningText(p, "Day Alt. Warning", CellRect(1, 1, 12));
    const BoxText title = Printf("Altitude, %.*s", static_cast<int>(altitudeUnit.size()), altitudeUnit.data());
    DrawIntBox(p, altitudeShown, title.View(), CellRect(2, 9, 4), Edge::None);
}
