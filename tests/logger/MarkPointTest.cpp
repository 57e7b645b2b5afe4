// "Mark Point" on the waypoint database.
#include <gtest/gtest.h>

#include <memory>

#include "data/WaypointDb.h"
#include "logger/MarkPoint.h"
#include "platform/Prompt.h"

namespace {

// The installed prompt handler records each question as "text / title" and gives back `answer`, so
// no dialog appears. TearDown removes the handler again.
class MarkPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InstallPromptHandler([this](const std::string& text, const std::string& title, platform::PromptStyle) {
            asked.push_back(text + " / " + title);
            return answer;
        });
    }
    void TearDown() override { platform::InstallPromptHandler({}); }

    std::unique_ptr<WaypointDb> db = std::make_unique<WaypointDb>();
    std::vector<std::string> asked;
    int answer = platform::kAnswerYes;
};

TEST_F(MarkPointTest, AppendsTheMarkedPositionAfterTheQuestion) {
    // With 41 waypoints stored the new one becomes number 42, at index 41.
    db->count = 41;
    int locks = 0;
    std::mutex mutex;
    EXPECT_TRUE(MarkPoint(*db, 47.25f, -8.5f, [&] {
        ++locks;
        return std::unique_lock<std::mutex>(mutex);
    }));
    EXPECT_EQ(asked, std::vector<std::string>{"Add waypoint number 42 ? / Marked Point."});
    // The lock function is called exactly once for the append.
    EXPECT_EQ(locks, 1);
    ASSERT_EQ(db->count, 42);
    const Waypoint& w = db->waypoints[41];
    EXPECT_STREQ(w.name, "Mark point 42");
    EXPECT_STREQ(w.comment, "Pilot marked point.");
    EXPECT_EQ(w.number, 42);
    EXPECT_TRUE(w.shown);
    EXPECT_FLOAT_EQ(w.latitude, 47.25f);
    EXPECT_FLOAT_EQ(w.longitude, -8.5f);
    // A marked point is shown but is neither a turnpoint, landable nor home.
    EXPECT_FALSE(w.turnpoint || w.landable || w.home);
}

TEST_F(MarkPointTest, NoOrAFullDatabaseAddsNothing) {
    // The first call asks and gets No. The second finds the database full and asks nothing, so
    // `asked` keeps one entry.
    answer = platform::kAnswerNo;
    EXPECT_FALSE(MarkPoint(*db, 1, 1));
    EXPECT_EQ(db->count, 0);
    answer = platform::kAnswerYes;
    db->count = WaypointDb::kCapacity;
    EXPECT_FALSE(MarkPoint(*db, 1, 1));
    EXPECT_EQ(asked.size(), 1u) << "a full database asks nothing";
    EXPECT_EQ(db->count, WaypointDb::kCapacity);
}

}  // namespace
