// The parser over a realistic CAI-302/GPS-NAV stream: per second a GPRMC,
// GPGGA, GPGSA, GPRMB and PCAID and a !w reply, fed with FeedBytes in reads
// of up to 1023 bytes, and with FeedLineReads in 64 KiB pieces with
// readable bytes after them, as the replay does.
#include <benchmark/benchmark.h>

#include <string>

#include "link/LinkState.h"
#include "link/NmeaNumbers.h"
#include "link/RequestWriter.h"
#include "link/SentenceParser.h"

namespace {

// Every request line the parser writes goes nowhere; DoNotOptimize keeps the write from being
// optimised away.
class DiscardingWriter final : public RequestWriter {
public:
    void WriteRequest(std::string_view line) override { benchmark::DoNotOptimize(line.data()); }
};

// The body is taken by value so AppendChecksum can extend it in place and the result can be
// returned.
std::string Sentence(std::string body) {
    AppendChecksum(body);
    return body;
}

std::string MixedStream(int seconds) {
    std::string stream;
    for (int i = 0; i < seconds; ++i) {
        // The time field cycles 100000 to 100059, so it repeats every 60 seconds of stream.
        const std::string t = std::to_string(100000 + i % 60);
        // The latitude minutes change from second to second (100 to 999), so successive fixes
        // differ.
        stream += Sentence("$GPRMC," + t + ",A,4723." + std::to_string(100 + i % 900) + ",N,00831.200,E,048.5,270.0,130626,,");
        stream += Sentence("$GPGGA," + t + ",4723.100,N,00831.200,E,1,08,1.0,1234.5,M,48.0,M,,");
        stream += Sentence("$GPGSA,A,3,01,02,03,04,05,06,07,08,,,,,1.8,1.0,1.5");
        stream += Sentence("$GPRMB,A,0.02,L,002,003,4725.000,N,00820.000,E,004.2,275.0,048.0,V");
        stream += Sentence("$PCAID,L," + std::to_string(1200 + i % 300) + ",000,128");
        stream += Sentence("!w,200,045,000,515,02210,000,03950,260,240,225,015,030,095");
    }
    return stream;
}

void BM_FeedBytesMixedStream(benchmark::State& state) {
    const std::string stream = MixedStream(1000);
    for (auto _ : state) {
        // A fresh LinkState and writer each iteration, so every pass parses the whole stream from
        // a clean state.
        LinkState link;
        DiscardingWriter writer;
        link.writer = &writer;
        // The benchmark argument (6, 3 or 0) is taken directly as the link mode.
        link.mode.store(static_cast<LinkMode>(state.range(0)));
        int cycles = 0;
        for (size_t at = 0; at < stream.size(); at += 1023) {
            // The last read is the remainder; a 5000-byte stream would be fed as 1023, 1023, 1023,
            // 1023 and 908 bytes.
            const size_t n = stream.size() - at < 1023 ? stream.size() - at : 1023;
            cycles += FeedBytes(link, stream.data() + at, n);
        }
        benchmark::DoNotOptimize(cycles);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}

void BM_FeedLineReadsMixedStream(benchmark::State& state) {
    constexpr size_t kPiece = 64 * 1024;
    constexpr size_t kPadding = 16;
    const std::string stream = MixedStream(1000);
    // The zero bytes after the stream give even the last piece kPadding readable bytes beyond its
    // end.
    const std::string buffer = stream + std::string(kPadding, '\0');
    for (auto _ : state) {
        LinkState link;
        DiscardingWriter writer;
        link.writer = &writer;
        link.mode.store(static_cast<LinkMode>(state.range(0)));
        int cycles = 0;
        for (size_t at = 0; at < stream.size(); at += kPiece) {
            const size_t n = stream.size() - at < kPiece ? stream.size() - at : kPiece;
            // The callback bumps the int behind its void pointer, so cycles counts the calls.
            FeedLineReads(link, buffer.data() + at, n, kPadding, [](void* count) { ++*static_cast<int*>(count); }, &cycles);
        }
        benchmark::DoNotOptimize(cycles);
    }
    // Only the stream's bytes are counted, not the padding.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}

}  // namespace

BENCHMARK(BM_FeedBytesMixedStream)->Arg(6)->Arg(3)->Arg(0);
BENCHMARK(BM_FeedLineReadsMixedStream)->Arg(6)->Arg(3)->Arg(0);
