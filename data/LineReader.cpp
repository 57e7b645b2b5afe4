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

    // False when OnLine refused a line. Whole runs of bytes are looked
    // through for the line end and copied at once.
    bool Feed(const char* bytes, size_t size) {
        size_t i = 0;
        while (i < size) {
            const char* from = bytes + i;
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
    char chunk[kChunkSize];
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
    while (!bytes.empty()) {
        size_t n = std::min<size_t>(bytes.size(), kChunkSize);
        if (!assembler.Feed(bytes.data(), n)) return ReportRefusal(name, assembler.Refused());
        bytes.remove_prefix(n);
    }
    if (!assembler.Finish()) return ReportRefusal(name, assembler.Refused());
    return true;
}
