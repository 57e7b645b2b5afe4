/*
 * Runs the `glide` subcommand as a child process and reads its single JSON object back field by
 * field. The tests check the default polar, how each option changes the result, and which exit
 * code goes with which kind of bad input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/integration/ProgramRunner.h"

namespace {

using programtest::Outcome;

// Standard error is dropped by default, so `out` holds only the JSON the command prints.
Outcome Glide(const std::string& arguments) { return programtest::RunForOutput("glide " + arguments); }

// Returns the first number after `"name":`, or NAN when the key is absent. The quotes around the
// name keep a short key such as "a" from matching inside a longer one.
double Field(const std::string& json, const std::string& name) {
    const size_t at = json.find("\"" + name + "\":");
    if (at == std::string::npos) return NAN;
    // The offset of name.size() + 3 skips the two quotes and the colon. If no number follows,
    // strtod gives 0, not NAN.
    return std::strtod(json.c_str() + at + name.size() + 3, nullptr);
}

TEST(GlideCommand, DefaultPolarPrintsEveryFieldAsJson) {
    const Outcome run = Glide("10000 90");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.front(), '{');
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "}\n");
    for (const char* name : {"a", "b", "c", "loadedBestGlideSpeed", "effectiveLd", "speedToFly", "sinkAtSpeedToFly",
                             "effectiveHeadwind", "heightNeeded"}) {
        EXPECT_FALSE(std::isnan(Field(run.out, name))) << name;
    }
    // With no options the glide runs at 27.78 m/s.
    EXPECT_NEAR(Field(run.out, "speedToFly"), 27.78, 1e-9);
    EXPECT_NEAR(Field(run.out, "sinkAtSpeedToFly"), -0.6945, 1e-9);
    // 10000 m × 0.6945 m/s ÷ 27.78 m/s = 250 m, which is distance times sink over ground speed in
    // still air.
    EXPECT_NEAR(Field(run.out, "heightNeeded"), 250, 1e-6);
}

TEST(GlideCommand, OptionsReachThePolarAndTheGlide) {
    const Outcome run = Glide("--polar 100,375,40,27.78,48.61 --ballast=1 --bugs 85 --mc 2 --wind 8,270 20000 90");
    ASSERT_EQ(run.exitCode, 0);
    // Compared exactly, not with a tolerance.
    EXPECT_EQ(Field(run.out, "effectiveLd"), 34);
    EXPECT_NEAR(Field(run.out, "effectiveHeadwind"), 8, 1e-9);  // the air moves against the course
    const double v = Field(run.out, "speedToFly");
    // The same formula with the headwind taken off the ground speed, so the test holds whatever
    // speed to fly the loaded polar picks.
    EXPECT_NEAR(Field(run.out, "heightNeeded"), 20000 * -Field(run.out, "sinkAtSpeedToFly") / (v - 8), 1e-6);
    // A headwind stronger than the speed to fly: the unreachable marker.
    EXPECT_EQ(Field(Glide("--wind 40,180 1000 0").out, "heightNeeded"), 15300);
}

// Each of these fails at argument parsing (missing positionals, an extra positional, an option
// without a value or with a malformed one, an unknown option) and must give exit code 2.
TEST(GlideCommand, BadArgumentsExitWith2AndAnUnusablePolarWith1) {
    for (const char* bad : {"", "1000", "1000 90 7", "--mc", "--mc x 1000 90", "--polar 1,2,3 1000 90",
                            "--wind 5 1000 90", "--frobnicate 1 1000 90", "ten 90"}) {
        EXPECT_EQ(Glide(bad).exitCode, 2) << bad;
    }
    // A polar whose first value is 0 parses but is refused. That gives 1, not 2, and prints
    // nothing.
    const Outcome refused = Glide("--polar 0,375,40,33.3,33.3 1000 90");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.empty());
    const Outcome help = Glide("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: vantora glide"), std::string::npos);
}

}  // namespace
