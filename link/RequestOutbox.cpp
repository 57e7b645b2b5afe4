/*
 * Copies request lines into fixed rows, with no terminating NUL and their lengths kept beside
 * them, and hands them to a RequestWriter in order on Flush.
 */
#include "link/RequestOutbox.h"

#include <charconv>
#include <cstring>

#include "link/RequestWriter.h"

void RequestOutbox::Add(std::string_view prefix, std::string_view ending) {
    // A full box or a line over 24 characters is dropped silently.
    if (count_ >= kLines || prefix.size() + ending.size() > kLineChars) return;
    char* out = text_[count_];
    std::memcpy(out, prefix.data(), prefix.size());
    std::memcpy(out + prefix.size(), ending.data(), ending.size());
    lengths_[count_++] = prefix.size() + ending.size();
}

void RequestOutbox::Add(std::string_view prefix, uint32_t number, std::string_view ending) {
    char digits[12];
    // A uint32_t needs at most ten digits, so these always fit; "!a", 123, "\r\n" makes a
    // seven-character line.
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    const size_t n = static_cast<size_t>(result.ptr - digits);
    if (count_ >= kLines || prefix.size() + n + ending.size() > kLineChars) return;
    char* out = text_[count_];
    std::memcpy(out, prefix.data(), prefix.size());
    std::memcpy(out + prefix.size(), digits, n);
    std::memcpy(out + prefix.size() + n, ending.data(), ending.size());
    lengths_[count_++] = prefix.size() + n + ending.size();
}

void RequestOutbox::Flush(RequestWriter* writer) {
    if (writer) {
        for (int i = 0; i < count_; ++i) writer->WriteRequest(Line(i));
    }
    // The box is emptied even with a null writer, which discards the lines.
    count_ = 0;
}
