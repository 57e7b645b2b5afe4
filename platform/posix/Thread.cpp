/*
 * Wraps std::thread behind an Impl pointer and joins any thread it holds before it is destroyed,
 * move-assigned over or started again. Start names the new thread and, for BelowNormal, raises the
 * thread's own nice value to 5 before running the body.
 */
#include "platform/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <thread>

namespace platform {

struct Thread::Impl {
    std::thread thread;
};

Thread::Thread() = default;
Thread::Thread(Thread&&) noexcept = default;
// Joins the thread this object holds before taking the other one's.
Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        Join();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

Thread::~Thread() { Join(); }

bool Thread::Start(std::function<void()> body, ThreadPriority priority, const char* name) {
    Join();
    // Linux thread names hold at most 16 bytes including the terminator, so the name is cut to 15
    // characters.
    std::string threadName = name ? std::string(name).substr(0, 15) : std::string();
    try {
        auto impl = std::make_unique<Impl>();
        impl->thread = std::thread([body = std::move(body), priority, threadName] {
            if (!threadName.empty()) pthread_setname_np(pthread_self(), threadName.c_str());
            if (priority == ThreadPriority::BelowNormal) {
                // Linux keeps a nice value per thread.
                setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5);
            }
            body();
        });
        impl_ = std::move(impl);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

bool Thread::Joinable() const { return impl_ && impl_->thread.joinable(); }

void Thread::Join() {
    // Joining from the thread itself would deadlock, so that case is skipped.
    if (Joinable() && impl_->thread.get_id() != std::this_thread::get_id()) impl_->thread.join();
}

void Thread::Detach() {
    if (Joinable()) impl_->thread.detach();
}

}  // namespace platform
