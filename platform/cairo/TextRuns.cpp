#include "platform/cairo/TextRuns.h"

#include "platform/PixelStores.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace platform {
namespace {

int FloorDiv256(int64_t v) { return static_cast<int>(v >= 0 ? v / 256 : -((-v + 255) / 256)); }

// The runs joined where they touch or overlap (a row's glyphs often do),
// in order of rows, then cut into stores (SplitRun).
void PlanStores(TextRuns& text, int stride) {
    std::vector<GlyphRun>& runs = text.runs;
    std::sort(runs.begin(), runs.end(),
              [](const GlyphRun& a, const GlyphRun& b) { return a.dy != b.dy ? a.dy < b.dy : a.x0 < b.x0; });
    size_t joined = 0;
    for (const GlyphRun& run : runs) {
        if (run.x1 <= run.x0) continue;
        if (joined > 0 && runs[joined - 1].dy == run.dy && run.x0 <= runs[joined - 1].x1) {
            runs[joined - 1].x1 = std::max(runs[joined - 1].x1, run.x1);
        } else {
            runs[joined++] = run;
        }
    }
    runs.resize(joined);
    for (const GlyphRun& run : runs) {
        const int32_t offset = (run.dy - text.ink.top) * stride + (run.x0 - text.ink.left) * 4;
        const int length = run.x1 - run.x0;
        const auto column = static_cast<int16_t>(run.x0 - text.ink.left);
        SplitRun(length, [&](int width, int from) {
            auto& stores = width == 1 ? text.stores1 : width == 2 ? text.stores2 : text.stores4;
            auto& columns = width == 1 ? text.columns1 : width == 2 ? text.columns2 : text.columns4;
            stores.push_back(offset + from * 4);
            columns.push_back(static_cast<int16_t>(column + from));
        });
    }
    // In order of columns (the order of stores of one colour is free), and
    // a whole number of fours: the last store repeated costs less than a
    // loop for the rest.
    const auto order = [](std::vector<int32_t>& stores, std::vector<int16_t>& columns) {
        std::vector<std::pair<int16_t, int32_t>> pairs(stores.size());
        for (size_t k = 0; k < stores.size(); ++k) pairs[k] = {columns[k], stores[k]};
        std::sort(pairs.begin(), pairs.end());
        for (size_t k = 0; k < stores.size(); ++k) columns[k] = pairs[k].first, stores[k] = pairs[k].second;
        while (stores.size() % 4 != 0) {
            stores.push_back(stores.back());
            columns.push_back(columns.back());
        }
    };
    order(text.stores1, text.columns1);
    order(text.stores2, text.columns2);
    order(text.stores4, text.columns4);
}

}  // namespace

// cairo's pen: exact advances summed from the start (whole multiples of
// 1/64 pixel, so sums are exact and the text's pixel origin only shifts
// them), each glyph at the pen rounded to the nearest pixel, halves upwards.
TextRuns MakeTextRuns(const Glyph* const* glyphs, size_t count, int stride) {
    TextRuns text;
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool anyInk = false;
    bool inexact = false;
    double pen = 0;
    for (size_t i = 0; i < count; ++i) {
        const Glyph& glyph = *glyphs[i];
        // Advances in whole 1/64 pixels sum exactly from any start; other
        // sums may round differently from another start, which matters only
        // next to a tie of the rounding.
        const double onPixel = pen + 0.5 - std::floor(pen + 0.5), onBox = pen * 256 - std::floor(pen * 256);
        if (inexact && (onPixel < 1e-6 || onPixel > 1 - 1e-6 || std::fabs(onBox - 0.5) < 1e-6)) {
            text.leaveToCairo = true;
        }
        inexact = inexact || glyph.advance * 64 != std::floor(glyph.advance * 64);
        const int64_t at256 = std::llround(pen * 256);
        left = i == 0 ? at256 + glyph.boxLeft : std::min(left, at256 + glyph.boxLeft);
        right = i == 0 ? at256 + glyph.boxRight : std::max(right, at256 + glyph.boxRight);
        top = i == 0 ? glyph.boxTop : std::min(top, glyph.boxTop);
        bottom = i == 0 ? glyph.boxBottom : std::max(bottom, glyph.boxBottom);
        const int at = static_cast<int>(std::floor(pen + 0.5));
        for (const GlyphRun& run : glyph.runs) {
            const GlyphRun placed{run.dy, static_cast<int16_t>(at + run.x0), static_cast<int16_t>(at + run.x1)};
            text.runs.push_back(placed);
            if (!anyInk) {
                text.ink = Rect{placed.x0, placed.dy, placed.x1, placed.dy + 1};
                anyInk = true;
            } else {
                text.ink = Rect{std::min<int>(text.ink.left, placed.x0), std::min<int>(text.ink.top, placed.dy),
                                std::max<int>(text.ink.right, placed.x1), std::max<int>(text.ink.bottom, placed.dy + 1)};
            }
        }
        pen += glyph.advance;
    }
    if (count > 0) {
        text.box = Rect{FloorDiv256(left), FloorDiv256(top), -FloorDiv256(-right), -FloorDiv256(-bottom)};
    }
    PlanStores(text, stride);
    return text;
}

// Eight bytes at a time, multiplied and folded: a label costs a few
// multiplications instead of a byte-wise hash.
size_t TextRunCache::Hash(uint64_t font, std::string_view text) {
    uint64_t h = Start(font, text.size());
    const char* p = text.data();
    size_t left = text.size();
    for (; left >= 8; p += 8, left -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = Mix(h, word);
    }
    if (left > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, left);
        h = Mix(h, word);
    }
    return static_cast<size_t>(h ^ (h >> 32));
}

const TextRuns* TextRunCache::Find(uint64_t font, std::string_view text) const {
    const auto found = runs_.find(KeyView{font, text});
    return found == runs_.end() ? nullptr : &found->second;
}

const TextRuns& TextRunCache::Add(uint64_t font, std::string_view text, TextRuns runs) {
    if (runs_.size() >= kCapacity) {
        runs_.clear();
    }
    return runs_.insert_or_assign(Key{font, std::string(text)}, std::move(runs)).first->second;
}

}  // namespace platform
