#pragma once
#include <cstdint>

// A colour as the system stores it: 0x00BBGGRR (0x0000FF is red).
using COLORREF = std::uint32_t;

constexpr COLORREF makeRgb(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int rgbRed(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int rgbGreen(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int rgbBlue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }
