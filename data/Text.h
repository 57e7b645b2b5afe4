#pragma once
// Texts read from data files stay in the files' 8-bit code page (Windows-1252,
// which matches ASCII) in fixed NUL-terminated buffers; they are converted to
// UTF-8 only where they are shown or printed.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Copies at most N - 1 characters of `source` into `dest` and terminates it.
template <size_t N>
void CopyText(char (&dest)[N], std::string_view source) {
    size_t n = std::min(source.size(), N - 1);
    if (n > 0) std::memcpy(dest, source.data(), n);  // an empty view may hold no pointer
    dest[n] = '\0';
}

// Appends what fits of `source` to the text in `dest`.
template <size_t N>
void AppendText(char (&dest)[N], std::string_view source) {
    size_t used = std::strlen(dest);
    size_t n = std::min(source.size(), N - 1 - used);
    if (n > 0) std::memcpy(dest + used, source.data(), n);
    dest[used + n] = '\0';
}

// Windows-1252 bytes to UTF-8 (the five unassigned bytes become U+FFFD).
std::string Cp1252ToUtf8(std::string_view text);

// Today's files are often written in UTF-8. `text` in Windows-1252: valid
// UTF-8 beyond ASCII is converted (characters the code page lacks become
// '?'); anything else is taken as Windows-1252 already and kept.
std::string Cp1252FromMaybeUtf8(std::string_view text);

// `text` without the CR and LF bytes at its end.
std::string_view WithoutLineEnding(std::string_view text);
