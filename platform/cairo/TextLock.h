#pragma once
// Every cairo call that reaches a scaled font (measuring, drawing, making or
// destroying one) runs under this lock. The fonts share their FreeType faces
// and cairo's glyph caches between threads, and FreeType allows one thread
// at a time on a face: the map thread drawing labels while a dialog draws
// its text on the user-interface thread would otherwise rasterise glyphs on
// the same face at once. The lock is held for one text only, so neither
// thread waits for long.
#include <mutex>

namespace platform {

std::mutex& TextLock();

}  // namespace platform
