// Flight-log download and conversion.
//   ConvertTenHourLog: a GPS-NAV log of ten hours at one fix a second into IGC.
//   CaiDownload/B: a real IGC file from the emulated CAI-302 on a
//     pseudo-terminal paced like a serial line, the logger held at B baud
//     (57600: the normal transfer; 4800: a logger that refuses to change).
//   GpsNavTransfer: the same flight from the emulated GPS-NAV in block mode.
// Counters: bytes_per_second of IGC text (or log bytes), and line_fraction,
// that rate against the line's limit of baud / 10 bytes a second. The
// three seconds the download shows "File saved" are not counted.
// block_line_fraction is the steady rate of the blocks alone (from the
// first "Reading block" notice to the last), without the status query,
// directory and baud changes around them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/DataNotices.h"
#include "link/SerialPort.h"
#include "logger/CambridgeLink.h"
#include "logger/DownloadCai.h"
#include "logger/GetFlightLog.h"
#include "logger/GpsNavTransfer.h"
#include "logger/IgcConversion.h"
#include "logger/LogImage.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Prompt.h"
#include "tools/emulator/Emulator.h"

namespace {

const char* const kFlight = "skytraxx_2024-10-07.igc";

LogImage TenHourImage() {
    std::string log;
    for (int s = 0; s < 36000; ++s) {
        LogFix f;
        f.year = 26, f.month = 6, f.day = 14;
        f.hour = 8 + s / 3600, f.minute = s / 60 % 60, f.second = s % 60;
        f.latitude = 47.0f + 0.0001f * static_cast<float>(s % 5000);
        f.longitude = 8.0f + 0.0001f * static_cast<float>(s % 7000);
        f.fields[3] = 2000 + s % 1500, f.fields[4] = 1980 + s % 1500, f.fields[5] = 3, f.fields[6] = 1;
        f.fields[8] = s % 40;
        log += EncodeFixRecord(f);
    }
    std::vector<uint8_t> pilot(100, 0), empty;
    pilot[41] = 100;
    return BuildLogImage(DecodePilotRecord(pilot.data()), empty, std::vector<uint8_t>(log.begin(), log.end()), pilot,
                         std::vector<uint8_t>(69, 0), std::vector<uint8_t>(32, 0), empty, 43, 32);
}

void ConvertTenHourLog(benchmark::State& state) {
    const LogImage image = TenHourImage();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string igc = ConvertLogToIgc(image);
        bytes = igc.size();
        benchmark::DoNotOptimize(igc.data());
    }
    state.counters["fixes_per_second"] = benchmark::Counter(36000.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["igc_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ConvertTenHourLog)->Unit(benchmark::kMillisecond);

// Times of the "Reading block" notices.
class BlockClock final : public DataNotices {
public:
    void OpenWait(const std::string& text, const std::string&) override {
        if (text.rfind("Reading block", 0) != 0) return;
        if (first < 0) first = platform::MonotonicMs();
        last = platform::MonotonicMs();
        ++blocks;
    }
    int64_t first = -1, last = -1;
    int blocks = 0;
};

struct Session {
    std::string root;
    std::unique_ptr<emulator::Emulator> device;
    SerialPort port;
    std::string source;

    bool Start(emulator::DeviceKind kind, int fixedBaud) {
        char pattern[] = "/tmp/vantora-bench-XXXXXX";
        if (!mkdtemp(pattern)) return false;
        root = pattern;
        platform::SetDataRoot(root);
        platform::InstallPromptHandler([](const std::string&, const std::string&, platform::PromptStyle) { return 0; });
        source = platform::ReadWholeFile(std::string(VANTORA_SHARED_DATA) + "/igc/" + kFlight, platform::PathKind::Host)
                     .value_or("");
        emulator::DeviceOptions options;
        options.kind = kind;
        options.rateHz = 0;
        options.paceLine = true;
        options.faults.fixedBaud = fixedBaud;
        emulator::FlightFile flight;
        if (!emulator::ParseFlightFile(kFlight, source, flight)) return false;
        options.flightFiles.push_back(std::move(flight));
        device = std::make_unique<emulator::Emulator>(options);
        return device->Start() && port.Open(device->PortPath(), 4800, 3000) && device->WaitForProgram(2000);
    }
    ~Session() {
        port.Close();
        if (device) device->Stop();
        platform::InstallPromptHandler({});
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void CaiDownload(benchmark::State& state) {
    const int baud = static_cast<int>(state.range(0));
    double seconds = 0;
    long bytes = 0;
    for (auto _ : state) {
        Session s;
        if (!s.Start(emulator::DeviceKind::Cai302, baud == 57600 ? 0 : baud)) {
            state.SkipWithError("emulator did not start");
            return;
        }
        CambridgeLink link;
        link.SetPort(&s.port);
        BlockClock clock;
        InstallDataNotices(&clock);
        const int64_t start = platform::MonotonicMs();
        const ::CaiDownload result = DownloadNewestCaiFlight(link);
        InstallDataNotices(nullptr);
        if (clock.blocks > 1) {
            const double blockRate = (clock.blocks - 1) * 512.0 / (static_cast<double>(clock.last - clock.first) / 1000.0);
            state.counters["block_bytes_per_second"] = blockRate;
            state.counters["block_line_fraction"] = blockRate / (baud / 10.0);
        }
        seconds = static_cast<double>(platform::MonotonicMs() - start - 3000) / 1000.0;
        if (result.result != CaiDownloadResult::Saved) state.SkipWithError("download failed");
        bytes = result.bytes;
        link.SetPort(nullptr);
    }
    state.counters["transfer_seconds"] = seconds;
    state.counters["bytes_per_second"] = static_cast<double>(bytes) / seconds;
    state.counters["line_fraction"] = static_cast<double>(bytes) / seconds / (baud / 10.0);
}
BENCHMARK(CaiDownload)->Arg(57600)->Arg(4800)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void GpsNavTransfer(benchmark::State& state) {
    double seconds = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        Session s;
        if (!s.Start(emulator::DeviceKind::GpsNav, 0)) {
            state.SkipWithError("emulator did not start");
            return;
        }
        LogImage image;
        const int64_t start = platform::MonotonicMs();
        if (TransferGpsNavLog(s.port, 1, image, {}, nullptr) != GpsNavTransferResult::Done) {
            state.SkipWithError("transfer failed");
        }
        seconds = static_cast<double>(platform::MonotonicMs() - start) / 1000.0;
        bytes = image.bytes.size();
    }
    state.counters["transfer_seconds"] = seconds;
    state.counters["bytes_per_second"] = static_cast<double>(bytes) / seconds;
    state.counters["line_fraction"] = static_cast<double>(bytes) / seconds / 5760.0;
}
BENCHMARK(GpsNavTransfer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
