// vantora replay [--mode 0|3|6] [--equipment CHAR] [--qnh HPA] [--final] [--airspace SUA [--scale KM]] [FILE|-]
// Feeds a recorded NMEA or instrument stream through the sentence parser and
// the new-data cycle and prints one JSON object per completed cycle, and one
// {"tx": "..."} object for every request line the parser writes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/JsonWriter.h"
#include "app/ReplayFields.h"
#include "app/ReplaySession.h"
#include "app/commands/ReplayAirspace.h"
#include "app/commands/ReplayPort.h"
#include "app/commands/ReplayTask.h"
#include "platform/Files.h"

namespace {

// This is a printf format: the two %s take the task usage and the airspace usage, so it must be
// printed with printf and those two arguments.
constexpr const char* kUsage =
    "usage: vantora replay [--mode 0|3|6] [--equipment CHAR] [--qnh HPA] [--final] [--airspace SUA [--scale KM]]\n"
    "                      [FILE|-]\n"
    "  --mode       link mode: 0 NMEA only (default), 3 GPS-NAV, 6 CAI-302\n"
    "  --equipment  configured equipment: 0 GPS-NAV, 1 CAI-302, 2 Zander, 3 Generic GPS (default),\n"
    "               8 Volkslogger, < Colibri/LX20\n"
    "  --qnh        QNH in hectopascal (default 1013.2)\n"
    "  --final      print only the state after the last byte\n"
    "%s%s"
    "  FILE         the recorded stream; - or none reads standard input\n"
    "       vantora replay --port DEVICE ... reads a serial device instead (see --port DEVICE --help)\n";

// The buffer below is this size plus ReplaySession::kPadding bytes, which a read never fills.
constexpr size_t kFileReadSize = 64 * 1024;

// An input of "-" means standard input.
struct Arguments {
    ReplayOptions options;
    ReplayTaskOptions task;
    bool finalOnly = false;
    std::string input = "-";
    AirspaceReplayOptions airspace;
};

// Nothing is flushed here; the run flushes stdout once at the end.
void PrintLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

// The session calls OnRequest for each request line the parser writes and OnCycle for each
// completed cycle. One JsonWriter is reused and cleared each time. Attach must come before the
// first cycle; until then the airspace check is skipped.
class PrintingObserver final : public ReplayObserver {
public:
    PrintingObserver(bool finalOnly, AirspaceReplay* airspace, ReplayTaskFollower* task)
        : finalOnly_(finalOnly), airspace_(airspace), task_(task) {}

    void OnRequest(std::string_view line) override {
        if (finalOnly_) return;
        json_.Clear();
        json_.BeginObject();
        json_.Key("tx");
        json_.String(line);
        json_.EndObject();
        PrintLine(json_.Text());
    }

    void OnCycle(int cycle, const AppState& app) override {
        // The airspace check needs a mutable AppState, so it takes the session's App rather than
        // the const app. It runs before printing, so the printed fields reflect this cycle's
        // check.
        if (airspace_ != nullptr && session_ != nullptr) airspace_->OnCycle(session_->App());
        if (task_) task_->OnCycle();
        if (!finalOnly_) PrintState(cycle, app);
    }

    void PrintState(int cycle, const AppState& app) {
        const FlightData fix = ReadFlightData(app.link);
        json_.Clear();
        // The flight data is read once, so every field in the object comes from the same snapshot.
        WriteCycleObject(json_, cycle, ReplayView{fix, app});
        std::string text = json_.Text();
        if (task_) {
            // The task's values join the cycle's object before its closing brace.
            JsonWriter fields;
            fields.BeginObject();
            task_->WriteFields(fields, app);
            fields.EndObject();
            // The task's '}' and '{' are dropped: {"cycle":1} and {"leg":0} make
            // {"cycle":1,"leg":0}.
            text.pop_back();
            text += "," + fields.Text().substr(1);
        }
        // Airspace fields follow any task fields.
        if (airspace_ != nullptr) AppendAirspaceFields(text, *airspace_, app);
        PrintLine(text);
    }

    void Attach(ReplaySession& session) { session_ = &session; }

private:
    bool finalOnly_;
    AirspaceReplay* airspace_;
    ReplayTaskFollower* task_;
    ReplaySession* session_ = nullptr;
    JsonWriter json_;
};

std::optional<LinkMode> ModeFrom(const char* text) {
    if (std::strcmp(text, "0") == 0) return LinkMode::NmeaOnly;
    if (std::strcmp(text, "3") == 0) return LinkMode::GpsNav;
    if (std::strcmp(text, "6") == 0) return LinkMode::Cai302;
    return std::nullopt;
}

// The whole text must parse, and the value must lie strictly between 0 and 2000; NaN fails the
// negated comparison.
std::optional<double> QnhFrom(const char* text) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(v > 0 && v < 2000)) return std::nullopt;
    return v;
}

// Returns false (after saying why) on a bad command line.
bool ParseArguments(int argc, char** argv, Arguments& args, bool& help) {
    // Only the first input argument is accepted; a second one falls through to the
    // unexpected-argument branch.
    bool haveInput = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // An option that needs a value but comes last matches none of the branches below and is
        // reported as unexpected.
        const bool hasValue = i + 1 < argc;
        bool bad = false;
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            help = true;
            return true;
        } else if (TakeAirspaceArgument(argc, argv, i, args.airspace, bad)) {
            if (bad) return false;
        } else if (std::strcmp(a, "--final") == 0) {
            args.finalOnly = true;
        } else if (std::strcmp(a, "--mode") == 0 && hasValue) {
            const auto mode = ModeFrom(argv[++i]);
            if (!mode) {
                std::fprintf(stderr, "vantora replay: --mode takes 0, 3 or 6\n");
                return false;
            }
            args.options.mode = *mode;
        } else if (std::strcmp(a, "--equipment") == 0 && hasValue) {
            const char* v = argv[++i];
            if (std::strlen(v) != 1) {
                std::fprintf(stderr, "vantora replay: --equipment takes one character\n");
                return false;
            }
            // Any single character is accepted and cast straight to the equipment type.
            args.options.equipment = static_cast<EquipmentType>(v[0]);
        } else if (std::strcmp(a, "--qnh") == 0 && hasValue) {
            const auto qnh = QnhFrom(argv[++i]);
            if (!qnh) {
                std::fprintf(stderr, "vantora replay: --qnh takes hectopascal, for example 1013.2\n");
                return false;
            }
            args.options.qnh = *qnh;
        } else if (std::string error; ParseReplayTaskArgument(argc, argv, i, args.task, error)) {
            if (!error.empty()) {
                std::fprintf(stderr, "vantora replay: %s\n", error.c_str());
                return false;
            }
        } else if ((a[0] != '-' || std::strcmp(a, "-") == 0) && !haveInput) {
            args.input = a;
            haveInput = true;
        } else {
            std::fprintf(stderr, "vantora replay: unexpected argument '%s'\n", a);
            std::fprintf(stderr, kUsage, kReplayTaskUsage, kAirspaceUsage);
            return false;
        }
    }
    // Conflicts between task options are checked only after all of them have been read, since they
    // depend on the combination.
    const std::string conflict = CheckReplayTaskOptions(args.task);
    if (!conflict.empty()) {
        std::fprintf(stderr, "vantora replay: %s\n", conflict.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunReplayCommand(int argc, char** argv) {
    // If "--port" appears anywhere, the whole command line goes to the port replay before any
    // parsing here.
    if (HasPortArgument(argc, argv)) return RunReplayPort(argc, argv);
    Arguments args;
    bool help = false;
    if (!ParseArguments(argc, argv, args, help)) return 2;
    if (help) {
        std::printf(kUsage, kReplayTaskUsage, kAirspaceUsage);
        return 0;
    }
    platform::File input;
    // "-" is opened as /dev/stdin, a host path, so both cases use the same File reads.
    const std::string path = args.input == "-" ? "/dev/stdin" : args.input;
    if (!input.Open(path, platform::OpenMode::ReadExisting, platform::PathKind::Host)) {
        std::fprintf(stderr, "vantora replay: cannot open %s\n", args.input.c_str());
        return 1;
    }
    std::unique_ptr<AirspaceReplay> airspace;
    if (!args.airspace.file.empty()) {
        airspace = std::make_unique<AirspaceReplay>(args.airspace);
        // The airspace file is loaded before the session exists, and a failure exits with 1, as an
        // unreadable input does.
        if (!airspace->Load()) {
            std::fprintf(stderr, "vantora replay: cannot open %s\n", args.airspace.file.c_str());
            return 1;
        }
    }
    std::unique_ptr<ReplayTaskFollower> follower;
    if (args.task.Any()) follower = std::make_unique<ReplayTaskFollower>(args.task);
    PrintingObserver observer(args.finalOnly, airspace.get(), follower.get());
    ReplaySession session(args.options, observer);
    // Attaching the session to the observer, which was built before it, lets the airspace check
    // reach the session's mutable App.
    observer.Attach(session);
    if (follower) {
        // Prepare needs the session's App, so it runs after the session is built and before any
        // byte is fed.
        const std::string error = follower->Prepare(session.App());
        if (!error.empty()) {
            std::fprintf(stderr, "vantora replay: %s\n", error.c_str());
            return 1;
        }
    }
    // The file is read in large pieces (a read of 1023 bytes cost a third of
    // the replay in system calls); Feed still hands the parser the pieces a
    // serial read delivers.
    char buffer[kFileReadSize + ReplaySession::kPadding] = {};
    bool readFailed = false;
    for (;;) {
        // A negative count means a read error and zero means the end of the input.
        const long n = input.Read(buffer, kFileReadSize);
        if (n < 0) {
            std::fprintf(stderr, "vantora replay: cannot read %s\n", args.input.c_str());
            readFailed = true;
            break;
        }
        if (n == 0) break;
        session.Feed(std::string_view(buffer, static_cast<size_t>(n)), ReplaySession::kPadding);
    }
    // With --final, the state is printed once, even after a read failure, using the session's own
    // cycle count.
    if (args.finalOnly) observer.PrintState(session.Cycles(), session.App());
    std::fflush(stdout);
    // Exit code 1 reports a read failure, but only after any output has been flushed.
    return readFailed ? 1 : 0;
}
