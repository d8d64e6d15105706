/*
 * Bounds values, points and whole boxes by growing intervals and axis-aligned boxes, and describes
 * oriented boxes by a placement and half sizes. Accumulation starts from Empty() and calls Include
 * for each item; IsEmpty then tells whether anything was added. A default-constructed box is
 * uninitialised and cannot serve as that start.
 */
#pragma once
// Intervals and axis-aligned boxes store the minimum first and the maximum
// second. The empty box has its minimum at +3e38 and its maximum at -3e38 on
// every axis, so growing it by a point or a box needs no special case.

#include "Engine/Base/Math/Algebra/Matrix.h"
#include <algorithm>

struct Box1f {
  FLOAT x0, x1;

  Box1f() = default;
  constexpr Box1f(FLOAT fMin, FLOAT fMax) : x0(fMin), x1(fMax) {}
  bool operator==(const Box1f &b) const = default;

  static constexpr Box1f Empty() { return Box1f(MTH_INFINITY, -MTH_INFINITY); }
  // Strict, so an interval holding one value is not empty: Empty() grown by 5 is (5, 5), of size
  // 0.
  BOOL IsEmpty() const { return x0 > x1; }
  // Check IsEmpty first: on the empty interval this subtraction goes far below zero and overflows
  // the float range.
  FLOAT Size() const { return x1 - x0; }
  // The stored bound comes first in min and max, which return their first argument when the
  // comparison fails, so a NaN leaves the interval unchanged.
  void Include(FLOAT f) { x0 = std::min(x0, f); x1 = std::max(x1, f); }
  // Including an empty interval changes nothing, as its bounds lose both comparisons.
  void Include(const Box1f &b) { x0 = std::min(x0, b.x0); x1 = std::max(x1, b.x1); }
};

struct Box2f {
  FLOAT x0, y0, x1, y1;

  Box2f() = default;
  constexpr Box2f(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1) : x0(fX0), y0(fY0), x1(fX1), y1(fY1) {}
  constexpr Box2f(const Vector2f &vMin, const Vector2f &vMax) : x0(vMin.x), y0(vMin.y), x1(vMax.x), y1(vMax.y) {}
  bool operator==(const Box2f &b) const = default;

  static constexpr Box2f Empty() { return Box2f(MTH_INFINITY, MTH_INFINITY, -MTH_INFINITY, -MTH_INFINITY); }
  // One inverted axis is enough, since no point can then lie inside.
  BOOL IsEmpty() const { return x0 > x1 || y0 > y1; }
  Vector2f Min() const { return Vector2f(x0, y0); }
  Vector2f Max() const { return Vector2f(x1, y1); }
  Vector2f Size() const { return Max() - Min(); }
  // For the empty box the opposite bounds cancel and this gives (0, 0), which looks like a real
  // centre; only IsEmpty tells them apart.
  Vector2f Center() const { return (Min() + Max()) * 0.5f; }
  void Include(const Vector2f &p) {
    x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
  }
  void Include(const Box2f &b) {
    x0 = std::min(x0, b.x0); y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1); y1 = std::max(y1, b.y1);
  }
};

// Pixel rectangle.
struct Box2l {
  SLONG x0, y0, x1, y1;

  Box2l() = default;
  constexpr Box2l(SLONG iX0, SLONG iY0, SLONG iX1, SLONG iY1) : x0(iX0), y0(iY0), x1(iX1), y1(iY1) {}
  bool operator==(const Box2l &b) const = default;
};

struct Box3f {
  FLOAT x0, y0, z0, x1, y1, z1;

  Box3f() = default;
  constexpr Box3f(FLOAT fX0, FLOAT fY0, FLOAT fZ0, FLOAT fX1, FLOAT fY1, FLOAT fZ1)
    : x0(fX0), y0(fY0), z0(fZ0), x1(fX1), y1(fY1), z1(fZ1) {}
  // The corners are stored as given, not sorted: passing (1, 1, 1) before (0, 0, 0) makes a box
  // that counts as empty.
  constexpr Box3f(const Vector3f &vMin, const Vector3f &vMax)
    : x0(vMin.x), y0(vMin.y), z0(vMin.z), x1(vMax.x), y1(vMax.y), z1(vMax.z) {}
  bool operator==(const Box3f &b) const = default;

  static constexpr Box3f Empty() {
    return Box3f(MTH_INFINITY, MTH_INFINITY, MTH_INFINITY, -MTH_INFINITY, -MTH_INFINITY, -MTH_INFINITY);
  }
  BOOL IsEmpty() const { return x0 > x1 || y0 > y1 || z0 > z1; }
  Vector3f Min() const { return Vector3f(x0, y0, z0); }
  Vector3f Max() const { return Vector3f(x1, y1, z1); }
  Vector3f Size() const { return Max() - Min(); }
  // Pairs with Size: the centre plus and minus half the size gives back the corners, up to
  // rounding. An OBox3f stores half sizes instead, so Size() must be halved when filling one.
  Vector3f Center() const { return (Min() + Max()) * 0.5f; }
  void Include(const Vector3f &p) {
    x0 = std::min(x0, p.x); y0 = std::min(y0, p.y); z0 = std::min(z0, p.z);
    x1 = std::max(x1, p.x); y1 = std::max(y1, p.y); z1 = std::max(z1, p.z);
  }
  void Include(const Box3f &b) {
    x0 = std::min(x0, b.x0); y0 = std::min(y0, b.y0); z0 = std::min(z0, b.z0);
    x1 = std::max(x1, b.x1); y1 = std::max(y1, b.y1); z1 = std::max(z1, b.z1);
  }
};

// Oriented box: the rotation columns of pl are its unit axes, the translation
// of pl its centre, and vr the half sizes along the axes.
struct OBox3f {
  Matrix34f pl;
  Vector3f vr;

  OBox3f() = default;
  constexpr OBox3f(const Matrix34f &mPlacement, const Vector3f &vHalfSizes) : pl(mPlacement), vr(vHalfSizes) {}
  bool operator==(const OBox3f &b) const = default;

  Vector3f Center() const { return pl.Translation(); }
  // The axis is in the frame the box is placed in; Center() plus Axis(i) times the matching half
  // size is the middle of a face.
  Vector3f Axis(INDEX iAxis) const { return pl.Rotation().Column(iAxis); }
  // Whether two oriented boxes overlap (separating-axis test).
  static BOOL Intersects(const OBox3f &a, const OBox3f &b);
};

static_assert(sizeof(Box1f) == 8 && sizeof(Box2f) == 16 && sizeof(Box2l) == 16, "box layouts");
// The maximum corner follows the minimum at byte 12 with no padding, so the six floats read in a
// row as two corners.
static_assert(sizeof(Box3f) == 24 && offsetof(Box3f, x1) == 12, "minimum corner, then maximum corner");
static_assert(sizeof(OBox3f) == 60 && offsetof(OBox3f, vr) == 48, "OBox3f layout");
static_assert(std::is_trivial_v<Box3f> && std::is_trivial_v<OBox3f> && std::is_trivial_v<Box2l>, "plain value types");
