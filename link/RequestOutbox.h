#pragma once
// Request lines collected while a sentence is dispatched (under the flight-data
// lock) and written once the lock is released. Fixed capacity: a PCAID writes
// at most three lines and a reply one.
#include <cstddef>
#include <cstdint>
#include <string_view>

class RequestWriter;

class RequestOutbox {
public:
    static constexpr int kLines = 4;
    static constexpr size_t kLineChars = 24;

    // Adds `prefix`, the decimal value of `number` when given, and `ending`.
    void Add(std::string_view prefix, std::string_view ending);
    void Add(std::string_view prefix, uint32_t number, std::string_view ending);
    int Count() const { return count_; }
    std::string_view Line(int i) const { return {text_[i], lengths_[i]}; }
    // Writes the lines in order (to nobody when `writer` is null) and empties the box.
    void Flush(RequestWriter* writer);

private:
    char text_[kLines][kLineChars];
    size_t lengths_[kLines] = {};
    int count_ = 0;
};
