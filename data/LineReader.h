#pragma once
// The one reader of text files: reads a file in 64 KiB chunks (a read costs
// about as much as a few hundred lines), cuts the bytes into lines of at most
// 99 bytes and hands each line to OnLine.
//
// Lines keep their line ending. A line longer than 99 bytes is delivered as
// its first 99 bytes and the rest of it is skipped (delivering the rest as
// further lines turned the tails of long comments into waypoints and ended real
// airspace files). A last line without a line ending is delivered too, unless
// it is only the DOS end-of-file byte (0x1A).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Files.h"

class LineReader {
public:
    static constexpr int kChunkSize = 64 * 1024;
    static constexpr int kMaxLine = 99;
    // Lines of the comma-separated waypoint format run to several hundred
    // bytes; a subclass may read a file's later lines up to this length.
    static constexpr int kMaxLongLine = 1023;

    virtual ~LineReader() = default;

    // True when the whole file was read. A file that cannot be opened answers
    // false without a message; a refused line shows "Error in file".
    [[nodiscard]] bool ReadTextFile(const std::string& path, platform::PathKind kind = platform::PathKind::Device);

    // The same over bytes already in memory (`name` stands in the message).
    [[nodiscard]] bool ReadTextBuffer(const std::string& name, std::string_view bytes);

protected:
    // One line (NUL-terminated, with its line ending, `length` bytes). The
    // subclass clears `newFile` when it sees a file's first line. `file` is the
    // open file (not open when reading from memory). False stops the file.
    virtual bool OnLine(const char* line, int length, bool& newFile, platform::File& file) = 0;

    // The longest line delivered whole, from kMaxLine (every file starts with
    // it) up to kMaxLongLine; OnLine may raise it for the lines that follow.
    // The path or name of the file being read: its ending hints at the format.
    const std::string& SourceName() const { return sourceName_; }

    void SetLineLimit(int limit) { lineLimit_ = limit < kMaxLine ? kMaxLine : (limit > kMaxLongLine ? kMaxLongLine : limit); }

private:
    class Assembler;
    bool newFile_ = false;
    int lineLimit_ = kMaxLine;
    std::string sourceName_;
};
