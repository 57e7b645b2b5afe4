#include "link/SentenceParser.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string_view>

#include "link/LinkState.h"
#include "link/NmeaNumbers.h"
#include "link/RequestOutbox.h"
#include "link/RequestSchedule.h"
#include "link/SentenceDecoders.h"
#include "link/SentenceFields.h"

namespace {

// A name must be complete within the first 8 characters of a line.
constexpr int kFirstSearchLength = 6;
constexpr int kLastSearchLength = 8;

// Receivers of the last years send the standard sentences with other talkers
// than GP (gpsd_bu353-glonass.log: $GNRMC, $GNGSA).
bool IsTalker(char a, char b) {
    switch (a) {
    case 'G': return b == 'P' || b == 'N' || b == 'L' || b == 'A' || b == 'B';
    case 'B': return b == 'D';
    default: return false;
    }
}

uint8_t StandardSentence(const char* s) {
    if (s[0] == 'R' && s[1] == 'M') return s[2] == 'C' ? 1 : s[2] == 'B' ? 2 : 0;
    if (s[0] == 'G' && s[2] == 'A') return s[1] == 'G' ? 7 : s[1] == 'S' ? 8 : 0;
    return 0;
}

uint8_t InstrumentSentence(const char* s, int room) {
    if (room >= 4 && std::memcmp(s, "PGCS", 4) == 0) return 5;
    if (room < 5) return 0;
    if (std::memcmp(s, "PCAI", 4) == 0) return s[4] == 'D' ? 3 : s[4] == 'C' ? 4 : 0;
    if (std::memcmp(s, "PZAN1", 5) == 0) return 6;
    if (std::memcmp(s, "LXWP", 4) == 0) return s[4] == '0' ? 9 : s[4] == '1' ? 10 : 0;
    return 0;
}

// The names may stand anywhere in the captured text; of several, the one
// searched last (the highest kind) wins.
uint8_t FindKind(const char* text, int length) {
    uint8_t kind = 0;
    for (int p = 0; p + 4 <= length; ++p) {
        uint8_t k = InstrumentSentence(text + p, length - p);
        if (p + 5 <= length && IsTalker(text[p], text[p + 1])) {
            const uint8_t s = StandardSentence(text + p + 2);
            if (s > k) k = s;
        }
        if (k > kind) kind = k;
    }
    return kind;
}

bool ModeIs(const LinkState& link, LinkMode mode) { return link.mode.load(std::memory_order_relaxed) == mode; }
bool CambridgeMode(const LinkState& link) { return ModeIs(link, LinkMode::GpsNav) || ModeIs(link, LinkMode::Cai302); }

// What follows a line of each kind, parsed or not. True when the line
// completes a new-data cycle.
using Then = bool (*)(LinkState& link, const bool* parsed, RequestOutbox& outbox);

bool AfterRmc(LinkState& link, const bool* parsed, RequestOutbox&) {
    if (parsed) link.framer.rmcParsed = *parsed;
    return ModeIs(link, LinkMode::NmeaOnly);
}

bool AfterRmb(LinkState& link, const bool* parsed, RequestOutbox&) {
    if (parsed) link.framer.rmbParsed = *parsed;
    if (ModeIs(link, LinkMode::GpsNav)) ConfirmPendingWaypoint(link, link.flightData);
    return false;
}

bool AfterCaid(LinkState& link, const bool* parsed, RequestOutbox& outbox) {
    FramerState& f = link.framer;
    if (parsed) f.caidParsed = *parsed;
    const bool complete = f.rmcParsed && f.rmbParsed && f.caidParsed;
    f.rmcParsed = f.rmbParsed = f.caidParsed = false;
    if (CambridgeMode(link)) RunRequestSchedule(link, outbox);
    return complete;
}

bool AfterCaic(LinkState& link, const bool*, RequestOutbox&) {
    if (ModeIs(link, LinkMode::GpsNav)) ConfirmPendingTaskLeg(link, link.flightData);
    return false;
}

bool Nothing(LinkState&, const bool*, RequestOutbox&) { return false; }

enum class Checksum { Verified, Unchecked };

struct SentenceRule {
    int minFields;  // the highest field the decoder reads
    Checksum checksum;
    bool (*decode)(const SentenceFields& fields, FlightData& data);
    Then then;
};

// Indexed by SentenceKind 1..10.
constexpr SentenceRule kRules[] = {
    {0, Checksum::Unchecked, nullptr, Nothing},
    {9, Checksum::Verified, ParseRmc, AfterRmc},
    {5, Checksum::Verified, ParseRmb, AfterRmb},
    {2, Checksum::Verified, ParseCaid, AfterCaid},
    {4, Checksum::Unchecked, ParseCaic, AfterCaic},
    {3, Checksum::Unchecked, ParsePgcs, Nothing},
    {1, Checksum::Unchecked, ParseZan1, Nothing},
    {9, Checksum::Unchecked, ParseGga, Nothing},
    {2, Checksum::Unchecked, ParseGsa, Nothing},
    {3, Checksum::Unchecked, ParseLxwp0, Nothing},
    {0, Checksum::Unchecked, ParseLxwp1, Nothing},
};

// The flight-data lock is taken at the first line dispatched and kept for the
// lines after it; request lines are written and new-data cycles run with it
// released.
class Dispatcher {
public:
    explicit Dispatcher(LinkState& link) : link_(link), lock_(link.flightMutex, std::defer_lock) {}

    // The captured line, by its kind. True when it completes a new-data cycle.
    bool Dispatch() {
        const FramerState& f = link_.framer;
        bool complete = false;
        if (f.kind == static_cast<uint8_t>(SentenceKind::Reply)) {
            complete = DispatchReply();
        } else if (f.kind != 0 && f.kind < std::size(kRules)) {
            complete = DispatchSentence(kRules[f.kind]);
        }
        if (outbox_.Count() > 0) {
            if (lock_.owns_lock()) lock_.unlock();
            outbox_.Flush(link_.writer);
        }
        return complete;
    }

    void Unlock() {
        if (lock_.owns_lock()) lock_.unlock();
    }

private:
    std::string_view Line() const {
        const FramerState& f = link_.framer;
        return {f.line, static_cast<size_t>(f.length)};
    }
    bool ChecksumGood() const {
        const LineScan& s = link_.framer.scan;
        return ChecksumMatches(Line(), s.star, s.xorAtStar);
    }
    SentenceFields Fields() const {
        const LineScan& s = link_.framer.scan;
        return SentenceFields(Line(), s.commas, s.commaCount);
    }
    void Lock() {
        if (!lock_.owns_lock()) lock_.lock();
    }

    // A line with a bad checksum or too few fields is not decoded; what
    // follows it still runs (in mode 0 a GPRMC completes the cycle either way).
    bool DispatchSentence(const SentenceRule& rule) {
        const bool verified = rule.checksum == Checksum::Unchecked || ChecksumGood();
        const SentenceFields fields = verified ? Fields() : SentenceFields(std::string_view{});
        const bool decodable = verified && fields.Count() >= rule.minFields;
        Lock();
        if (!decodable) return rule.then(link_, nullptr, outbox_);
        const bool parsed = rule.decode(fields, link_.flightData);
        return rule.then(link_, &parsed, outbox_);
    }

    bool DispatchReply() {
        if (!CambridgeMode(link_) || !ChecksumGood()) return false;
        Lock();
        HandleReply(link_, Fields(), link_.flightData, outbox_);
        return false;
    }

    LinkState& link_;
    std::unique_lock<std::mutex> lock_;
    RequestOutbox outbox_;
};

// Characters the framer stops at: LF ends a line, '$' and '!' start one.
constexpr bool IsFramingByte(char c) { return c == '\n' || c == '$' || c == '!'; }

size_t NextFramingByte(const char* bytes, size_t from, size_t count) {
    while (from < count && !IsFramingByte(bytes[from])) ++from;
    return from;
}

// Stores one character after the start character, noting a comma or the
// first '*' (with the XOR of the characters before it, which is all the sum
// is kept for).
void Store(FramerState& f, char c) {
    LineScan& s = f.scan;
    const auto byte = static_cast<uint8_t>(c);
    if (byte == ',') {
        s.commas[s.commaCount++] = static_cast<uint8_t>(f.length);
    } else if (byte == '*' && s.star < 0) {
        s.star = f.length;
        s.xorAtStar = s.xorSum;
    }
    if (s.star < 0) s.xorSum ^= byte;
    f.line[f.length++] = c;
}

// A new line: the start character is stored but not summed.
void Start(FramerState& f, char c) {
    f.capturing = true;
    f.length = 0;
    f.kind = c == '$' ? 0 : static_cast<uint8_t>(SentenceKind::Reply);
    f.scan.xorSum = 0;
    f.scan.star = -1;
    f.scan.commaCount = 0;
    f.line[f.length++] = c;
}

// The name search of a line depends on its first six characters only when it
// finds a kind there, so such starts are remembered: a line starting the same
// way takes the kind at once and is captured as a known line from its second
// character (the same notes as the search's byte-by-byte capture).
constexpr size_t kStartLength = kFirstSearchLength;
constexpr int kKindShift = 56;

uint64_t StartKey(const char* start) {
    uint64_t key = 0;
    std::memcpy(&key, start, kStartLength);
    return key;
}

uint64_t& StartSlot(FramerState& f, uint64_t key) {
    return f.knownStarts[(key * 0x9E3779B97F4A7C15ull) >> 58 & (FramerState::kKnownStarts - 1)];
}

uint8_t KnownKind(FramerState& f, const char* start) {
    const uint64_t key = StartKey(start);
    const uint64_t slot = StartSlot(f, key);
    return (slot & ((uint64_t{1} << kKindShift) - 1)) == key ? static_cast<uint8_t>(slot >> kKindShift) : 0;
}

// One byte while the kind is still unknown: the name must be complete within
// the first 8 characters, so the search runs at most three times a line.
inline void SearchKind(FramerState& f) {
    if (f.kind != 0 || f.length < kFirstSearchLength) [[likely]] return;
    if (f.length <= kLastSearchLength) f.kind = FindKind(f.line, f.length);
    if (f.kind != 0 && f.length == kFirstSearchLength) {
        const uint64_t key = StartKey(f.line);
        StartSlot(f, key) = key | uint64_t{f.kind} << kKindShift;
    }
    if (f.kind == 0 && f.length > kLastSearchLength) f.capturing = false;
}

// A known line: copies up to the next framing byte, noting the checksum and
// the commas on the way, a block of 16 bytes at a time. Blocks may reach past
// the line's end as far as `readable` (past that, a copy of the last bytes is
// looked at), but only bytes before `count` are taken. Longer lines keep
// their first 143 characters. Most blocks hold no byte below '+' (no framing
// byte, '*' or CR): they are taken whole after one compare.
size_t CopyKnown(FramerState& f, const char* bytes, size_t i, size_t count, size_t readable) {
    const size_t room = static_cast<size_t>(kLineCapacity - f.length);
    const size_t end = count - i < room ? count : i + room;
    LineScan& s = f.scan;
    // Past the first '*' the sum is no longer used: it is kept adding there
    // rather than asked at every block.
    XorLanes sum(s.xorSum);
    int length = f.length;
    int commas = s.commaCount;
    bool starSeen = s.star >= 0;
    for (;;) {
        while (end - i >= kLineBlock) {
            const Block block(bytes + i);
            if (block.Unusual() != 0) break;
            std::memcpy(f.line + length, bytes + i, kLineBlock);
            commas = AppendPositions(s.commas, commas, block.Commas(), length);
            sum.Add(block);
            length += kLineBlock;
            i += kLineBlock;
        }
        if (i == end) break;
        // A block with a framing byte, '*' or CR, or the last bytes that may
        // be taken: the first '*' is noted on the way (the sum so far is the
        // checksum's) and the bytes up to the first stop are taken.
        const size_t available = end - i;
        const char* at = bytes + i;
        char copy[kLineBlock];
        if (readable - i < kLineBlock) [[unlikely]] {
            std::memset(copy, 0, sizeof copy);
            std::memcpy(copy, at, available);
            at = copy;
        }
        const Block block(at);
        std::memcpy(f.line + length, at, kLineBlock);
        const int take = std::countr_zero(block.Stops() | (available < kLineBlock ? 1u << available : 1u << kLineBlock));
        const uint32_t before = (1u << take) - 1;
        commas = AppendPositions(s.commas, commas, block.Commas() & before, length);
        const uint32_t starsBefore = starSeen ? 0 : block.Stars() & before;
        if (starsBefore != 0) {
            const int star = std::countr_zero(starsBefore);
            sum.AddFirst(block, star);
            s.star = length + star;
            s.xorAtStar = sum.Sum();
            starSeen = true;
        } else {
            sum.AddFirst(block, take);
        }
        length += take;
        i += static_cast<size_t>(take);
        if (take < kLineBlock) break;
    }
    s.xorSum = starSeen ? s.xorAtStar : sum.Sum();
    s.commaCount = commas;
    f.length = length;
    if (length == kLineCapacity) f.capturing = false;
    return i;
}

}  // namespace

bool FeedBytes(LinkState& link, const uint8_t* bytes, size_t count) {
    return FeedBytes(link, reinterpret_cast<const char*>(bytes), count, 0);
}

bool FeedBytes(LinkState& link, const char* bytes, size_t count) { return FeedBytes(link, bytes, count, 0); }

namespace {

// What runs after a line that completes a new-data cycle, when the caller
// wants each cycle at once rather than a flag at the end.
struct CycleHook {
    void (*run)(void* context) = nullptr;
    void* context = nullptr;
};

// The framer over bytes[0, count), which may be read up to `readable`; with
// `oneRead` it stops after the first LF. Returns the bytes taken.
size_t Frame(LinkState& link, const char* bytes, size_t count, size_t readable, bool oneRead, bool& complete,
             CycleHook hook = {}) {
    FramerState& f = link.framer;
    Dispatcher dispatcher(link);
    size_t i = 0;
    while (i < count) {
        const char c = bytes[i];
        if (c == '\n') {
            // A line is dispatched once: a stray LF (the tail of a line cut
            // by a silence or a probe) must not deliver the last fix again.
            const bool cycle = dispatcher.Dispatch();
            f.capturing = false;
            f.kind = 0;
            ++i;
            if (cycle && hook.run != nullptr) {
                dispatcher.Unlock();
                hook.run(hook.context);
            } else {
                complete |= cycle;
            }
            if (oneRead) break;
            continue;
        }
        if (c == '$' || c == '!') {
            Start(f, c);
            if (c == '$' && count - i >= kStartLength) f.kind = KnownKind(f, bytes + i);
            ++i;
            continue;
        }
        if (!f.capturing) {
            i = NextFramingByte(bytes, i, count);
            continue;
        }
        if (f.kind == 0) {
            Store(f, c);
            SearchKind(f);
            ++i;
            continue;
        }
        i = CopyKnown(f, bytes, i, count, readable);
    }
    return i;
}

}  // namespace

bool FeedBytes(LinkState& link, const char* bytes, size_t count, size_t padding) {
    bool complete = false;
    Frame(link, bytes, count, count + padding, false, complete);
    return complete;
}

size_t FeedLineRead(LinkState& link, const char* bytes, size_t count, size_t padding, size_t limit, bool& complete) {
    complete = false;
    return Frame(link, bytes, count < limit ? count : limit, count + padding, true, complete);
}

void FeedLineReads(LinkState& link, const char* bytes, size_t count, size_t padding, void (*onCycle)(void* context),
                   void* context) {
    bool complete = false;
    Frame(link, bytes, count, count + padding, false, complete, CycleHook{onCycle, context});
}
