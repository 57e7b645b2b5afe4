/*
 * Builds the six screen fonts once, all at one weight, and hands them out by enum. Three separate
 * tables turn the integer font selectors of boxes, information panels and text panels into that
 * enum. MakeFonts runs only inside CreateFonts' function-local static, so every caller shares the
 * same ScreenFonts.
 */
#include "ui/ScreenFonts.h"

namespace {

constexpr int kScreenFontWeight = 600;

ScreenFonts MakeFonts() {
    platform::FontLibrary& library = platform::Fonts();
    // Each font differs only in height, width and name; all six use weight 600.
    auto make = [&library](int height, int width, const char* name) {
        return library.Create({height, width, kScreenFontWeight, name});
    };
    return {make(38, 14, "FontHuge"), make(29, 10, "FontLarge"), make(25, 9, "FontMedium"),
            make(20, 7, "FontSmall"), make(16, 6, "FontTiny"), make(12, 4, "FontTitle")};
}

}  // namespace

const platform::Font& ScreenFonts::Get(ScreenFont font) const {
    switch (font) {
        case ScreenFont::Huge: return huge;
        case ScreenFont::Large: return large;
        case ScreenFont::Medium: return medium;
        case ScreenFont::Small: return small;
        case ScreenFont::Tiny: return tiny;
        case ScreenFont::Title: return title;
    }
    // Reached only for a value outside the six enumerators; it falls back to the small font, the
    // same default the selectors use.
    return small;
}

const ScreenFonts& CreateFonts() {
    // Initialised on the first call only; every later call returns this same object for the rest
    // of the run.
    static const ScreenFonts fonts = MakeFonts();
    return fonts;
}

ScreenFont BoxFontSelector(int selector) {
    switch (selector) {
        // Selectors 0 and 5 both give the huge font; 2 and any unlisted value, negatives included,
        // give small.
        case 0:
        case 5: return ScreenFont::Huge;
        case 1: return ScreenFont::Tiny;
        case 3: return ScreenFont::Medium;
        case 4: return ScreenFont::Large;
        default: return ScreenFont::Small;
    }
}

ScreenFont PanelFontSelector(int selector) {
    switch (selector) {
        case 1: return ScreenFont::Huge;
        case 2: return ScreenFont::Large;
        case 3: return ScreenFont::Medium;
        case 5: return ScreenFont::Tiny;
        case 6: return ScreenFont::Title;
        default: return ScreenFont::Small;
    }
}

ScreenFont TextPanelFontSelector(int selector) {
    switch (selector) {
        case 0: return ScreenFont::Title;
        case 1: return ScreenFont::Tiny;
        case 3: return ScreenFont::Medium;
        case 4: return ScreenFont::Large;
        case 5: return ScreenFont::Huge;
        default: return ScreenFont::Small;
    }
}
