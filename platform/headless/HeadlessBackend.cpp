// The display of the headless program: no window. Input comes from the script
// runner (or the test API) as posted messages; the wait only has to end on a
// wake-up, a deadline of the program clock, or a termination signal.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <condition_variable>
#include <mutex>

#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "platform/WindowBackend.h"

namespace platform {
namespace {

volatile std::sig_atomic_t terminationRequested = 0;

extern "C" void OnTerminationSignal(int) { terminationRequested = 1; }

class HeadlessBackend final : public WindowBackend {
public:
    bool Open(const WindowOptions&) override {
        terminationRequested = 0;
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
        return true;
    }

    ~HeadlessBackend() override {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }

    void PollInput() override {
        // Ctrl+C closes the window as the pilot would, so shutdown runs.
        if (terminationRequested) {
            terminationRequested = 0;
            Post(kMainWindow, kMsgClose);
        }
    }

    void WaitForInput(int64_t deadlineMs) override {
        std::unique_lock lock(mutex_);
        // Signals cannot notify a condition variable: look at least every 200 ms.
        Clock& clock = ProgramClock();
        auto woken = [this] { return woken_ || terminationRequested != 0; };
        auto* system = dynamic_cast<SystemClock*>(&clock);
        int64_t slice = system ? static_cast<int64_t>(200 * system->Scale()) : 200;
        if (deadlineMs < 0 || !system) {
            // The manual clock only moves when told to: its deadlines are the
            // script's business, and a wake-up arrives when it advances.
            if (deadlineMs >= 0 && clock.MonotonicMs() >= deadlineMs) return;
            cv_.wait_for(lock, std::chrono::milliseconds(deadlineMs < 0 ? 200 : 2), woken);
        } else {
            clock.WaitUntil(cv_, lock, std::min(deadlineMs, clock.MonotonicMs() + slice), woken);
        }
        woken_ = false;
    }

    void Wake() override {
        {
            std::lock_guard lock(mutex_);
            woken_ = true;
        }
        cv_.notify_one();
    }

    void Present(const Bitmap&) override {}  // the screen bitmap is the picture
    void BringToFront() override { std::fprintf(stderr, "another start asked this window to come to the front\n"); }
    void KeepAwake() override {}

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool woken_ = false;
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

}  // namespace

std::unique_ptr<WindowBackend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform
