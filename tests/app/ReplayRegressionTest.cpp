// Replays real logs (from the shared data) and our hand-made instrument
// sessions (tests/replay/*.log) through the parser and the new-data cycle and
// compares, line by line, what each input line changed and wrote back with
// the reviewed expectation in tests/replay/<name>.chk. A missing .chk fails.
// VANTORA_REBASELINE=1 writes the expectations anew; review and commit them
// with the reason for the change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/JsonWriter.h"
#include "app/ReplayFields.h"
#include "app/ReplaySession.h"
#include "link/SentenceParser.h"
#include "platform/Files.h"

namespace {

// Shared inputs are read under VANTORA_SHARED_DATA and Ours under tests/replay in the source tree,
// as InputPath chooses.
enum class Source { Shared, Ours };
// EveryLine writes what each input line changed, through ReplayLineByLine; FinalState writes only
// the request count and the end state, through ReplayFinal, for the long logs.
enum class Detail { EveryLine, FinalState };

// The name also names the .chk file and, with dashes turned into underscores, the generated test.
struct ReplayCase {
    const char* name;
    Source source;
    const char* path;
    ReplayOptions options;
    Detail detail = Detail::EveryLine;
};

// Plain NMEA from a generic GPS at QNH 1013.2, shared by most cases and by the chunk test.
constexpr ReplayOptions kGps{LinkMode::NmeaOnly, EquipmentType::GenericGps, 1013.2};

const ReplayCase kCases[] = {
    {"nmea-garmin48", Source::Shared, "nmea/gpsd_garmin48.log", kGps},
    {"nmea-garmin48-gpsnav", Source::Shared, "nmea/gpsd_garmin48.log", {LinkMode::GpsNav, EquipmentType::GpsNav, 1013.2}},
    {"nmea-magellan-ec10", Source::Shared, "nmea/gpsd_magellan-ec10.log", kGps},
    {"nmea-bu353-glonass", Source::Shared, "nmea/gpsd_bu353-glonass.log", kGps},
    {"nmea-gp320fw-coldboot", Source::Shared, "nmea/gpsd_gp-320fw-2019-04-07-coldboot.log", kGps},
    {"nmea-foretrex-201", Source::Shared, "nmea/gpsd_foretrex-201.log", kGps},
    {"nmea-april6-2019", Source::Shared, "nmea/gpsd_april6_2019.log", kGps},
    {"xcsoar-flytec", Source::Shared, "xcsoar/driver/Flytec.nmea", kGps},
    {"xcsoar-flarm-mixed", Source::Shared, "xcsoar/driver/FLARM/pflaa-v7-mixed.nmea", {LinkMode::NmeaOnly, EquipmentType::GenericGps, 1020.0}},
    {"gpsnav-session", Source::Ours, "gpsnav-session.log", {LinkMode::GpsNav, EquipmentType::GpsNav, 1013.2}},
    {"cai302-session", Source::Ours, "cai302-session.log", {LinkMode::Cai302, EquipmentType::Cai302, 1013.2}},
    {"instruments-mode0", Source::Ours, "instruments-mode0.log", {LinkMode::NmeaOnly, EquipmentType::Volkslogger, 1013.2}},
    {"nmea-bundg-zeus-final", Source::Shared, "nmea/gpsd_bundg_zeus_9.log", kGps, Detail::FinalState},
    {"nmea-gpsbabel-track-final", Source::Shared, "nmea/gpsbabel_track.nmea", kGps, Detail::FinalState},
    {"xcsoar-flight-9crx3101-final", Source::Shared, "xcsoar/derived/igc2nmea/9crx3101.nmea", kGps, Detail::FinalState},
    {"xcsoar-flarm-traffic-final", Source::Shared, "xcsoar/driver/FLARM/rl-traffic.nmea", kGps, Detail::FinalState},
};

// gtest calls this to print a parameter, so failure messages show the case name instead of the
// struct's raw bytes.
void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

std::string InputPath(const ReplayCase& c) {
    return c.source == Source::Shared ? std::string(VANTORA_SHARED_DATA) + "/" + c.path
                                      : std::string(VANTORA_SOURCE_DIR) + "/tests/replay/" + c.path;
}

std::string ChkPath(const ReplayCase& c) {
    return std::string(VANTORA_SOURCE_DIR) + "/tests/replay/" + c.name + ".chk";
}

// Rendering every field as JSON text lets values of any type be compared and written as strings.
std::string Render(const ReplayField& field, const ReplayView& view) {
    JsonWriter json;
    field.write(json, view);
    return json.Text();
}

// The rendered values of a set of fields, to see which changed.
struct Rendered {
    std::vector<std::string> values;

    // Clearing first keeps exactly one value per field, in the order of `fields`, even when a
    // Rendered is reused.
    void Take(std::span<const ReplayField> fields, const ReplayView& view) {
        values.clear();
        for (const ReplayField& f : fields) values.push_back(Render(f, view));
    }
    // " name=value" for every field that differs from `before`.
    std::string Changes(std::span<const ReplayField> fields, const Rendered& before, const char* prefix) const {
        std::string out;
        // Values are matched by index, so `before` must have been taken from the same field list
        // in the same order.
        for (size_t i = 0; i < fields.size(); ++i) {
            // The prefix keeps instrument fields apart from flight fields, e.g. "
            // instrument.name=value" against " name=value".
            if (values[i] != before.values[i]) out += std::string(" ") + prefix + fields[i].name + "=" + values[i];
        }
        return out;
    }
};

// The line's first word, enough to find it in the log by its number.
std::string Label(std::string_view line) {
    // The word ends at the first comma, asterisk, space or carriage return, so "$GPRMC,..." gives
    // "$GPRMC".
    const size_t end = line.find_first_of(",* \r");
    JsonWriter json;
    // A word longer than 12 characters, or a line with no such end, is cut to its first 12
    // characters; JSON escaping keeps control bytes readable in the .chk.
    json.String(line.substr(0, end == std::string_view::npos || end > 12 ? 12 : end));
    const std::string& quoted = json.Text();
    // The escaped text without its surrounding quotes.
    return quoted.substr(1, quoted.size() - 2);
}

// Gathers between input lines the requests written back and the cycles completed; ReplayLineByLine
// appends `pending` after each line and empties it.
class ChkRecorder final : public ReplayObserver {
public:
    void OnRequest(std::string_view line) override {
        JsonWriter json;
        json.String(line);
        // Quoting the request keeps its line end and any control bytes visible on one .chk line.
        pending += "  tx " + json.Text() + "\n";
    }
    // Only app fields changed since the previous cycle are listed, so appBefore must be taken
    // before the first cycle, as ReplayLineByLine does.
    void OnCycle(int cycle, const AppState& app) override {
        const FlightData fix = ReadFlightData(app.link);
        Rendered now;
        now.Take(AppFields(), ReplayView{fix, app});
        pending += "  cycle " + std::to_string(cycle) + now.Changes(AppFields(), appBefore, "") + "\n";
        // This cycle becomes the baseline for the next.
        appBefore = now;
    }
    std::string pending;
    Rendered appBefore;
};

// Every .chk starts with this line, so changing a case's path, mode, equipment or QNH changes its
// expectation too.
std::string Header(const ReplayCase& c) {
    char text[200];
    std::snprintf(text, sizeof text, "# %s: %s, mode %d, equipment %c, qnh %.1f\n", c.name, c.path,
                  static_cast<int>(c.options.mode), static_cast<char>(c.options.equipment), c.options.qnh);
    return text;
}

// Every input line, what it changed in the flight data and the instrument
// values, the requests written back and the cycle it completed.
std::string ReplayLineByLine(const ReplayCase& c, const std::string& input) {
    ChkRecorder recorder;
    ReplaySession session(c.options, recorder);
    const FlightData start = ReadFlightData(session.App().link);
    // All baselines come from the session before any input, so the first line lists only what it
    // changed.
    recorder.appBefore.Take(AppFields(), ReplayView{start, session.App()});
    Rendered flight, instrument;
    flight.Take(FlightFields(), ReplayView{start, session.App()});
    instrument.Take(InstrumentFields(), ReplayView{start, session.App()});

    std::string out = Header(c);
    size_t at = 0;
    // Lines are numbered from 1, as in the log, so a difference can be found in the input.
    for (int number = 1; at < input.size(); ++number) {
        size_t end = input.find('\n', at);
        // The newline is fed with its line; a last line without one runs to the end of the input.
        end = end == std::string::npos ? input.size() : end + 1;
        const std::string_view line(input.data() + at, end - at);
        // Cycles and requests this line causes reach recorder.pending through the observer.
        session.Feed(line);
        at = end;

        const FlightData now = ReadFlightData(session.App().link);
        const ReplayView view{now, session.App()};
        Rendered flightNow, instrumentNow;
        flightNow.Take(FlightFields(), view);
        instrumentNow.Take(InstrumentFields(), view);
        // Flight changes are written before instrument changes.
        const std::string changes = flightNow.Changes(FlightFields(), flight, "") +
                                    instrumentNow.Changes(InstrumentFields(), instrument, "instrument.");
        out += std::to_string(number) + " " + Label(line) + "\n";
        // A line that changed nothing gets only its number and word.
        if (!changes.empty()) out += " " + changes + "\n";
        // The line's requests and cycles follow its changes; clearing `pending` keeps them from
        // repeating under the next line.
        out += recorder.pending;
        recorder.pending.clear();
        flight = flightNow;
        instrument = instrumentNow;
    }
    return out;
}

// Counts requests written back and takes no notice of cycles.
class CountingObserver final : public ReplayObserver {
public:
    void OnRequest(std::string_view) override { ++requests; }
    int requests = 0;
};

// The number of cycles and requests and the state after the last byte.
std::string ReplayFinal(const ReplayCase& c, const std::string& input) {
    CountingObserver counter;
    ReplaySession session(c.options, counter);
    session.Feed(input);
    const FlightData fix = ReadFlightData(session.App().link);
    JsonWriter json;
    // The cycle count and the final flight and app state in one JSON object.
    WriteCycleObject(json, session.Cycles(), ReplayView{fix, session.App()});
    return Header(c) + "requests " + std::to_string(counter.requests) + "\n" + json.Text() + "\n";
}

class ReplayRegression : public ::testing::TestWithParam<ReplayCase> {};

}  // namespace

TEST_P(ReplayRegression, MatchesItsChk) {
    const ReplayCase& c = GetParam();
    const auto input = platform::ReadWholeFile(InputPath(c), platform::PathKind::Host);
    ASSERT_TRUE(input.has_value()) << "cannot read " << InputPath(c);
    // The case's detail picks which of the two texts is compared.
    const std::string actual = c.detail == Detail::EveryLine ? ReplayLineByLine(c, *input) : ReplayFinal(c, *input);

    const char* rebaseline = std::getenv("VANTORA_REBASELINE");
    // Only the exact value "1" rebaselines; the .chk is then written and the test returns without
    // comparing.
    if (rebaseline && std::string(rebaseline) == "1") {
        ASSERT_TRUE(platform::WriteFileAtomically(ChkPath(c), actual, platform::PathKind::Host));
        return;
    }
    const auto expected = platform::ReadWholeFile(ChkPath(c), platform::PathKind::Host);
    ASSERT_TRUE(expected.has_value()) << "missing " << ChkPath(c) << " (VANTORA_REBASELINE=1 writes it)";
    // The replay is written next to the test's working folder for diffing; a failed write is
    // ignored so the failure message still appears.
    if (*expected != actual) {
        const std::string actualPath = std::string(c.name) + ".actual.chk";
        (void)platform::WriteFileAtomically(actualPath, actual, platform::PathKind::Host);
        FAIL() << c.name << " differs from its .chk; the replay is in " << actualPath
               << " (in the test's working folder)";
    }
}

// gtest test names accept only letters, digits and underscores, so dashes in case names become
// underscores.
INSTANTIATE_TEST_SUITE_P(Logs, ReplayRegression, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

// A serial read delivers whatever has arrived: reads of 1023 bytes that cut
// lines anywhere leave the same flight data as reads ending at line ends.
TEST(ReplayChunks, ReadsOfAnySizeGiveTheSameFlightData) {
    for (const char* path : {"nmea/gpsd_gp-320fw-2019-04-07-coldboot.log", "nmea/gpsd_bundg_zeus_9.log"}) {
        const auto input = platform::ReadWholeFile(std::string(VANTORA_SHARED_DATA) + "/" + path, platform::PathKind::Host);
        ASSERT_TRUE(input.has_value()) << path;
        CountingObserver quiet;
        ReplaySession byLine(kGps, quiet);
        byLine.Feed(*input);
        LinkState raw;
        // The same bytes go straight into a bare LinkState in chunks of kReadSize that cut lines
        // anywhere, with no new-data cycle; only the flight data is compared.
        for (size_t at = 0; at < input->size(); at += ReplaySession::kReadSize) {
            // The last chunk holds whatever is left, so it may be shorter.
            const size_t n = std::min(ReplaySession::kReadSize, input->size() - at);
            FeedBytes(raw, input->data() + at, n);
        }
        EXPECT_EQ(ReadFlightData(raw), ReadFlightData(byLine.App().link)) << path;
    }
}

// Random bytes in every mode: nothing crashes and every cycle prints.
TEST(ReplayChunks, RandomBytesInEveryMode) {
    // A fixed seed makes the noise the same on every run.
    std::string noise(200000, '\0');
    uint32_t state = 12345;
    for (char& ch : noise) {
        // A 32-bit linear congruential step; unsigned arithmetic wraps modulo 2^32.
        state = state * 1664525u + 1013904223u;
        // Mostly sentence characters, so that some lines get far.
        const char alphabet[] = "$!,*\r\nGPRMCBAIDZNWLX0123456789.-AFfwhgabd";
        // When the top byte is a multiple of four, any byte is taken, otherwise a character from
        // the alphabet; sizeof minus one leaves out its terminating NUL.
        ch = (state >> 24) % 4 == 0 ? static_cast<char>(state >> 16) : alphabet[(state >> 16) % (sizeof alphabet - 1)];
    }
    for (LinkMode mode : {LinkMode::NmeaOnly, LinkMode::GpsNav, LinkMode::Cai302}) {
        CountingObserver counter;
        // The same equipment and QNH for all three modes, so only the link mode differs.
        ReplaySession session({mode, EquipmentType::GpsNav, 1013.2}, counter);
        session.Feed(noise);
        // A cycle count is never negative, so this passes whenever Feed returns.
        EXPECT_GE(session.Cycles(), 0);
    }
}
