// The built-in script commands and the registries of added commands and dump
// sections.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/Clock.h"
#include "platform/DialogState.h"
#include "platform/FontText.h"
#include "platform/MessageLoop.h"
#include "platform/MessageLoopState.h"
#include "platform/MessageText.h"
#include "platform/Script.h"
#include "platform/ScriptRunner.h"
#include "platform/Window.h"

namespace platform {
namespace {

using Args = std::vector<std::string>;

// Added commands in first-registration order, searched linearly by name.
std::vector<std::pair<std::string, ScriptCommandHandler>>& Commands() {
    static std::vector<std::pair<std::string, ScriptCommandHandler>> commands;
    return commands;
}

// Dump sections, kept in first-registration order so DumpJson emits them in that order.
std::vector<std::pair<std::string, DumpSection>>& Sections() {
    static std::vector<std::pair<std::string, DumpSection>> sections;
    return sections;
}

// The whole text must be a base-10 integer within ±100000, so "12a", "" and "200000" all fail.
bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < -100000 || value > 100000) return false;
    out = static_cast<int>(value);
    return true;
}

// Seconds must be finite, between 0 and 1e7, and rounded to milliseconds: "1.5" gives 1500 and
// "0.0004" gives 0.
bool ParseSeconds(const std::string& text, int64_t& ms) {
    char* end = nullptr;
    double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > 1e7) return false;
    ms = std::llround(seconds * 1000.0);
    return true;
}

// True when a control of the top dialog has the text (or the dialog's caption is it).
bool TopDialogShows(const std::string& text) {
    // Only the last opened dialog is checked; there is no match when none is open or when it has
    // ended.
    if (Engine().open.empty()) return false;
    const auto& dialog = *Engine().open.back();
    if (dialog.ended) return false;
    if (dialog.caption == text) return true;
    for (const ControlState& c : dialog.controls) {
        if (c.text == text) return true;
    }
    return false;
}

// Reads `count` points from args; the screen is 240 x 320 and a pen cannot
// touch outside it.
std::string ParsePoints(const Args& args, size_t count, std::vector<int>& out) {
    // Takes count x,y pairs. Even indices are x values, checked against kScreenWidth; odd indices
    // are y values, checked against kScreenHeight.
    if (args.size() != count * 2) return "expects " + std::to_string(count * 2) + " numbers";
    out.resize(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        int limit = i % 2 == 0 ? kScreenWidth : kScreenHeight;
        if (!ParseInt(args[i], out[i]) || out[i] < 0 || out[i] >= limit) return "point outside the 240 x 320 screen";
    }
    return {};
}

void PostPen(MessageId id, int x, int y) { Post(kMainWindow, id, 0, PointParam(x, y)); }

std::string Tap(const Args& args, bool twice) {
    std::vector<int> p;
    if (std::string error = ParsePoints(args, 1, p); !error.empty()) return error;
    // A tap is a down then an up at the same point; doubletap adds a kMsgDoubleClick and a second
    // up.
    PostPen(kMsgPenDown, p[0], p[1]);
    PostPen(kMsgPenUp, p[0], p[1]);
    if (twice) {
        PostPen(kMsgDoubleClick, p[0], p[1]);
        PostPen(kMsgPenUp, p[0], p[1]);
    }
    return {};
}

std::string Drag(const Args& args) {
    std::vector<int> p;
    if (std::string error = ParsePoints(args, 2, p); !error.empty()) return error;
    PostPen(kMsgPenDown, p[0], p[1]);
    // Moves every few pixels, as a finger reports them.
    int steps = std::max(1, std::max(std::abs(p[2] - p[0]), std::abs(p[3] - p[1])) / 8);
    // From (0,0) to (100,40) there are 100/8 = 12 steps. Move i goes to (100*i/12, 40*i/12), and
    // the last one lands exactly on (100,40). A zero-length drag still posts one move.
    for (int i = 1; i <= steps; ++i) {
        PostPen(kMsgPenMove, p[0] + (p[2] - p[0]) * i / steps, p[1] + (p[3] - p[1]) * i / steps);
    }
    PostPen(kMsgPenUp, p[2], p[3]);
    return {};
}

std::string PressKey(const Args& args) {
    static constexpr std::pair<const char*, Key> kKeys[] = {
        {"Up", Key::Up},       {"Down", Key::Down},           {"Left", Key::Left},     {"Right", Key::Right},
        {"Enter", Key::Enter}, {"Escape", Key::Escape},       {"Backspace", Key::Backspace},
    };
    // Takes exactly one word, and key names match case-sensitively.
    if (args.size() != 1) return "expects one key name";
    for (const auto& [name, key] : kKeys) {
        if (args[0] != name) continue;
        Post(kMainWindow, kMsgKeyDown, static_cast<WParam>(key));
        // Keys that type a character also send it, as a keyboard does.
        if (key == Key::Enter || key == Key::Escape || key == Key::Backspace) {
            Post(kMainWindow, kMsgChar, static_cast<WParam>(key));
        }
        return {};
    }
    return "unknown key " + args[0];
}

std::string Type(const std::string& text) {
    // Posts each Windows-1252 byte as a character, cast through unsigned char so bytes above 0x7F
    // do not become negative WParams.
    for (char c : Utf8ToWindows1252(text)) Post(kMainWindow, kMsgChar, static_cast<unsigned char>(c));
    return {};
}

// Program time runs on by SECONDS as fast as the workers follow: the runner
// moves the manual clock in short steps, each giving every worker woken by
// it (simulator, map, listener) its turn, so N seconds are N simulator steps
// and the frames they cause, not one jump that wakes each worker once.
std::string Advance(const Args& args, int64_t& runMs) {
    int64_t ms = 0;
    if (args.size() != 1 || !ParseSeconds(args[0], ms)) return "expects SECONDS";
    // Reports the duration through the same waitMs field that wait uses; on error it stays -1.
    if (!dynamic_cast<ManualClock*>(&ProgramClock())) return "needs the manual clock";
    runMs = ms;
    return {};
}

std::string Screenshot(const Args& args) {
    if (args.size() != 1) return "expects a file name";
    return SaveScreenshot(args[0]) ? std::string() : "cannot write " + args[0];
}

std::string RunAdded(const std::string& name, const Args& args) {
    for (const auto& [added, handler] : Commands()) {
        // A name registered with an empty handler is skipped and answers "unknown command".
        if (added == name && handler) return handler(args);
    }
    // click and select are registered by the dialog engine, so their absence means no dialog took
    // them.
    if (name == "click" || name == "select") return "no dialog is open to take it";
    return "unknown command";
}

}  // namespace

void RegisterScriptCommand(const std::string& name, ScriptCommandHandler handler) {
    for (auto& [added, h] : Commands()) {
        if (added == name) {
            // Replacing in place keeps the command's position; an empty handler is stored as it
            // is.
            h = std::move(handler);
            return;
        }
    }
    Commands().emplace_back(name, std::move(handler));
}

void RegisterDumpSection(const std::string& key, DumpSection section) {
    auto& sections = Sections();
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        if (it->first != key) continue;
        // An empty function erases an existing section. For an unknown key it adds nothing, and a
        // new key is appended at the end.
        if (section) {
            it->second = std::move(section);
        } else {
            sections.erase(it);
        }
        return;
    }
    if (section) sections.emplace_back(key, std::move(section));
}

std::string DumpJson() {
    std::string out = "{\"window\":{\"width\":" + std::to_string(kScreenWidth) +
                      ",\"height\":" + std::to_string(kScreenHeight) + "}";
    for (const auto& [key, section] : Sections()) {
        // Each section's text is inserted raw, so it must already be a valid JSON value.
        out += "," + JsonQuoted(key) + ":" + section();
    }
    return out + "}";
}

std::string JsonQuoted(std::string_view windows1252) {
    // Converting to UTF-8 first lets bytes of 0x80 and above pass unescaped as multi-byte
    // sequences.
    std::string utf8 = Windows1252ToUtf8(windows1252);
    std::string out = "\"";
    for (char c : utf8) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void QueueScriptLine(std::string line) {
    LoopState& loop = Loop();
    // With no script runner, the line is dropped without any error.
    if (loop.script) loop.script->QueueLine(std::move(line));
}

ScriptOutcome RunScriptLine(const std::string& line) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    // A blank line or a '#' line gives a default outcome: no error and waitMs -1.
    if (name.empty() || name[0] == '#') return {};
    Args args;
    for (std::string w; words >> w;) args.push_back(w);

    ScriptOutcome outcome;
    if (name == "tap" || name == "doubletap") {
        outcome.error = Tap(args, name == "doubletap");
    } else if (name == "drag") {
        outcome.error = Drag(args);
    } else if (name == "key") {
        outcome.error = PressKey(args);
    } else if (name == "type") {
        // Takes the raw rest of the line after "type" and one separator, so inner spaces survive:
        // "type a  b" types "a  b".
        size_t start = line.find("type") + 5;
        outcome.error = Type(start < line.size() ? line.substr(start) : std::string());
    } else if (name == "advance") {
        outcome.error = Advance(args, outcome.waitMs);
    } else if (name == "wait") {
        if (args.size() != 1 || !ParseSeconds(args[0], outcome.waitMs)) outcome.error = "expects SECONDS";
    } else if (name == "waitfor") {
        // Steps that take as long as the machine is busy (a port search, a
        // transfer) end on the dialog they open, not on a guessed time.
        const size_t textAt = line.find_first_not_of(' ', line.find(' ', line.find("waitfor") + 8));
        // TEXT is the rest of the line after SECONDS, spaces kept, so "waitfor 5 Port found" waits
        // for "Port found".
        if (args.size() < 2 || !ParseSeconds(args[0], outcome.waitMs) || textAt == std::string::npos) {
            outcome.error = "expects SECONDS TEXT";
            // ParseSeconds may already have set waitMs before a later check failed, so it is reset
            // here.
            outcome.waitMs = -1;
        } else {
            // TEXT is converted to Windows-1252 once, then compared with the dialog texts each
            // time the runner checks the condition.
            outcome.until = [text = Utf8ToWindows1252(line.substr(textAt))] { return TopDialogShows(text); };
        }
    } else if (name == "dump") {
        std::printf("%s\n", DumpJson().c_str());
        // Flushed at once so a process reading stdout gets each dump line as soon as it is
        // written.
        std::fflush(stdout);
    } else if (name == "screenshot") {
        outcome.error = Screenshot(args);
    } else if (name == "quit") {
        Post(kMainWindow, kMsgClose);
    } else {
        outcome.error = RunAdded(name, args);
    }
    // Prefixes the command name, giving for example "tap: expects 2 numbers".
    if (!outcome.error.empty()) outcome.error = name + ": " + outcome.error;
    return outcome;
}

}  // namespace platform
