#pragma once
// A link with a recording request writer, fed from strings.
#include <string>
#include <string_view>
#include <vector>

#include "link/LinkState.h"
#include "link/RequestWriter.h"
#include "link/SentenceParser.h"

class RecordingWriter final : public RequestWriter {
public:
    void WriteRequest(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

struct ParserHarness {
    explicit ParserHarness(LinkMode mode = LinkMode::NmeaOnly) {
        link.mode.store(mode);
        link.writer = &writer;
    }
    // True when the bytes completed a new-data cycle.
    bool Feed(std::string_view bytes) { return FeedBytes(link, bytes.data(), bytes.size()); }
    // The requests written since the last call.
    std::vector<std::string> TakeRequests() {
        std::vector<std::string> out;
        out.swap(writer.lines);
        return out;
    }
    const FlightData& Data() const { return link.flightData; }

    LinkState link;
    RecordingWriter writer;
};

// The line with a correct checksum and CR LF appended.
std::string WithChecksum(std::string line);
