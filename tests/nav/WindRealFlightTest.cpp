#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "nav/Geodesy.h"
#include "nav/WindEstimator.h"
#include "platform/Files.h"

namespace {

struct Fix {
    int seconds;
    double latitude, longitude;
};

int Digits(const std::string& line, size_t at, size_t count) {
    return std::atoi(line.substr(at, count).c_str());
}

// B records: time HHMMSS, latitude DDMMmmmN, longitude DDDMMmmmE.
std::vector<Fix> ReadFixes(const std::string& text) {
    std::vector<Fix> fixes;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() < 35 || line[0] != 'B') continue;
        Fix f;
        f.seconds = Digits(line, 1, 2) * 3600 + Digits(line, 3, 2) * 60 + Digits(line, 5, 2);
        f.latitude = Digits(line, 7, 2) + Digits(line, 9, 5) / 60000.0;
        if (line[14] == 'S') f.latitude = -f.latitude;
        f.longitude = Digits(line, 15, 3) + Digits(line, 18, 5) / 60000.0;
        if (line[23] == 'W') f.longitude = -f.longitude;
        fixes.push_back(f);
    }
    return fixes;
}

// A whole real flight (LX recorder, a fix every 4 s, many thermals): the
// track is the course over ground between fixes, as a receiver reports it.
// The estimate must come out steady: once five circles are averaged, every
// published wind lies in one narrow band of direction and speed.
TEST(WindRealFlight, EstimateIsSteadyThroughAThermallingFlight) {
    const std::optional<std::string> text =
        platform::ReadWholeFile(VANTORA_SHARED_DATA "/xcsoar/0asljd01.igc", platform::PathKind::Host);
    if (!text) GTEST_SKIP() << "shared flight log not available";
    const std::vector<Fix> fixes = ReadFixes(*text);
    ASSERT_GT(fixes.size(), 4000u);

    nav::WindEstimator wind;
    double track = 0;
    std::vector<nav::WindEstimate> estimates;
    for (size_t i = 0; i < fixes.size(); ++i) {
        const Fix& f = fixes[i];
        if (i > 0) {
            const Fix& p = fixes[i - 1];
            const nav::DistanceBearing db = nav::GreatCircle(p.latitude, p.longitude, f.latitude, f.longitude);
            if (db.distance > 1) track = db.bearing / 0.01745329252;
        }
        wind.WindUpdate(f.seconds, static_cast<float>(f.latitude), static_cast<float>(f.longitude), track);
        const nav::WindEstimate e = wind.Estimate();
        if (estimates.empty() ? e.circles > 0 : e.circles != estimates.back().circles) estimates.push_back(e);
    }

    ASSERT_GE(estimates.size(), 10u);
    for (size_t i = 4; i < estimates.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "after circle " << estimates[i].circles);
        EXPECT_GE(estimates[i].direction, 195);
        EXPECT_LE(estimates[i].direction, 230);
        EXPECT_GT(estimates[i].speed, 2.5);
        EXPECT_LT(estimates[i].speed, 5.5);
    }
}

}  // namespace
