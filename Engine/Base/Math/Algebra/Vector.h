/*
 * Supplies the float and integer vectors that the matrices, quaternions, boxes and projections
 * build on. Arithmetic works component by component and returns new values, while the compound
 * forms change the vector in place and return it for chaining. Dot is the base of the measuring
 * functions: squared length, length and Normalize are all built on it, the last through
 * mthSafeReciprocalLength. The types must stay trivial and unpadded, which the assertions at the
 * end check.
 */
#pragma once
// Plain value vectors. Default construction leaves the members uninitialised;
// copies are bitwise and equality compares member by member.

#include "Engine/Base/Math/Numeric/Constants.h"
#include <cmath>
#include <type_traits>

struct Vector2f {
  FLOAT x, y;

  // Defaulted rather than written out, because a constructor that set the members would make the
  // type non-trivial. Code that needs zeros has to pass them.
  Vector2f() = default;
  constexpr Vector2f(FLOAT fX, FLOAT fY) : x(fX), y(fY) {}
  // Exact comparison with no tolerance: 0 equals -0, and a vector holding a NaN is not equal even
  // to itself.
  bool operator==(const Vector2f &v) const = default;

  Vector2f operator-() const { return Vector2f(-x, -y); }
  Vector2f operator+(const Vector2f &v) const { return Vector2f(x + v.x, y + v.y); }
  Vector2f operator-(const Vector2f &v) const { return Vector2f(x - v.x, y - v.y); }
  Vector2f operator*(FLOAT f) const { return Vector2f(x * f, y * f); }
  Vector2f operator/(FLOAT f) const { return Vector2f(x / f, y / f); }
  Vector2f &operator+=(const Vector2f &v) { x += v.x; y += v.y; return *this; }
  Vector2f &operator-=(const Vector2f &v) { x -= v.x; y -= v.y; return *this; }
  // The factor is taken by value, so v *= v.x scales both components by the old x even though x is
  // overwritten first.
  Vector2f &operator*=(FLOAT f) { x *= f; y *= f; return *this; }
  Vector2f &operator/=(FLOAT f) { x /= f; y /= f; return *this; }
};

// Integer pairs add and subtract without rounding; there is no scaling, length or conversion to
// the float vectors.
struct Vector2l {
  SLONG x, y;

  Vector2l() = default;
  constexpr Vector2l(SLONG iX, SLONG iY) : x(iX), y(iY) {}
  bool operator==(const Vector2l &v) const = default;

  Vector2l operator+(const Vector2l &v) const { return Vector2l(x + v.x, y + v.y); }
  Vector2l operator-(const Vector2l &v) const { return Vector2l(x - v.x, y - v.y); }
};

struct Vector3f {
  FLOAT x, y, z;

  Vector3f() = default;
  constexpr Vector3f(FLOAT fX, FLOAT fY, FLOAT fZ) : x(fX), y(fY), z(fZ) {}
  bool operator==(const Vector3f &v) const = default;

  Vector3f operator-() const { return Vector3f(-x, -y, -z); }
  Vector3f operator+(const Vector3f &v) const { return Vector3f(x + v.x, y + v.y, z + v.z); }
  Vector3f operator-(const Vector3f &v) const { return Vector3f(x - v.x, y - v.y, z - v.z); }
  Vector3f operator*(FLOAT f) const { return Vector3f(x * f, y * f, z * f); }
  // Each component is divided on its own. A zero divisor follows the floating-point rules:
  // infinities, or NaN where the component is zero too. Normalize takes another route for that
  // reason.
  Vector3f operator/(FLOAT f) const { return Vector3f(x / f, y / f, z / f); }
  Vector3f &operator+=(const Vector3f &v) { x += v.x; y += v.y; z += v.z; return *this; }
  // Subtracting a vector from itself gives zero, since each component reads only its own
  // counterpart.
  Vector3f &operator-=(const Vector3f &v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  Vector3f &operator*=(FLOAT f) { x *= f; y *= f; z *= f; return *this; }
  Vector3f &operator/=(FLOAT f) { x /= f; y /= f; z /= f; return *this; }
};

struct Vector4f {
  FLOAT x, y, z, w;

  Vector4f() = default;
  constexpr Vector4f(FLOAT fX, FLOAT fY, FLOAT fZ, FLOAT fW) : x(fX), y(fY), z(fZ), w(fW) {}
  // The caller chooses w; nothing is assumed about the vector being a point or a direction.
  constexpr Vector4f(const Vector3f &v, FLOAT fW) : x(v.x), y(v.y), z(v.z), w(fW) {}
  bool operator==(const Vector4f &v) const = default;

  // Drops w without dividing by it, so a clip-space position needs its perspective division done
  // separately.
  Vector3f XYZ() const { return Vector3f(x, y, z); }

  Vector4f operator-() const { return Vector4f(-x, -y, -z, -w); }
  Vector4f operator+(const Vector4f &v) const { return Vector4f(x + v.x, y + v.y, z + v.z, w + v.w); }
  Vector4f operator-(const Vector4f &v) const { return Vector4f(x - v.x, y - v.y, z - v.z, w - v.w); }
  Vector4f operator*(FLOAT f) const { return Vector4f(x * f, y * f, z * f, w * f); }
  Vector4f operator/(FLOAT f) const { return Vector4f(x / f, y / f, z / f, w / f); }
  Vector4f &operator+=(const Vector4f &v) { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
  Vector4f &operator-=(const Vector4f &v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
  Vector4f &operator*=(FLOAT f) { x *= f; y *= f; z *= f; w *= f; return *this; }
  Vector4f &operator/=(FLOAT f) { x /= f; y /= f; z /= f; w /= f; return *this; }
};

struct Vector4l {
  SLONG x, y, z, w;

  Vector4l() = default;
  constexpr Vector4l(SLONG iX, SLONG iY, SLONG iZ, SLONG iW) : x(iX), y(iY), z(iZ), w(iW) {}
  bool operator==(const Vector4l &v) const = default;
};

// These let the factor stand on the left; they forward to the member operators, so both orders
// give the same result.
inline Vector2f operator*(FLOAT f, const Vector2f &v) { return v * f; }
inline Vector3f operator*(FLOAT f, const Vector3f &v) { return v * f; }
inline Vector4f operator*(FLOAT f, const Vector4f &v) { return v * f; }

inline FLOAT Dot(const Vector2f &a, const Vector2f &b) { return a.x * b.x + a.y * b.y; }
inline FLOAT Dot(const Vector3f &a, const Vector3f &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Counts w like the other components, and so do the Vector4f length and Normalize. A plane held in
// a Vector4f must be scaled by the length of its x, y, z alone, as NormalisedPlane in
// Projection.cpp does.
inline FLOAT Dot(const Vector4f &a, const Vector4f &b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Right-handed: X x Y = Z, and swapping the arguments negates the result. Its length is the
// product of both lengths and the sine of the angle between them, so parallel vectors give zero.
inline Vector3f Cross(const Vector3f &a, const Vector3f &b) {
  return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Enough for comparing two lengths, as mthMakeTangentFrame does, without the cost of a root.
inline FLOAT LengthSquared(const Vector2f &v) { return Dot(v, v); }
inline FLOAT LengthSquared(const Vector3f &v) { return Dot(v, v); }
inline FLOAT LengthSquared(const Vector4f &v) { return Dot(v, v); }
inline FLOAT Length(const Vector2f &v) { return std::sqrt(Dot(v, v)); }
inline FLOAT Length(const Vector3f &v) { return std::sqrt(Dot(v, v)); }
inline FLOAT Length(const Vector4f &v) { return std::sqrt(Dot(v, v)); }

// Unit vector along v. The reciprocal length is clamped to the engine's
// infinity, so a zero vector stays zero instead of turning into NaNs.
inline FLOAT mthSafeReciprocalLength(FLOAT fLengthSquared) {
  // Takes the squared length, not the length: for (3, 4, 0) it gets 25 and returns 0.2, which
  // scales the vector to (0.6, 0.8, 0). For 0 the division gives a true infinity.
  const FLOAT fInv = 1.0f / std::sqrt(fLengthSquared);
  // Zero times a finite number is zero, but zero times infinity is NaN, hence the cap. A NaN fails
  // the comparison and yields the cap as well.
  return fInv < MTH_INFINITY ? fInv : MTH_INFINITY;
}
inline Vector2f Normalize(const Vector2f &v) { return v * mthSafeReciprocalLength(Dot(v, v)); }
inline Vector3f Normalize(const Vector3f &v) { return v * mthSafeReciprocalLength(Dot(v, v)); }
inline Vector4f Normalize(const Vector4f &v) { return v * mthSafeReciprocalLength(Dot(v, v)); }

static_assert(sizeof(Vector2f) == 8 && sizeof(Vector2l) == 8, "Vector2 layout");
static_assert(sizeof(Vector3f) == 12, "Vector3f layout");
static_assert(sizeof(Vector4f) == 16 && sizeof(Vector4l) == 16, "Vector4 layout");
// A default member value such as x = 0 would stop the build here.
static_assert(std::is_trivial_v<Vector3f> && std::is_standard_layout_v<Vector3f>, "plain value type");
static_assert(std::is_trivial_v<Vector4f> && std::is_trivial_v<Vector2l>, "plain value type");
