#pragma once
// A fixed number of records in zero-filled pages: a record's pages become
// resident only when it is first written, so a store sized for the largest
// data set costs little memory (and no time filling it) while a small one is
// loaded. For records whose all-zero bytes are their empty state.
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

    T& operator[](size_t i) { return items_[i]; }
    const T& operator[](size_t i) const { return items_[i]; }
    T* begin() { return items_; }
    T* end() { return items_ + N; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + N; }
    static constexpr size_t size() { return N; }

    // Every record back to zeros; their pages are given back.
    void Wipe() { platform::ZeroPages(items_, kBytes); }

private:
    static constexpr size_t kBytes = sizeof(T) * N;
    T* items_;
};
