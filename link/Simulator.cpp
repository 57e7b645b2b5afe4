/*
 * Stands in for the instrument by moving the fix in FlightData from a background thread.
 * StartSimulator stops the listener, seeds the position and launches Main, which advances the fix
 * every kStepMs along the set track and speed and signals new data until the stop event is set.
 * Stopping only sets that event; StopAndWait and WaitForEnd wait for the ended event while pumping
 * messages, then join.
 */
#include "link/Simulator.h"

#include <cmath>

#include "link/InstrumentLink.h"
#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "platform/Prompt.h"

namespace {

constexpr int64_t kListenerStopWaitMs = 4000;
constexpr int kSimulatorReadTimeoutMs = 50;

UtcStamp StampOf(const platform::DateTime& t) {
    return UtcStamp{static_cast<uint8_t>(t.year % 100), static_cast<uint8_t>(t.month), static_cast<uint8_t>(t.day),
                    static_cast<uint8_t>(t.hour),       static_cast<uint8_t>(t.minute), static_cast<uint8_t>(t.second)};
}

// Straight on over a pole comes down the other side, half a turn of
// longitude away; longitudes stay within -180 to 180 across the date line.
// Inside those bounds (every ordinary step) nothing changes.
void KeepOnTheGlobe(float& latitude, float& longitude) {
    // Example: latitude 91 with longitude 10 becomes latitude 89 and longitude 190, which the
    // remainder turns into -170.
    if (latitude > 90.0f) {
        latitude = 180.0f - latitude;
        longitude += 180.0f;
    } else if (latitude < -90.0f) {
        latitude = -180.0f - latitude;
        longitude += 180.0f;
    }
    if (longitude > 180.0f || longitude < -180.0f) longitude = std::remainder(longitude, 360.0f);
}

}  // namespace

void SimulatorStep(FlightData& data, float track, float speed, int milliseconds) {
    // Nautical miles covered: twice the shown speed, so the map moves briskly.
    float d = 2.0f * speed * static_cast<float>(milliseconds) / 3600000.0f;
    constexpr float kDegreesToRadians = 2.0f * 3.141592654f / 360.0f;
    float t = track * kDegreesToRadians;
    float phi = data.latitude * kDegreesToRadians;  // the latitude before this step
    data.latitude += d * std::cos(t) / 60.0f;
    // Miles east or west span more degrees of longitude toward the poles, hence the division by
    // the cosine of the old latitude.
    data.longitude += d * std::sin(t) / (60.0f * std::cos(phi));
    KeepOnTheGlobe(data.latitude, data.longitude);
    data.utc = StampOf(platform::UtcNow());
    data.track = track;
    data.groundSpeed = speed;
    data.loggerRecording = !data.loggerRecording;
}

Simulator::Simulator(InstrumentLink& link) : link_(link) {}

Simulator::~Simulator() {
    StopSimulator();
    WaitForEnd();
}

void Simulator::SetSimulatorParameters(float track, float speed) {
    track_.store(track, std::memory_order_relaxed);
    speed_.store(speed, std::memory_order_relaxed);
}

bool Simulator::StartSimulator(float latitude, float longitude) {
    // The wait's result is not checked, so the start goes on after at most 4000 ms either way.
    if (link_.Listening()) {
        link_.Listen(false);
        (void)link_.WaitStopped(kListenerStopWaitMs);
    }
    EditFlightData(link_.state, [&](FlightData& data) {
        data.latitude = latitude;
        data.longitude = longitude;
    });
    // A thread still ending from an earlier stop goes first; it may be
    // waiting in its send to this thread.
    if (thread_.Joinable()) {
        stopEvent_.Set();
        WaitForEnd();
    }
    // Reset before the thread starts, so an event signalled for an earlier run does not end this
    // one at once.
    stopEvent_.Reset();
    endedEvent_.Reset();
    // Set before the thread starts so that a StopAndWait issued right away waits for it.
    threadRunning_ = true;
    if (!thread_.Start([this] { Main(); }, platform::ThreadPriority::Normal, "simulator")) {
        threadRunning_ = false;
        platform::ShowPrompt("Error Simulating", "Error");
    }
    link_.simulatorRunning = true;
    return link_.simulatorRunning.load();
}

void Simulator::StopSimulator() {
    stopEvent_.Set();
    link_.simulatorRunning = false;
}

bool Simulator::StopAndWait(int64_t timeoutMs) {
    StopSimulator();
    if (!threadRunning_.load()) {
        Join();
        return true;
    }
    // Pumping while waiting lets a Send from the simulator thread be handled, so that thread can
    // reach its end.
    bool ended = platform::WaitWhilePumping(endedEvent_, timeoutMs);
    if (ended) Join();
    return ended;
}

void Simulator::WaitForEnd() {
    if (threadRunning_.load()) (void)platform::WaitWhilePumping(endedEvent_, platform::AutoResetEvent::kInfinite);
    Join();
}

void Simulator::Join() {
    if (thread_.Joinable()) thread_.Join();
}

void Simulator::Main() {
    if (link_.port.IsOpen()) (void)link_.port.SetReadTimeout(kSimulatorReadTimeoutMs);
    while (!stopEvent_.Wait(kStepMs)) {
        EditFlightData(link_.state, [&](FlightData& data) { SimulatorStep(data, Track(), Speed(), kStepMs); });
        steps_.fetch_add(1, std::memory_order_relaxed);
        if (notifier_) {
            notifier_(platform::kMsgNewData, 0, 0);
        } else {
            (void)platform::Send(platform::kMainWindow, platform::kMsgNewData, 0, 0);
        }
    }
    // Cleared before the event is set, so a waiter woken by the event finds the thread marked
    // ended.
    threadRunning_ = false;
    endedEvent_.Set();
}
