#include "link/SentenceFields.h"

#include "link/NmeaNumbers.h"

SentenceFields::SentenceFields(std::string_view line) : line_(line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != ',') continue;
        if (count_ < kIndexed) commas_[count_] = static_cast<uint32_t>(i);
        ++count_;
    }
}

SentenceFields::SentenceFields(std::string_view line, const uint8_t* commas, int count)
    : line_(line), count_(count) {
    const int known = count < kIndexed ? count : kIndexed;
    for (int i = 0; i < known; ++i) commas_[i] = commas[i];
}

std::string_view SentenceFields::operator[](int n) const {
    if (n < 1 || n > count_) return {};
    // Fields beyond the index (never read by a decoder) are found by scanning.
    if (n >= kIndexed) return Field(line_, n);
    const size_t start = commas_[n - 1] + 1;
    const size_t end = n < count_ ? commas_[n] : line_.size();
    return line_.substr(start, end - start);
}
