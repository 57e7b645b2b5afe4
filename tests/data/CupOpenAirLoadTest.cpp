// The menu reload with a .cup waypoint file (without its header line, known by
// its name) and an OpenAir file beside a file of the older formats.
#include <string>

#include "DataTestSupport.h"
#include "data/DataFileList.h"
#include "data/DataLoad.h"

namespace {

TEST(ReloadDataFiles, ReadsCupAndOpenAirFilesBesideTheOlderFormats) {
    TempRoot root;
    root.Write("My Documents/SUAsandWPs/Field.CUP",
               "\"Home\",,,5200.000N,01000.000E,100m,5,,,,\r\n\"Turn\",,,5210.000N,01010.000E,100m,1,,,,\r\n");
    root.Write("My Documents/SUAsandWPs/zone.txt",
               "AC D\r\nAN CTR\r\nAL 1500 ft\r\nAH FL 65\r\nDP 52:00:00 N 010:00:00 E\r\nDP 52:05:00 N 010:00:00 E\r\n"
               "DP 52:05:00 N 010:05:00 E\r\n");
    root.Write("My Documents/SUAsandWPs/old.dat", "1,52:20:00N,010:20:00E,100F,TH,OLD,\r\n");
    PromptRecorder prompts;
    DataSet d;
    DataFileList files;
    RememberedFiles remembered;
    std::string dataSetName;
    NonInteractivePicker picker({"Field.CUP", "zone.txt", "old.dat"});
    DataLoadContext context{d.reader, *d.waypoints, *d.sua, files, remembered, dataSetName, picker};
    ReloadResult result = ReloadDataFiles(context);
    EXPECT_TRUE(prompts.seen.empty());
    ASSERT_EQ(d.waypoints->count, 3);
    EXPECT_STREQ(d.Wp(0).name, "Home");
    EXPECT_STREQ(d.Wp(2).name, "OLD");
    EXPECT_EQ(result.home, 2);  // the Cambridge file's home flag
    EXPECT_EQ(d.waypoints->taskCapableCount, 3);
    ASSERT_EQ(d.sua->count, 1);
    EXPECT_EQ(d.Area(0).pointCount, 4);
    EXPECT_TRUE(d.Area(0).closed);
    EXPECT_TRUE(d.Area(0).active);  // 1500 ft, inside the waypoints' box
    EXPECT_EQ(dataSetName, "Field");
    EXPECT_EQ(remembered.paths.size(), 3u);
}

}  // namespace
