#pragma once
// Quaternions stored x, y, z, w (the scalar part last) with the Hamilton
// product, and the placement QuatVect: a rotation, then a position.

#include "Engine/Base/Math/Algebra/Matrix.h"

struct Quaternion {
  FLOAT x, y, z, w;

  Quaternion() = default;
  constexpr Quaternion(FLOAT fX, FLOAT fY, FLOAT fZ, FLOAT fW) : x(fX), y(fY), z(fZ), w(fW) {}
  bool operator==(const Quaternion &q) const = default;

  static constexpr Quaternion Identity() { return Quaternion(0, 0, 0, 1); }

  Vector3f Vector() const { return Vector3f(x, y, z); }
  // The inverse rotation of a unit quaternion.
  Quaternion Conjugate() const { return Quaternion(-x, -y, -z, w); }

  Quaternion operator-() const { return Quaternion(-x, -y, -z, -w); }
  Quaternion operator+(const Quaternion &q) const { return Quaternion(x + q.x, y + q.y, z + q.z, w + q.w); }
  Quaternion operator-(const Quaternion &q) const { return Quaternion(x - q.x, y - q.y, z - q.z, w - q.w); }
  Quaternion operator*(FLOAT f) const { return Quaternion(x * f, y * f, z * f, w * f); }
  // Hamilton product: the rotation of q applied first, then this one.
  Quaternion operator*(const Quaternion &q) const {
    return Quaternion(w * q.x + x * q.w + y * q.z - z * q.y,
                      w * q.y - x * q.z + y * q.w + z * q.x,
                      w * q.z + x * q.y - y * q.x + z * q.w,
                      w * q.w - x * q.x - y * q.y - z * q.z);
  }

  // Rotates a vector by a unit quaternion: R(q) * v.
  Vector3f Rotate(const Vector3f &v) const {
    const Vector3f vQ = Vector();
    const Vector3f vT = Cross(vQ, v) * 2.0f;
    return v + vT * w + Cross(vQ, vT);
  }
};

inline FLOAT Dot(const Quaternion &a, const Quaternion &b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline FLOAT Length(const Quaternion &q) { return std::sqrt(Dot(q, q)); }
inline Quaternion Normalize(const Quaternion &q) { return q * mthSafeReciprocalLength(Dot(q, q)); }

// The rotation matrix of a unit quaternion.
inline Matrix33f mthQuaternionToMatrix(const Quaternion &q) {
  const FLOAT x = q.x, y = q.y, z = q.z, w = q.w;
  return Matrix33f(1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y),
                   2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x),
                   2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y));
}

// Places an object: a point p of the object lies at R(q) * p + v in the parent frame.
struct QuatVect {
  Quaternion q;
  Vector3f v;

  QuatVect() = default;
  constexpr QuatVect(const Quaternion &qRot, const Vector3f &vPos) : q(qRot), v(vPos) {}
  bool operator==(const QuatVect &qv) const = default;

  static constexpr QuatVect Identity() { return QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0)); }

  Vector3f TransformPoint(const Vector3f &p) const { return q.Rotate(p) + v; }
  Vector3f TransformDirection(const Vector3f &d) const { return q.Rotate(d); }
  // The placement of a child placed by qv inside this one.
  QuatVect operator*(const QuatVect &qv) const { return QuatVect(q * qv.q, TransformPoint(qv.v)); }
  Matrix34f ToMatrix() const { return Matrix34f(mthQuaternionToMatrix(q), v); }
};

static_assert(sizeof(Quaternion) == 16 && offsetof(Quaternion, w) == 12, "scalar part last");
static_assert(sizeof(QuatVect) == 28 && offsetof(QuatVect, v) == 16, "QuatVect layout");
static_assert(std::is_trivial_v<Quaternion> && std::is_trivial_v<QuatVect>, "plain value types");
