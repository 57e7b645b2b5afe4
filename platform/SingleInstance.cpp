/*
 * Makes one process per data root the listener on an abstract Unix socket named after a hash of
 * the resolved root path. Claim first tries to connect: if that succeeds, another process is
 * listening, so it sends the request text and reports Second. Otherwise it binds and listens
 * itself, starts a thread that serves clients one at a time, and keeps the Listener alive as
 * First. A client that sends the request within the wait gets a bring-to-front message posted to
 * the main window. Destroying the Listener signals its stop pipe, joins the thread and closes
 * every descriptor.
 */
#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/MessageLoop.h"
#include "platform/MessageLoopState.h"
#include "platform/Thread.h"

namespace platform {
namespace {

constexpr char kRequest[] = "front\n";
// A guard against a peer that connects and says nothing; real time on
// purpose, so a test's stopped clock cannot freeze the listener.
constexpr int kRequestWaitMs = 1000;

// An abstract socket (no file, gone with its process) named after the data
// root as the file system resolves it, so two spellings of one root meet.
sockaddr_un AddressFor(const std::string& root, socklen_t& length) {
    // When realpath fails, for example because the root does not exist yet, the path is hashed as
    // given.
    char* resolved = ::realpath(root.c_str(), nullptr);
    std::string path = resolved ? resolved : root;
    std::free(resolved);
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
    char name[64];
    int n = std::snprintf(name, sizeof name, "vantora-instance-%016llx", static_cast<unsigned long long>(hash));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path[0] stays zero from the value-initialisation, which makes the address abstract; the
    // name follows it without a terminating NUL.
    std::memcpy(address.sun_path + 1, name, static_cast<size_t>(n));
    // The length covers the family field, the leading zero byte and the n name bytes reported by
    // snprintf, so the trailing NUL is not part of the name.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(n));
    return address;
}

void ServeOne(int client) {
    pollfd fd{client, POLLIN, 0};
    // The buffer is zeroed and the read leaves one byte unused, so strcmp always finds a
    // terminator; the request must arrive whole in a single read.
    char buffer[16] = {};
    if (::poll(&fd, 1, kRequestWaitMs) > 0 && ::read(client, buffer, sizeof buffer - 1) > 0 &&
        std::strcmp(buffer, kRequest) == 0) {
        Post(kMainWindow, kMsgBringToFront);
    }
    ::close(client);
}

}  // namespace

struct SingleInstance::Listener {
    int socket = -1;
    int stopPipe[2] = {-1, -1};
    Thread thread;

    ~Listener() {
        if (stopPipe[1] >= 0) {
            char stop = 1;
            [[maybe_unused]] ssize_t n = ::write(stopPipe[1], &stop, 1);
        }
        thread.Join();
        for (int fd : {socket, stopPipe[0], stopPipe[1]}) {
            if (fd >= 0) ::close(fd);
        }
    }

    void Run() {
        for (;;) {
            pollfd fds[2] = {{socket, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
            if (fds[1].revents != 0) return;
            if (fds[0].revents == 0) continue;
            int client = ::accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) ServeOne(client);
        }
    }
};

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

InstanceRole SingleInstance::Claim(const std::string& dataRootHostPath) {
    socklen_t length = 0;
    sockaddr_un address = AddressFor(dataRootHostPath, length);
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    // Two starts at the same moment: the one that loses the bind tries again
    // to reach the winner.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return InstanceRole::Error;
        // A successful connect means some process is already listening under this name.
        if (::connect(fd, generic, length) == 0) {
            [[maybe_unused]] ssize_t n = ::write(fd, kRequest, sizeof kRequest - 1);
            ::close(fd);
            return InstanceRole::Second;
        }
        ::close(fd);

        auto listener = std::make_unique<Listener>();
        listener->socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener->socket < 0) return InstanceRole::Error;
        if (::bind(listener->socket, generic, length) == 0 && ::listen(listener->socket, 4) == 0) {
            if (::pipe2(listener->stopPipe, O_CLOEXEC) != 0) return InstanceRole::Error;
            Listener* raw = listener.get();
            if (!listener->thread.Start([raw] { raw->Run(); }, ThreadPriority::Normal, "instance")) {
                return InstanceRole::Error;
            }
            listener_ = std::move(listener);
            return InstanceRole::First;
        }
        if (errno != EADDRINUSE) return InstanceRole::Error;
    }
    return InstanceRole::Error;
}

}  // namespace platform
