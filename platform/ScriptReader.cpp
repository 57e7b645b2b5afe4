/*
 * Reads a file, or standard input for "-", on a worker thread, splitting its bytes into lines for
 * the line sink and calling the end sink only when the input runs out rather than being stopped.
 * Start opens the descriptor and a stop pipe before launching the thread. The destructor writes to
 * that pipe so the poll in ReadAll wakes, then joins the thread and closes what it opened.
 */
#include "platform/ScriptReader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool ScriptReader::Start(const std::string& hostPath, LineSink onLine, EndSink onEnd) {
    if (hostPath == "-") {
        fd_ = STDIN_FILENO;
    } else {
        fd_ = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
        ownsFd_ = true;
    }
    if (fd_ < 0 || ::pipe2(stopPipe_, O_CLOEXEC) != 0) return false;
    return thread_.Start(
        [this, onLine = std::move(onLine), onEnd = std::move(onEnd)] {
            if (ReadAll(onLine)) onEnd();
        },
        ThreadPriority::Normal, "script");
}

bool ScriptReader::ReadAll(const LineSink& onLine) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents != 0) return false;  // stopping: no end-of-script close request
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        // Each complete line leaves pending and loses a trailing CR, so "a\r\nb" yields "a" at
        // once and "b" only when the input ends.
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            onLine(std::move(line));
        }
    }
    if (!pending.empty()) onLine(std::move(pending));
    return true;
}

ScriptReader::~ScriptReader() {
    if (stopPipe_[1] >= 0) {
        char stop = 1;
        [[maybe_unused]] ssize_t n = ::write(stopPipe_[1], &stop, 1);
    }
    thread_.Join();
    for (int fd : stopPipe_) {
        if (fd >= 0) ::close(fd);
    }
    if (ownsFd_ && fd_ >= 0) ::close(fd_);
}

}  // namespace platform
