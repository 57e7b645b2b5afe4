/*
 * Runs the program under test in a window on a private Xvfb display. Script lines go to its
 * standard input through a popen pipe, and mouse and key input goes through xdotool, run with
 * std::system. The constructor starts the display, launches the program with stdout and stderr
 * redirected into the temp folder, waits for the window and reads its top-left corner. The first
 * failure is kept in error_, so callers must check it before driving the session. Dumps are found
 * by counting the lines in the captured stdout that begin with the window key. Screen pixels
 * become display coordinates through the window origin and kScale.
 */
#include "tests/window/WindowSession.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace windowtest {

using programtest::ReadText;

// Builds a comma-separated list of the tools that are not installed, for example "Xvfb, xdotool"
// when neither is there. The separator is added only once the list already holds a name.
std::string MissingTools() {
    std::string missing;
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (!testdisplay::Installed(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
    }
    return missing;
}

WindowSession::WindowSession(const std::string& arguments) : display_(folder_.File("display")) {
    if (!display_.Available()) {
        error_ = "Xvfb did not start";
        return;
    }
    // WAYLAND_DISPLAY is set empty, so the commands see only the X display set here. env_ prefixes
    // every later shell command, including those run by X, so it must be set before any X call.
    env_ = "env DISPLAY=" + display_.Name() + " WAYLAND_DISPLAY= ";
    out_ = folder_.File("window.out");
    // exec makes the pipe's process the command chain itself rather than an extra shell, so pclose
    // in Quit waits on it. timeout 120 bounds a hung run.
    const std::string command = "exec " + env_ + "timeout 120 " VANTORA_BINARY " --scale " + std::to_string(kScale) +
                                " --root " + folder_.File("root") + " --script - " + arguments + " >" + out_ +
                                " 2>" + folder_.File("window.err");
    program_ = popen(command.c_str(), "w");
    if (!program_) {
        error_ = "the program did not start";
        return;
    }
    const std::string geometry = folder_.File("geometry");
    // --sync makes xdotool wait until a window with that exact name exists. --shell writes X= and
    // Y= lines into the geometry file, which are parsed below.
    if (!X("search --sync --name '^Vantora$' getwindowgeometry --shell >" + geometry)) {
        error_ = "no window named Vantora appeared";
        return;
    }
    const std::string shell = ReadText(geometry);
    const size_t at = shell.find("X=");
    // Parsing needs X and Y in that order on consecutive lines. Anything else leaves the session
    // not started, with the raw text in the error.
    if (at == std::string::npos || std::sscanf(shell.c_str() + at, "X=%d\nY=%d", &windowX_, &windowY_) != 2) {
        error_ = "no window geometry: " + shell;
    }
}

WindowSession::~WindowSession() {
    if (program_) Quit();
}

bool WindowSession::X(const std::string& xdotoolArguments) {
    return std::system((env_ + "timeout 20 xdotool " + xdotoolArguments).c_str()) == 0;
}

void WindowSession::Send(const std::string& scriptLines) {
    if (!program_) return;
    std::fputs(scriptLines.c_str(), program_);
    std::fflush(program_);
}

int WindowSession::DumpCount() const {
    const std::string text = ReadText(out_);
    int count = 0;
    // Counts every marker in the whole output. A search resumes one character past the last match,
    // so no match is skipped.
    for (size_t at = text.find("{\"window\""); at != std::string::npos; at = text.find("{\"window\"", at + 1)) ++count;
    return count;
}

std::string WindowSession::Dump() {
    const int before = DumpCount();
    Send("dump\n");
    const std::string marker = "{\"window\"";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls every 20 ms until a new marker appears or 20 s pass.
    while (DumpCount() <= before && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string text = ReadText(out_);
    const size_t at = text.rfind(marker);
    if (DumpCount() <= before || at == std::string::npos) return "";
    // Takes the text from the last marker to the end of its line. If no newline follows yet, find
    // gives npos and substr takes the rest.
    return text.substr(at, text.find('\n', at) - at);
}

std::string WindowSession::DumpUntil(const std::string& text, int attempts, double pause) {
    std::string dump;
    for (int i = 0; i < attempts; ++i) {
        dump = Dump();
        if (dump.find(text) != std::string::npos) return dump;
        Send("wait " + std::to_string(pause) + "\n");
    }
    return dump;
}

bool WindowSession::Click(int x, int y) {
    // Aims at the centre of the scaled pixel. For example, with the origin at (100, 50) and kScale
    // 2, the pixel (10, 5) becomes (121, 61).
    return X("mousemove " + std::to_string(windowX_ + x * kScale + kScale / 2) + " " +
             std::to_string(windowY_ + y * kScale + kScale / 2) + " click 1");
}

bool WindowSession::Drag(int x0, int y0, int x1, int y1, int steps) {
    auto at = [this](int x, int y) {
        return std::to_string(windowX_ + x * kScale + kScale / 2) + " " + std::to_string(windowY_ + y * kScale + kScale / 2);
    };
    std::string moves = "mousemove " + at(x0, y0) + " mousedown 1";
    for (int i = 1; i <= steps; ++i) {
        // Integer interpolation: with 4 steps from x0 = 0 to x1 = 10, the moves land on 2, 5, 7
        // and 10, so the last move always reaches (x1, y1).
        moves += " sleep 0.05 mousemove " + at(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    return X(moves + " sleep 0.05 mouseup 1");
}

bool WindowSession::Key(const std::string& name) { return X("key " + name); }

bool WindowSession::Screenshot(const std::string& path) {
    Send("screenshot " + path + "\n");
    (void)Dump();  // the script runs in order: the screenshot is written before this dump
    return programtest::Picture(path).width == 240;
}

int WindowSession::Quit() {
    if (!program_) return -1;
    Send("quit\n");
    const int status = pclose(program_);
    program_ = nullptr;
    // Returns -1 when the program never started or did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string WindowSession::ErrorOutput() const { return ReadText(folder_.File("window.err")); }

}  // namespace windowtest
