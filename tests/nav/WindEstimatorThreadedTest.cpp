#include <gtest/gtest.h>

#include <atomic>

#include "nav/WindEstimator.h"
#include "platform/Thread.h"

namespace {

// The pages and the background thread read the estimate while the new-data
// cycle measures circles.
TEST(WindEstimatorThreaded, EstimateReadsRaceFree) {
    nav::WindEstimator wind;
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    platform::Thread reader;
    ASSERT_TRUE(reader.Start([&] {
        while (!done.load()) {
            const nav::WindEstimate w = wind.Estimate();
            if (w.speed >= 0) reads.fetch_add(1);
        }
    }));
    int track = 0;
    for (int s = 0; s < 2000; ++s) {
        // Alternating 60 s of turning and 5 s straight measures many circles.
        const bool turning = s % 65 < 60;
        if (turning) track = (track + 12) % 360;
        wind.WindUpdate(s, 47 + s * 1e-6, 11 + s * 1e-5, track);
        wind.CirclingDetect(track);
    }
    while (reads.load() == 0) {
    }
    done = true;
    reader.Join();
    EXPECT_GT(wind.Estimate().circles, 10);
}

}  // namespace
