#pragma once
// Logical fonts as CreateFontIndirect made them: a cell height, an average
// character width and a weight. The face is Wine's Tahoma (bold synthesised
// above weight 550), DejaVu Sans when Tahoma is missing. The cell really is
// `height` pixels, split into ascent and descent by the OS/2 table's
// winAscent and winDescent, and the average width is the letter-frequency
// weighted average of a-z and space (the OS/2 version 0-2 definition).
//
// FreeType's library is not thread-safe, so a FontLibrary loads every face
// in its constructor (call it once at start-up, on one thread); creating
// fonts later is thread-safe, and a Font is a small copyable handle, valid as
// long as its library lives.
#include <memory>
#include <string>
#include <cstdint>
#include <vector>

struct _cairo_scaled_font;

namespace platform {

struct FontRequest {
    int height = 12;        // cell height in pixels
    int averageWidth = 0;   // 0: natural proportions for the height
    int weight = 400;       // above 550 is bold
    std::string name;       // shown by the canvas recorder ("FontHuge"); optional
};

struct FontData;

class Font {
public:
    Font() = default;  // no font: text draws nothing and measures 0
    explicit Font(const FontData* data) : data_(data) {}

    bool Valid() const { return data_ != nullptr; }
    int Height() const;
    int AverageWidth() const;
    int Ascent() const;
    int Descent() const;
    bool Bold() const;
    // The recorder's name: the request's name, else "Font<height>x<width>".
    const std::string& Name() const;
    _cairo_scaled_font* Scaled() const;
    const FontData* Data() const { return data_; }
    // A number no other font of this process has had, also across
    // libraries: caches keyed by it cannot mistake a later font that
    // happens to reuse a destroyed one's address. 0 for no font.
    uint64_t Serial() const;

    bool operator==(const Font& other) const { return data_ == other.data_; }

private:
    const FontData* data_ = nullptr;
};

// The file Tahoma is looked for first, then the fallbacks; VANTORA_FONT, when
// set, names one file used before all of them.
std::vector<std::string> DefaultFontFiles();

class FontLibrary {
public:
    // `files` in order of preference; a file that cannot be loaded is skipped.
    // A DejaVu Sans file is paired with its -Bold sibling for bold fonts; any
    // other face gets a synthesised bold.
    explicit FontLibrary(const std::vector<std::string>& files = DefaultFontFiles());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The loaded face file; empty when none could be loaded.
    const std::string& FaceFile() const;
    // The same request gives the same Font. Invalid when no face was loaded.
    Font Create(const FontRequest& request);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The program's library, built on first use (do that on the UI thread
// during start-up).
FontLibrary& Fonts();

}  // namespace platform
