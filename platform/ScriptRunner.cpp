#include "platform/ScriptRunner.h"

#include <algorithm>
#include <cstdio>

#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "platform/MessageLoopState.h"
#include "platform/Script.h"
#include "platform/ScriptReader.h"

namespace platform {
namespace {

// A `wait` on the manual clock moves it in steps of this much program time,
// giving worker threads woken by each step a moment of real time to answer.
constexpr int64_t kManualStepMs = 100;
constexpr int kManualStepRealMs = 2;

}  // namespace

ScriptRunner::ScriptRunner() = default;

ScriptRunner::~ScriptRunner() { reader_.reset(); }

bool ScriptRunner::StartReading(const std::string& hostPath) {
    reader_ = std::make_unique<ScriptReader>();
    return reader_->Start(
        hostPath, [this](std::string line) { QueueLine(std::move(line)); },
        [this] {
            {
                std::lock_guard lock(mutex_);
                ended_ = true;
            }
            Loop().queue.Wake();
        });
}

void ScriptRunner::QueueLine(std::string line) {
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    Loop().queue.Wake();
}

bool ScriptRunner::RunWhenIdle() {
    if (waitUntilMs_ >= 0 && waitEndsWhen_ && waitEndsWhen_()) {
        waitUntilMs_ = -1;
        waitEndsWhen_ = nullptr;
    }
    if (waitUntilMs_ >= 0) {
        if (dynamic_cast<ManualClock*>(&ProgramClock())) return StepManualWait();
        if (MonotonicMs() < waitUntilMs_) return false;
        waitUntilMs_ = -1;
    }
    if (waitEndsWhen_) {
        // The whole time passed: say so, the next lines will miss their dialog.
        if (!waitEndsWhen_()) std::fprintf(stderr, "script line %d: waitfor: no such control came in time\n", lineNumber_);
        waitEndsWhen_ = nullptr;
    }
    std::string line;
    bool endNow = false;
    {
        std::lock_guard lock(mutex_);
        if (lines_.empty()) {
            if (!ended_ || endHandled_) return false;
            endHandled_ = endNow = true;
        } else {
            line = std::move(lines_.front());
            lines_.pop_front();
        }
    }
    if (endNow) {
        EndOfScript();
        return true;
    }
    ++lineNumber_;
    ScriptOutcome outcome = RunScriptLine(line);
    if (!outcome.error.empty()) std::fprintf(stderr, "script line %d: %s\n", lineNumber_, outcome.error.c_str());
    if (outcome.waitMs >= 0) waitUntilMs_ = MonotonicMs() + outcome.waitMs;
    waitEndsWhen_ = std::move(outcome.until);
    return true;
}

bool ScriptRunner::StepManualWait() {
    auto& clock = static_cast<ManualClock&>(ProgramClock());
    int64_t left = waitUntilMs_ - clock.MonotonicMs();
    if (left <= 0) {
        waitUntilMs_ = -1;
        return true;
    }
    clock.AdvanceMs(std::min(left, kManualStepMs));
    Loop().queue.WaitForSend(kManualStepRealMs);
    return true;
}

void ScriptRunner::EndOfScript() {
    // A script that ends without `quit` closes the program all the same, so
    // a forgotten line cannot leave a test run hanging.
    Post(kMainWindow, kMsgClose);
}

}  // namespace platform
