// The canvas's cache of text runs tells its keys apart by font and text even
// where their hashes collide (keys made to collide from the hash's steps).
#include "platform/cairo/TextRuns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using platform::TextRunCache;
using platform::TextRuns;

TextRuns RunsOfWidth(int width) {
    TextRuns runs;
    runs.ink = platform::Rect{0, 0, width, 1};
    return runs;
}

uint64_t Word(const std::string& text, size_t at) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    return word;
}

TEST(TextRunCache, KeysWhoseHashesCollideStayApart) {
    // Same font, two 16-byte texts: the second word of one undoes what
    // its different first word did.
    const std::string a = "ABCDEFGHIJKLMNOP";
    std::string b = "abcdefghIJKLMNOP";
    const uint64_t start = TextRunCache::Start(7, 16);
    const uint64_t second = TextRunCache::Mix(start, Word(a, 0)) ^ TextRunCache::Mix(start, Word(b, 0)) ^ Word(a, 8);
    std::memcpy(b.data() + 8, &second, 8);
    // Fonts one apart, texts one byte longer and shorter, the extra byte 0.
    const std::string c("a\0", 2), d = "a";
    ASSERT_EQ(TextRunCache::Hash(7, a), TextRunCache::Hash(7, b));
    ASSERT_EQ(TextRunCache::Hash(7, c), TextRunCache::Hash(8, d));

    TextRunCache cache;
    cache.Add(7, a, RunsOfWidth(1));
    cache.Add(7, b, RunsOfWidth(2));
    cache.Add(7, c, RunsOfWidth(3));
    cache.Add(8, d, RunsOfWidth(4));
    const struct {
        uint64_t font;
        std::string text;
        int width;  // 0: not cached
    } cases[] = {{7, a, 1}, {7, b, 2}, {7, c, 3}, {8, d, 4}, {8, a, 0}, {7, d, 0}, {7, a.substr(0, 15), 0}};
    for (const auto& k : cases) {
        const TextRuns* found = cache.Find(k.font, k.text);
        if (k.width == 0) {
            EXPECT_EQ(found, nullptr) << k.font << " " << k.text.size();
        } else {
            ASSERT_NE(found, nullptr) << k.font << " " << k.text.size();
            EXPECT_EQ(found->ink.right, k.width) << k.font << " " << k.text.size();
        }
    }
}

}  // namespace
