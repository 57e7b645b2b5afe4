#pragma once
// A fixed number of records in zero-filled pages: a record's pages become
// resident only when it is first written, so a store sized for the largest
// data set costs little memory (and no time filling it) while a small one is
// loaded. For records whose all-zero bytes are their empty state.
//
// The store knows which records are still as the system gave them: every
// record at or past the highest index ever reached for writing (through the
// non-const accessors) since the store was made or wiped. Such a record needs
// no clearing before it is filled, and clearing it would only bring its pages
// into memory.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <type_traits>

#include "platform/ZeroedPages.h"

template <typename T, size_t N>
class ZeroedStore {
    static_assert(std::is_trivially_destructible_v<T>, "records are given back as pages, never destroyed");

public:
    ZeroedStore() : items_(static_cast<T*>(platform::AllocateZeroedPages(kBytes))) {
        if (!items_) std::abort();  // a few megabytes at start-up: nothing sensible is left to do
    }
    ~ZeroedStore() { platform::FreeZeroedPages(items_, kBytes); }
    ZeroedStore(const ZeroedStore&) = delete;
    ZeroedStore& operator=(const ZeroedStore&) = delete;

    T& operator[](size_t i) {
        MarkReached(i + 1);
        return items_[i];
    }
    const T& operator[](size_t i) const { return items_[i]; }
    T* begin() {
        MarkReached(N);
        return items_;
    }
    T* end() {
        MarkReached(N);
        return items_ + N;
    }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + N; }
    static constexpr size_t size() { return N; }

    // True while record i is still all zeros: never reached for writing.
    bool Untouched(size_t i) const { return i >= reached_.load(std::memory_order_relaxed); }

    // Brings records [first, first + count) into memory at once (they stay
    // zeros and untouched), for a caller about to fill them.
    void Prepare(size_t first, size_t count) {
        if (first >= N) return;
        if (count > N - first) count = N - first;
        platform::PreparePages(items_, first * sizeof(T), count * sizeof(T));
    }

    // For a store about to be filled whole: large pages where the system has
    // them (platform::PreferLargePages).
    void PreferLargePages() { platform::PreferLargePages(items_, kBytes); }

    // Every record back to zeros; their pages are given back.
    void Wipe() {
        platform::ZeroPages(items_, kBytes);
        reached_.store(0, std::memory_order_relaxed);
    }

private:
    static constexpr size_t kBytes = sizeof(T) * N;

    // Raises the mark to `end` (several threads may reach records at once).
    void MarkReached(size_t end) {
        size_t seen = reached_.load(std::memory_order_relaxed);
        while (seen < end && !reached_.compare_exchange_weak(seen, end, std::memory_order_relaxed)) {
        }
    }

    T* items_;
    std::atomic<size_t> reached_{0};
};
