#include "data/LineReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "data/Text.h"
#include "platform/Files.h"
#include "platform/Prompt.h"

// Cuts chunks into lines and delivers them; remembers the partial line carried
// from one chunk into the next.
class LineReader::Assembler {
public:
    Assembler(LineReader& reader, platform::File& file) : reader_(reader), file_(file) {}

    // False when OnLine refused a line. A line lying whole in `bytes` is
    // delivered where it lies, ended by a NUL put in the byte after it for
    // the time of the call (bytes[size] must exist); the pieces of a line
    // split between chunks, or cut at the limit, are copied together.
    bool Feed(char* bytes, size_t size) {
        size_t i = 0;
        while (i < size) {
            char* from = bytes + i;
            if (length_ == 0 && !skipping_) {
                const size_t limit = std::min(size - i, static_cast<size_t>(reader_.lineLimit_));
                if (const void* end = std::memchr(from, '\n', limit)) {
                    const size_t take = static_cast<size_t>(static_cast<const char*>(end) - from) + 1;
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
    char chunk[kChunkSize + 1];  // one byte more to end a line in place
    for (;;) {
        long n = file.Read(chunk, kChunkSize);
        if (n <= 0) break;  // a failed read counts as the end of the file
        if (!assembler.Feed(chunk, static_cast<size_t>(n))) return ReportRefusal(path, assembler.Refused());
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
    char chunk[kChunkSize + 1];  // the caller's bytes are not ours to mark
    while (!bytes.empty()) {
        size_t n = std::min<size_t>(bytes.size(), kChunkSize);
        std::memcpy(chunk, bytes.data(), n);
        if (!assembler.Feed(chunk, n)) return ReportRefusal(name, assembler.Refused());
        bytes.remove_prefix(n);
    }
    if (!assembler.Finish()) return ReportRefusal(name, assembler.Refused());
    return true;
}
