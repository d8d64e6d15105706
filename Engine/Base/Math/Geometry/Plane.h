#pragma once
// Plane4f: normal (x, y, z) and offset w; a point p is on the positive (inner)
// side when dot(normal, p) + w >= 0. Ray3f: origin and a direction that need
// not be unit; distances along the ray are in units of the direction.

#include "Engine/Base/Math/Algebra/Vector.h"
#include <cstddef>

struct Plane4f {
  FLOAT x, y, z, w;

  Plane4f() = default;
  constexpr Plane4f(FLOAT fX, FLOAT fY, FLOAT fZ, FLOAT fW) : x(fX), y(fY), z(fZ), w(fW) {}
  constexpr Plane4f(const Vector3f &vNormal, FLOAT fOffset) : x(vNormal.x), y(vNormal.y), z(vNormal.z), w(fOffset) {}
  bool operator==(const Plane4f &pl) const = default;

  Vector3f Normal() const { return Vector3f(x, y, z); }
  // Signed distance of a point (in units of the normal's length); >= 0 is the positive side.
  FLOAT PointDistance(const Vector3f &p) const { return x * p.x + y * p.y + z * p.z + w; }
};

struct Ray3f {
  Vector3f pos;
  Vector3f dir;

  Ray3f() = default;
  constexpr Ray3f(const Vector3f &vPos, const Vector3f &vDir) : pos(vPos), dir(vDir) {}
  bool operator==(const Ray3f &r) const = default;

  Vector3f PointAt(FLOAT fT) const { return pos + dir * fT; }
};

static_assert(sizeof(Plane4f) == 16 && offsetof(Plane4f, w) == 12, "Plane4f layout");
static_assert(sizeof(Ray3f) == 24 && offsetof(Ray3f, dir) == 12, "Ray3f layout");
static_assert(std::is_trivial_v<Plane4f> && std::is_trivial_v<Ray3f>, "plain value types");

// The vector mirrored in the plane through the origin of the unit normal:
// v - 2 (v . n) n.
inline Vector3f mthReflectAcrossPlane(const Vector3f &v, const Vector3f &vNormal) {
  return v - vNormal * (2.0f * Dot(v, vNormal));
}
