/*
 * Plain matrix value types whose operators share one convention: in a product the right-hand
 * operand acts first. The 3x4 type does its work through its 3x3 block and translation, and the
 * 4x4 type through dot products of rows and columns. Default construction leaves elements unset,
 * and nothing here normalises or checks its input. Other code may index the elements as a flat
 * array, so the assertions at the end pin down size and order.
 */
#pragma once
// Row-major matrices that multiply column vectors: p' = M * p. Element mRC is
// row R, column C. A Matrix34f is a 3x3 block plus a translation column
// (m03, m13, m23: storage elements 3, 7 and 11).

#include "Engine/Base/Math/Algebra/Vector.h"
#include <cstddef>

struct Matrix33f {
  FLOAT m00, m01, m02;
  FLOAT m10, m11, m12;
  FLOAT m20, m21, m22;

  // Keeps the type trivial, as the last assertion demands. A plain local variable therefore starts
  // with indeterminate elements; use Identity() for a defined start.
  Matrix33f() = default;
  constexpr Matrix33f(FLOAT f00, FLOAT f01, FLOAT f02,
                      FLOAT f10, FLOAT f11, FLOAT f12,
                      FLOAT f20, FLOAT f21, FLOAT f22)
    : m00(f00), m01(f01), m02(f02), m10(f10), m11(f11), m12(f12), m20(f20), m21(f21), m22(f22) {}
  // Compares element by element without tolerance: 0 equals -0, and a matrix holding a NaN differs
  // from itself.
  bool operator==(const Matrix33f &m) const = default;

  static constexpr Matrix33f Identity() { return Matrix33f(1, 0, 0, 0, 1, 0, 0, 0, 1); }
  // Built from the images of the x, y and z axes.
  static constexpr Matrix33f FromColumns(const Vector3f &vX, const Vector3f &vY, const Vector3f &vZ) {
    // The constructor takes rows, so the vectors are interleaved: vX = (1, 2, 3) ends up in m00,
    // m10 and m20.
    return Matrix33f(vX.x, vY.x, vZ.x, vX.y, vY.y, vZ.y, vX.z, vY.z, vZ.z);
  }

  // There is no range check: an index other than 0 or 1 gives the last row. Column() treats its
  // index the same way.
  Vector3f Row(INDEX iRow) const {
    switch (iRow) {
      case 0: return Vector3f(m00, m01, m02);
      case 1: return Vector3f(m10, m11, m12);
      default: return Vector3f(m20, m21, m22);
    }
  }
  Vector3f Column(INDEX iColumn) const {
    switch (iColumn) {
      case 0: return Vector3f(m00, m10, m20);
      case 1: return Vector3f(m01, m11, m21);
      default: return Vector3f(m02, m12, m22);
    }
  }

  Matrix33f Transposed() const { return Matrix33f(m00, m10, m20, m01, m11, m21, m02, m12, m22); }
  // Expanded along the top row. A diagonal of 2, 3, 4 gives 24, a mirroring matrix gives a
  // negative value, and dependent rows give 0 up to rounding.
  FLOAT Determinant() const {
    return m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) + m02 * (m10 * m21 - m11 * m20);
  }

  Vector3f operator*(const Vector3f &v) const {
    return Vector3f(m00 * v.x + m01 * v.y + m02 * v.z,
                    m10 * v.x + m11 * v.y + m12 * v.z,
                    m20 * v.x + m21 * v.y + m22 * v.z);
  }
  // (A * B) * v equals A * (B * v) up to rounding, so swapping the operands generally changes the
  // result.
  Matrix33f operator*(const Matrix33f &m) const {
    // Columns of the product are this matrix applied to the columns of m.
    return FromColumns(*this * m.Column(0), *this * m.Column(1), *this * m.Column(2));
  }
  Matrix33f operator+(const Matrix33f &m) const {
    return Matrix33f(m00 + m.m00, m01 + m.m01, m02 + m.m02, m10 + m.m10, m11 + m.m11, m12 + m.m12,
                     m20 + m.m20, m21 + m.m21, m22 + m.m22);
  }
  Matrix33f operator-(const Matrix33f &m) const {
    return Matrix33f(m00 - m.m00, m01 - m.m01, m02 - m.m02, m10 - m.m10, m11 - m.m11, m12 - m.m12,
                     m20 - m.m20, m21 - m.m21, m22 - m.m22);
  }
  Matrix33f operator*(FLOAT f) const {
    return Matrix33f(m00 * f, m01 * f, m02 * f, m10 * f, m11 * f, m12 * f, m20 * f, m21 * f, m22 * f);
  }
};

// An affine transformation in 12 floats; the bottom row (0, 0, 0, 1) is implied and not stored.
struct Matrix34f {
  FLOAT m00, m01, m02, m03;
  FLOAT m10, m11, m12, m13;
  FLOAT m20, m21, m22, m23;

  Matrix34f() = default;
  constexpr Matrix34f(FLOAT f00, FLOAT f01, FLOAT f02, FLOAT f03,
                      FLOAT f10, FLOAT f11, FLOAT f12, FLOAT f13,
                      FLOAT f20, FLOAT f21, FLOAT f22, FLOAT f23)
    : m00(f00), m01(f01), m02(f02), m03(f03), m10(f10), m11(f11), m12(f12), m13(f13),
      m20(f20), m21(f21), m22(f22), m23(f23) {}
  // Interleaves the two parts: each component of vT becomes the fourth element of its row.
  constexpr Matrix34f(const Matrix33f &m, const Vector3f &vT)
    : m00(m.m00), m01(m.m01), m02(m.m02), m03(vT.x), m10(m.m10), m11(m.m11), m12(m.m12), m13(vT.y),
      m20(m.m20), m21(m.m21), m22(m.m22), m23(vT.z) {}
  bool operator==(const Matrix34f &m) const = default;

  static constexpr Matrix34f Identity() { return Matrix34f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0); }

  // Copies the whole 3x3 block, including scale or shear if present. Changing the copy does not
  // change this matrix; SetRotation writes a block back.
  Matrix33f Rotation() const { return Matrix33f(m00, m01, m02, m10, m11, m12, m20, m21, m22); }
  Vector3f Translation() const { return Vector3f(m03, m13, m23); }
  // Translation() is read into the new matrix before the assignment replaces this one, so the old
  // translation survives.
  void SetRotation(const Matrix33f &m) { *this = Matrix34f(m, Translation()); }
  void SetTranslation(const Vector3f &vT) { m03 = vT.x; m13 = vT.y; m23 = vT.z; }

  // A point moves with the translation, a direction does not.
  Vector3f TransformPoint(const Vector3f &p) const { return Rotation() * p + Translation(); }
  Vector3f TransformDirection(const Vector3f &d) const { return Rotation() * d; }
  // A Vector3f on the right counts as a point and gets the translation; directions such as normals
  // or velocities must go through TransformDirection.
  Vector3f operator*(const Vector3f &p) const { return TransformPoint(p); }
  // Composition as 4x4 matrices with the row (0, 0, 0, 1): apply m first, then this.
  Matrix34f operator*(const Matrix34f &m) const {
    // R1 * (R2 * p + t2) + t1 has the translation R1 * t2 + t1, which is t2 transformed as a
    // point. With scale 2 and shift 1 here and a shift of 3 in m, the result shifts by 7.
    return Matrix34f(Rotation() * m.Rotation(), TransformPoint(m.Translation()));
  }
};

// Stores the bottom row as well, so it can hold projections, which a Matrix34f cannot.
struct Matrix44f {
  FLOAT m00, m01, m02, m03;
  FLOAT m10, m11, m12, m13;
  FLOAT m20, m21, m22, m23;
  FLOAT m30, m31, m32, m33;

  Matrix44f() = default;
  constexpr Matrix44f(FLOAT f00, FLOAT f01, FLOAT f02, FLOAT f03,
                      FLOAT f10, FLOAT f11, FLOAT f12, FLOAT f13,
                      FLOAT f20, FLOAT f21, FLOAT f22, FLOAT f23,
                      FLOAT f30, FLOAT f31, FLOAT f32, FLOAT f33)
    : m00(f00), m01(f01), m02(f02), m03(f03), m10(f10), m11(f11), m12(f12), m13(f13),
      m20(f20), m21(f21), m22(f22), m23(f23), m30(f30), m31(f31), m32(f32), m33(f33) {}
  // The 3x4 matrix extended with the row (0, 0, 0, 1).
  explicit constexpr Matrix44f(const Matrix34f &m)
    : Matrix44f(m.m00, m.m01, m.m02, m.m03, m.m10, m.m11, m.m12, m.m13,
                m.m20, m.m21, m.m22, m.m23, 0, 0, 0, 1) {}
  bool operator==(const Matrix44f &m) const = default;

  static constexpr Matrix44f Identity() { return Matrix44f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1); }
  static constexpr Matrix44f FromRows(const Vector4f &r0, const Vector4f &r1, const Vector4f &r2, const Vector4f &r3) {
    return Matrix44f(r0.x, r0.y, r0.z, r0.w, r1.x, r1.y, r1.z, r1.w,
                     r2.x, r2.y, r2.z, r2.w, r3.x, r3.y, r3.z, r3.w);
  }

  // An index outside 0 to 2 gives row 3; Column() likewise falls back to column 3.
  Vector4f Row(INDEX iRow) const {
    switch (iRow) {
      case 0: return Vector4f(m00, m01, m02, m03);
      case 1: return Vector4f(m10, m11, m12, m13);
      case 2: return Vector4f(m20, m21, m22, m23);
      default: return Vector4f(m30, m31, m32, m33);
    }
  }
  Vector4f Column(INDEX iColumn) const {
    switch (iColumn) {
      case 0: return Vector4f(m00, m10, m20, m30);
      case 1: return Vector4f(m01, m11, m21, m31);
      case 2: return Vector4f(m02, m12, m22, m32);
      default: return Vector4f(m03, m13, m23, m33);
    }
  }
  Matrix44f Transposed() const { return FromRows(Column(0), Column(1), Column(2), Column(3)); }

  // The w of the result is returned as computed; dividing by it after a projection is left to the
  // caller.
  Vector4f operator*(const Vector4f &v) const {
    return Vector4f(Dot(Row(0), v), Dot(Row(1), v), Dot(Row(2), v), Dot(Row(3), v));
  }
  Matrix44f operator*(const Matrix44f &m) const {
    // Rows of the product are the rows of this matrix applied to m.
    const Matrix44f mT = m.Transposed();
    // Row i of A * B is row i of A times B, which equals B transposed times that row as a column.
    // One transpose thus serves all four rows.
    return FromRows(mT * Row(0), mT * Row(1), mT * Row(2), mT * Row(3));
  }
};

// Nine, twelve and sixteen 4-byte floats without padding; mthInvertMatrix44 walks the elements
// from m00 and depends on this.
static_assert(sizeof(Matrix33f) == 36 && sizeof(Matrix34f) == 48 && sizeof(Matrix44f) == 64, "matrix layout");
static_assert(offsetof(Matrix34f, m03) == 3 * sizeof(FLOAT) && offsetof(Matrix34f, m13) == 7 * sizeof(FLOAT) &&
              offsetof(Matrix34f, m23) == 11 * sizeof(FLOAT), "translation in elements 3, 7 and 11");
// Row 3, column 2 is element 3 * 4 + 2 = 14; stored by columns it would be element 11.
static_assert(offsetof(Matrix44f, m32) == 14 * sizeof(FLOAT), "matrices are stored by rows");
// Trivial types may be copied as raw bytes. A default member initialiser or a hand-written default
// constructor would break this.
static_assert(std::is_trivial_v<Matrix33f> && std::is_trivial_v<Matrix34f> && std::is_trivial_v<Matrix44f>,
              "plain value types");
