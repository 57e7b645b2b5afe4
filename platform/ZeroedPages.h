#pragma once
// Large zero-filled blocks taken straight from the system. A page costs
// memory only once it is written, so a store sized for the largest data set
// costs little while a small one is loaded.
#include <cstddef>

namespace platform {

// nullptr when the system has no room.
void* AllocateZeroedPages(size_t bytes);
void FreeZeroedPages(void* block, size_t bytes);
// Makes the whole block read as zeros again and gives its pages back.
void ZeroPages(void* block, size_t bytes);
// Brings the pages holding bytes [offset, offset + bytes) of the block into
// memory at once, still zeros: about half the cost of taking them one write
// at a time (far more on virtual machines, where each first write traps).
// Does nothing where the system cannot.
void PreparePages(void* block, size_t offset, size_t bytes);
// Asks the system to back the whole block with large pages (2 MiB), where it
// can. Each page's first write traps, and on virtual machines a trap costs
// more than filling the page; a block that is about to be filled whole then
// costs a few traps instead of hundreds. A block filled only in part costs
// memory up to the next large page.
void PreferLargePages(void* block, size_t bytes);

}  // namespace platform
