// The map hit test: the waypoint labels and the closed airspace the map
// thread drew in its last complete frame.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "app/TouchInput.h"
#include "ui/MessageKit.h"

namespace {

// Touches above this y fall on the box row, so PickOnMap returns false there and the touch is
// never treated as a pick.
constexpr int kTopRowBottom = 44;  // the box row: never the map
// One cap shared by both loops in CollectHits: once 50 waypoints lie under the touch, no airspace
// is looked at.
constexpr int kMaxHits = 50;

// Exactly one of waypoint and sua holds an index and the other stays -1; floor matters only for
// ordering the airspace hits.
struct Hit {
    int waypoint = -1;
    int sua = -1;
    int floor = 0;  // feet
    std::string text;
};

// The edges count as inside: a touch exactly on the right or bottom edge is a hit.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

// Waypoints come first, in database order, then the active closed airspace; each rectangle edge is
// read from its atomic.
std::vector<Hit> CollectHits(Shell& shell, platform::Point p) {
    std::vector<Hit> hits;
    const WaypointDb& db = shell.Waypoints();
    for (int i = 0; i < db.count && static_cast<int>(hits.size()) < kMaxHits; ++i) {
        const Waypoint& w = db.waypoints[static_cast<size_t>(i)];
        const PixelRect& r = w.hitRect;
        if (!Inside(p.x, p.y, r.left.load(), r.top.load(), r.right.load(), r.bottom.load())) continue;
        char text[64];
        std::snprintf(text, sizeof text, "%d %s", w.number, w.name);
        hits.push_back({i, -1, 0, text});
    }
    const size_t firstSua = hits.size();
    const bool feet = shell.settings.units.suaAltitude.name == "ft";
    for (int i = 0; i < shell.sua.count && static_cast<int>(hits.size()) < kMaxHits; ++i) {
        const SuaArea& a = shell.sua.areas[static_cast<size_t>(i)];
        if (!a.active.load() || !a.closed.load()) continue;
        if (!Inside(p.x, p.y, a.pixelBox[0].load(), a.pixelBox[1].load(), a.pixelBox[2].load(),
                    a.pixelBox[3].load())) {
            continue;
        }
        // Only the displayed number is converted: a 5000 ft floor shows as 1524 when the unit is
        // not "ft", while the sort still uses the feet value.
        const int shown = static_cast<int>(a.floor * (feet ? 1.0 : 0.3048));
        char text[120];
        std::snprintf(text, sizeof text, "%s %d", a.name, shown);
        hits.push_back({-1, i, a.floor, text});
    }
    // Airspace: the highest floor first.
    std::stable_sort(hits.begin() + static_cast<std::ptrdiff_t>(firstSua), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.floor > b.floor; });
    return hits;
}

}  // namespace

bool PickOnMap(Shell& shell, platform::Point p) {
    ScreenState& s = shell.app.screen;
    // Cleared first so that a touch on the top row, or one that hits nothing, leaves nothing
    // picked.
    s.pickedWaypoint = -1;
    s.pickedSua = -1;
    if (p.y < kTopRowBottom) return false;
    const std::vector<Hit> hits = CollectHits(shell, p);
    if (hits.empty()) return false;
    size_t chosen = 0;
    // A single hit is taken directly, without showing a list.
    if (hits.size() > 1) {
        std::vector<std::string> entries;
        entries.reserve(hits.size());
        for (const Hit& h : hits) entries.push_back(h.text);
        const int index = PickOne(entries);
        // Returning true here still counts the touch as a pick although nothing is picked.
        if (index < 0 || index >= static_cast<int>(hits.size())) return true;  // closed without a choice
        chosen = static_cast<size_t>(index);
    }
    s.pickedWaypoint = hits[chosen].waypoint;
    s.pickedSua = hits[chosen].sua;
    return true;
}
