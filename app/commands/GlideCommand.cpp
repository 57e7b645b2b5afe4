// vantora glide: the glide calculator. Runs the flight computer's own polar
// and final-glide code on numbers given on the command line and prints the
// results as one JSON object, in internal units.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/Commands.h"
#include "app/JsonWriter.h"
#include "nav/GlidePolar.h"

namespace {

// The usage text is printed to stdout on --help and after every error message on stderr, through
// Fail.
constexpr const char* kUsage =
    "usage: vantora glide [--polar CAPACITY,EMPTY,LD,VBG,V2] [--bugs B] [--ballast W] [--mc M]\n"
    "                     [--wind SPEED,DIRECTION] [--energy-speed E] DISTANCE COURSE\n"
    "\n"
    "Computes the glide polar and the height needed to glide DISTANCE metres on\n"
    "COURSE (degrees true) and prints them as JSON. Internal units throughout:\n"
    "  --polar         ballast capacity (litres), empty weight (kg), best L/D,\n"
    "                  best-glide speed and V2 (m/s); default 0,375,40,27.78,48.61\n"
    "  --bugs          percent of clean performance, 100 = clean (default 100)\n"
    "  --ballast       fraction of the capacity, 0 to 1 (default 0)\n"
    "  --mc            McCready setting, m/s (default 0)\n"
    "  --wind          wind speed (m/s) and the direction the air moves to (degrees)\n"
    "  --energy-speed  true airspeed for the total-energy credit, m/s (default 0: none)\n";

// Each field keeps its default unless an option replaces it; --polar replaces all five polar
// values at once, never some of them.
struct GlideArgs {
    nav::PolarSettings polar;
    double bugs = 100, ballast = 0, mc = 0;
    double windSpeed = 0, windDirection = 0, energySpeed = 0;
    double distance = 0, course = 0;
};

// The text is copied into a std::string because a string_view need not end in a null, which strtod
// relies on. All of the text must be consumed, so "12x" fails. Empty text, text over 64
// characters, and NaN or infinity also fail. On failure, out is left unchanged.
bool ParseNumber(std::string_view text, double& out) {
    if (text.empty() || text.size() > 64) return false;
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// This needs exactly one number per target, separated by commas. With two targets, "3,90" parses
// "3", drops "3," and then parses "90". "3,90,1" fails at the second target because a comma
// remains, and "3" fails at the first because no comma is found. Targets parsed before a failure
// keep their new values.
bool ParseList(std::string_view text, std::vector<double*> targets) {
    for (size_t i = 0; i < targets.size(); ++i) {
        const size_t comma = text.find(',');
        const bool last = i + 1 == targets.size();
        // Every element but the last must end at a comma, and the last must have none.
        if (last != (comma == std::string_view::npos)) return false;
        // On the last element the comma is npos, so substr takes the rest of the text.
        if (!ParseNumber(text.substr(0, comma), *targets[i])) return false;
        if (!last) text.remove_prefix(comma + 1);
    }
    return true;
}

// An unknown name and a bad value both return false, so the caller reports both the same way. No
// ranges are checked here; ComputePolar judges the values.
bool ApplyOption(std::string_view name, std::string_view value, GlideArgs& a) {
    if (name == "--polar") {
        nav::PolarSettings& p = a.polar;
        return ParseList(value, {&p.ballastCapacity, &p.emptyWeight, &p.bestLd, &p.bestGlideSpeed, &p.v2Speed});
    }
    if (name == "--bugs") return ParseNumber(value, a.bugs);
    if (name == "--ballast") return ParseNumber(value, a.ballast);
    if (name == "--mc") return ParseNumber(value, a.mc);
    if (name == "--wind") return ParseList(value, {&a.windSpeed, &a.windDirection});
    if (name == "--energy-speed") return ParseNumber(value, a.energySpeed);
    return false;
}

// Exit code 2 marks a command-line error, apart from 1 for an unusable polar.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vantora glide: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int RunGlideCommand(int argc, char** argv) {
    GlideArgs args;
    std::vector<std::string_view> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Only arguments starting with "--" are options. A negative number such as "-90" is taken
        // as a positional value, because "-h" has already been matched.
        if (arg.substr(0, 2) != "--") {
            positional.push_back(arg);
            continue;
        }
        std::string_view name = arg, value;
        // "--mc=1.5" splits at the first '='. Without an '=', the next argument is always taken as
        // the value, even one like "--bugs", which then fails to parse.
        if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return Fail("option " + std::string(arg) + " needs a value");
        }
        if (!ApplyOption(name, value, args)) {
            return Fail("bad option " + std::string(name) + " " + std::string(value));
        }
    }
    // Options may sit anywhere, but exactly two other arguments must remain.
    if (positional.size() != 2) return Fail("expected DISTANCE and COURSE");
    if (!ParseNumber(positional[0], args.distance) || !ParseNumber(positional[1], args.course)) {
        return Fail("DISTANCE and COURSE must be numbers");
    }

    nav::GlidePolar polar;
    // The settings must be loaded before ComputePolar, which applies the bug percentage and
    // ballast fraction to them.
    polar.LoadPolarSettings(args.polar);
    if (!polar.ComputePolar(args.bugs, args.ballast)) {
        std::fprintf(stderr, "vantora glide: these polar settings give no usable polar\n");
        return 1;
    }
    const double speedToFly = polar.SpeedToFly(args.mc);
    // The headwind along the course is computed once and reused by HeightNeeded below.
    const double headwind = polar.EffectiveHeadwind(args.course, args.windSpeed, args.windDirection, args.mc);

    JsonWriter json;
    json.BeginObject();
    // Each field is written as a key followed by its number, in the order of the calls below.
    const auto field = [&](const char* name, double value) {
        json.Key(name);
        json.Number(value);
    };
    field("a", polar.A());
    field("b", polar.B());
    field("c", polar.C());
    field("loadedBestGlideSpeed", polar.LoadedBestGlideSpeed());
    field("effectiveLd", polar.EffectiveLd());
    field("speedToFly", speedToFly);
    field("sinkAtSpeedToFly", polar.SinkAt(speedToFly));
    field("effectiveHeadwind", headwind);
    field("heightNeeded", polar.HeightNeeded(headwind, args.distance, args.mc, args.energySpeed));
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
    return 0;
}
