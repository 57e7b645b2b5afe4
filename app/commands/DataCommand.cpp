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
#include <string_view>
#include <vector>

#include "app/Commands.h"
#include "app/NineDigits.h"
#include "data/DataFileList.h"
#include "data/DataFileReader.h"
#include "data/DerivedData.h"
#include "data/SuaDb.h"
#include "data/Text.h"
#include "data/WaypointDb.h"
#include "platform/Files.h"
#include "platform/Prompt.h"

namespace {

// One prompt raised while reading; title and text are kept as the file's 8-bit text and converted
// only when quoted.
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

// The JSON text, gathered in a 16 KiB buffer and written out in pieces.
class Output {
public:
    // The buffer is left uninitialised; Flush writes only the first used_ bytes, so the rest is
    // never read.
    Output() : buffer_(std::make_unique_for_overwrite<char[]>(kSize)) {}  // pages taken as filled
    // Destruction flushes, so whatever PrintJson added reaches standard output when its Output
    // goes out of scope.
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Text that would overflow the buffer flushes it first; text longer than the whole 16 KiB
    // buffer then goes straight to stdout and is never copied.
    void Add(std::string_view text) {
        if (used_ + text.size() > kSize) {
            Flush();
            if (text.size() > kSize) {
                std::fwrite(text.data(), 1, text.size(), stdout);
                return;
            }
        }
        std::memcpy(buffer_.get() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void AddInt(int value) {
        // Sixteen bytes hold any int, whose longest text is 11 characters with its sign, so
        // to_chars can write straight into the free space and used_ moves to where it stopped.
        Reserve(16);
        used_ = static_cast<size_t>(std::to_chars(Free(), Free() + 16, value).ptr - buffer_.get());
    }
    void AddBool(bool value) { Add(std::string_view(value ? "true" : "false")); }
    // Nine significant digits, the text printf("%.9g") gives.
    void Number(float value) {
        // JSON has no NaN or infinity, so those values are written as null.
        if (!std::isfinite(value)) return Add(std::string_view("null"));
        // Reserving first lets WriteNineDigits write into the buffer directly; used_ is then set
        // from the end pointer it returns.
        Reserve(kNineDigitsRoom);
        used_ = static_cast<size_t>(WriteNineDigits(Free(), value) - buffer_.get());
    }
    void Flush() {
        std::fwrite(buffer_.get(), 1, used_, stdout);
        used_ = 0;
    }

private:
    static constexpr size_t kSize = 16 * 1024;
    char* Free() { return buffer_.get() + used_; }
    // Only flushes, so the requested bytes must never exceed kSize; every caller asks for a small
    // fixed amount.
    void Reserve(size_t bytes) {
        if (used_ + bytes > kSize) Flush();
    }
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

// One object per line; `last` leaves out the trailing comma so the array stays valid JSON.
void PrintWaypoint(Output& out, const Waypoint& w, bool last) {
    out.Add("    {\"number\":");
    out.AddInt(w.number);
    out.Add(",\"elevation\":");
    out.AddInt(w.elevation);
    out.Add(",\"name\":");
    out.Add(Quoted(w.name));
    out.Add(",\"landable\":");
    out.AddBool(w.landable);
    out.Add(",\"turnpoint\":");
    out.AddBool(w.turnpoint);
    out.Add(",\"airport\":");
    out.AddBool(w.airport);
    out.Add(",\"home\":");
    out.AddBool(w.home);
    out.Add(",\"start\":");
    out.AddBool(w.start);
    out.Add(",\"finish\":");
    out.AddBool(w.finish);
    out.Add(",\"comment\":");
    out.Add(Quoted(w.comment));
    out.Add(",\"latitude\":");
    out.Number(w.latitude);
    out.Add(",\"longitude\":");
    out.Number(w.longitude);
    out.Add(last ? "}\n" : "},\n");
}

// Writes `count` values with a comma before each one after the first; zero gives "[]".
void PrintFloats(Output& out, const float* values, int count) {
    out.Add("[");
    for (int i = 0; i < count; ++i) {
        if (i) out.Add(",");
        out.Number(values[i]);
    }
    out.Add("]");
}

void PrintArea(Output& out, const SuaArea& a, bool last) {
    out.Add("    {\"name\":");
    out.Add(Quoted(a.name));
    out.Add(",\"classText\":");
    out.Add(Quoted(a.classText));
    out.Add(",\"topsText\":");
    out.Add(Quoted(a.topsText));
    out.Add(",\"baseText\":");
    out.Add(Quoted(a.baseText));
    out.Add(",\"floor\":");
    out.AddInt(a.floor);
    out.Add(",\"floorIsFlightLevel\":");
    out.AddBool(a.floorIsFlightLevel);
    out.Add(",\"active\":");
    out.AddBool(a.active);
    out.Add(",\"closed\":");
    out.AddBool(a.closed);
    out.Add(",\"pointCount\":");
    out.AddInt(a.pointCount);
    out.Add(",\"lat\":");
    PrintFloats(out, a.lat, a.pointCount);
    out.Add(",\"lon\":");
    PrintFloats(out, a.lon, a.pointCount);
    out.Add(",\"box\":");
    // The box always has four values, whatever pointCount is.
    PrintFloats(out, a.box, 4);
    out.Add(last ? "}\n" : "},\n");
}

// The document has four keys in a fixed order: waypoints, areas, messages, then dataSetName.
void PrintJson(const WaypointDb& db, const SuaDb& sua, const std::vector<Message>& messages, const std::string& name) {
    Output out;
    out.Add("{\n  \"waypoints\":[\n");
    for (int i = 0; i < db.count; ++i) PrintWaypoint(out, db.waypoints[i], i + 1 == db.count);
    out.Add("  ],\n  \"areas\":[\n");
    for (int i = 0; i < sua.count; ++i) PrintArea(out, sua.areas[i], i + 1 == sua.count);
    out.Add("  ],\n  \"messages\":[\n");
    for (size_t i = 0; i < messages.size(); ++i) {
        out.Add("    {\"title\":");
        out.Add(Quoted(messages[i].title));
        out.Add(",\"text\":");
        out.Add(Quoted(messages[i].text));
        out.Add(i + 1 == messages.size() ? "}\n" : "},\n");
    }
    // The set is named after the first file, whose host name is UTF-8.
    out.Add("  ],\n  \"dataSetName\":");
    out.Add(Quoted(name, Encoding::Utf8));
    out.Add("\n}\n");
}

// Files named on the command line are host paths; relative ones are taken
// from the working folder.
std::string HostFilePath(const std::string& argument) {
    // An absolute path is kept. A relative one is joined to $PWD only when that is absolute, so
    // "task.cup" under /home/p becomes "/home/p/task.cup"; otherwise it is left as given.
    if (!argument.empty() && argument[0] == '/') return argument;
    const char* pwd = std::getenv("PWD");
    if (pwd && pwd[0] == '/') return std::string(pwd) + "/" + argument;
    return argument;
}

std::string FileName(const std::string& path) {
    // Splits at the last '/' or '\', so names from either kind of path lose their folders.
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
            // The value must be a number with nothing after it: "--ignore-above 12x" or a missing
            // value prints the usage and exits 2.
            if (i + 1 >= argc || (ignoreAbove = std::strtod(argv[i + 1], &end), *end != '\0' || end == argv[i + 1])) {
                std::fputs(kUsage, stderr);
                return 2;
            }
            ++i;
            continue;
        }
        // Any other argument, even one starting with '-', is taken as a file name.
        files.push_back(arg);
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    std::vector<Message> messages;
    // Each message goes to standard error as UTF-8 and is kept for the JSON; a Yes/No question is
    // answered No, any other style OK.
    platform::InstallPromptHandler([&](const std::string& text, const std::string& title, platform::PromptStyle style) {
        std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(title).c_str(), Cp1252ToUtf8(text).c_str());
        messages.push_back({title, text});
        return style == platform::PromptStyle::YesNo ? platform::kAnswerNo : platform::kAnswerOk;
    });
    auto waypoints = std::make_unique<WaypointDb>();
    auto sua = std::make_unique<SuaDb>();
    // The command lives only to read the files: an airspace file fills the
    // store from its start, and a few large pages cost far less than the
    // thousand small ones they replace.
    sua->areas.PreferLargePages();
    DataFileReader reader(*waypoints, *sua);
    int status = 0;
    for (const std::string& file : files) {
        std::string path = HostFilePath(file);
        platform::File probe;
        // Opening the file first lets a missing file be reported and give status 1 while the
        // remaining files are still read.
        if (!probe.Open(path, platform::OpenMode::ReadExisting, platform::PathKind::Host)) {
            std::fprintf(stderr, "vantora data: cannot open %s\n", file.c_str());
            status = 1;
            continue;
        }
        probe.Close();
        (void)reader.ReadTextFile(path, platform::PathKind::Host);
    }
    // The count is cut to the store's capacity before RebuildDerived and printing walk the areas
    // up to count.
    if (sua->count > SuaDb::kCapacity) sua->count = SuaDb::kCapacity;
    RebuildDerived(*waypoints, *sua, ignoreAbove);
    // The name comes from the first argument even when that file could not be opened.
    PrintJson(*waypoints, *sua, messages, DataSetNameFromFile(FileName(files.front())));
    // The handler captures the local messages by reference, so it is removed before the function
    // returns.
    platform::InstallPromptHandler(nullptr);
    return status;
}
