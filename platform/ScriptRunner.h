#pragma once
// Runs script lines on the user-interface thread whenever the message loop
// (main or nested) has nothing else to do, so every line sees the effects of
// the lines before it. Lines come from a file read as the program runs (a
// reader thread, so a pipe works too) or from the test API.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

class ScriptReader;

class ScriptRunner {
public:
    ScriptRunner();
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Starts reading `hostPath` line by line; false when it cannot be opened.
    // At its end the window gets a close request, as after `quit`.
    [[nodiscard]] bool StartReading(const std::string& hostPath);
    // Any thread.
    void QueueLine(std::string line);
    // User-interface thread, loop idle: runs one line, or one step of a
    // `wait` on the manual clock. True when it did something.
    bool RunWhenIdle();
    // Program time at which a running `wait` ends; -1 when none runs.
    int64_t WaitDeadline() const { return waitUntilMs_; }

private:
    void EndOfScript();
    bool StepManualWait();

    std::mutex mutex_;
    std::deque<std::string> lines_;
    bool ended_ = false;       // the reader reached the end of the file
    bool endHandled_ = false;  // and the close request went out
    int lineNumber_ = 0;
    int64_t waitUntilMs_ = -1;
    std::function<bool()> waitEndsWhen_;  // `waitfor`: ends the wait early
    std::unique_ptr<ScriptReader> reader_;
};

}  // namespace platform
