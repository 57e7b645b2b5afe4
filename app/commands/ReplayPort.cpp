// vantora replay --port DEVICE [--baud B] [--cycles N] [--seconds S]
//                [--mode 0|3|6] [--equipment CHAR] [--qnh HPA] [--final]
// Opens the device through the application's instrument link (Init, Listen,
// the listener's loop), runs the new-data cycle for every new-data message
// (connection notices included) and prints one JSON object per cycle, as
// the file replay does, and a {"tx": "..."} object per request line written
// to the device. Ends after N cycles or S seconds (or on Ctrl-C).
#include "app/commands/ReplayPort.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "app/AppState.h"
#include "app/JsonWriter.h"
#include "app/NewDataCycle.h"
#include "app/ReplayFields.h"
#include "link/CambridgeWire.h"
#include "link/InstrumentLink.h"
#include "platform/Clock.h"
#include "platform/Event.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;
extern "C" void OnInterrupt(int) { interrupted = 1; }

struct PortArguments {
    std::string port;
    int baud = 4800;
    long cycles = 0;     // 0: no limit
    double seconds = 0;  // 0: no limit
    LinkMode mode = LinkMode::NmeaOnly;
    EquipmentType equipment = EquipmentType::GenericGps;
    double qnh = 1013.2;
    bool finalOnly = false;
};

constexpr const char* kPortUsage =
    "usage: vantora replay --port DEVICE [--baud B] [--cycles N] [--seconds S]\n"
    "                      [--mode 0|3|6] [--equipment CHAR] [--qnh HPA] [--final]\n"
    "  --port       the serial device (or an emulator's pseudo-terminal) to read\n"
    "  --baud       4800 (default), 9600, 19200 or 57600\n"
    "  --cycles     end after N new-data cycles (connection notices count as cycles)\n"
    "  --seconds    end after S seconds\n"
    "  --mode, --equipment, --qnh, --final: as for a file\n";

bool ParsePortArguments(int argc, char** argv, PortArguments& a, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string s = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        char* end = nullptr;
        if (s == "--help" || s == "-h") {
            help = true;
            return true;
        }
        if (s == "--final") {
            a.finalOnly = true;
            continue;
        }
        if (!v) {
            std::fprintf(stderr, "vantora replay: %s needs a value\n", s.c_str());
            return false;
        }
        ++i;
        bool ok = true;
        if (s == "--port") {
            a.port = v;
        } else if (s == "--baud") {
            a.baud = static_cast<int>(std::strtol(v, &end, 10));
            ok = *end == '\0' && (a.baud == 4800 || a.baud == 9600 || a.baud == 19200 || a.baud == 57600);
        } else if (s == "--cycles") {
            a.cycles = std::strtol(v, &end, 10);
            ok = *end == '\0' && a.cycles > 0;
        } else if (s == "--seconds") {
            a.seconds = std::strtod(v, &end);
            ok = *end == '\0' && a.seconds > 0;
        } else if (s == "--mode") {
            ok = std::strlen(v) == 1 && (v[0] == '0' || v[0] == '3' || v[0] == '6');
            a.mode = static_cast<LinkMode>(v[0] - '0');
        } else if (s == "--equipment") {
            ok = std::strlen(v) == 1;
            a.equipment = static_cast<EquipmentType>(v[0]);
        } else if (s == "--qnh") {
            a.qnh = std::strtod(v, &end);
            ok = *end == '\0' && a.qnh > 0 && a.qnh < 2000;
        } else {
            std::fprintf(stderr, "vantora replay: unexpected argument '%s'\n%s", s.c_str(), kPortUsage);
            return false;
        }
        if (!ok) {
            std::fprintf(stderr, "vantora replay: bad value for %s: %s\n", s.c_str(), v);
            return false;
        }
    }
    if (a.port.empty()) {
        std::fprintf(stderr, "vantora replay: --port needs a device\n");
        return false;
    }
    return true;
}

std::mutex printMutex;

void PrintLine(const std::string& text) {
    std::lock_guard lock(printMutex);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Writes the parser's request lines to the device as the link does, and
// shows them.
class ShowingWriter final : public RequestWriter {
public:
    ShowingWriter(SerialPort& port, bool quiet) : port_(port), quiet_(quiet) {}
    void WriteRequest(std::string_view line) override {
        const bool destination = line.size() >= 2 && line[1] == 'a';
        (void)SendAndExpect(port_, line, 0, destination ? 100 : 0);
        if (quiet_) return;
        JsonWriter json;
        json.BeginObject();
        json.Key("tx");
        json.String(line);
        json.EndObject();
        PrintLine(json.Text());
    }

private:
    SerialPort& port_;
    bool quiet_;
};

void PrintCycle(long cycle, const AppState& app) {
    JsonWriter json;
    WriteCycleObject(json, static_cast<int>(cycle), ReplayView{ReadFlightData(app.link), app});
    PrintLine(json.Text());
}

}  // namespace

bool HasPortArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0) return true;
    }
    return false;
}

int RunReplayPort(int argc, char** argv) {
    PortArguments args;
    bool help = false;
    if (!ParsePortArguments(argc, argv, args, help)) return 2;
    if (help) {
        std::fputs(kPortUsage, stdout);
        return 0;
    }

    // The application's own link: the cycle reads the link state the
    // listener fills (the instrument's replies, `valuesCurrent`,
    // `wReplySeen`), as in the flight computer.
    AppState app;
    app.initialising = false;
    app.enableLevel = static_cast<int>(args.mode);
    SetEquipmentType(app, args.equipment);
    app.kollsman = args.qnh;
    InstrumentLink& link = app.instrument;
    link.state.mode = args.mode;
    link.baudRate = args.baud;

    // Every new-data message runs the cycle, as the window's handler does:
    // the connection notices (no bytes: connecting, "GPS off") too. The
    // listener waits while it runs.
    std::atomic<long> cycles{0};
    platform::AutoResetEvent enough;
    link.SetNotifier([&](platform::MessageId, platform::WParam, platform::LParam) {
        if (args.cycles > 0 && cycles.load() >= args.cycles) return;  // ending
        OnNewData(app);
        const long n = ++cycles;
        if (!args.finalOnly) PrintCycle(n, app);
        if (args.cycles > 0 && n >= args.cycles) enough.Set();
    });
    if (link.Init(platform::kNoWindow, args.port) != 0) {
        std::fprintf(stderr, "vantora replay: cannot open %s\n", args.port.c_str());
        return 1;
    }
    ShowingWriter writer(link.port, args.finalOnly);
    link.state.writer = &writer;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    if (!link.Listen(true)) return 1;
    const int64_t start = platform::MonotonicMs();
    while (!interrupted) {
        if (enough.Wait(100)) break;
        if (args.seconds > 0 && platform::MonotonicMs() - start >= static_cast<int64_t>(args.seconds * 1000)) break;
    }
    link.Listen(false);
    (void)link.WaitStopped(8000);
    if (args.finalOnly) PrintCycle(cycles.load(), app);
    link.Close();
    return 0;
}
