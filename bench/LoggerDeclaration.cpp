// How long a pilot waits: a task declaration end to end against the device
// emulator (questions answered at once), and the time the listener takes to
// stop. Program time runs on a clock five times fast; the pseudo-terminal
// moves bytes without a baud rate, so the time those bytes take at 4800 baud
// (10 bits each) is added from the emulator's byte counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "link/InstrumentLink.h"
#include "logger/DeclareTask.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Prompt.h"
#include "tools/emulator/Emulator.h"

namespace {

// The installed clock runs five times faster than real time.
constexpr double kScale = 5.0;
// At 10 bits a byte and 4800 baud, each byte takes 10 * 1000 / 4800 ≈ 2.08 ms.
constexpr double kWireMsPerByte = 10.0 * 1000.0 / 4800.0;

// Builds k turnpoints "TURN 1" to "TURN k", stepping 0.1 degrees in latitude and longitude from
// 46, 7.
std::vector<DeclarationPoint> Task(int k) {
    std::vector<DeclarationPoint> points;
    for (int i = 0; i < k; ++i) {
        DeclarationPoint p;
        std::snprintf(p.waypoint.name, sizeof p.waypoint.name, "TURN %d", i + 1);
        p.waypoint.latitude = 46.0f + 0.1f * static_cast<float>(i);
        p.waypoint.longitude = 7.0f + 0.1f * static_cast<float>(i);
        p.waypoint.turnpoint = true;
        points.push_back(p);
    }
    return points;
}

// The constructor installs the clock and the prompt handler before anything starts, and the
// destructor removes them after the link and emulator have stopped. The handler signals verdict on
// either declaration outcome and answers yes or ok to every question.
struct Session {
    explicit Session(emulator::DeviceKind kind, bool silent = false) {
        platform::InstallClock(&clock);
        platform::InstallPromptHandler([this](const std::string&, const std::string& title, platform::PromptStyle s) {
            if (title == "Task Declared" || title == "Task Declaration Error") verdict.Set();
            return s == platform::PromptStyle::YesNo ? platform::kAnswerYes : platform::kAnswerOk;
        });
        emulator::DeviceOptions o;
        o.kind = kind;
        o.faults.silent = silent;
        device = std::make_unique<emulator::Emulator>(o);
        (void)device->Start();
        link.SetTaskTransfer(&transfer);
        const bool cai = kind == emulator::DeviceKind::Cai302;
        link.state.mode = cai ? LinkMode::Cai302 : LinkMode::GpsNav;
        link.state.equipment = cai ? EquipmentType::Cai302 : EquipmentType::GpsNav;
        // The link is told the emulator's configured waypoint count.
        link.loggerWaypointCount = o.waypoints;
        (void)link.Init(platform::kNoWindow, device->PortPath());
        (void)link.Listen(true);
        platform::SleepMs(3000);  // the listener has started the sentence output
    }
    ~Session() {
        link.Close();
        device->Stop();
        platform::InstallPromptHandler({});
        platform::InstallClock(nullptr);
    }
    long Bytes() const { return device->BytesSent() + device->BytesReceived(); }

    platform::SystemClock clock{kScale};
    DeclarationTransfer transfer;
    InstrumentLink link;
    std::unique_ptr<emulator::Emulator> device;
    platform::AutoResetEvent verdict;
};

void Declaration(benchmark::State& state, emulator::DeviceKind kind) {
    const auto points = Task(static_cast<int>(state.range(0)));
    double programMs = 0, wireMs = 0;
    for (auto _ : state) {
        Session s(kind);
        // Bytes are counted from here, so the listener's earlier traffic is left out of the wire
        // time.
        const long bytesBefore = s.Bytes();
        const int64_t start = platform::MonotonicMs();
        DeclareContext context{s.link, s.transfer, false, {}};
        (void)DeclareTask(context, points);
        (void)s.verdict.Wait(120000);
        programMs = static_cast<double>(platform::MonotonicMs() - start);
        // For example, 1200 bytes exchanged add 2500 ms.
        wireMs = static_cast<double>(s.Bytes() - bytesBefore) * kWireMsPerByte;
        // The reported time is the program time plus the modelled wire time, which needs
        // UseManualTime.
        state.SetIterationTime((programMs + wireMs) / 1000.0);
    }
    state.counters["program_ms"] = programMs;
    state.counters["wire_ms_4800"] = wireMs;
    state.counters["total_s"] = (programMs + wireMs) / 1000.0;
}

void ListenerStop(benchmark::State& state, bool silent) {
    double longest = 0;
    for (auto _ : state) {
        Session s(emulator::DeviceKind::GpsNav, silent);
        // The wait grows by 700 ms with each completed iteration, modulo 5000.
        platform::SleepMs(static_cast<int64_t>(state.iterations()) * 700 % 5000);  // stop at varying moments
        const int64_t start = platform::MonotonicMs();
        (void)s.link.Listen(false);
        (void)s.link.WaitStopped(60000);
        const double ms = static_cast<double>(platform::MonotonicMs() - start);
        longest = std::max(longest, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["longest_ms"] = longest;
}

// Declares a five-point task once on each logger kind.
BENCHMARK_CAPTURE(Declaration, GpsNav, emulator::DeviceKind::GpsNav)->Arg(5)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Declaration, Cai302, emulator::DeviceKind::Cai302)->Arg(5)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// Measures the stop both with the emulator streaming and with a silent instrument.
BENCHMARK_CAPTURE(ListenerStop, Streaming, false)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListenerStop, SilentInstrument, true)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
