/*
 * Creates a pseudo-terminal that plays a serial device for the program under test. Open makes the
 * pair raw at 4800 baud and keeps only the non-blocking master. It can also link a fixed path to
 * the slave's name so the program can open it there. Write, Read and the read helpers loop on the
 * master with poll against deadlines in real time, and WaitForPeer samples for the program opening
 * or closing its side. Close removes the link and the master.
 */
#include "platform/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace platform {
namespace {

// Real time on purpose: the helper plays a device outside the program, whose
// time does not follow the program's (possibly manual) clock.
int64_t RealMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int Left(int64_t deadline) {
    int64_t left = deadline - RealMs();
    // Clamps to zero: poll treats a negative timeout as infinite, so an expired deadline must
    // become an immediate check.
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

PseudoTerminal::~PseudoTerminal() { Close(); }

bool PseudoTerminal::Open(const std::string& linkPath) {
    Close();
    termios raw {};
    ::cfmakeraw(&raw);
    raw.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&raw, B4800);
    ::cfsetospeed(&raw, B4800);
    int master = -1, slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, &raw, nullptr) != 0) return false;
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // Only the program under test holds the slave, so the master sees its
    // hang-up when the program closes the port.
    ::close(slave);
    master_ = master;
    slavePath_ = name;
    if (!linkPath.empty()) {
        ::unlink(linkPath.c_str());
        if (::symlink(slavePath_.c_str(), linkPath.c_str()) != 0) {
            Close();
            return false;
        }
        linkPath_ = linkPath;
    }
    return true;
}

void PseudoTerminal::Close() {
    // The link is removed before the master closes.
    if (!linkPath_.empty()) ::unlink(linkPath_.c_str());
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    slavePath_.clear();
    linkPath_.clear();
}

bool PseudoTerminal::Write(const void* data, size_t size, int timeoutMs) {
    if (master_ < 0) return false;
    const auto* p = static_cast<const unsigned char*>(data);
    // One deadline covers the whole buffer, not each chunk.
    int64_t deadline = RealMs() + timeoutMs;
    while (size > 0) {
        ssize_t n = ::write(master_, p, size);
        if (n > 0) {
            p += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        pollfd pf {master_, POLLOUT, 0};
        // On timeout or error the call returns false, and part of the data may already have been
        // written.
        if (::poll(&pf, 1, Left(deadline)) <= 0) return false;
    }
    return true;
}

long PseudoTerminal::Read(void* buffer, size_t max, int timeoutMs) {
    if (master_ < 0) return -1;
    // Returns 0, the same value as a timeout.
    if (max == 0) return 0;
    int64_t deadline = RealMs() + timeoutMs;
    for (;;) {
        ssize_t n = ::read(master_, buffer, max);
        if (n > 0) return static_cast<long>(n);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return -1;  // EIO: no slave open
        pollfd pf {master_, POLLIN, 0};
        int rc = ::poll(&pf, 1, Left(deadline));
        // 0 means the deadline passed with nothing to read.
        if (rc == 0) return 0;
        if (rc < 0 && errno != EINTR) return -1;
        if (rc > 0 && !(pf.revents & POLLIN)) return -1;  // hang-up with nothing to read
    }
}

std::string PseudoTerminal::ReadExactly(size_t count, int timeoutMs) {
    std::string out;
    int64_t deadline = RealMs() + timeoutMs;
    char buf[4096];
    while (out.size() < count) {
        size_t want = count - out.size();
        // Each read gets only the time left of the shared deadline. On timeout or hang-up the
        // result is shorter than count.
        long n = Read(buf, want < sizeof buf ? want : sizeof buf, Left(deadline));
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

std::string PseudoTerminal::ReadUntilQuiet(int quietMs, int timeoutMs) {
    std::string out;
    int64_t deadline = RealMs() + timeoutMs;
    char buf[4096];
    for (;;) {
        int wait = Left(deadline);
        // A gap of quietMs with no data ends the read, and timeoutMs caps the total.
        if (wait > quietMs) wait = quietMs;
        long n = Read(buf, sizeof buf, wait);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

PeerState PseudoTerminal::WaitForPeer(PeerState wanted, int timeoutMs) {
    if (master_ < 0) return PeerState::Closed;
    int64_t deadline = RealMs() + timeoutMs;
    for (;;) {
        // The master reports POLLHUP exactly while no slave descriptor is open.
        pollfd pf {master_, 0, 0};
        ::poll(&pf, 1, 0);
        // A zero-timeout poll only samples the state. Samples are taken 2 ms apart in real time
        // until the wanted state or the deadline.
        PeerState state = (pf.revents & POLLHUP) ? PeerState::Closed : PeerState::Open;
        if (state == wanted || RealMs() >= deadline) return state;
        ::usleep(2000);
    }
}

}  // namespace platform
