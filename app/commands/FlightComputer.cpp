// `vantora` without a sub-command: the flight computer itself.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Commands.h"
#include "app/MainWindow.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/MessageLoop.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"

namespace {

constexpr char kUsage[] =
    "usage: vantora [options]\n"
    "       vantora replay|emulate|data|glide ... (see their --help)\n"
    "\n"
    "The gliding flight computer: one 240 x 320 window, or headless without a display.\n"
    "\n"
    "  --simulate         fly the simulator: answer \"Search for GPS?\" with No\n"
    "  --port COMn        use COM1 to COM9 instead of the stored port (settings unchanged)\n"
    "  --device PATH      use this serial device for the port (settings unchanged)\n"
    "  --root DIR         the data root standing for the device's \\ (default $XDG_DATA_HOME/vantora)\n"
    "  --headless         no window even when a display exists\n"
    "  --script FILE      run script commands from FILE (- for standard input) as the program runs;\n"
    "                     the program closes at the script's end\n"
    "  --time-scale K     program time runs K times as fast as real time\n"
    "  --manual-clock     program time moves only by the script's advance and wait\n"
    "  --scale N          window pixels per screen pixel (default 2)\n"
    "  --fullscreen       fill the display\n"
    "  --help             this text\n"
    "\n"
    "Script commands: tap X Y, doubletap X Y, drag X1 Y1 X2 Y2, key Up|Down|Left|Right|Enter|Escape|Backspace,\n"
    "type TEXT, click ID, select ID INDEX, advance SECONDS, wait SECONDS, waitfor SECONDS TEXT, dump,\n"
    "screenshot FILE.png, quit.\n"
    "A second start with the same data root brings the running program to the front and ends.\n";

struct Options {
    platform::WindowOptions window;
    StartChoices choices;
    std::string root;
    double timeScale = 1.0;
    bool manualClock = false;
    bool help = false;
};

// Needs a non-empty, wholly numeric text with 0 < value < 1e6, so "0", "-2" and "3x" all fail.
bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return *text != '\0' && *end == '\0' && out > 0 && out < 1e6;
}

// "COM4", "com4:" -> "COM4:"; empty when not a port the program knows.
std::string PortName(std::string text) {
    // ASCII lowercase to uppercase: "com4:" becomes "COM4:", loses its colon, passes the checks
    // and returns "COM4:"; "COM10" fails the length test.
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (!text.empty() && text.back() == ':') text.pop_back();
    if (text.size() != 4 || text.compare(0, 3, "COM") != 0 || text[3] < '1' || text[3] > '9') return {};
    return text + ":";
}

// Empty when fine, else what was wrong.
std::string ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        // Steps i onto the value; called only after hasValue has been checked.
        auto value = [&]() -> const char* { return argv[++i]; };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--simulate") {
            o.choices.simulate = true;
        } else if (arg == "--headless") {
            o.window.display = platform::Display::Headless;
        } else if (arg == "--fullscreen") {
            o.window.fullscreen = true;
        } else if (arg == "--manual-clock") {
            o.manualClock = true;
        } else if (!hasValue && (arg == "--script" || arg == "--root" || arg == "--time-scale" || arg == "--scale" ||
                                 arg == "--port" || arg == "--device")) {
            return arg + " needs a value";
        } else if (arg == "--script") {
            o.window.scriptPath = value();
        } else if (arg == "--root") {
            o.root = value();
        } else if (arg == "--device") {
            o.choices.device = value();
        } else if (arg == "--time-scale") {
            if (!ParseNumber(value(), o.timeScale)) return "--time-scale needs a positive number";
        } else if (arg == "--scale") {
            double scale = 0;
            // ParseNumber already refuses 0 and below, so this accepts only the whole numbers 1 to
            // 8: "2.5" and "9" fail.
            if (!ParseNumber(value(), scale) || scale != static_cast<int>(scale) || scale > 8) {
                return "--scale needs a whole number from 1 to 8";
            }
            o.window.scale = static_cast<int>(scale);
        } else if (arg == "--port") {
            o.choices.port = PortName(value());
            if (o.choices.port.empty()) return "--port needs COM1 to COM9";
        } else {
            return "unknown option " + arg;
        }
    }
    // The exclusions are checked after every option is read, so the order of the options does not
    // matter.
    if (o.manualClock && o.timeScale != 1.0) return "--manual-clock and --time-scale exclude each other";
    if (!o.choices.port.empty() && !o.choices.device.empty()) return "--port and --device exclude each other";
    return {};
}

// Installed for the whole process: worker threads may read the clock until
// the very end.
void InstallProgramClock(const Options& o) {
    if (o.manualClock) {
        platform::Clock& real = platform::ProgramClock();
        // Built once from the real clock's current UTC time and local offset, and never deleted,
        // so it outlives every thread.
        static auto* manual = new platform::ManualClock(real.UtcEpochMs(), real.LocalOffsetSeconds());
        platform::InstallClock(manual);
    } else if (o.timeScale != 1.0) {
        // A scale of exactly 1 installs nothing and leaves the default clock in place.
        static auto* scaled = new platform::SystemClock(o.timeScale);
        platform::InstallClock(scaled);
    }
}

}  // namespace

int RunFlightComputer(int argc, char** argv) {
    Options options;
    if (std::string error = ParseOptions(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "vantora: %s\n\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The root must be set before CreateFolder and the instance claim, since both go through
    // DataRoot.
    if (!options.root.empty()) platform::SetDataRoot(options.root);
    // Without a folder to keep them in, settings and flights would be lost
    // without a word.
    if (!platform::CreateFolder("\\")) {
        std::fprintf(stderr, "vantora: the data root %s is not a folder that can be used\n",
                     platform::DataRoot().c_str());
        return 2;
    }
    options.choices.programPath = argv[0];
    SetStartChoices(options.choices);
    // The clock is installed before the window opens, so every thread started afterwards reads the
    // same clock.
    InstallProgramClock(options);

    platform::SingleInstance instance;
    // A second start on the same data root exits with status 0 after the running program is
    // brought to the front.
    if (instance.Claim(platform::DataRoot()) == platform::InstanceRole::Second) {
        std::fprintf(stderr, "vantora: already running on %s; brought it to the front\n", platform::DataRoot().c_str());
        return 0;
    }
    // A window that cannot be opened ends the program with status 0.
    if (!platform::OpenMainWindow(options.window, MainWindowProcedure)) return 0;
    // A display whose window would not open has already said why.
    if (platform::IsHeadless()) {
        if (options.window.display == platform::Display::Headless)
            std::fprintf(stderr, "vantora: running headless (--headless)\n");
        else if (!platform::DisplayAvailable())
            std::fprintf(stderr, "vantora: running headless (no DISPLAY or WAYLAND_DISPLAY)\n");
    }
    // The exit status is whatever the message loop returns; the window is closed only after the
    // loop ends.
    int exitCode = platform::RunMessageLoop();
    platform::CloseMainWindow();
    return exitCode;
}
