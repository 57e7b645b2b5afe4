#pragma once
// The fields of one captured line, split once: field n (1-based) follows the
// n-th comma and runs to the next comma or the end of the line.
#include <cstdint>
#include <string_view>

class SentenceFields {
public:
    static constexpr int kIndexed = 32;  // more than any decoder reads

    explicit SentenceFields(std::string_view line);
    // From comma positions already known (the framer notes them as it
    // captures): `count` commas, the first min(count, kIndexed) of them given.
    SentenceFields(std::string_view line, const uint8_t* commas, int count);

    std::string_view Line() const { return line_; }
    // The number of commas: field n exists when this is at least n.
    int Count() const { return count_; }
    // Empty when the field does not exist.
    std::string_view operator[](int n) const;

private:
    std::string_view line_;
    int count_ = 0;
    uint32_t commas_[kIndexed];  // line positions of the first commas
};
