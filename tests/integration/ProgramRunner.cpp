/*
 * Starts the built binary through the shell, either with its output redirected to files in a
 * temporary folder or read through a pipe, and turns the exit status into an exit code. The
 * remaining helpers read that output back: whole files, polling for text, PNG pixels decoded by
 * cairo, and dump lines and their fields found by plain string search, not by a JSON parser.
 */
#include "tests/integration/ProgramRunner.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace programtest {

TempFolder::TempFolder() {
    // mkdtemp needs a writable buffer ending in XXXXXX. If it fails, path_ stays empty and the
    // destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantora-run-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path_ = buffer.data();
}

TempFolder::~TempFolder() {
    // The error_code overload keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string ReadText(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is flushed and closed at the end of this statement, before the caller
// starts the program.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

Outcome RunProgram(const std::string& arguments, const TempFolder& folder, const std::string& environment) {
    std::string out = folder.File("stdout.txt"), err = folder.File("stderr.txt");
    // The environment text comes first, so shell assignments or an `env …` prefix apply to the
    // command. `timeout` ends a hung run after 60 s, and stdin from /dev/null gives any read EOF
    // at once.
    std::string command = environment + " timeout 60 " VANTORA_BINARY " " + arguments + " >" + out + " 2>" + err +
                          " </dev/null";
    int status = std::system(command.c_str());
    Outcome outcome;
    // A run ended by a signal has no exit status and gets -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadText(out);
    outcome.err = ReadText(err);
    return outcome;
}

// Unlike RunProgram, this has no time limit. It blocks until the child closes its output.
Outcome RunForOutput(const std::string& arguments, StandardError standardError) {
    Outcome outcome;
    const std::string command = std::string(VANTORA_BINARY) + " " + arguments +
                                (standardError == StandardError::Merge ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.out.append(buffer, n);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Rereads the whole file every 20 ms, so text appended by another process is seen on the next
// round.
bool WaitForText(const std::string& path, const std::string& text, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (ReadText(path).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

Picture::Picture(const std::string& path) {
    surface_ = cairo_image_surface_create_from_png(path.c_str());
    // On failure width and height stay 0, so Pixel returns 0 for every coordinate.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
    // cairo requires a flush before its pixel data is read directly.
    cairo_surface_flush(surface_);
    width = cairo_image_surface_get_width(surface_);
    height = cairo_image_surface_get_height(surface_);
}

Picture::~Picture() { cairo_surface_destroy(surface_); }

uint32_t Picture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Rows are stride bytes apart, and the stride may be more than width × 4.
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t value;
    std::memcpy(&value, row + x * 4, 4);
    // A cairo ARGB32 pixel is one native-endian 32-bit word. The mask drops alpha, leaving
    // 0xRRGGBB.
    return value & 0xFFFFFFu;
}

std::vector<std::string> Dumps(const std::string& out) {
    std::vector<std::string> dumps;
    // Each `{"window"` starts a dump, which runs to the next newline. With no newline after it,
    // npos − at takes the rest of the output.
    for (size_t at = out.find("{\"window\""); at != std::string::npos; at = out.find("{\"window\"", at + 1)) {
        dumps.push_back(out.substr(at, out.find('\n', at) - at));
    }
    return dumps;
}

// If the section is absent, the search starts at the beginning. For
// `"map":{"waypoints":30,"airspaces":5}`, Field(dump, "map", "airspaces") returns "5".
std::string Field(const std::string& dump, const std::string& section, const std::string& name) {
    const size_t from = dump.find("\"" + section + "\":");
    const std::string key = "\"" + name + "\":";
    const size_t at = dump.find(key, from == std::string::npos ? 0 : from);
    if (at == std::string::npos) return "missing";
    const size_t begin = at + key.size();
    // The value runs to the next comma or closing brace, so string values keep their quotes, while
    // booleans and numbers come back bare, such as "true" or "30".
    return dump.substr(begin, dump.find_first_of(",}", begin) - begin);
}

}  // namespace programtest
