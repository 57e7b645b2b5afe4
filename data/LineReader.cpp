#include "data/LineReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/Text.h"
#include "platform/Files.h"
#include "platform/Prompt.h"

namespace {

// Bytes after a chunk's end that may be read (and, the first of them, be
// written: a line ending the chunk is ended in place).
constexpr size_t kChunkPadding = 16;

// Where a chunk's LFs lie: bit k % 64 of word k / 64 for byte k, found for
// the whole chunk before any line of it is ended in place. Looking at the
// bytes again after a line's NUL was put and taken back would make each look
// wait for that write (a wide read over a byte just written is not served
// from the write), which was most of the reader's time.
class LineEnds {
public:
    // `bytes` must be readable for kChunkPadding - 1 bytes past `size`, none LF.
    void Mark(const char* bytes, size_t size) {
        std::fill_n(words_.get(), size / 64 + 1, uint64_t{0});
#if defined(__SSE2__)
        const __m128i lf = _mm_set1_epi8('\n');
        for (size_t k = 0; k < size; k += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
            const auto mask = static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf))));
            words_[k / 64] |= mask << (k % 64);
        }
#else
        for (size_t k = 0; k < size; ++k) words_[k / 64] |= uint64_t{bytes[k] == '\n'} << (k % 64);
#endif
    }

    // The first LF among bytes [from, from + n) of the chunk, or npos.
    size_t Find(size_t from, size_t n) const {
        const size_t end = from + n;
        size_t word = from / 64;
        uint64_t bits = words_[word] & (~uint64_t{0} << (from % 64));
        while (bits == 0) {
            if (++word * 64 >= end) return npos;
            bits = words_[word];
        }
        const size_t at = word * 64 + static_cast<size_t>(std::countr_zero(bits));
        return at < end ? at : npos;
    }

    static constexpr size_t npos = ~size_t{0};

private:
    std::unique_ptr<uint64_t[]> words_ = std::make_unique_for_overwrite<uint64_t[]>(LineReader::kChunkSize / 64 + 1);
};

// A chunk buffer with its padding, the padding cleared.
std::unique_ptr<char[]> MakeChunk() {
    auto chunk = std::make_unique_for_overwrite<char[]>(LineReader::kChunkSize + kChunkPadding);
    std::memset(chunk.get() + LineReader::kChunkSize, 0, kChunkPadding);
    return chunk;
}

}  // namespace

// Cuts chunks into lines and delivers them; remembers the partial line carried
// from one chunk into the next.
class LineReader::Assembler {
public:
    Assembler(LineReader& reader, platform::File& file) : reader_(reader), file_(file) {}

    // False when OnLine refused a line. A line lying whole in `bytes` is
    // delivered where it lies, ended by a NUL put in the byte after it for
    // the time of the call; the pieces of a line split between chunks, or cut
    // at the limit, are copied together. kChunkPadding bytes after
    // bytes[size - 1] must exist, zeros.
    bool Feed(char* bytes, size_t size) {
        ends_.Mark(bytes, size);
        size_t i = 0;
        while (i < size) {
            char* from = bytes + i;
            if (length_ == 0 && !skipping_) {
                const size_t limit = std::min(size - i, static_cast<size_t>(reader_.lineLimit_));
                if (const size_t end = ends_.Find(i, limit); end != LineEnds::npos) {
                    const size_t take = end - i + 1;
                    if (!DeliverInPlace(from, take)) return false;
                    i += take;
                    continue;
                }
            }
            if (skipping_) {
                const void* end = std::memchr(from, '\n', size - i);
                if (!end) return true;
                i = static_cast<size_t>(static_cast<const char*>(end) - bytes) + 1;
                skipping_ = false;
                continue;
            }
            const size_t room = static_cast<size_t>(reader_.lineLimit_ - length_);
            const size_t n = size - i < room ? size - i : room;
            const void* end = std::memchr(from, '\n', n);
            const size_t take = end ? static_cast<size_t>(static_cast<const char*>(end) - from) + 1 : n;
            std::memcpy(line_ + length_, from, take);
            length_ += static_cast<int>(take);
            i += take;
            if (end || length_ >= reader_.lineLimit_) {
                // A line cut at the limit: the rest of it is skipped.
                const bool tooLong = end == nullptr;
                if (!Deliver()) return false;
                skipping_ = tooLong;
            }
        }
        return true;
    }

    bool Finish() {
        if (length_ == 0 || (length_ == 1 && line_[0] == '\x1a')) return true;
        return Deliver();
    }

    std::string_view Refused() const { return {line_, static_cast<size_t>(refusedLength_)}; }

private:
    bool DeliverInPlace(char* line, size_t length) {
        const char after = line[length];
        line[length] = '\0';
        const bool taken = reader_.OnLine(line, static_cast<int>(length), reader_.newFile_, file_);
        line[length] = after;
        if (taken) return true;
        std::memcpy(line_, line, length);  // kept for the message
        refusedLength_ = static_cast<int>(length);
        return false;
    }

    bool Deliver() {
        line_[length_] = '\0';
        int length = length_;
        length_ = 0;
        if (reader_.OnLine(line_, length, reader_.newFile_, file_)) return true;
        refusedLength_ = length;
        return false;
    }

    LineReader& reader_;
    platform::File& file_;
    LineEnds ends_;
    char line_[kMaxLongLine + 1] = {};
    int length_ = 0;
    int refusedLength_ = 0;
    bool skipping_ = false;
};

namespace {

bool ReportRefusal(const std::string& name, std::string_view line) {
    platform::ShowPrompt(name + ", Line says:" + std::string(WithoutLineEnding(line)), "Error in file");
    return false;
}

}  // namespace

bool LineReader::ReadTextFile(const std::string& path, platform::PathKind kind) {
    newFile_ = true;
    lineLimit_ = kMaxLine;
    sourceName_ = path;
    platform::File file;
    if (!file.Open(path, platform::OpenMode::ReadExisting, kind)) return false;
    Assembler assembler(*this, file);
    const auto chunk = MakeChunk();
    for (;;) {
        long n = file.Read(chunk.get(), kChunkSize);
        if (n <= 0) break;  // a failed read counts as the end of the file
        std::memset(chunk.get() + n, 0, kChunkPadding);
        if (!assembler.Feed(chunk.get(), static_cast<size_t>(n))) return ReportRefusal(path, assembler.Refused());
    }
    if (!assembler.Finish()) return ReportRefusal(path, assembler.Refused());
    return true;
}

bool LineReader::ReadTextBuffer(const std::string& name, std::string_view bytes) {
    newFile_ = true;
    lineLimit_ = kMaxLine;
    sourceName_ = name;
    platform::File none;
    Assembler assembler(*this, none);
    const auto chunk = MakeChunk();  // the caller's bytes are not ours to mark
    while (!bytes.empty()) {
        size_t n = std::min<size_t>(bytes.size(), kChunkSize);
        std::memcpy(chunk.get(), bytes.data(), n);
        std::memset(chunk.get() + n, 0, kChunkPadding);
        if (!assembler.Feed(chunk.get(), n)) return ReportRefusal(name, assembler.Refused());
        bytes.remove_prefix(n);
    }
    if (!assembler.Finish()) return ReportRefusal(name, assembler.Refused());
    return true;
}
