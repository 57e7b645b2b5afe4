#include "platform/ZeroedPages.h"

#include <sys/mman.h>

#include <cstring>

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

}  // namespace platform
