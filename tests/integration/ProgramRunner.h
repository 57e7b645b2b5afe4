#pragma once
// Runs the built `vantora` as a separate process for integration tests, in
// a fresh data root, with a time limit so a hang fails instead of blocking.
#include <cairo.h>

#include <string>
#include <vector>

namespace programtest {

struct Outcome {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// A temporary folder removed at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);
// Runs `environment vantora arguments` and waits for it (at most 60 s).
Outcome RunProgram(const std::string& arguments, const TempFolder& folder, const std::string& environment = "");
// Runs `vantora arguments` and collects its standard output; standard error
// is dropped or joins the output.
enum class StandardError { Drop, Merge };
Outcome RunForOutput(const std::string& arguments, StandardError standardError = StandardError::Drop);
// Polls `path` until it contains `text`; false after `timeoutMs` of real time.
bool WaitForText(const std::string& path, const std::string& text, int timeoutMs = 10000);

// The `dump` lines of the program's output, in order.
std::vector<std::string> Dumps(const std::string& out);
// The value after "name": in the section `section` of a dump; "missing" when
// there is none.
std::string Field(const std::string& dump, const std::string& section, const std::string& name);

// A PNG read back; width and height 0 when it could not be read.
struct Picture {
    explicit Picture(const std::string& path);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    int width = 0, height = 0;
    uint32_t Pixel(int x, int y) const;  // 0x00RRGGBB

private:
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace programtest
