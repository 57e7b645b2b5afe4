// The `screen` section of dump: items in drawing order with their texts as
// drawn (quoted for JSON), items past the record's capacity counted, and
// the page flags.
#include <gtest/gtest.h>

#include <string>

#include "ui/ScreenJson.h"

namespace {

TEST(ScreenJson, ItemsInOrderWithQuotedTextsAndFlags) {
    ScreenRecord record;
    record.Add(DrawnKind::Box, {100, 0, 160, 44}, "MC", "1.5");
    // The value holds quotes and a trailing backslash, which the JSON must escape as \" and \\.
    record.Add(DrawnKind::PanelLine, {0, 0, 240, 28}, "", "#3, \"OLD\" MILL\\");
    ScreenState state;
    state.positionPageShown = true;
    state.pickedSua = 4;
    const std::string json = ScreenJson(record, state);
    // Everything before "flags" is compared exactly: the items in the order added, the kind names
    // "box" and "panel", each rect as four numbers, then the dropped count.
    EXPECT_EQ(json.substr(0, json.find("\"flags\"")),
              "{\"items\":[{\"kind\":\"box\",\"rect\":[100,0,160,44],\"title\":\"MC\",\"value\":\"1.5\"},"
              "{\"kind\":\"panel\",\"rect\":[0,0,240,28],\"title\":\"\",\"value\":\"#3, \\\"OLD\\\" MILL\\\\\"}],"
              "\"dropped\":0,");
    EXPECT_NE(json.find("\"positionPageShown\":true,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"windPageShown\":false,"), std::string::npos) << json;
    // An unpicked waypoint shows as -1, and the flags object closes the whole document.
    EXPECT_TRUE(json.ends_with("\"pickedWaypoint\":-1,\"pickedSua\":4}}")) << json;
}

TEST(ScreenJson, ItemsPastTheCapacityAreCounted) {
    ScreenRecord record;
    // Three more adds than the record holds: it keeps kCapacity items and the JSON counts the
    // other three as dropped. Clear resets both.
    for (size_t i = 0; i < ScreenRecord::kCapacity + 3; ++i) record.Add(DrawnKind::Button, {}, "", "x");
    EXPECT_EQ(record.Count(), ScreenRecord::kCapacity);
    EXPECT_NE(ScreenJson(record, {}).find("\"dropped\":3,"), std::string::npos);
    record.Clear();
    EXPECT_EQ(ScreenJson(record, {}).substr(0, 25), "{\"items\":[],\"dropped\":0,\"");
}

}  // namespace
