#pragma once
// A float printed with nine significant digits, exactly the text
// printf("%.9g") gives for it, without printf's arbitrary-precision
// conversion: `vantora data` prints every airspace point this way, and the
// general conversion was most of its time.
#include <cstddef>

// Writes the text at `out` (at most kNineDigitsMax characters, no NUL) and
// answers the end. Non-finite values are the caller's to handle.
constexpr size_t kNineDigitsMax = 16;
char* WriteNineDigits(char* out, float value);
