/*
 * Hit-tests and draws the simulator's steering knob, adding a line and a circle at the pen while
 * it is dragged.
 */
#include "ui/SimulatorControl.h"

#include <cstdlib>

#include "platform/Canvas.h"
#include "ui/DrawKit.h"

using platform::Point;

bool InSimulatorKnob(Point origin, Point p) {
    // Tests a square, not a circle: both offsets may be up to 14 inclusive, a 29-pixel box.
    return std::abs(p.x - origin.x) <= kSimulatorKnobReach && std::abs(p.y - origin.y) <= kSimulatorKnobReach;
}

void DrawSimulatorControl(const Painter& p, Point origin, std::optional<Point> pen) {
    platform::Canvas& dc = p.dc;
    platform::CanvasSaver saved(dc);
    dc.SetPen(platform::Pen::Solid(2, platform::kBlack));
    dc.SetBrush(platform::Brush::LightGrey());
    const int r = kSimulatorKnobRadius;
    // The +1 on the right and bottom gives a 21-pixel box, 2r + 1, centred on the origin.
    dc.Ellipse({origin.x - r, origin.y - r, origin.x + r + 1, origin.y + r + 1});
    if (!pen) return;
    dc.MoveTo(origin);
    dc.LineTo(*pen);
    dc.SetBrush(platform::Brush::None());
    dc.Ellipse({pen->x - 4, pen->y - 4, pen->x + 5, pen->y + 5});
}
