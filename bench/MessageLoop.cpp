// A synchronous send's round trip from a worker to the user-interface thread
// and back, headless and (when a display exists) through the SDL2 window's
// wake-up events.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

#include "platform/MessageLoop.h"
#include "platform/Thread.h"
#include "platform/Window.h"

namespace {

// The window procedure answers this id by posting quit, which ends RunMessageLoop on the
// user-interface thread so that Join can return.
constexpr platform::MessageId kQuit = platform::kMsgUser + 99;

void SendRoundTrip(benchmark::State& state, platform::Display display) {
    // This is the handshake between the two threads: it stays 0 until the user-interface thread
    // has tried to open the window.
    std::atomic<int> opened{0};  // 1 open, -1 failed
    platform::Thread ui;
    bool started = ui.Start([&] {
        platform::WindowOptions options;
        options.display = display;
        // Each message answers with its own WParam, so every Send returns the value it carried.
        bool ok = platform::OpenMainWindow(options, [](platform::WindowHandle, platform::MessageId id, platform::WParam w,
                                                       platform::LParam) -> platform::LResult {
            if (id == kQuit) platform::PostQuit(0);
            return static_cast<platform::LResult>(w);
        });
        opened = ok ? 1 : -1;
        if (ok) platform::RunMessageLoop();
        // This runs whether or not the window opened.
        platform::CloseMainWindow();
    });
    // Spins until the user-interface thread reports; if Start failed, nothing would ever report,
    // so it is not waited on.
    while (started && opened.load() == 0) {
    }
    if (!started || opened.load() < 0) {
        state.SkipWithError("no window");
        return;
    }
    platform::WParam i = 0;
    for (auto _ : state) {
        // Each round trip carries a new value (1, 2, 3, …), so the result cannot be reused from an
        // earlier iteration.
        benchmark::DoNotOptimize(platform::Send(platform::kMainWindow, platform::kMsgNewData, ++i));
    }
    // After the timed loop this makes the user-interface thread's loop end, so the Join below can
    // return.
    platform::Send(platform::kMainWindow, kQuit);
    ui.Join();
}

void BM_SendRoundTripHeadless(benchmark::State& state) { SendRoundTrip(state, platform::Display::Headless); }
// Timed by wall clock, since the sending thread spends most of each round trip waiting for the
// other thread.
BENCHMARK(BM_SendRoundTripHeadless)->UseRealTime();

void BM_SendRoundTripWindow(benchmark::State& state) {
    // Without a DISPLAY variable there is no display to open the window on, so this case is
    // skipped rather than failed.
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    SendRoundTrip(state, platform::Display::Window);
}
BENCHMARK(BM_SendRoundTripWindow)->UseRealTime();

}  // namespace
