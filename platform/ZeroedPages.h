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

}  // namespace platform
