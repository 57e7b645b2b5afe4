#pragma once
// The sentence parser: frames the serial byte stream into lines, checks their
// checksums and dispatches them to the sentence decoders, which fill the
// link's FlightData. Called by the listener thread only.
#include <cstddef>
#include <cstdint>

struct LinkState;

// Sentence kinds, numbered in the order in which their names are searched:
// when a line holds several names the later one wins.
enum class SentenceKind : uint8_t {
    Unknown = 0,
    Rmc = 1,
    Rmb = 2,
    Caid = 3,
    Caic = 4,
    Pgcs = 5,
    Zan1 = 6,
    Gga = 7,
    Gsa = 8,
    Lxwp0 = 9,
    Lxwp1 = 10,
    Reply = 255,  // a Cambridge reply starting with '!'
};

// Runs the framer over `count` bytes. True when at least one line in them
// completed a new-data cycle. Request lines go to `link.writer`.
bool FeedBytes(LinkState& link, const uint8_t* bytes, size_t count);
bool FeedBytes(LinkState& link, const char* bytes, size_t count);
// The same when the `padding` bytes after the piece may be read too (they are
// never taken): the framer then looks at whole blocks up to a line's end.
bool FeedBytes(LinkState& link, const char* bytes, size_t count, size_t padding);
