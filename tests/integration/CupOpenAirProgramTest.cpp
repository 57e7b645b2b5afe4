// A .cup waypoint file and an OpenAir airspace file in the program: chosen in
// the Files dialog at the first start, remembered and read again at the next,
// and read by `vantora data` from the real files of others.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/integration/ProgramRunner.h"

namespace {

using namespace programtest;

// Our own small files; the real ones are read by the data command below.
const char* kCup =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
    "\"Home Field\",HOME,DE,5200.000N,01000.000E,100m,5,,,,\"home, grass\"\r\n"
    "Tower,TWR,DE,5210.000N,01010.000E,50m,1,,,,\r\n";
const char* kOpenAir =
    "* our own test area\r\nAC D\r\nAN Test CTR\r\nAL GND\r\nAH 2500ft MSL\r\n"
    "V X=52:05:00 N 010:05:00 E\r\nDC 3\r\n";

double MapValue(const std::string& out, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(out, m, std::regex("\"map\":\\{[^}]*\"" + key + "\":([0-9.]+)"))) return -1;
    return std::stod(m[1]);
}

std::string RunScript(const TempFolder& folder, const std::string& script) {
    WriteText(folder.File("script.txt"), script);
    Outcome run = RunProgram("--headless --root " + folder.File("root") + " --script " + folder.File("script.txt") +
                                 " --simulate --time-scale 10",
                             folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

TEST(CupOpenAirProgram, ChosenInTheFilesDialogAndReadAgainAtTheNextStart) {
    TempFolder folder;
    const std::string data = folder.File("root") + "/My Documents/SUAsandWPs";
    std::filesystem::create_directories(data);
    WriteText(data + "/field.cup", kCup);
    WriteText(data + "/zone.txt", kOpenAir);

    // Nothing remembered yet: the Files dialog lists both files; add both.
    std::string first = RunScript(folder, "wait 9\nselect 1000 0\nclick 1005\nselect 1000 1\nclick 1005\nclick 1010\n"
                                    "wait 3\ndump\nquit\n");
    EXPECT_EQ(MapValue(first, "waypoints"), 2) << first;
    EXPECT_EQ(MapValue(first, "airspaces"), 1) << first;
    // The simulator starts at the first waypoint (the file marks no home).
    EXPECT_NE(first.find("\"flightLatitude\":52.0"), std::string::npos) << first;
    std::string remembered = ReadText(folder.File("root") + "/My Documents/Configure/FilesFile.dat");
    EXPECT_NE(remembered.find("field.cup"), std::string::npos) << remembered;
    EXPECT_NE(remembered.find("zone.txt"), std::string::npos) << remembered;

    // The next start reads the remembered files without asking.
    std::string second = RunScript(folder, "wait 9\ndump\nquit\n");
    EXPECT_EQ(MapValue(second, "waypoints"), 2) << second;
    EXPECT_EQ(MapValue(second, "airspaces"), 1) << second;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(CupOpenAirProgram, TheDataCommandReadsTheRealFiles) {
    struct Case {
        const char* files;
        size_t waypoints, areas, messages;
    } cases[] = {
        {"waypoints/us_arizona_2024.cup", 779, 0, 0},
        {"xcsoar/waypoints3.cup", 5, 0, 0},
        {"xcsoar/airspace/openair.txt", 0, 26, 0},
        {"xcsoar/airspace/openair_2.txt", 0, 4, 0},
        {"xcsoar/AirspaceAus-DAA.txt", 0, 661, 1},  // one area past 399 points dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        Outcome run = RunForOutput("data '" + std::string(VANTORA_SHARED_DATA) + "/" + c.files + "'");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(Count(run.out, "{\"number\":"), c.waypoints);
        EXPECT_EQ(Count(run.out, "{\"name\":"), c.areas);
        EXPECT_EQ(Count(run.out, "{\"title\":"), c.messages);
    }
    // Texts come out as UTF-8 again: Sunizona's right single quotation mark.
    Outcome arizona = RunForOutput("data '" + std::string(VANTORA_SHARED_DATA) + "/waypoints/us_arizona_2024.cup'");
    EXPECT_NE(arizona.out.find("Elev. 4,300\xE2\x80\x99. Largest "), std::string::npos);
}

}  // namespace
