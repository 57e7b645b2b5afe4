#pragma once
// The program in its real SDL window on an Xvfb display of the test's own,
// fed script lines on its standard input and driven by xdotool: clicks at
// screen pixels times the window scale, and keys. Each dump is read back as
// the line it printed. The display and the program end with the session.
#include <string>

#include "tests/integration/ProgramRunner.h"
#include "tests/platform/VirtualDisplay.h"

namespace windowtest {

// The tools the suite cannot run without; empty when all are there.
std::string MissingTools();

class WindowSession {
public:
    static constexpr int kScale = 2;  // window pixels per screen pixel

    // Starts the program with `arguments` (besides --scale, --root, --script -).
    explicit WindowSession(const std::string& arguments);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // The window was found on the display; else why not.
    bool Started() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    void Send(const std::string& scriptLines);
    // Sends `dump` and answers the line it printed; empty after 20 s without one.
    std::string Dump();
    // Dumps until one contains `text` (at most `attempts`, `pause` program seconds apart).
    std::string DumpUntil(const std::string& text, int attempts = 40, double pause = 0.5);
    // A left click on the screen pixel (x, y), through X.
    bool Click(int x, int y);
    // A press at (x0, y0), a move in `steps` steps to (x1, y1), a release.
    bool Drag(int x0, int y0, int x1, int y1, int steps = 4);
    bool Key(const std::string& name);
    // The program's own screenshot.
    bool Screenshot(const std::string& path);
    // Sends quit and answers the exit code.
    int Quit();
    std::string ErrorOutput() const;
    const programtest::TempFolder& Folder() const { return folder_; }

private:
    bool X(const std::string& xdotoolArguments);
    int DumpCount() const;

    programtest::TempFolder folder_;
    testdisplay::VirtualDisplay display_;
    std::string env_;
    std::string out_;
    FILE* program_ = nullptr;
    int windowX_ = 0, windowY_ = 0;
    std::string error_;
};

}  // namespace windowtest
