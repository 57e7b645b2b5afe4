#include "link/SentenceFields.h"

#include <cstring>

#include "link/NmeaNumbers.h"

namespace {

// Positions from here on do not fit the byte index.
constexpr size_t kIndexablePosition = 256;

}  // namespace

SentenceFields::SentenceFields(std::string_view line) : line_(line) {
    bool indexing = true;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != ',') continue;
        indexing = indexing && indexed_ < kIndexed && i < kIndexablePosition;
        if (indexing) commas_[indexed_++] = static_cast<uint8_t>(i);
        ++count_;
    }
}

SentenceFields::SentenceFields(std::string_view line, const uint8_t* commas, int count)
    : line_(line), count_(count), indexed_(count < kIndexed ? count : kIndexed) {
    std::memcpy(commas_, commas, sizeof commas_);
}

std::string_view SentenceFields::Unindexed(int n) const {
    if (n < 1 || n > count_) return {};
    if (n == count_ && n == indexed_) return line_.substr(commas_[n - 1] + 1u);
    // Fields beyond the index (never read by a decoder) are found by scanning.
    return Field(line_, n);
}
