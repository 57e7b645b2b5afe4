/*
 * Supplies the program's clock: a SystemClock that measures steady time from its construction,
 * scaled by a factor, and takes its UTC from the wall time read at that moment; a ManualClock
 * whose times move only through AdvanceMs and its setters; and free functions that reach whichever
 * clock InstallClock last stored, or a default SystemClock. Waits go through Clock::WaitUntil with
 * the caller's condition variable, lock and predicate, so the clock decides how much real time
 * passes. Calendar fields come from gmtime_r and timegm, and local time is UTC shifted by the
 * clock's offset in seconds.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

int64_t SteadyNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t RealUtcMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Never destroyed: worker threads may still wait on the clock while the
// process exits.
SystemClock& DefaultClock() {
    static auto* clock = new SystemClock;
    return *clock;
}

// Null until InstallClock is called. The pointer is not owned, so an installed clock must outlive
// every caller that can still reach it. A wait that already holds a Clock& keeps using that clock.
std::atomic<Clock*> installed{nullptr};

// C++ division truncates toward zero, so this rounds down instead. For a = -1500 and b = 1000: a /
// b is -1, the remainder is nonzero and the signs differ, so the result is -2.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// A scale of zero or below becomes 1. UTC is sampled once here, so later changes to the wall clock
// never move UtcEpochMs.
SystemClock::SystemClock(double scale)
    : scale_(scale > 0 ? scale : 1.0), startSteadyNs_(SteadyNs()), startUtcMs_(RealUtcMs()) {}

int64_t SystemClock::MonotonicMs() const {
    // Example: with scale 2, after 1.5 s of steady time this gives 1.5e9 * 2 / 1e6 = 3000 ms. The
    // elapsed time is never negative, so the cast rounds down.
    return static_cast<int64_t>(static_cast<double>(SteadyNs() - startSteadyNs_) * scale_ / 1e6);
}

int64_t SystemClock::UtcEpochMs() const { return startUtcMs_ + MonotonicMs(); }

int SystemClock::LocalOffsetSeconds() const {
    // The offset is the one at the clock's own UTC moment, so a daylight-saving change follows the
    // scaled time rather than real time.
    time_t now = static_cast<time_t>(UtcEpochMs() / 1000);
    struct tm local {};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

bool SystemClock::WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                            int64_t deadlineMs, const std::function<bool()>& ready) {
    while (!ready()) {
        int64_t left = deadlineMs - MonotonicMs();
        if (left <= 0) return false;
        // The remaining program time becomes real time by dividing by the scale, plus 1 µs so a
        // truncated wait cannot end just short and spin. Example: 1 ms left at scale 3 gives 333 +
        // 1 = 334 µs. Spurious wake-ups only lead back to the check of ready and the deadline.
        auto real = std::chrono::microseconds(static_cast<int64_t>(static_cast<double>(left) * 1000.0 / scale_) + 1);
        cv.wait_for(lock, real);
    }
    return true;
}

ManualClock::ManualClock(int64_t utcEpochMs, int localOffsetSeconds)
    : utcMs_(utcEpochMs), offset_(localOffsetSeconds) {}

int64_t ManualClock::MonotonicMs() const { return monotonicMs_.load(); }
int64_t ManualClock::UtcEpochMs() const { return utcMs_.load(); }
int ManualClock::LocalOffsetSeconds() const { return offset_.load(); }

bool ManualClock::WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                            int64_t deadlineMs, const std::function<bool()>& ready) {
    // Polls in short real-time slices: Advance may come from any thread and
    // needs no knowledge of who waits.
    while (!ready()) {
        if (MonotonicMs() >= deadlineMs) return false;
        cv.wait_for(lock, std::chrono::milliseconds(1));
    }
    return true;
}

void ManualClock::AdvanceMs(int64_t ms) {
    // Ignoring zero and negative steps keeps monotonic time from going backwards.
    if (ms <= 0) return;
    // The two values are separate atomics, so a reader can briefly see one advanced and not the
    // other.
    monotonicMs_.fetch_add(ms);
    utcMs_.fetch_add(ms);
}

// Moves only UTC. Monotonic time and pending deadlines are unaffected.
void ManualClock::SetUtcEpochMs(int64_t utcMs) { utcMs_.store(utcMs); }
void ManualClock::SetLocalOffsetSeconds(int seconds) { offset_.store(seconds); }

Clock& ProgramClock() {
    Clock* c = installed.load();
    return c ? *c : DefaultClock();
}

void InstallClock(Clock* clock) { installed.store(clock); }

int64_t MonotonicMs() { return ProgramClock().MonotonicMs(); }

void SleepMs(int64_t ms) {
    std::mutex m;
    std::condition_variable cv;
    std::unique_lock lock(m);
    Clock& clock = ProgramClock();
    // Nothing ever notifies this private condition variable and the predicate is always false, so
    // the call returns only at the deadline. Under a manual clock that means once the clock is
    // advanced far enough, and a negative ms returns at once.
    clock.WaitUntil(cv, lock, clock.MonotonicMs() + ms, [] { return false; });
}

DateTime DateTimeFromEpochMs(int64_t epochMs) {
    int64_t secs = FloorDiv(epochMs, 1000);
    time_t t = static_cast<time_t>(secs);
    struct tm u {};
    gmtime_r(&t, &u);
    DateTime d;
    d.year = u.tm_year + 1900;
    d.month = u.tm_mon + 1;
    d.day = u.tm_mday;
    d.hour = u.tm_hour;
    d.minute = u.tm_min;
    d.second = u.tm_sec;
    // Example: epochMs -1500 gives secs -2 and millisecond 500, which is 1969-12-31 23:59:58.500
    // rather than a negative millisecond.
    d.millisecond = static_cast<int>(epochMs - secs * 1000);
    d.dayOfWeek = u.tm_wday;
    return d;
}

int64_t EpochMsFromDateTime(const DateTime& d) {
    struct tm u {};
    u.tm_year = d.year - 1900;
    u.tm_mon = d.month - 1;
    u.tm_mday = d.day;
    u.tm_hour = d.hour;
    u.tm_min = d.minute;
    u.tm_sec = d.second;
    // timegm normalises fields that are out of range, such as month 13. The millisecond is added
    // without any check.
    return static_cast<int64_t>(timegm(&u)) * 1000 + d.millisecond;
}

DateTime UtcNow() { return DateTimeFromEpochMs(ProgramClock().UtcEpochMs()); }

DateTime LocalNow() {
    Clock& c = ProgramClock();
    return DateTimeFromEpochMs(c.UtcEpochMs() + int64_t{c.LocalOffsetSeconds()} * 1000);
}

// The calendar is not needed for the second of the day (the new-data cycle
// asks for it at every fix): UTC days are 86400 seconds long.
int LocalSecondsOfDay() {
    Clock& c = ProgramClock();
    const int64_t seconds = FloorDiv(c.UtcEpochMs(), 1000) + c.LocalOffsetSeconds();
    const int64_t ofDay = seconds % 86400;
    // Example: 100 UTC seconds with offset -3600 gives -3500. The remainder stays -3500, and
    // adding 86400 gives 82900.
    return static_cast<int>(ofDay < 0 ? ofDay + 86400 : ofDay);
}

}  // namespace platform
