#pragma once
// The fields of one captured line, split once: field n (1-based) follows the
// n-th comma and runs to the next comma or the end of the line. A field is
// read in a few instructions: the comma positions are kept as bytes (a
// captured line is shorter than 256 characters), so building one is a copy
// of 32 bytes.
#include <cstdint>
#include <string_view>

class SentenceFields {
public:
    static constexpr int kIndexed = 32;  // more than any decoder reads

    explicit SentenceFields(std::string_view line);
    // From comma positions already known (the framer notes them as it
    // captures): `count` commas, `commas` readable for kIndexed bytes of
    // which the first min(count, kIndexed) are the positions.
    SentenceFields(std::string_view line, const uint8_t* commas, int count);

    std::string_view Line() const { return line_; }
    // The number of commas: field n exists when this is at least n.
    int Count() const { return count_; }
    // Empty when the field does not exist.
    std::string_view operator[](int n) const {
        if (n >= 1 && n < indexed_) [[likely]] {
            const unsigned start = commas_[n - 1] + 1u;
            return {line_.data() + start, commas_[n] - start};
        }
        return Unindexed(n);
    }

private:
    // The last field, fields beyond the index and fields that do not exist.
    std::string_view Unindexed(int n) const;

    std::string_view line_;
    int count_ = 0;
    int indexed_ = 0;            // commas_ holds the first indexed_ comma positions
    uint8_t commas_[kIndexed];
};
