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

// The flight-data lock is taken at the first line a read completes and kept
// for the rest of the read; request lines are written with it released.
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

// Characters the framer stops at: LF ends a line, '$' and '!' start one, and
// the first '*' marks the checksum. Commas are noted without stopping.
enum : uint8_t { kPlain = 0, kFraming = 1, kStar = 2 };

constexpr auto kCharClass = [] {
    std::array<uint8_t, 256> table{};
    table['\n'] = table['$'] = table['!'] = kFraming;
    table['*'] = kStar;
    return table;
}();

constexpr bool IsFramingByte(char c) { return kCharClass[static_cast<unsigned char>(c)] == kFraming; }

size_t NextFramingByte(const char* bytes, size_t from, size_t count) {
    while (from < count && !IsFramingByte(bytes[from])) ++from;
    return from;
}

// Stores one character after the start character, noting a comma or the
// first '*' (with the XOR of the characters before it).
void Store(FramerState& f, char c) {
    LineScan& s = f.scan;
    const auto byte = static_cast<uint8_t>(c);
    if (byte == ',') {
        s.commas[s.commaCount++] = static_cast<uint8_t>(f.length);
    } else if (byte == '*' && s.star < 0) {
        s.star = f.length;
        s.xorAtStar = s.xorSum;
    }
    s.xorSum ^= byte;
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

// One byte while the kind is still unknown: the name must be complete within
// the first 8 characters, so the search runs at most three times a line.
inline void SearchKind(FramerState& f) {
    if (f.kind != 0 || f.length < kFirstSearchLength) [[likely]] return;
    if (f.length <= kLastSearchLength) f.kind = FindKind(f.line, f.length);
    if (f.kind == 0 && f.length > kLastSearchLength) f.capturing = false;
}

// Eight bytes at a time: the high bit of every byte of `x` that is zero
// (exact, no carries between bytes).
constexpr uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t ZeroBytes(uint64_t x) { return ~(((x & kLowSevenBits) + kLowSevenBits) | x | kLowSevenBits); }
constexpr uint64_t Repeated(char c) { return 0x0101010101010101ull * static_cast<uint8_t>(c); }
constexpr uint8_t FoldXor(uint64_t x) {
    x ^= x >> 32;
    x ^= x >> 16;
    x ^= x >> 8;
    return static_cast<uint8_t>(x);
}

// Copies whole words of a known line while none of their bytes is a framing
// byte or '*', noting the commas. The XOR of the words is folded into `sum`.
size_t CopyWords(FramerState& f, const char* bytes, size_t i, size_t end, int& length, int& commas, uint8_t& sum) {
    if constexpr (std::endian::native != std::endian::little) return i;
    uint64_t words = 0;
    while (end - i >= 8) {
        uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        const uint64_t stops = ZeroBytes(w ^ Repeated('\n')) | ZeroBytes(w ^ Repeated('$')) |
                               ZeroBytes(w ^ Repeated('!')) | ZeroBytes(w ^ Repeated('*'));
        if (stops != 0) break;
        std::memcpy(f.line + length, &w, 8);
        words ^= w;
        for (uint64_t m = ZeroBytes(w ^ Repeated(',')); m != 0; m &= m - 1)
            f.scan.commas[commas++] = static_cast<uint8_t>(length + (std::countr_zero(m) >> 3));
        length += 8;
        i += 8;
    }
    sum ^= FoldXor(words);
    return i;
}

// A known line: copies up to the next framing byte, noting the checksum and
// the commas on the way: by words while no byte needs a look of its own,
// then byte by byte, without a branch for the commas (a field is a few
// characters long, a branch would often be mispredicted). Longer lines keep
// their first 143 characters.
size_t CopyKnown(FramerState& f, const char* bytes, size_t i, size_t count) {
    const size_t room = static_cast<size_t>(kLineCapacity - f.length);
    const size_t end = count - i < room ? count : i + room;
    LineScan& s = f.scan;
    uint8_t sum = s.xorSum;
    int length = f.length;
    int commas = s.commaCount;
    i = CopyWords(f, bytes, i, end, length, commas, sum);
    for (; i < end; ++i) {
        const auto byte = static_cast<uint8_t>(bytes[i]);
        if (kCharClass[byte] != kPlain) {
            if (kCharClass[byte] == kFraming) break;
            if (s.star < 0) {
                s.star = length;
                s.xorAtStar = sum;
            }
        }
        // Every character is written as a comma's position; only a comma
        // moves on to the next slot.
        s.commas[commas] = static_cast<uint8_t>(length);
        commas += byte == ',';
        sum ^= byte;
        f.line[length++] = static_cast<char>(byte);
    }
    s.xorSum = sum;
    s.commaCount = commas;
    f.length = length;
    if (length == kLineCapacity) f.capturing = false;
    return i;
}

}  // namespace

bool FeedBytes(LinkState& link, const uint8_t* bytes, size_t count) {
    return FeedBytes(link, reinterpret_cast<const char*>(bytes), count);
}

bool FeedBytes(LinkState& link, const char* bytes, size_t count) {
    FramerState& f = link.framer;
    Dispatcher dispatcher(link);
    bool complete = false;
    size_t i = 0;
    while (i < count) {
        const char c = bytes[i];
        if (c == '\n') {
            // A line is dispatched once: a stray LF (the tail of a line cut
            // by a silence or a probe) must not deliver the last fix again.
            complete |= dispatcher.Dispatch();
            f.capturing = false;
            f.kind = 0;
            ++i;
            continue;
        }
        if (c == '$' || c == '!') {
            Start(f, c);
            SearchKind(f);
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
        i = CopyKnown(f, bytes, i, count);
    }
    return complete;
}
