#include "platform/ZeroedPages.h"

#include <sys/mman.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it, which is harmless
#endif

namespace platform {

void* AllocateZeroedPages(size_t bytes) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void FreeZeroedPages(void* block, size_t bytes) {
    if (block) munmap(block, bytes);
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

}  // namespace platform
