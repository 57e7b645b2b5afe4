#pragma once
// The program's one source of time. Every sleep, time-out, timed wait and
// time-of-day reading goes through the installed clock, so tests can run on a
// manual clock and integration runs on a sped-up one.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace platform {

struct DateTime {
    int year = 1970, month = 1, day = 1;  // full year, 1-12, 1-31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday
};

class Clock {
public:
    virtual ~Clock() = default;
    // Program milliseconds since the clock started; never goes back.
    virtual int64_t MonotonicMs() const = 0;
    // Milliseconds since 1970-01-01 UTC as the program sees it.
    virtual int64_t UtcEpochMs() const = 0;
    // Offset of local time from UTC in seconds (local = utc + offset).
    virtual int LocalOffsetSeconds() const = 0;
    // Waits on `cv` (with `lock` held) until `ready()` or the program time
    // reaches `deadlineMs`. Returns ready(). Whoever makes ready() true must
    // notify `cv` under the same mutex.
    virtual bool WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                           int64_t deadlineMs, const std::function<bool()>& ready) = 0;
};

// The real clock, optionally sped up: program time runs `scale` times as fast.
class SystemClock final : public Clock {
public:
    explicit SystemClock(double scale = 1.0);
    int64_t MonotonicMs() const override;
    int64_t UtcEpochMs() const override;
    int LocalOffsetSeconds() const override;
    bool WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                   int64_t deadlineMs, const std::function<bool()>& ready) override;
    double Scale() const { return scale_; }

private:
    double scale_;
    int64_t startSteadyNs_;
    int64_t startUtcMs_;
};

// A clock that moves only when a test says so; sleepers and timed waits wake
// as soon as the time they wait for has been reached.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t utcEpochMs = 0, int localOffsetSeconds = 0);
    int64_t MonotonicMs() const override;
    int64_t UtcEpochMs() const override;
    int LocalOffsetSeconds() const override;
    bool WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                   int64_t deadlineMs, const std::function<bool()>& ready) override;
    void AdvanceMs(int64_t ms);
    void SetUtcEpochMs(int64_t utcMs);  // moves the wall clock only (never back in program time)
    void SetLocalOffsetSeconds(int seconds);

private:
    std::atomic<int64_t> monotonicMs_{0};
    std::atomic<int64_t> utcMs_;
    std::atomic<int> offset_;
};

// The installed clock (a SystemClock at scale 1 until one is installed).
Clock& ProgramClock();
// Installs `clock` (not owned; nullptr restores the default). Install before
// any worker thread starts.
void InstallClock(Clock* clock);

int64_t MonotonicMs();
void SleepMs(int64_t ms);
DateTime UtcNow();
DateTime LocalNow();
// Seconds since local midnight, as the pages' timers count time.
int LocalSecondsOfDay();
DateTime DateTimeFromEpochMs(int64_t epochMs);
int64_t EpochMsFromDateTime(const DateTime& t);

}  // namespace platform
