#include <random>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/LineReader.h"

namespace {

// Records what reaches OnLine; refuses lines starting with '!'.
class Recorder final : public LineReader {
public:
    std::vector<std::string> lines;
    int newFileSeen = 0;

protected:
    bool OnLine(const char* line, int length, bool& newFile, platform::File&) override {
        if (newFile) ++newFileSeen;
        newFile = false;
        EXPECT_EQ(line[length], '\0');
        lines.emplace_back(line, static_cast<size_t>(length));
        return line[0] != '!';
    }
};

TEST(LineReader, CutsLinesKeepingTheirEndings) {
    struct Case {
        const char* legend;
        std::string input;
        std::vector<std::string> expected;
    };
    const std::string long150 = std::string(148, 'x') + "\r\n";
    const std::string exactly100 = std::string(98, 'y') + "\r\n";
    const Case cases[] = {
        {"CR LF and LF endings are kept", "a\r\nb\nc\r\n", {"a\r\n", "b\n", "c\r\n"}},
        {"a long line gives its first 99 bytes; the rest is skipped",
         long150 + "next\r\n",
         {std::string(99, 'x'), "next\r\n"}},
        {"a 100-byte line leaves no lone LF", exactly100 + "z\r\n", {std::string(98, 'y') + "\r", "z\r\n"}},
        {"a last line without ending is delivered", "a\r\nlast", {"a\r\n", "last"}},
        {"a DOS end-of-file byte at the end is not a line", "a\r\n\x1a", {"a\r\n"}},
        {"an empty file has no lines", "", {}},
    };
    for (const Case& c : cases) {
        Recorder r;
        EXPECT_TRUE(r.ReadTextBuffer("f", c.input)) << c.legend;
        EXPECT_EQ(r.lines, c.expected) << c.legend;
    }
}

TEST(LineReader, CarriesALineAcrossChunks) {
    // Lines of 5 bytes end 5 to 9 bytes before the first chunk's end, so the
    // next line of 12 straddles the chunk boundary.
    const int shortLines = LineReader::kChunkSize / 5 - 1;
    std::string bytes;
    for (int i = 0; i < shortLines; ++i) bytes += "abc\r\n";
    ASSERT_LT(bytes.size() + 4, static_cast<size_t>(LineReader::kChunkSize));
    bytes += "0123456789\r\nk\r\n";
    ASSERT_GT(bytes.size() - 3, static_cast<size_t>(LineReader::kChunkSize));
    Recorder r;
    ASSERT_TRUE(r.ReadTextBuffer("f", bytes));
    ASSERT_EQ(r.lines.size(), static_cast<size_t>(shortLines + 2));
    EXPECT_EQ(r.lines[shortLines], "0123456789\r\n");
    EXPECT_EQ(r.lines[shortLines + 1], "k\r\n");
}

// Lines of every length up to past the limit, many chunks long, so that
// short, exactly-limit and over-long lines fall on every kind of chunk
// boundary; read from a file and from memory alike, each line must be what
// the rules make of it (a longer line: its first 99 bytes, the rest skipped).
TEST(LineReader, EveryLineOverChunkBoundariesFromFileAndMemory) {
    std::mt19937 random(18);
    std::string bytes;
    std::vector<std::string> expected;
    while (bytes.size() < 5 * LineReader::kChunkSize) {
        const size_t length = random() % 4 == 0 ? 95 + random() % 10 : 1 + random() % 140;
        std::string line(length - 1, 'a');
        for (char& c : line) c = static_cast<char>('a' + random() % 26);
        line += '\n';
        bytes += line;
        expected.push_back(line.substr(0, LineReader::kMaxLine));
    }
    bytes += "last";
    expected.push_back("last");
    TempRoot root;
    root.Write("My Documents/SUAsandWPs/long.dat", bytes);
    Recorder fromFile, fromMemory;
    ASSERT_TRUE(fromFile.ReadTextFile("\\My Documents\\SUAsandWPs\\long.dat"));
    ASSERT_TRUE(fromMemory.ReadTextBuffer("long.dat", bytes));
    EXPECT_EQ(fromFile.lines, expected);
    EXPECT_EQ(fromMemory.lines, expected);
}

TEST(LineReader, RefusedLineEndsTheFileWithItsMessage) {
    PromptRecorder prompts;
    Recorder r;
    EXPECT_FALSE(r.ReadTextBuffer("\\My Documents\\x.sua", "ok\r\n!bad line\r\nnever\r\n"));
    EXPECT_EQ(r.lines.size(), 2u);
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_EQ(prompts.seen[0].title, "Error in file");
    EXPECT_EQ(prompts.seen[0].text, "\\My Documents\\x.sua, Line says:!bad line");
}

TEST(LineReader, ReadsFilesUnderTheRootAndSkipsMissingOnesSilently) {
    TempRoot root;
    root.Write("My Documents/SUAsandWPs/a.dat", "one\r\ntwo\r\n");
    PromptRecorder prompts;
    Recorder r;
    EXPECT_TRUE(r.ReadTextFile("\\My Documents\\SUAsandWPs\\a.dat"));
    EXPECT_FALSE(r.ReadTextFile("\\My Documents\\SUAsandWPs\\gone.dat"));
    EXPECT_TRUE(r.ReadTextFile("\\My Documents\\SUAsandWPs\\a.dat"));
    EXPECT_EQ(r.lines, (std::vector<std::string>{"one\r\n", "two\r\n", "one\r\n", "two\r\n"}));
    EXPECT_EQ(r.newFileSeen, 2);  // the flag is set again for every file
    EXPECT_TRUE(prompts.seen.empty());
}

}  // namespace
