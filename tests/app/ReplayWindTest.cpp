// A real thermalling flight (Australia, 2010, turned from its IGC file into
// RMC and GGA sentences) replayed through the parser and the new-data cycle
// as `vantora replay` runs it: the program clock follows the fixes' UTC, so
// the circling test sees the turns as in flight, and the wind estimator's
// published wind settles once five circles are averaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ReplaySession.h"
#include "platform/Files.h"

namespace {

class WindWatcher final : public ReplayObserver {
public:
    void OnCycle(int, const AppState& app) override {
        const nav::WindEstimate e = app.wind.Estimate();
        if (e.circles > 0 && (estimates.empty() || e.circles != estimates.back().circles)) estimates.push_back(e);
        circlingCycles += app.circling;
        recordingCycles += app.wind.Recording();
    }
    std::vector<nav::WindEstimate> estimates;
    int circlingCycles = 0;
    int recordingCycles = 0;
};

TEST(ReplayWind, RealFlightGivesASteadyPlausibleWind) {
    const auto text = platform::ReadWholeFile(VANTORA_SHARED_DATA "/xcsoar/derived/igc2nmea/0asljd01.nmea",
                                              platform::PathKind::Host);
    if (!text) GTEST_SKIP() << "shared flight log not available";
    WindWatcher watcher;
    ReplaySession session(ReplayOptions{}, watcher);
    session.Feed(*text);

    ASSERT_GT(session.Cycles(), 3000);
    EXPECT_GT(watcher.circlingCycles, 100);
    EXPECT_GT(watcher.recordingCycles, 100);
    ASSERT_GE(watcher.estimates.size(), 10u);
    // Every wind published once five circles are averaged lies in one
    // narrow band: a north-easterly of about 4 m/s, the air moving towards
    // the south-west (194 to 225 degrees, 3.7 to 4.8 m/s here), as the
    // estimator finds it on the IGC file itself.
    for (size_t i = 4; i < watcher.estimates.size(); ++i) {
        const nav::WindEstimate& e = watcher.estimates[i];
        SCOPED_TRACE(testing::Message() << "after circle " << e.circles << ": " << e.speed << " m/s to "
                                        << e.direction);
        EXPECT_GE(e.direction, 185);
        EXPECT_LE(e.direction, 235);
        EXPECT_GT(e.speed, 3.0);
        EXPECT_LT(e.speed, 5.5);
    }
    std::vector<double> speeds;
    std::vector<int> directions;
    for (size_t i = 4; i < watcher.estimates.size(); ++i) {
        speeds.push_back(watcher.estimates[i].speed);
        directions.push_back(watcher.estimates[i].direction);
    }
    std::nth_element(speeds.begin(), speeds.begin() + speeds.size() / 2, speeds.end());
    std::nth_element(directions.begin(), directions.begin() + directions.size() / 2, directions.end());
    RecordProperty("circles", watcher.estimates.back().circles);
    RecordProperty("medianWindSpeedCmPerS", static_cast<int>(speeds[speeds.size() / 2] * 100));
    RecordProperty("medianWindDirection", directions[directions.size() / 2]);
}

}  // namespace
