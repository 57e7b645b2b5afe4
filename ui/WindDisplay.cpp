/*
 * Draws the wind indicator, the wind page and the headwind boxes from the screen input, and stores
 * their touch rectangles in the shared ScreenState. ChooseWind decides which wind the indicator
 * shows. The numeric-direction setting widens the indicator and moves the mode button right, so
 * the two stay side by side.
 */
#include "ui/WindDisplay.h"

#include "map/Projection.h"
#include "map/ScreenLayout.h"
#include "ui/NumberFormat.h"

namespace {

using platform::Point;
using platform::Rect;

// Each mode rect starts where its indicator rect ends, at x 60 or at x 98.
constexpr Rect kWindRect{0, 280, 60, 320};
constexpr Rect kNumericWindRect{0, 280, 98, 320};
constexpr Rect kWindModeRect{60, 280, 140, 320};
constexpr Rect kNumericWindModeRect{98, 280, 178, 320};
constexpr Point kArrowCentre{11, 300};
constexpr double kMphPerSpeedUnitStep = 1.15;

// The seven points outline an arrow 20 pixels long, tip up before rotation, which is rotated about
// its own centre; lift raises the whole arrow.
void DrawArrow(const Painter& p, int angle, int lift) {
    const int x = kArrowCentre.x, y = kArrowCentre.y - lift;
    Point arrow[7] = {{x, y - 10}, {x - 5, y}, {x - 2, y}, {x - 2, y + 10}, {x + 2, y + 10}, {x + 2, y}, {x + 5, y}};
    RotatePoints(arrow, angle, x, y);
    platform::CanvasSaver saver(p.dc);
    p.dc.SetPen(platform::Pen::Solid(1, platform::kBlack));
    p.dc.SetBrush(platform::Brush::Black());
    p.dc.Polygon(arrow);
}

}  // namespace

ShownWind ChooseWind(const WindSources& sources, bool simulating) {
    if (sources.manualOn) return {WindSource::Manual, sources.manual};
    if (simulating) return {WindSource::Simulator, sources.simulator};
    if (sources.instrumentReports) return {WindSource::Instrument, sources.instrument};
    return {WindSource::Computed, sources.computed};
}

// Adds 180 and wraps at 360: 90 gives 270, 270 gives 90, and 180 gives 0.
int WindFromDirection(int towardsDirection) {
    const int from = towardsDirection + 180;
    return from >= 360 ? towardsDirection - 180 : from;
}

void DrawWindIndicator(const Painter& p, const ScreenInput& in, ScreenState& state) {
    const bool numeric = in.settings.showNumericWindDirection;
    const Rect rect = numeric ? kNumericWindRect : kWindRect;
    state.rects.windIndicator = rect;
    const ShownWind shown = ChooseWind(in.wind, in.simulating);
    int angle = shown.wind.direction;
    // In track-up the angle is made relative to the track, and a single +360 corrects a negative
    // result: wind 30 with track 300 gives -270, then 90.
    if (in.trackUp) angle -= in.trackDegrees;
    if (angle < 0) angle += 360;
    const bool manual = shown.source == WindSource::Manual;
    // Under a manual wind, the arrow and the speed text move up 4 pixels to leave room for the
    // Manual caption at the bottom.
    const int lift = manual ? 4 : 0;

    platform::Canvas& dc = p.dc;
    platform::CanvasSaver saver(dc);
    dc.FillRect(rect, platform::Brush::White());
    DrawArrow(p, angle, lift);
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    if (manual) {
        dc.SetFont(p.fonts.tiny);
        dc.DrawText({0, 276, 61, 320}, "Manual", platform::TextFormat::Centre | platform::TextFormat::Bottom);
    }
    const int speed = Rounded(shown.wind.speed * in.settings.units.windSpeed.factor);
    // Numeric mode shows the from-direction and the speed, so a wind towards 90 at 12 reads
    // "270/12". Otherwise only the speed is shown, in a narrower box.
    const BoxText text = numeric ? Printf("%i/%i", WindFromDirection(shown.wind.direction), speed)
                                 : Printf("%i", speed);
    dc.SetFont(p.fonts.large);
    const Rect speedRect{26, 289 - lift, numeric ? 96 : 61, 314 - lift};
    dc.DrawText(speedRect, text.View(), platform::TextFormat::Centre | platform::TextFormat::VCentre);
    dc.DrawEdge(rect, platform::EdgeStyle::Bump);
    p.Note(DrawnKind::WindIndicator, rect, manual ? "Manual" : "", text.View());
}

void DrawWindPage(const Painter& p, const ScreenInput& in, ScreenState& state) {
    const bool numeric = in.settings.showNumericWindDirection;
    TouchRects& r = state.rects;
    // The mode rect is set before the early return, so the Auto/Manual toggle can be touched in
    // both modes.
    r.windMode = numeric ? kNumericWindModeRect : kWindModeRect;
    if (!in.wind.manualOn) {
        DrawButton(p, "Auto", "Touch Manual", r.windMode, Edge::Raised);
        return;
    }
    r.pageOk = CellRect(1, 11, 2);
    DrawButton(p, "OK", "", r.pageOk, Edge::Raised);
    // The ballast and bugs touch rects are reused here for the wind speed and direction spin
    // boxes.
    r.ballast = CellRect(2, 1, 6);
    r.ballastUp = CellRect(1, 2, 3);
    r.ballastDown = CellRect(3, 2, 3);
    r.bugs = CellRect(2, 7, 6);
    r.bugsUp = CellRect(1, 8, 3);
    r.bugsDown = CellRect(3, 8, 3);
    double speed = in.wind.manual.speed * in.settings.units.speed.factor;
    // When the speed unit is named mph, the shown value is also divided by kMphPerSpeedUnitStep.
    if (in.settings.units.speed.name == "mph") speed /= kMphPerSpeedUnitStep;
    DrawSpinBox(p, Rounded(speed), "Wind Speed", r.ballast, r.ballastUp, r.ballastDown);
    // The shown direction is turned by 180 but wraps only above 360, so a manual direction of 180
    // shows as 360 and 270 shows as 90.
    int direction = in.wind.manual.direction + 180;
    if (direction > 360) direction -= 360;
    DrawSpinBox(p, direction, "Wind Direction", r.bugs, r.bugsUp, r.bugsDown);
    DrawSmallButton(p, "Manual", "Touch for Auto", r.windMode, ScreenFont::Medium, Edge::Raised);
}

void DrawHeadwindBoxes(const Painter& p, const ScreenInput& in) {
    // Nothing is drawn unless an instrument reports wind or the simulator is running.
    if (!in.wind.instrumentReports && !in.simulating) return;
    const nav::UnitSetting& unit = in.settings.units.windSpeed;
    const BoxText title = Printf("HW, %.*s", static_cast<int>(unit.name.size()), unit.name.data());
    DrawIntBox(p, TruncateToInt(in.headwind * unit.factor), title.View(), CellRect(6, 1, 3), Edge::None);
    if (!in.settings.showDeltaWind) return;
    const BoxText delta = Printf("Delta, %.*s", static_cast<int>(unit.name.size()), unit.name.data());
    // Delta is the measured headwind minus the expected one, converted to the wind unit and
    // truncated like the headwind box.
    const double value = (in.headwind - in.expectedHeadwind) * unit.factor;
    DrawIntBox(p, TruncateToInt(value), delta.View(), CellRect(6, 4, 3), Edge::None);
}
