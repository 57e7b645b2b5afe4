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

// One read as a serial port delivers it at the line rate, taken from the
// front of `count` bytes: up to and including the first LF, at most `limit`
// bytes. Fed as FeedBytes does (`padding` as there); returns how many bytes
// that was and sets `complete` when they completed a new-data cycle.
size_t FeedLineRead(LinkState& link, const char* bytes, size_t count, size_t padding, size_t limit, bool& complete);

// A run of such reads over all `count` bytes: the same as feeding them one by
// one with FeedLineRead (whatever its limit: a read cut short of its LF
// completes nothing) and calling `onCycle(context)` after each that completes
// a new-data cycle, which runs with the flight-data lock released. The lock
// is otherwise kept from line to line instead of taken for each.
void FeedLineReads(LinkState& link, const char* bytes, size_t count, size_t padding, void (*onCycle)(void* context),
                   void* context);
