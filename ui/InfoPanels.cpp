/*
 * Builds the text lines of the waypoint and airspace panels into fixed-capacity PanelLines,
 * converting values into the display units, and draws them with DrawInfoPanel. Lines() makes
 * string_views onto the stored texts. A PanelLines must therefore stay alive and unchanged while
 * its span is in use, which the draw functions ensure by holding it in a local.
 */
#include "ui/InfoPanels.h"

#include <cstdlib>
#include <cstring>

#include "data/SuaArea.h"
#include "data/Waypoint.h"
#include "ui/Pages.h"

namespace {

constexpr double kMetresPerFoot = 0.3048;

// Prints the degrees, a colon and the minutes text from SplitCoordinate, then the hemisphere
// letter chosen by the sign.
BoxText CoordinateLine(double value, const char* positive, const char* negative) {
    const DegreesMinutes dm = SplitCoordinate(value, false);
    return Printf("  %d:%s%s", dm.degrees, dm.minutes.c_str(), value < 0 ? negative : positive);
}

// An upper limit as metres: a number of feet, or "FL..." from its third
// character on as a flight level.
int UpperLimitMetres(const char* text) {
    // "FL095" gives atof("095") = 95, then 9500 ft, then 2895 m. Text of "F" alone or empty parses
    // "" as 0, and "5000" gives 1524 m.
    double feet = text[0] == 'F' || text[0] == 'f' ? std::atof(text[0] && text[1] ? text + 2 : "") * 100
                                                   : std::atof(text);
    return TruncateToInt(feet * kMetresPerFoot);
}

}  // namespace

void PanelLines::Add(const BoxText& text) {
    // When the capacity is full, further lines are dropped.
    if (count == texts.size()) return;
    texts[count++] = text;
}

std::span<const std::string_view> PanelLines::Lines() const {
    // The views are rebuilt on every call and point into texts, so they are valid only while this
    // PanelLines lives.
    for (size_t i = 0; i < count; ++i) views_[i] = texts[i].View();
    return {views_.data(), count};
}

PanelLines WaypointPanelLines(const Waypoint& w, const ScreenSettings& s) {
    const nav::Units& u = s.units;
    const std::string_view altUnit = u.altitude.name;
    const std::string_view distUnit = u.distance.name;
    PanelLines lines;
    lines.Add(Printf("#%ld, %s", static_cast<long>(w.number), w.name));
    // Other waypoints get an empty second line, which DrawInfoPanel skips, so the following lines
    // move up.
    if (w.landable || w.airport) {
        lines.Add(Printf("%d%.*s, %d%.*s", Rounded(w.arrivalMargin.load() * u.altitude.factor),
                         static_cast<int>(altUnit.size()), altUnit.data(),
                         TruncateToInt(w.distance.load() * u.distance.factor), static_cast<int>(distUnit.size()),
                         distUnit.data()));
    } else {
        lines.Add(BoxText{});
    }
    // The comment is shown only when enabled, non-empty and not starting with two spaces.
    if (s.showWaypointComments && w.comment[0] != '\0' && std::strncmp(w.comment, "  ", 2) != 0) {
        lines.Add(Printf("%s", w.comment));
    }
    // Elevation is held in feet. It stays in feet for "ft" and is otherwise truncated to metres:
    // 1000 ft gives 304.8, shown as 304 m.
    const double elevation = altUnit == "ft" ? w.elevation : w.elevation * kMetresPerFoot;
    lines.Add(Printf("  %ld%.*s", static_cast<long>(TruncateToInt(elevation)), static_cast<int>(altUnit.size()),
                     altUnit.data()));
    if (s.showWaypointCoordinates) {
        lines.Add(CoordinateLine(w.latitude, "N", "S"));
        lines.Add(CoordinateLine(w.longitude, "E", "W"));
    }
    return lines;
}

PanelLines SuaPanelLines(const SuaArea& area, const nav::Units& units) {
    const std::string_view unit = units.suaAltitude.name;
    PanelLines lines;
    lines.Add(Printf("%s", area.classText));
    lines.Add(Printf("%s", area.name));
    // In feet, the stored limit texts are shown as they are. Otherwise the floor is converted from
    // feet and the top is parsed by UpperLimitMetres.
    if (unit == "ft") {
        lines.Add(Printf("%s - %s, %.*s", area.baseText, area.topsText, static_cast<int>(unit.size()), unit.data()));
    } else {
        lines.Add(Printf("%d - %d%.*s", TruncateToInt(area.floor * kMetresPerFoot), UpperLimitMetres(area.topsText),
                         static_cast<int>(unit.size()), unit.data()));
    }
    return lines;
}

void DrawWaypointPanel(const Painter& p, const Waypoint& w, const ScreenSettings& s) {
    const PanelLines lines = WaypointPanelLines(w, s);
    DrawInfoPanel(p, kInfoPanelRect, ScreenFont::Large, lines.Lines());
}

void DrawSuaPanel(const Painter& p, const SuaArea& area, const nav::Units& units, const platform::Rect& rect) {
    // Only areas whose closed flag is set are drawn; for any other area nothing is painted or
    // noted.
    if (!area.closed.load()) return;
    const PanelLines lines = SuaPanelLines(area, units);
    DrawInfoPanel(p, rect, ScreenFont::Large, lines.Lines());
}
