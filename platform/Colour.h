#pragma once
// A 24-bit colour. Screens name colours as GDI did: stock greys and
// COLORREF values such as 7 (red 7, a near black) for the course line.
#include <cstdint>

namespace platform {

struct Colour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    // The bitmap's pixel word, 0x00RRGGBB.
    constexpr uint32_t Rgb24() const {
        return (uint32_t{red} << 16) | (uint32_t{green} << 8) | uint32_t{blue};
    }
    static constexpr Colour FromRgb24(uint32_t rgb) {
        return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
    }
    // A Windows COLORREF, 0x00BBGGRR.
    static constexpr Colour FromColorRef(uint32_t ref) {
        return {static_cast<uint8_t>(ref), static_cast<uint8_t>(ref >> 8), static_cast<uint8_t>(ref >> 16)};
    }
    constexpr bool operator==(const Colour&) const = default;
};

inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kLightGrey{192, 192, 192};  // LTGRAY_BRUSH
inline constexpr Colour kGrey{128, 128, 128};        // the dark half of an etched edge

}  // namespace platform
