#pragma once
// Readable colours in test failures.
#include "platform/Colour.h"

#include <cstdio>
#include <ostream>

namespace platform {

inline void PrintTo(const Colour& colour, std::ostream* out) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour.Rgb24()));
    *out << text;
}

}  // namespace platform
