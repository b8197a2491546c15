#pragma once

#include <cstdint>

namespace engine {

// 0x00BBGGRR for ordinary colours; a top byte of 0xFF names a system colour, whose look the
// desktop decides (the low byte is the system colour's index).
using Colour = std::uint32_t;

inline constexpr Colour clWhite = 0xFFFFFF;
inline constexpr Colour clBlack = 0x000000;
inline constexpr Colour clYellow = 0x00FFFF;
inline constexpr Colour clBlue = 0xFF0000;
inline constexpr Colour clMaroon = 0x000080;
inline constexpr Colour clSilver = 0xC0C0C0;
inline constexpr Colour clCream = 0xF0FBFF;
inline constexpr Colour clWindowText = 0xFF000008;
inline constexpr Colour clBtnFace = 0xFF00000F;
inline constexpr Colour clInfoBk = 0xFF000018;

// What a memory cell's background says about its value.
inline constexpr Colour ReadColour = 0x0080C2FF;   // light orange: being read
inline constexpr Colour WrittenColour = clYellow;  // just written
inline constexpr Colour IdleColour = clInfoBk;     // at rest

inline constexpr Colour LineNumberColour = 0xE9E9E9;

constexpr bool isSystemColour(Colour c) {
    return (c >> 24) == 0xFF;
}
constexpr int redOf(Colour c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

}  // namespace engine
