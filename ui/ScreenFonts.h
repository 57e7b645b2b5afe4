#pragma once
// The six fonts of the main screen, all made from one "Tahoma" template at
// weight 600 (bold), created once and kept for the whole run.
#include "platform/Font.h"

enum class ScreenFont { Huge, Large, Medium, Small, Tiny, Title };

struct ScreenFonts {
    platform::Font huge;    // 38 x 14: box values, button captions
    platform::Font large;   // 29 x 10: information panel lines, wind speed
    platform::Font medium;  // 25 x 9: scale value, "Manual" wind button
    platform::Font small;   // 20 x 7: "Reset Pan", target header captions
    platform::Font tiny;    // 16 x 6: waypoint labels, "Manual" under the wind arrow
    platform::Font title;   // 12 x 4: the title line of every box

    const platform::Font& Get(ScreenFont font) const;
};

// Creates the fonts on the first call (on the user-interface thread at
// start-up); later calls answer the same fonts.
const ScreenFonts& CreateFonts();

// The numeric font selectors other screens pass, each family its own:
// boxes and buttons: 0 or 5 huge, 1 tiny, 2 small, 3 medium, 4 large, else small;
ScreenFont BoxFontSelector(int selector);
// information panels: 1 huge, 2 large, 3 medium, 4 small, 5 tiny, 6 title, else small;
ScreenFont PanelFontSelector(int selector);
// text panels: 0 title, 1 tiny, 3 medium, 4 large, 5 huge, else small.
ScreenFont TextPanelFontSelector(int selector);
