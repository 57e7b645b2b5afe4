#pragma once
// The simulated glider: a thread that moves the link's fix once a second
// along the track at the speed the user-interface thread hands over, fills
// FlightData as a receiver would, and sends the new-data message (1025,
// parameters 0 and 0) synchronously to the main window.
//
// Threads: StartSimulator, StopSimulator and SetSimulatorParameters belong to
// the user-interface thread; the track and speed are atomics, the fix is
// written under the link's flight-data lock.
#include <atomic>
#include <cstdint>
#include <functional>

#include "link/FlightData.h"
#include "platform/Event.h"
#include "platform/Message.h"
#include "platform/Thread.h"

class InstrumentLink;

// Advances the fix by `milliseconds` at `speed` knots on `track` degrees. The
// glider covers twice the given speed; all arithmetic is single precision.
// Also stamps the UTC time, copies track and speed and inverts loggerRecording.
void SimulatorStep(FlightData& data, float track, float speed, int milliseconds);

class Simulator {
public:
    // Delivers the new-data message (tests install their own).
    using Notifier = std::function<void(platform::MessageId, platform::WParam, platform::LParam)>;

    explicit Simulator(InstrumentLink& link);
    ~Simulator();  // stops and joins the thread
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    void SetNotifier(Notifier notifier) { notifier_ = std::move(notifier); }

    // Stops the listener when it runs (waiting up to 4000 ms), puts the fix at
    // the start position and starts the thread; "Error Simulating" / "Error"
    // when it cannot be created. Answers simulatorRunning, which is set even then.
    bool StartSimulator(float latitude, float longitude);
    // Sets the stop event and clears simulatorRunning; the thread ends within
    // one step.
    void StopSimulator();
    // The values the next step uses.
    void SetSimulatorParameters(float track, float speed);
    // StopSimulator, then waits (serving sends on the user-interface thread)
    // until the thread has ended. True when it did within `timeoutMs`.
    bool StopAndWait(int64_t timeoutMs);

    float Track() const { return track_.load(std::memory_order_relaxed); }
    float Speed() const { return speed_.load(std::memory_order_relaxed); }
    int Steps() const { return steps_.load(std::memory_order_relaxed); }

    static constexpr int kStepMs = 1000;

private:
    void Main();
    // Waits for a stopped thread to end, serving its send meanwhile when
    // called on the user-interface thread, and joins it.
    void WaitForEnd();
    void Join();

    InstrumentLink& link_;
    Notifier notifier_;
    std::atomic<float> track_{0};
    std::atomic<float> speed_{150.0f};
    std::atomic<int> steps_{0};
    std::atomic<bool> threadRunning_{false};
    platform::AutoResetEvent stopEvent_;
    platform::AutoResetEvent endedEvent_;
    platform::Thread thread_;
};
