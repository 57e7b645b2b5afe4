// The recorder's file read by an independent IGC parser (igc-parser from npm,
// strict mode), installed on demand into the build folder, never the source
// tree. Skipped with a message when node or the npm registry is unreachable.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "IgcFileChecks.h"
#include "RecorderFixture.h"
#include "recorder/IgcRecorder.h"

using namespace recorder;

namespace {

// Runs the command through the shell and collects all it prints on standard output. `status`
// becomes the exit code, or -1 when popen fails or the command ends by a signal.
std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    int rc = pclose(pipe);
    *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// Installs igc-parser@2.0.0 under the build folder once; empty on failure.
std::string ParserFolder(std::string* why) {
    // The parser lives in an igc-check folder beside the path VANTORA_BINARY names, so later runs
    // reuse it.
    std::string folder = std::filesystem::path(VANTORA_BINARY).parent_path().string() + "/igc-check";
    // An earlier install is recognised by the package's manifest, so npm runs only when that file
    // is absent.
    if (std::filesystem::exists(folder + "/node_modules/igc-parser/package.json")) return folder;
    int status = 0;
    RunCommand("command -v node >/dev/null && command -v npm >/dev/null", &status);
    if (status != 0) {
        *why = "node or npm is not installed";
        return {};
    }
    std::filesystem::create_directories(folder);
    // timeout caps the install at 180 seconds, and the fetch-retry options keep an unreachable
    // registry from retrying for long; stderr is merged so the log explains a failure.
    std::string log = RunCommand("timeout 180 npm install --no-audit --no-fund --fetch-retries=1 --fetch-retry-mintimeout=1000 --fetch-retry-maxtimeout=3000 --prefix '" + folder +
                                     "' igc-parser@2.0.0 2>&1",
                                 &status);
    // A zero exit alone is not enough: the manifest must also exist before the folder is returned.
    if (status != 0 || !std::filesystem::exists(folder + "/node_modules/igc-parser/package.json")) {
        *why = "npm could not install igc-parser@2.0.0 (registry unreachable?): " + log;
        return {};
    }
    return folder;
}

// One fix as the checking script prints it; altitudes stay strings so the script's null can be
// compared.
struct ParsedFix {
    std::string time;
    double latitude = 0, longitude = 0;
    char validity = '?';
    std::string pressureAltitude, gpsAltitude;
};

using IgcOutsideCheck = RecorderFixture;

TEST_F(IgcOutsideCheck, IndependentParserReadsWhatWasFlown) {
    std::string why;
    std::string parser = ParserFolder(&why);
    if (parser.empty()) GTEST_SKIP() << "outside IGC check skipped: " << why;

    // A flight across the equator and the prime meridian: no altitude for the
    // first fixes (-1000), no fix for the first three, one fix a second.
    MakeCard();
    std::vector<IgcFix> flown;
    IgcRecorder recorder;
    // i from 0 to 119 starts at 13:59:00 and crosses 14:00. Latitude changes sign between i 33
    // (-0.0001) and i 34 (+0.0002), and longitude passes zero near i 50.
    for (int i = 0; i < 120; ++i) {
        IgcFix fix;
        fix.secondsOfDay = 13 * 3600 + 59 * 60 + i;
        fix.latitude = -0.01f + 0.0003f * static_cast<float>(i);
        fix.longitude = -0.02f + 0.0004f * static_cast<float>(i);
        fix.fixStatus = i < 3 ? 1 : 3;
        fix.altitude = i < 5 ? -1000 : 350 + 7 * i;
        flown.push_back(fix);
        ASSERT_EQ(recorder.WriteFix(fix), WriteFixResult::Written);
    }
    recorder.CloseFlightFile();
    // HostPath turns the recorder's backslash path into one the node script can open.
    std::string host = platform::HostPath(recorder.FilePath());
    int bRecords = 0;
    // Our own line checks run first, so a malformed line is reported here and not only as a parser
    // disagreement.
    EXPECT_EQ(IgcFileProblems(Read(recorder.FilePath()), &bRecords), std::vector<std::string>{});
    EXPECT_EQ(bRecords, 120);

    int status = 0;
    std::string out = RunCommand("node '" + std::string(VANTORA_SOURCE_DIR) + "/tools/igc-check/check.js' '" +
                                     parser + "' '" + host + "' 2>&1",
                                 &status);
    ASSERT_EQ(status, 0) << out;

    std::istringstream lines(out);
    std::string line, date;
    std::vector<std::string> headers;
    std::vector<ParsedFix> fixes;
    // Each output line's first word says what it holds: date, header or fix; other lines are
    // ignored.
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "date") in >> date;
        // substr(7) drops the word "header" and the space after it.
        if (kind == "header") headers.push_back(line.substr(7));
        if (kind == "fix") {
            ParsedFix f;
            // The timestamp is read only to step past it.
            long long timestamp;
            in >> f.time >> timestamp >> f.latitude >> f.longitude >> f.validity >> f.pressureAltitude >> f.gpsAltitude;
            fixes.push_back(f);
        }
    }
    EXPECT_EQ(date, "2009-12-31");
    EXPECT_EQ(headers, (std::vector<std::string>{
                           "loggerManufacturer \"XXX\"", "loggerId null", "pilot \"\"", "gliderType \"\"",
                           "registration \"\"", "geoDatum \"Probably WGS84\"", "firmwareVersion \"VTRA Version 2.4\"",
                           "hardwareVersion \"Unknown\"", "loggerType \"Generic GPS\""}));
    ASSERT_EQ(fixes.size(), flown.size());
    for (size_t i = 0; i < flown.size(); ++i) {
        SCOPED_TRACE("fix " + std::to_string(i));
        const IgcFix& f = flown[i];
        char time[16];
        // For i 0, secondsOfDay is 50340, printed as 13:59:00.
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", f.secondsOfDay / 3600, f.secondsOfDay / 60 % 60,
                      f.secondsOfDay % 60);
        EXPECT_EQ(fixes[i].time, time);
        // Truncation to thousandths of a minute: never further from the pole
        // than the fix, and less than one thousandth closer.
        EXPECT_LE(std::fabs(fixes[i].latitude), std::fabs(f.latitude) + 1e-7);
        // One thousandth of a minute is 1/60000 degree, about 1.67e-5; the 1e-7 allows for float
        // error.
        EXPECT_GT(std::fabs(fixes[i].latitude), std::fabs(f.latitude) - 1.0 / 60000 - 1e-7);
        // The sign checks catch a wrong hemisphere letter, which the magnitude bounds alone would
        // miss.
        EXPECT_EQ(fixes[i].latitude < 0, f.latitude < 0);
        EXPECT_LE(std::fabs(fixes[i].longitude), std::fabs(f.longitude) + 1e-7);
        EXPECT_GT(std::fabs(fixes[i].longitude), std::fabs(f.longitude) - 1.0 / 60000 - 1e-7);
        EXPECT_EQ(fixes[i].longitude < 0, f.longitude < 0);
        EXPECT_EQ(fixes[i].validity, i < 3 ? 'V' : 'A');
        // Pressure altitude carries the flown value, -1000 included for the first five fixes; the
        // parser reports null for every GPS altitude.
        EXPECT_EQ(fixes[i].pressureAltitude, std::to_string(f.altitude));
        EXPECT_EQ(fixes[i].gpsAltitude, "null");
    }
}

}  // namespace
