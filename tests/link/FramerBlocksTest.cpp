// The framer's block reading against byte-by-byte reading: the same captured
// lines, notes, cycles, flight data and requests, whatever the stream holds
// and however it is cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "link/LineBlocks.h"
#include "link/NmeaNumbers.h"
#include "link/SentenceFields.h"
#include "tests/link/ParserHarness.h"

namespace {

// Lines of every kind the parser knows, with random field text, between
// pieces of noise rich in framing bytes, stars and commas.
std::string RandomStream(std::mt19937& random, int lines) {
    static const char* const kStarts[] = {"$GPRMC", "$GPRMB", "$GPGGA", "$GPGSA", "$PCAID", "$PCAIC", "$PGCS",
                                          "$PZAN1", "$LXWP0", "$LXWP1", "$GNRMC", "!w",     "!f",     "!h",
                                          "!a",     "!b",     "!d",     "$GPGSV", "$X,GPRMC", "$PFLAU"};
    static const char kNoise[] = "$!\n\r*,,,0123456789.ANWEL-GPRMC";
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string stream;
    for (int n = 0; n < lines; ++n) {
        std::string line = kStarts[pick(std::size(kStarts))];
        const int fields = pick(16);
        for (int k = 0; k < fields; ++k) {
            line += ',';
            const int chars = pick(12);
            for (int c = 0; c < chars; ++c) line += "0123456789.AVLNS"[pick(16)];
        }
        if (pick(8) == 0) line += std::string(static_cast<size_t>(pick(200)), "x,*"[pick(3)]);
        if (pick(100) == 0) line += std::string(static_cast<size_t>(1000 + pick(2000)), 'x');  // beyond a read
        if (pick(4) != 0) {
            line = WithChecksum(line);
        } else {
            line += pick(2) != 0 ? "*00\r\n" : "\n";
        }
        if (pick(10) == 0) line.insert(static_cast<size_t>(pick(static_cast<int>(line.size()))), 1, kNoise[pick(30)]);
        stream += line;
        if (pick(10) == 0) {
            for (int c = pick(20); c > 0; --c) stream += kNoise[pick(30)];
        }
    }
    return stream;
}

struct Fed {
    int cycles = 0;
    std::vector<std::string> requests;
    FlightData data;
};

constexpr size_t kReadLimit = 1023;

// Reads as the replay cuts them: up to and including each LF, at most
// kReadLimit bytes. With padding, FeedLineRead finds each read's end itself;
// without, the reads are cut here and fed with FeedBytes.
Fed FeedReads(const std::string& stream, size_t padding, std::vector<FramerState>& states) {
    ParserHarness p(LinkMode::Cai302);
    p.link.equipment.store(EquipmentType::Cai302);
    // Whatever lies beyond the stream must never be taken.
    const std::string buffer = stream + std::string(padding, '*') + std::string(padding, '\n');
    Fed fed;
    for (size_t at = 0; at < stream.size();) {
        size_t end = stream.find('\n', at);
        end = end == std::string::npos ? stream.size() : end + 1;
        if (end - at > kReadLimit) end = at + kReadLimit;
        if (padding > 0) {
            bool complete = false;
            const size_t n = FeedLineRead(p.link, buffer.data() + at, stream.size() - at, padding, kReadLimit, complete);
            EXPECT_EQ(n, end - at) << "at " << at;
            fed.cycles += complete;
        } else {
            fed.cycles += p.Feed(std::string_view(stream).substr(at, end - at));
        }
        states.push_back(p.link.framer);
        at = end;
    }
    fed.requests = p.TakeRequests();
    fed.data = p.Data();
    return fed;
}

Fed FeedBytesOneByOne(const std::string& stream) {
    ParserHarness p(LinkMode::Cai302);
    p.link.equipment.store(EquipmentType::Cai302);
    Fed fed;
    for (char c : stream) fed.cycles += p.Feed(std::string_view(&c, 1));
    fed.requests = p.TakeRequests();
    fed.data = p.Data();
    return fed;
}

void ExpectSameCapture(const FramerState& a, const FramerState& b, const std::string& legend) {
    ASSERT_EQ(a.capturing, b.capturing) << legend;
    ASSERT_EQ(a.length, b.length) << legend;
    ASSERT_EQ(a.kind, b.kind) << legend;
    ASSERT_EQ(std::string_view(a.line, static_cast<size_t>(a.length)),
              std::string_view(b.line, static_cast<size_t>(b.length))) << legend;
    ASSERT_EQ(a.scan.xorSum, b.scan.xorSum) << legend;
    ASSERT_EQ(a.scan.star, b.scan.star) << legend;
    if (a.scan.star >= 0) {
        ASSERT_EQ(a.scan.xorAtStar, b.scan.xorAtStar) << legend;
    }
    ASSERT_EQ(a.scan.commaCount, b.scan.commaCount) << legend;
    for (int i = 0; i < a.scan.commaCount; ++i) ASSERT_EQ(a.scan.commas[i], b.scan.commas[i]) << legend;
}

}  // namespace

TEST(LineBlocks, MarksAndXorMatchEachByte) {
    std::mt19937 random(7);
    const char alphabet[] = "$!\n\r*,09AZaz\x80\xff";
    for (int round = 0; round < 20000; ++round) {
        char block[kLineBlock];
        for (char& c : block) c = round % 2 ? alphabet[random() % 14] : static_cast<char>(random());
        const BlockMarks m = MarkBlock(block);
        uint8_t sum = 0;
        for (int k = 0; k < kLineBlock; ++k) {
            const char c = block[k];
            ASSERT_EQ(m.commas >> k & 1, c == ',' ? 1u : 0u);
            ASSERT_EQ(m.stars >> k & 1, c == '*' ? 1u : 0u);
            ASSERT_EQ(m.stops >> k & 1, c == '\n' || c == '$' || c == '!' ? 1u : 0u);
            ASSERT_EQ(Block(block).Unusual() >> k & 1, static_cast<signed char>(c) < '+' ? 1u : 0u);
            ASSERT_EQ(XorOfFirst(block, k), sum) << k;
            sum ^= static_cast<uint8_t>(c);
        }
        ASSERT_EQ(XorOfFirst(block, kLineBlock), sum);
        // The commas' positions from the mask, after some already noted.
        uint8_t positions[8 + 2 * kLineBlock] = {};
        const int base = static_cast<int>(random() % 143);
        const int noted = static_cast<int>(random() % 8);
        const int n = AppendPositions(positions, noted, m.commas, base);
        std::vector<int> expected, got;
        for (int k = 0; k < kLineBlock; ++k) {
            if (block[k] == ',') expected.push_back(base + k);
        }
        for (int k = noted; k < n; ++k) got.push_back(positions[k]);
        ASSERT_EQ(got, expected);
        ASSERT_EQ(m.commas >> kLineBlock, 0u);
        ASSERT_EQ(m.stops >> kLineBlock, 0u);
    }
}

// Reads found by the framer, with readable bytes after them, against the
// same reads cut beforehand without, and against one byte at a time (every
// block a copy of one byte): the framer must capture and note the same
// after every read.
TEST(LineBlocks, FramingIsTheSameHoweverTheBytesArrive) {
    std::mt19937 random(18);
    for (int round = 0; round < 40; ++round) {
        const std::string stream = RandomStream(random, 300);
        std::vector<FramerState> padded, plain;
        const Fed a = FeedReads(stream, kLineBlock, padded);
        const Fed b = FeedReads(stream, 0, plain);
        const Fed c = FeedBytesOneByOne(stream);
        ASSERT_EQ(padded.size(), plain.size());
        for (size_t i = 0; i < padded.size(); ++i)
            ExpectSameCapture(padded[i], plain[i], "round " + std::to_string(round) + " line " + std::to_string(i));
        EXPECT_EQ(a.cycles, b.cycles);
        EXPECT_EQ(a.cycles, c.cycles);
        EXPECT_EQ(a.requests, b.requests);
        EXPECT_EQ(a.requests, c.requests);
        EXPECT_EQ(a.data, b.data);
        EXPECT_EQ(a.data, c.data);
    }
}

// The replay's way: a run of reads fed at once, cut wherever its file reads
// happen to end. Each cycle must run as the line completing it is taken, see
// the flight data the same reads fed one by one give, and find the
// flight-data lock free.
TEST(LineBlocks, ReadsFedInOneRunRunEachCycleInTurn) {
    struct Seen {
        ParserHarness* harness;
        std::vector<FlightData> cycles;
        bool lockFree = true;
    };
    std::mt19937 random(44);
    for (int round = 0; round < 20; ++round) {
        const std::string stream = RandomStream(random, 300);
        ParserHarness one(LinkMode::Cai302);
        one.link.equipment.store(EquipmentType::Cai302);
        std::vector<FlightData> expected;
        for (size_t at = 0; at < stream.size();) {
            bool complete = false;
            at += FeedLineRead(one.link, stream.data() + at, stream.size() - at, 0, kReadLimit, complete);
            if (complete) expected.push_back(one.Data());
        }
        ParserHarness run(LinkMode::Cai302);
        run.link.equipment.store(EquipmentType::Cai302);
        Seen seen{&run, {}, true};
        const auto onCycle = [](void* context) {
            Seen& s = *static_cast<Seen*>(context);
            const bool locked = s.harness->link.flightMutex.try_lock();
            if (locked) s.harness->link.flightMutex.unlock();
            s.lockFree = s.lockFree && locked;
            s.cycles.push_back(s.harness->Data());
        };
        const std::string buffer = stream + std::string(kLineBlock, '\n');
        for (size_t at = 0; at < stream.size();) {
            const size_t n = std::min<size_t>(1 + random() % 3000, stream.size() - at);
            FeedLineReads(run.link, buffer.data() + at, n, kLineBlock, onCycle, &seen);
            at += n;
        }
        ASSERT_TRUE(seen.lockFree) << "round " << round;
        ASSERT_EQ(seen.cycles.size(), expected.size()) << "round " << round;
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(seen.cycles[i], expected[i]) << "cycle " << i;
        EXPECT_EQ(run.TakeRequests(), one.TakeRequests());
        EXPECT_EQ(run.Data(), one.Data());
    }
}

// The fields of a captured line from the framer's notes, from the line alone
// and by scanning, including lines whose commas lie beyond what a byte holds.
TEST(SentenceFieldsTest, EveryWayOfSplittingGivesTheSameFields) {
    std::mt19937 random(3);
    for (int round = 0; round < 3000; ++round) {
        std::string line = "$GPRMC";
        const size_t length = random() % 400;
        while (line.size() < length) line += random() % 3 == 0 ? ',' : 'x';
        const SentenceFields fromLine(line);
        ASSERT_EQ(fromLine.Count(), FieldCount(line));
        ASSERT_EQ(fromLine[0], "") << "the name is no field";
        for (int n = 1; n <= fromLine.Count() + 2; ++n) ASSERT_EQ(fromLine[n], Field(line, n)) << line << " " << n;
        if (line.size() > kLineCapacity) continue;
        ParserHarness p(LinkMode::Cai302);
        p.Feed(line);
        const LineScan& s = p.link.framer.scan;
        const SentenceFields noted(line, s.commas, s.commaCount);
        ASSERT_EQ(noted.Count(), fromLine.Count());
        for (int n = 1; n <= noted.Count() + 2; ++n) ASSERT_EQ(noted[n], Field(line, n)) << line << " " << n;
    }
}
