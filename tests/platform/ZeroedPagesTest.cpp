// Zero-filled blocks straight from the system: a block of a large page or
// more starts on a large page (so that it can be backed by them), every byte
// of it reads zeros and can be written, zeroing gives zeros back, and freeing
// gives the whole mapping back, the large-page tail included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/ZeroedPages.h"

namespace {

constexpr size_t kLargePage = size_t{2} << 20;

// True when any mapping of the process overlaps [begin, end).
bool Mapped(uintptr_t begin, uintptr_t end) {
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return true;
    bool overlap = false;
    unsigned long from = 0, to = 0;
    char rest[512];
    while (std::fscanf(maps, "%lx-%lx", &from, &to) == 2) {
        if (from < end && to > begin) overlap = true;
        if (!std::fgets(rest, sizeof rest, maps)) break;
    }
    std::fclose(maps);
    return overlap;
}

TEST(ZeroedPages, LargeBlocksStartOnALargePageAndAreGivenBackWhole) {
    const size_t sizes[] = {4096 * 3 + 100, kLargePage, 6704 * 800, kLargePage * 3 + 1};
    for (size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(platform::AllocateZeroedPages(bytes));
        ASSERT_NE(block, nullptr);
        const auto at = reinterpret_cast<uintptr_t>(block);
        const size_t mapped = bytes < kLargePage ? bytes : (bytes + kLargePage - 1) / kLargePage * kLargePage;
        if (bytes >= kLargePage) {
            EXPECT_EQ(at % kLargePage, 0u);
        }
        platform::PreferLargePages(block, bytes);
        platform::PreparePages(block, bytes / 2, bytes - bytes / 2);
        EXPECT_EQ(block[0] | block[bytes / 2] | block[bytes - 1], 0);
        std::memset(block, 0x5A, bytes);
        platform::ZeroPages(block, bytes);
        EXPECT_EQ(block[0] | block[bytes / 2] | block[bytes - 1], 0);
        platform::FreeZeroedPages(block, bytes);
        EXPECT_FALSE(Mapped(at, at + mapped));
    }
}

}  // namespace
