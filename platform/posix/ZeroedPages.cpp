#include "platform/ZeroedPages.h"

#include <sys/mman.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it, which is harmless
#endif

namespace platform {
namespace {

// The large page of x86-64 and arm64 Linux.
constexpr size_t kLargePage = size_t{2} << 20;

// A block of a large page or more is mapped in whole large pages, starting on
// one, so that it can be backed by them (PreferLargePages); the pages past
// its end cost address space only.
size_t MappedBytes(size_t bytes) {
    return bytes < kLargePage ? bytes : (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

}  // namespace

void* AllocateZeroedPages(size_t bytes) {
    const size_t mapped = MappedBytes(bytes);
    const size_t slack = mapped == bytes ? 0 : kLargePage;
    void* block = mmap(nullptr, mapped + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
    if (slack == 0) return block;
    // Keep the large-page-aligned part; give back the bytes before and after it.
    const auto start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
    if (aligned > start) munmap(block, aligned - start);
    if (const uintptr_t end = start + mapped + slack; end > aligned + mapped)
        munmap(reinterpret_cast<void*>(aligned + mapped), end - (aligned + mapped));
    // Small pages unless asked otherwise, even where the system would use
    // large ones on its own: a block filled in part costs only what is filled.
    (void)madvise(reinterpret_cast<void*>(aligned), mapped, MADV_NOHUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeZeroedPages(void* block, size_t bytes) {
    if (block) munmap(block, MappedBytes(bytes));
}

void ZeroPages(void* block, size_t bytes) {
    // A private anonymous mapping reads as zeros after this; should the
    // system refuse, the bytes are cleared by hand.
    if (madvise(block, bytes, MADV_DONTNEED) != 0) std::memset(block, 0, bytes);
}

void PreparePages(void* block, size_t offset, size_t bytes) {
    static const auto kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(block) + offset;
    const uintptr_t first = begin & ~(kPage - 1);
    (void)madvise(reinterpret_cast<void*>(first), begin + bytes - first, MADV_POPULATE_WRITE);
}

void PreferLargePages(void* block, size_t bytes) {
    // Systems without large pages, or with them switched off, refuse: harmless.
    if (bytes >= kLargePage) (void)madvise(block, MappedBytes(bytes), MADV_HUGEPAGE);
}

}  // namespace platform
