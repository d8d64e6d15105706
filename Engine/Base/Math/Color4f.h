/*
 * Holds colours as floats for arithmetic and packs or unpacks byte channels in a COLOR word. The
 * float types work channel by channel without clamping, so sums may pass 1 and differences may
 * fall below 0. The packing functions are constexpr, and colFromRGBA and the four channel readers
 * undo each other.
 */
#pragma once
// Float colours (linear) for shaders and light parameters, and the byte
// layout of the packed COLOR word: 0xAARRGGBB.

#include "Engine/Base/Types.h"
#include <cstddef>
#include <type_traits>

struct Color3f {
  FLOAT r, g, b;

  Color3f() = default;
  constexpr Color3f(FLOAT fR, FLOAT fG, FLOAT fB) : r(fR), g(fG), b(fB) {}
  bool operator==(const Color3f &c) const = default;

  Color3f operator+(const Color3f &c) const { return Color3f(r + c.r, g + c.g, b + c.b); }
  Color3f operator-(const Color3f &c) const { return Color3f(r - c.r, g - c.g, b - c.b); }
  Color3f operator*(FLOAT f) const { return Color3f(r * f, g * f, b * f); }
};

struct Color4f {
  FLOAT r, g, b, a;

  Color4f() = default;
  constexpr Color4f(FLOAT fR, FLOAT fG, FLOAT fB, FLOAT fA) : r(fR), g(fG), b(fB), a(fA) {}
  constexpr Color4f(const Color3f &c, FLOAT fA) : r(c.r), g(c.g), b(c.b), a(fA) {}
  bool operator==(const Color4f &c) const = default;

  Color3f RGB() const { return Color3f(r, g, b); }

  Color4f operator+(const Color4f &c) const { return Color4f(r + c.r, g + c.g, b + c.b, a + c.a); }
  Color4f operator-(const Color4f &c) const { return Color4f(r - c.r, g - c.g, b - c.b, a - c.a); }
  // Alpha is scaled together with the colour; to dim the colour alone, scale RGB() and rejoin it
  // with the old alpha.
  Color4f operator*(FLOAT f) const { return Color4f(r * f, g * f, b * f, a * f); }
};

constexpr COLOR colFromRGBA(UBYTE ubR, UBYTE ubG, UBYTE ubB, UBYTE ubA) {
  // Each byte is widened before its shift, as a UBYTE would otherwise promote to int, where 0xFF
  // << 24 does not fit. Red 0x11, green 0x22, blue 0x33 and alpha 0x44 give 0x44112233.
  return ((COLOR)ubA << 24) | ((COLOR)ubR << 16) | ((COLOR)ubG << 8) | (COLOR)ubB;
}
constexpr UBYTE colAlpha(COLOR col) { return (UBYTE)(col >> 24); }
// The cast keeps the low eight bits, dropping the alpha left above red.
constexpr UBYTE colRed(COLOR col) { return (UBYTE)(col >> 16); }
constexpr UBYTE colGreen(COLOR col) { return (UBYTE)(col >> 8); }
constexpr UBYTE colBlue(COLOR col) { return (UBYTE)col; }

static_assert(sizeof(Color3f) == 12 && sizeof(Color4f) == 16 && offsetof(Color4f, a) == 12, "colour layouts");
static_assert(sizeof(COLOR) == 4, "packed colour is one 32-bit word");
static_assert(std::is_trivial_v<Color3f> && std::is_trivial_v<Color4f>, "plain value types");
