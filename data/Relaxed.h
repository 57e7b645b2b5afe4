#pragma once
// A value written by one thread and read by others (the map thread writes the
// pixel outlines, the background threads the navigation values). Relaxed order
// is enough: readers only need a recent whole value, never an ordering. Unlike
// std::atomic it copies, so records holding it can still be moved around.
#include <atomic>

template <typename T>
class Relaxed {
public:
    Relaxed() = default;
    Relaxed(T value) : value_(value) {}  // NOLINT: implicit on purpose, reads like the plain field
    Relaxed(const Relaxed& other) : value_(other.load()) {}
    Relaxed& operator=(const Relaxed& other) {
        store(other.load());
        return *this;
    }
    Relaxed& operator=(T value) {
        store(value);
        return *this;
    }
    operator T() const { return load(); }
    T load() const { return value_.load(std::memory_order_relaxed); }
    void store(T value) { value_.store(value, std::memory_order_relaxed); }

private:
    std::atomic<T> value_{};
};
