// vantora emulate nmea|cai302|gpsnav [options]
// Plays a GPS receiver, a CAI-302 or a GPS-NAV on a pseudo-terminal until
// interrupted (or for --seconds), printing the port's path first.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Commands.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "tools/emulator/Emulator.h"

namespace {

constexpr const char* kUsage =
    "usage: vantora emulate nmea|cai302|gpsnav [options]\n"
    "  --link PATH         also make PATH a symbolic link to the port\n"
    "  --rate HZ           sentence cycles a second (default 1)\n"
    "  --log FILE          nmea: the log to replay, looping (one cycle ends at each RMC)\n"
    "  --baud B            the rate the device starts at (default 4800)\n"
    "  --flights N|DIR     flights held by a logger: N generated ones (default 2), or the\n"
    "                      IGC files of DIR, newest first (a CAI-302 serves them unchanged,\n"
    "                      a GPS-NAV codes their fixes into its own records)\n"
    "  --waypoints N       waypoints held by a logger (default 12, at most 250)\n"
    "  --record FILE       keep what the device was sent in FILE (rewritten every second)\n"
    "  --seconds S         stop after S seconds\n"
    "  --pace              send no faster than the baud rate allows (a pty itself does not)\n"
    "  --help              this text\n"
    "faults:\n"
    "  --silent            send nothing, answer nothing\n"
    "  --garbage           send bytes that never form a sentence\n"
    "  --wrong-speed B     run at B baud whatever the program sets or asks for\n"
    "  --drop N            drop every N-th byte sent\n"
    "  --corrupt N         flip a bit in every N-th byte sent\n"
    "  --refuse-block      answer a block-mode start with three bytes\n"
    "  --short-replies N   the first N command replies are one byte short (--short: all)\n"
    "  --bad-chunks N      the first N sends of every block chunk carry a bad check\n"
    "  --shift-point I T   the declaration read back moves point I's longitude by T/10000 minute\n"
    "  --short-declaration the declaration read back lacks ten bytes\n"
    "  --silent-lines P    leave text lines beginning with P unanswered (e.g. \"C,\" \"D,\" \"T,\")\n"
    "  --refuse-lines P    answer text lines beginning with P with a reply that fails its check\n"
    "  --bad-blocks N      the first N CAI-302 flight blocks carry a bad frame check\n"
    "  --short-blocks N    the first N CAI-302 flight blocks lose their last bytes\n"
    "  --stop-after N      stop answering after N flight blocks (GPS-NAV: chunks)\n"
    "  --refuse-transfer   a CAI-302 refuses to start a flight's transfer\n"
    "  --report-flights N  the CAI-302 directory reports N flights (e.g. 70)\n"
    "  --busy              gpsnav: answer breaks but never \"Log\"\n"
    "On exit (Ctrl-C, SIGTERM or --seconds) it prints what it was sent.\n";

// Set only by the signal handler and polled by the main loop; sig_atomic_t is the type a handler
// may write.
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void OnStopSignal(int) { stopRequested = 1; }

// Accepts only a whole decimal number from 0 to 10000000: "-1", "12a" and "" are refused.
bool ReadInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 10000000) return false;
    out = static_cast<int>(v);
    return true;
}

struct Arguments {
    emulator::DeviceOptions device;
    std::string link, logPath, recordPath, flightsFolder;
    double seconds = 0;
};

// False (after saying why) on a bad command line; `help` when it asks for
// the usage.
bool Parse(int argc, char** argv, Arguments& a, bool& help) {
    // argv[1] must name the device kind; the options start after it.
    if (argc < 2 || !emulator::ParseDeviceKind(argv[1], a.device.kind)) {
        std::fputs(kUsage, stderr);
        return false;
    }
    emulator::Faults& f = a.device.faults;
    for (int i = 2; i < argc; ++i) {
        const std::string s = argv[i];
        // The next argument, or null at the end; it is skipped only when the option sets
        // usedValue.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true, usedValue = false;
        // A value is marked used even when it fails to parse, but ok is then false and the parse
        // ends.
        auto number = [&](int& out) {
            usedValue = true;
            return value && ReadInt(value, out);
        };
        if (s == "--help" || s == "-h") {
            help = true;
            return true;
        } else if (s == "--silent") f.silent = true;
        else if (s == "--garbage") f.garbage = true;
        else if (s == "--refuse-block") f.refuseBlock = true;
        else if (s == "--busy") f.busy = true;
        else if (s == "--short") f.shortReplies = 1 << 30;
        else if (s == "--short-replies") ok = number(f.shortReplies);
        else if (s == "--bad-chunks") ok = number(f.badChunks);
        else if (s == "--drop") ok = number(f.dropEvery);
        else if (s == "--corrupt") ok = number(f.corruptEvery);
        else if (s == "--wrong-speed") ok = number(f.fixedBaud);
        else if (s == "--baud") ok = number(a.device.baud);
        else if (s == "--waypoints") ok = number(a.device.waypoints) && a.device.waypoints <= 250;
        else if (s == "--short-declaration") f.shortDeclaration = true;
        else if (s == "--shift-point") {
            // Takes two values: the number call marks the first one used, this ++i steps onto it
            // and the usedValue step below skips the second. For "--shift-point 3 25", point 3 is
            // moved by 25/10000 minute.
            ok = number(f.shiftedPoint) && i + 2 < argc && ReadInt(argv[i + 2], f.shiftTenThousandths);
            ++i;
        } else if (s == "--silent-lines" || s == "--refuse-lines") {
            usedValue = true;
            ok = value != nullptr;
            if (ok) (s == "--silent-lines" ? f.silentLines : f.refusedLines) = value;
        }
        else if (s == "--flights") {
            usedValue = true;
            // A number up to 64 is a count of generated flights; text that is not a number is kept
            // as a folder name. "--flights 100" is refused because it parses but is too large.
            ok = value && (ReadInt(value, a.device.flights) ? a.device.flights <= 64 : (a.flightsFolder = value, true));
        }
        else if (s == "--bad-blocks") ok = number(f.badBlocks);
        else if (s == "--short-blocks") ok = number(f.shortBlocks);
        else if (s == "--stop-after") ok = number(f.answersLeft);
        else if (s == "--refuse-transfer") f.refuseTransfer = true;
        else if (s == "--pace") a.device.paceLine = true;
        else if (s == "--report-flights") ok = number(f.reportedFlights) && f.reportedFlights <= 255;
        else if (s == "--link" || s == "--log" || s == "--record") {
            usedValue = true;
            ok = value != nullptr;
            if (ok) (s == "--link" ? a.link : s == "--log" ? a.logPath : a.recordPath) = value;
        } else if (s == "--rate" || s == "--seconds") {
            usedValue = true;
            char* end = nullptr;
            double v = value ? std::strtod(value, &end) : 0;
            // The value is stored even when invalid, but then ok is false and Parse fails before
            // it is used.
            ok = value && end != value && *end == '\0' && v >= 0 && v < 1e6;
            (s == "--rate" ? a.device.rateHz : a.seconds) = v;
        } else {
            std::fprintf(stderr, "vantora emulate: unexpected argument '%s'\n%s", s.c_str(), kUsage);
            return false;
        }
        if (!ok) {
            std::fprintf(stderr, "vantora emulate: %s needs a valid value\n", s.c_str());
            return false;
        }
        if (usedValue) ++i;
    }
    // A receiver replays a recorded stream; without one it would say nothing
    // and leave the user guessing.
    if (a.device.kind == emulator::DeviceKind::Nmea && a.logPath.empty() && !f.silent && !f.garbage) {
        std::fprintf(stderr, "vantora emulate: nmea needs --log FILE, the NMEA stream to send (or --silent)\n");
        return false;
    }
    return true;
}

// An empty path writes nothing; a failed write is reported and the emulator keeps running.
void WriteRecord(const std::string& path, const std::string& text) {
    if (!path.empty() && !platform::WriteFileAtomically(path, text, platform::PathKind::Host)) {
        std::fprintf(stderr, "vantora emulate: cannot write %s\n", path.c_str());
    }
}

}  // namespace

int RunEmulateCommand(int argc, char** argv) {
    Arguments args;
    // Checked before Parse so that "--help" works in place of the device kind.
    bool help = argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
    if (!help && !Parse(argc, argv, args, help)) return 2;
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The whole log is read into the device options before the emulator is built from them.
    if (!args.logPath.empty()) {
        auto text = platform::ReadWholeFile(args.logPath, platform::PathKind::Host);
        if (!text) {
            std::fprintf(stderr, "vantora emulate: cannot read %s\n", args.logPath.c_str());
            return 1;
        }
        args.device.logText = *text;
    }
    if (!args.flightsFolder.empty()) {
        std::string error;
        if (!emulator::LoadFlightFiles(args.flightsFolder, args.device.flightFiles, error)) {
            std::fprintf(stderr, "vantora emulate: %s\n", error.c_str());
            return 1;
        }
    }
    emulator::Emulator device(args.device);
    if (!device.Start(args.link)) {
        std::fprintf(stderr, "vantora emulate: cannot open a pseudo-terminal\n");
        return 1;
    }
    // Printed and flushed before the wait, so a caller reading standard output learns the port at
    // once.
    std::printf("%s\n", device.PortPath().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    const int64_t start = platform::MonotonicMs();
    int64_t lastRecord = start;
    // Polls every 50 ms. --seconds is compared in milliseconds: 2.5 stops after 2500 ms, and 0
    // runs until a signal.
    while (!stopRequested) {
        platform::SleepMs(50);
        const int64_t now = platform::MonotonicMs();
        if (args.seconds > 0 && now - start >= static_cast<int64_t>(args.seconds * 1000)) break;
        // The record file is rewritten about once a second while the device runs.
        if (now - lastRecord >= 1000) {
            WriteRecord(args.recordPath, device.Describe());
            lastRecord = now;
        }
    }
    // The device is stopped before the final Describe, so the last record and the printed text
    // include everything it was sent.
    device.Stop();
    const std::string record = device.Describe();
    WriteRecord(args.recordPath, record);
    std::fputs(record.c_str(), stdout);
    return 0;
}
