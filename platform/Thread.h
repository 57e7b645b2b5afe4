#pragma once
// Worker threads. A thread runs a function; below-normal priority lowers the
// thread's scheduling weight so the user-interface thread stays responsive.
#include <functional>
#include <memory>

namespace platform {

enum class ThreadPriority { Normal, BelowNormal };

class Thread {
public:
    Thread();
    Thread(Thread&&) noexcept;
    Thread& operator=(Thread&&) noexcept;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    ~Thread();  // joins a thread that is still joinable

    // False when the thread could not be created.
    [[nodiscard]] bool Start(std::function<void()> body, ThreadPriority priority = ThreadPriority::Normal,
                             const char* name = nullptr);
    bool Joinable() const;
    void Join();
    // Lets the thread run on by itself, like a closed thread handle.
    void Detach();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
