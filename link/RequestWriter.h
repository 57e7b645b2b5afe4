#pragma once
// Where the parser's request lines to a Cambridge instrument go. The instrument
// link connects it to its serial port (clear errors, purge, write, and wait
// 100 ms after an "!a" line); tests and the replay tool record the lines.
#include <string_view>

class RequestWriter {
public:
    virtual ~RequestWriter() = default;
    // Writes one complete request line. A failing write is not reported.
    virtual void WriteRequest(std::string_view line) = 0;
};
