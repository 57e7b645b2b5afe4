#include "platform/SerialDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <cerrno>
#include <cmath>

#include "platform/Clock.h"

namespace platform {
namespace {

struct Speed {
    int baud;
    speed_t code;
};

constexpr Speed kSpeeds[] = {
    {300, B300},     {600, B600},     {1200, B1200},     {2400, B2400},     {4800, B4800},   {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
};

bool SpeedCode(int baud, speed_t& code) {
    for (const Speed& s : kSpeeds) {
        if (s.baud == baud) {
            code = s.code;
            return true;
        }
    }
    return false;
}

// Real milliseconds to poll for so that at most `programMs` of program time
// pass. On a sped-up system clock that is the program time divided by the
// speed; on any other clock (a manual test clock) short slices, re-checked
// against the clock after each.
int RealSliceMs(int64_t programMs) {
    if (programMs <= 0) return 0;
    if (const auto* system = dynamic_cast<const SystemClock*>(&ProgramClock())) {
        double real = std::ceil(static_cast<double>(programMs) / system->Scale());
        return static_cast<int>(std::clamp(real, 1.0, 1000.0));
    }
    return static_cast<int>(std::min<int64_t>(programMs, 10));
}

bool IsGoneErrno(int e) { return e == EIO || e == ENXIO || e == ENODEV || e == EPIPE; }

LineResult FromIoctl(int rc) {
    if (rc == 0) return LineResult::Done;
    return (errno == ENOTTY || errno == EINVAL || errno == EOPNOTSUPP) ? LineResult::NotSupported : LineResult::Failed;
}

class PosixSerialDevice final : public SerialDevice {
public:
    explicit PosixSerialDevice(int fd) : fd_(fd) {}
    ~PosixSerialDevice() override {
        // A pty outlives its slave's close: leave it open to the next opener.
        ::ioctl(fd_, TIOCNXCL);
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }

    SerialTransfer Read(void* buffer, size_t max, int64_t timeoutMs) override;
    SerialTransfer Write(const void* data, size_t size, int64_t timeoutMs) override;

    int BytesWaiting() override {
        int n = 0;
        if (::ioctl(fd_, FIONREAD, &n) != 0) {
            if (IsGoneErrno(errno)) gone_ = true;
            return -1;
        }
        return n;
    }

    bool Purge() override { return ::tcflush(fd_, TCIOFLUSH) == 0; }

    bool Drain(int64_t timeoutMs) override {
        // tcdrain could wait for ever on a stalled line; watch the output
        // queue instead.
        int64_t deadline = MonotonicMs() + timeoutMs;
        for (;;) {
            int queued = 0;
            if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) return errno == ENOTTY || errno == EINVAL;
            if (queued == 0) return true;
            if (MonotonicMs() >= deadline) return false;
            SleepMs(std::min<int64_t>(5, deadline - MonotonicMs()));
        }
    }

    bool SetBaudRate(int baud) override {
        speed_t code;
        termios t {};
        if (!SpeedCode(baud, code) || ::tcgetattr(fd_, &t) != 0) return false;
        if (::cfsetispeed(&t, code) != 0 || ::cfsetospeed(&t, code) != 0) return false;
        return ::tcsetattr(fd_, TCSANOW, &t) == 0;
    }

    LineResult SetLine(ModemLine line, bool on) override {
        int bits = line == ModemLine::Dtr ? TIOCM_DTR : TIOCM_RTS;
        return FromIoctl(::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits));
    }

    LineResult SetBreak(bool on) override { return FromIoctl(::ioctl(fd_, on ? TIOCSBRK : TIOCCBRK)); }

    LineResult SetTransmitStopped(bool stopped) override {
        return FromIoctl(::tcflow(fd_, stopped ? TCOOFF : TCOON));
    }

    bool Gone() const override { return gone_; }

private:
    // Waits for `events` until the program time reaches `deadline`. Returns
    // the poll result bits, 0 on time-out, -1 on a poll failure.
    int WaitFor(short events, int64_t deadline) {
        for (;;) {
            int64_t left = deadline - MonotonicMs();
            pollfd p {fd_, events, 0};
            int rc = ::poll(&p, 1, RealSliceMs(left));
            if (rc < 0 && errno == EINTR) continue;
            if (rc < 0) return -1;
            if (rc > 0) return p.revents;
            if (MonotonicMs() >= deadline) return 0;
        }
    }

    // After a read or write that moved nothing (`n` its result, errno still
    // its own): waits until the device is ready for `events`. The status that
    // ends the transfer, or nothing to try again; `revents` gets the poll bits.
    std::optional<SerialStatus> AwaitReady(ssize_t n, short events, int64_t deadline, int& revents) {
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return SerialStatus::Failed;
        revents = WaitFor(events, deadline);
        if (revents == 0) return SerialStatus::TimedOut;
        if (revents < 0 || (revents & POLLNVAL)) return SerialStatus::Failed;
        return std::nullopt;
    }

    bool HungUp() const {
        pollfd p {fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR));
    }

    int fd_;
    // Read by other threads to tell the pilot why the data stopped.
    std::atomic<bool> gone_{false};
};

SerialTransfer PosixSerialDevice::Read(void* buffer, size_t max, int64_t timeoutMs) {
    SerialTransfer r;
    auto* out = static_cast<unsigned char*>(buffer);
    int64_t deadline = MonotonicMs() + std::max<int64_t>(timeoutMs, 0);
    while (r.count < max) {
        ssize_t n = ::read(fd_, out + r.count, max - r.count);
        if (n > 0) {
            r.count += static_cast<size_t>(n);
            continue;
        }
        // With VMIN = VTIME = 0 a read answers 0 both when nothing is there and
        // after a hang-up; poll tells the two apart.
        if ((n == 0 && HungUp()) || (n < 0 && IsGoneErrno(errno))) {
            gone_ = true;
            r.status = SerialStatus::Gone;
            return r;
        }
        if (n < 0 && errno == EINTR) continue;
        int revents = 0;
        if (std::optional<SerialStatus> end = AwaitReady(n, POLLIN, deadline, revents)) {
            r.status = *end;
            return r;
        }
        // POLLIN, POLLHUP or POLLERR: the next read tells data from a hang-up.
    }
    return r;
}

SerialTransfer PosixSerialDevice::Write(const void* data, size_t size, int64_t timeoutMs) {
    SerialTransfer r;
    const auto* in = static_cast<const unsigned char*>(data);
    int64_t deadline = MonotonicMs() + std::max<int64_t>(timeoutMs, 0);
    while (r.count < size) {
        ssize_t n = ::write(fd_, in + r.count, size - r.count);
        if (n > 0) {
            r.count += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && IsGoneErrno(errno)) {
            gone_ = true;
            r.status = SerialStatus::Gone;
            return r;
        }
        int revents = 0;
        if (std::optional<SerialStatus> end = AwaitReady(n, POLLOUT, deadline, revents)) {
            r.status = *end;
            return r;
        }
        if ((revents & (POLLHUP | POLLERR)) && !(revents & POLLOUT)) {
            gone_ = true;
            r.status = SerialStatus::Gone;
            return r;
        }
    }
    return r;
}

bool ConfigureRaw(int fd) {
    termios t {};
    if (::tcgetattr(fd, &t) != 0) return false;
    speed_t in = ::cfgetispeed(&t);
    speed_t out = ::cfgetospeed(&t);
    ::cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, in);
    ::cfsetospeed(&t, out);
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

}  // namespace

bool IsSupportedBaudRate(int baud) {
    speed_t code;
    return SpeedCode(baud, code);
}

std::unique_ptr<SerialDevice> OpenSerialDevice(const std::string& hostPath, SerialOpenError* error) {
    auto fail = [&](SerialOpenError e, int fd) -> std::unique_ptr<SerialDevice> {
        if (fd >= 0) ::close(fd);
        if (error) *error = e;
        return nullptr;
    };
    // O_NONBLOCK keeps the open from waiting for a carrier. The descriptor stays
    // non-blocking: every wait is a poll bounded by the caller's time-out, and
    // a read of 0 bytes then means a hang-up, never "no data".
    int fd = ::open(hostPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENXIO || errno == ENODEV) return fail(SerialOpenError::NotFound, -1);
        if (errno == EBUSY) return fail(SerialOpenError::Busy, -1);
        return fail(SerialOpenError::Failed, -1);
    }
    if (!::isatty(fd)) return fail(SerialOpenError::NotATerminal, fd);
    // flock holds for root too, unlike TIOCEXCL, which root ignores.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(SerialOpenError::Busy, fd);
    ::ioctl(fd, TIOCEXCL);  // keeps out other programs that do not flock
    if (!ConfigureRaw(fd)) return fail(SerialOpenError::Failed, fd);
    if (error) *error = SerialOpenError::None;
    return std::make_unique<PosixSerialDevice>(fd);
}

}  // namespace platform
