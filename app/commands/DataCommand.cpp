// vantora data [--ignore-above METRES] FILE...
// Reads waypoint and SUA files through the program's own reader and prints
// what was loaded as JSON, so that a pilot can check files before a flight.
// Messages go to standard error as "title: text"; questions are answered No.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "data/DataFileList.h"
#include "data/DataFileReader.h"
#include "data/DerivedData.h"
#include "data/SuaDb.h"
#include "data/Text.h"
#include "data/WaypointDb.h"
#include "platform/Files.h"
#include "platform/Prompt.h"

namespace {

struct Message {
    std::string title, text;
};

constexpr const char* kUsage =
    "usage: vantora data [--ignore-above METRES] FILE...\n"
    "Reads waypoint and SUA files as the flight computer does and prints them as JSON.\n"
    "  --ignore-above METRES  the \"Ignore SUAs above\" setting (default 3047.9)\n";

enum class Encoding { Cp1252, Utf8 };

// A JSON string of 8-bit file text (Windows-1252 converted to UTF-8), or of
// text that is UTF-8 already (host file names).
std::string Quoted(std::string_view text, Encoding encoding = Encoding::Cp1252) {
    std::string utf8 = encoding == Encoding::Cp1252 ? Cp1252ToUtf8(text) : std::string(text), out = "\"";
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Nine significant digits, the text printf("%.9g") gives, without printf's
// arbitrary-precision conversion (most of the command's time on a big file).
std::string Number(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9);
    return std::string(text, result.ptr);
}

const char* Bool(bool value) { return value ? "true" : "false"; }

void PrintWaypoint(const Waypoint& w, bool last) {
    std::printf("    {\"number\":%d,\"elevation\":%d,\"name\":%s,\"landable\":%s,\"turnpoint\":%s,\"airport\":%s,"
                "\"home\":%s,\"start\":%s,\"finish\":%s,\"comment\":%s,\"latitude\":%s,\"longitude\":%s}%s\n",
                w.number, w.elevation, Quoted(w.name).c_str(), Bool(w.landable), Bool(w.turnpoint), Bool(w.airport),
                Bool(w.home), Bool(w.start), Bool(w.finish), Quoted(w.comment).c_str(), Number(w.latitude).c_str(),
                Number(w.longitude).c_str(), last ? "" : ",");
}

std::string FloatList(const float* values, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        out += Number(values[i]);
    }
    return out + "]";
}

void PrintArea(const SuaArea& a, bool last) {
    std::printf("    {\"name\":%s,\"classText\":%s,\"topsText\":%s,\"baseText\":%s,\"floor\":%d,"
                "\"floorIsFlightLevel\":%s,\"active\":%s,\"closed\":%s,\"pointCount\":%d,\"lat\":%s,\"lon\":%s,"
                "\"box\":%s}%s\n",
                Quoted(a.name).c_str(), Quoted(a.classText).c_str(), Quoted(a.topsText).c_str(),
                Quoted(a.baseText).c_str(), a.floor, Bool(a.floorIsFlightLevel), Bool(a.active), Bool(a.closed),
                a.pointCount, FloatList(a.lat, a.pointCount).c_str(), FloatList(a.lon, a.pointCount).c_str(),
                FloatList(a.box, 4).c_str(), last ? "" : ",");
}

void PrintJson(const WaypointDb& db, const SuaDb& sua, const std::vector<Message>& messages, const std::string& name) {
    std::printf("{\n  \"waypoints\":[\n");
    for (int i = 0; i < db.count; ++i) PrintWaypoint(db.waypoints[i], i + 1 == db.count);
    std::printf("  ],\n  \"areas\":[\n");
    for (int i = 0; i < sua.count; ++i) PrintArea(sua.areas[i], i + 1 == sua.count);
    std::printf("  ],\n  \"messages\":[\n");
    for (size_t i = 0; i < messages.size(); ++i)
        std::printf("    {\"title\":%s,\"text\":%s}%s\n", Quoted(messages[i].title).c_str(),
                    Quoted(messages[i].text).c_str(), i + 1 == messages.size() ? "" : ",");
    // The set is named after the first file, whose host name is UTF-8.
    std::printf("  ],\n  \"dataSetName\":%s\n}\n", Quoted(name, Encoding::Utf8).c_str());
}

// Files named on the command line are host paths; relative ones are taken
// from the working folder.
std::string HostFilePath(const std::string& argument) {
    if (!argument.empty() && argument[0] == '/') return argument;
    const char* pwd = std::getenv("PWD");
    if (pwd && pwd[0] == '/') return std::string(pwd) + "/" + argument;
    return argument;
}

std::string FileName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int RunDataCommand(int argc, char** argv) {
    double ignoreAbove = 3047.9;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--ignore-above") {
            char* end = nullptr;
            if (i + 1 >= argc || (ignoreAbove = std::strtod(argv[i + 1], &end), *end != '\0' || end == argv[i + 1])) {
                std::fputs(kUsage, stderr);
                return 2;
            }
            ++i;
            continue;
        }
        files.push_back(arg);
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    std::vector<Message> messages;
    platform::InstallPromptHandler([&](const std::string& text, const std::string& title, platform::PromptStyle style) {
        std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(title).c_str(), Cp1252ToUtf8(text).c_str());
        messages.push_back({title, text});
        return style == platform::PromptStyle::YesNo ? platform::kAnswerNo : platform::kAnswerOk;
    });
    auto waypoints = std::make_unique<WaypointDb>();
    auto sua = std::make_unique<SuaDb>();
    DataFileReader reader(*waypoints, *sua);
    int status = 0;
    for (const std::string& file : files) {
        std::string path = HostFilePath(file);
        platform::File probe;
        if (!probe.Open(path, platform::OpenMode::ReadExisting, platform::PathKind::Host)) {
            std::fprintf(stderr, "vantora data: cannot open %s\n", file.c_str());
            status = 1;
            continue;
        }
        probe.Close();
        (void)reader.ReadTextFile(path, platform::PathKind::Host);
    }
    if (sua->count > SuaDb::kCapacity) sua->count = SuaDb::kCapacity;
    RebuildDerived(*waypoints, *sua, ignoreAbove);
    PrintJson(*waypoints, *sua, messages, DataSetNameFromFile(FileName(files.front())));
    platform::InstallPromptHandler(nullptr);
    return status;
}
