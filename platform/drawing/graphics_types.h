// Value types shared by the drawing layer: colours, rectangles, points and the mode
// enumerations, with the numeric values the gauge code was designed against.
#pragma once

#include <cstdint>

namespace platform {

// 0xAARRGGBB, as brushes and pens take it.
using ARGB = std::uint32_t;
// 0x00BBGGRR, as system colours and the link colours are given.
using COLORREF = std::uint32_t;

constexpr COLORREF MakeColorRef(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr std::uint8_t RedOf(COLORREF c) { return std::uint8_t(c & 0xFF); }
constexpr std::uint8_t GreenOf(COLORREF c) { return std::uint8_t((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(COLORREF c) { return std::uint8_t((c >> 16) & 0xFF); }

// An opaque ARGB colour from the red, green and blue bytes of a COLORREF.
constexpr ARGB OpaqueArgbFromColorRef(COLORREF c) {
    return 0xFF000000u | (ARGB(RedOf(c)) << 16) | (ARGB(GreenOf(c)) << 8) | ARGB(BlueOf(c));
}

struct PointF {
    float X = 0;
    float Y = 0;
};

struct Rect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

struct RectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    RectF() = default;
    RectF(float x, float y, float w, float h) : X(x), Y(y), Width(w), Height(h) {}
};

enum class SmoothingMode : int {
    Default = 0,
    HighSpeed = 1,
    HighQuality = 2,
    None = 3,
    AntiAlias = 4,
};

enum class TextRenderingHint : int {
    SystemDefault = 0,
    SingleBitPerPixelGridFit = 1,
    SingleBitPerPixel = 2,
    AntiAliasGridFit = 3,
    AntiAlias = 4,
    ClearTypeGridFit = 5,
};

enum class StringAlignment : int {
    Near = 0,
    Center = 1,
    Far = 2,
};

enum class LinearGradientMode : int {
    Horizontal = 0,
    Vertical = 1,
};

enum class WrapMode : int {
    Tile = 0,
    TileFlipX = 1,
    TileFlipY = 2,
    TileFlipXY = 3,
    Clamp = 4,
};

enum class DashStyle : int {
    Solid = 0,
    Dash = 1,
};

enum class MatrixOrder : int {
    Prepend = 0,
    Append = 1,
};

}  // namespace platform
