#pragma once
// Whole texts as runs of pixels, kept per canvas: the map draws the same
// two thousand labels frame after frame, and a label drawn from its runs
// costs little more than its pixels. Built from a font's cached glyphs
// (GlyphCache.h), placed the way cairo places them, so they carry
// cairo_show_text's pixels. A canvas belongs to one thread: no lock.
#include "platform/CanvasTypes.h"
#include "platform/cairo/GlyphCache.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// One text in one font, from its pen origin: x at the start of the text,
// y on the baseline.
struct TextRuns {
    // Placed from the pen origin, in order of rows, none touching another.
    std::vector<GlyphRun> runs;
    // The runs as whole stores of one, two or four pixels: byte offsets
    // from the ink box's top-left pixel in a bitmap of the canvas's row
    // stride. Runs that touch are joined first, and a run's stores may
    // overlap, so a whole text inside the clip costs a few instructions a
    // store. Each list is a whole number of fours (repeating its last).
    std::vector<int32_t> stores1, stores2, stores4;
    // Each store's first column from the ink box's left, in order: the
    // stores of a text cut on one side are then the whole ones of a prefix
    // (right side) or suffix (left side) and the few cut ones next to it.
    std::vector<int16_t> columns1, columns2, columns4;
    Rect ink;  // the box of the runs
    Rect box;  // cairo's box of the glyphs' metrics, rounded out
    // Runs placed from the text's start stand for every start only when no
    // glyph sits on a rounding tie that inexact advances could tip; such a
    // text is left to cairo.
    bool leaveToCairo = false;
};

// The runs of `count` glyphs drawn one after another, for rows `stride`
// bytes apart.
TextRuns MakeTextRuns(const Glyph* const* glyphs, size_t count, int stride);

class TextRunCache {
public:
    // `font` is the font's Serial(), never its address: a font made after
    // another was destroyed may sit at the same address.
    const TextRuns* Find(uint64_t font, std::string_view text) const;
    const TextRuns& Add(uint64_t font, std::string_view text, TextRuns runs);

    // The key's hash, cheap for the short texts of labels: Start, then Mix
    // for each eight bytes of the text (the last zero-padded), then folded
    // (the steps public so that tests can make keys that collide).
    static size_t Hash(uint64_t font, std::string_view text);
    static uint64_t Start(uint64_t font, size_t length) { return (font + length) * kOdd; }
    static uint64_t Mix(uint64_t state, uint64_t word) {
        const uint64_t h = (state ^ word) * kOdd;
        return h ^ (h >> 29);
    }

private:
    static constexpr uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    struct Key {
        uint64_t font;
        std::string text;
    };
    struct KeyView {
        uint64_t font;
        std::string_view text;
    };
    // Looked up by KeyView, so a lookup makes no string.
    struct Hasher {
        using is_transparent = void;
        size_t operator()(const Key& k) const { return Hash(k.font, k.text); }
        size_t operator()(const KeyView& k) const { return Hash(k.font, k.text); }
    };
    struct Same {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.font == b.font && std::string_view(a.text) == std::string_view(b.text);
        }
    };
    // Forgotten whole when full: a frame's labels are soon back.
    static constexpr size_t kCapacity = 4096;
    std::unordered_map<Key, TextRuns, Hasher, Same> runs_;
};

}  // namespace platform
