/*
 * Runs the data sub-command on sample files and checks its printed output by counting JSON
 * fragments: one "{"number":" per waypoint, one "{"name":" per area and one "{"title":" per
 * message. Further tests check the exact field output and text conversion of a file the test
 * writes itself, the --ignore-above option, and the exit codes for bad arguments.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/integration/ProgramRunner.h"

namespace {

using programtest::Outcome;

// Standard error is dropped unless keepStderr is set, so message counts normally come from
// standard output alone.
Outcome Data(const std::string& arguments, bool keepStderr = false) {
    return programtest::RunForOutput("data " + arguments, keepStderr ? programtest::StandardError::Merge
                                                                      : programtest::StandardError::Drop);
}

// Single quotes keep a path with spaces as one argument for the shell.
std::string Shared(const std::string& relative) { return "'" + std::string(VANTORA_SHARED_DATA) + "/" + relative + "'"; }

// Restarts the search one character after each match, so overlapping occurrences are counted too.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(DataCommand, EveryRealFileIsReadAndPrinted) {
    struct Case {
        const char* file;
        size_t waypoints, areas, messages;
    };
    const Case cases[] = {
        {"waypoints/us_hollister_2022.dat", 405, 0, 0},
        {"waypoints/us_california_2022.dat", 535, 0, 0},
        {"airspace/uk_asdatasource_2017.sua", 0, 800, 2},  // "Too many SUAs", then "Error in file"
        {"xcsoar/airspace/tnp.sua", 0, 24, 0},
        {"xcsoar/waypoints.dat", 5, 0, 0},
        {"xcsoar/wp_parser/test.dat", 90, 0, 0},
        {"xcsoar/wp_parser/euregio9.dat", 99, 0, 0},
    };
    for (const Case& c : cases) {
        const Outcome run = Data(Shared(c.file));
        EXPECT_EQ(run.exitCode, 0) << c.file;
        EXPECT_EQ(Count(run.out, "{\"number\":"), c.waypoints) << c.file;
        EXPECT_EQ(Count(run.out, "{\"name\":"), c.areas) << c.file;
        EXPECT_EQ(Count(run.out, "{\"title\":"), c.messages) << c.file;
        // Every output ends with a closing brace and newline, so the JSON is printed in full even
        // when messages were raised.
        EXPECT_EQ(run.out.substr(run.out.size() - 2), "}\n") << c.file;
    }
}

TEST(DataCommand, FieldsMessagesAndTextConversion) {
    const std::string dir = testing::TempDir();
    // The file name and the waypoint name contain non-ASCII bytes, written in binary mode so the
    // reader sees exactly these bytes.
    std::ofstream(dir + "/Caf\xc3\xa9.dat", std::ios::binary)
        << "1,52:00:00N,010:00:00E,500M,TAH,Caf\xe9 \x80,comment \"quoted\"\r\n"
           "2,52:00:00N,010:00:00E,-5F,L,Low,\r\n";
    const Outcome run = Data("'" + dir + "/Caf\xc3\xa9.dat'", true);
    ASSERT_EQ(run.exitCode, 0);
    // With standard error merged, the elevation message appears on one line as the prompt's title
    // followed by its text.
    EXPECT_NE(run.out.find("Waypoint #2: Below sea level elevations are set to zero.\n"), std::string::npos);
    // 500M becomes 1640 feet, TAH sets turnpoint, airport and home, and the comment's quotes come
    // out escaped.
    EXPECT_NE(run.out.find("{\"number\":1,\"elevation\":1640,\"name\":\"Caf\xc3\xa9 \xe2\x82\xac\",\"landable\":false,"
                           "\"turnpoint\":true,\"airport\":true,\"home\":true,\"start\":false,\"finish\":false,"
                           "\"comment\":\"comment \\\"quoted\\\"\",\"latitude\":52,\"longitude\":10}"),
              std::string::npos)
        << run.out;
    // The data set name is the file name without its extension.
    EXPECT_NE(run.out.find("\"dataSetName\":\"Caf\xc3\xa9\""), std::string::npos);
}

TEST(DataCommand, IgnoreAboveAndBadArguments) {
    const std::string demo = "'" + std::string(VANTORA_SOURCE_DIR) + "/assets/demo/My Documents/SUAsandWPs/";
    const Outcome defaults = Data(demo + "Vantfeld.dat' " + demo + "Vantfeld.sua'");
    ASSERT_EQ(defaults.exitCode, 0);
    EXPECT_EQ(Count(defaults.out, "\"active\":true"), 6u);
    // With --ignore-above 0, no area is active.
    const Outcome none = Data("--ignore-above 0 " + demo + "Vantfeld.dat' " + demo + "Vantfeld.sua'");
    EXPECT_EQ(Count(none.out, "\"active\":true"), 0u);
    // Missing or malformed arguments exit with 2, and a file that cannot be read exits with 1.
    EXPECT_EQ(Data("").exitCode, 2);
    EXPECT_EQ(Data("--ignore-above").exitCode, 2);
    EXPECT_EQ(Data("--ignore-above x f.dat").exitCode, 2);
    EXPECT_EQ(Data("/nonexistent/file.dat").exitCode, 1);
}

}  // namespace
