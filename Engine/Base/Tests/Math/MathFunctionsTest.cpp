/*
 * Checks the scalar, rotation, inverse, projection and intersection functions against values
 * worked out by hand, and by properties where those say more: a round trip gives back its input, a
 * matrix times its inverse is the identity, a basis is orthonormal. The tests share no state and
 * can run in any order; what they have in common is the comparison helpers at the top. Plain
 * equality is used where a result must be exact, and a tolerance where rounding enters. Many rows
 * fix what happens at the edges: signed zeros, NaN, singular matrices, empty boxes and rays that
 * miss.
 */
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The tolerance is absolute and applies to each component. The default suits values of a few
// units; at 128 neighbouring floats are already 1.5e-5 apart.
void ExpectNear(const Vector3f &a, const Vector3f &b, FLOAT fEps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, fEps);
  EXPECT_NEAR(a.y, b.y, fEps);
  EXPECT_NEAR(a.z, b.z, fEps);
}

// Walks the matrix as one array from m00, so the sixteen floats must lie one after another. There
// is no default tolerance: the caller picks one to suit its elements.
void ExpectNear(const Matrix44f &a, const Matrix44f &b, FLOAT fEps) {
  for (INDEX i = 0; i < 16; i++) EXPECT_NEAR((&a.m00)[i], (&b.m00)[i], fEps) << "element " << i;
}

// Tells -0.0 from 0.0, which compare equal and so look the same to EXPECT_EQ.
BOOL SignBit(FLOAT f) { return std::signbit(f); }

}  // namespace

TEST(MathScalar, SignsStepsAndTruncation) {
  EXPECT_EQ(mthSgnF(-0.0f), 0.0f);
  // The line above would pass for either zero; this one shows that the sign of the zero is kept.
  EXPECT_TRUE(SignBit(mthSgnF(-0.0f)));
  EXPECT_FALSE(SignBit(mthSgnF(0.0f)));
  EXPECT_EQ(mthSgnF(-3.0f), -1.0f);
  EXPECT_EQ(mthSgnF(2.0f), 1.0f);
  // This variant never gives 0: a zero counts by its sign bit, so -0.0 gives -1.
  EXPECT_EQ(mthSgnNZF(-0.0f), -1.0f);
  EXPECT_EQ(mthSgnNZF(0.0f), 1.0f);
  // Here minus zero is a plain zero and passes the step, unlike in the sign function above.
  EXPECT_EQ(mthStepF(-0.0f), 1.0f);
  EXPECT_EQ(mthStepF(-1e-30f), 0.0f);
  EXPECT_EQ(mthRoundF(2.5f), 3.0f);
  // Halves go up, as in floor(f + 0.5): floor(-2.0) is -2. std::round would give -3.
  EXPECT_EQ(mthRoundF(-2.5f), -2.0f);
  // The fraction is what truncation towards zero leaves, so it keeps the sign: -2.25 - (-2) =
  // -0.25.
  EXPECT_EQ(mthFracF(-2.25f), -0.25f);
  EXPECT_EQ(mthTruncF(-2.75f), -2.0f);
  // Beyond the 32-bit range the value is whole already; NaN stays NaN.
  EXPECT_EQ(mthTruncF(3e9f), 3e9f);
  EXPECT_EQ(mthTruncF(-1e20f), -1e20f);
  EXPECT_TRUE(std::isnan(mthTruncF(NAN)));
  EXPECT_EQ(mthFracF(3e9f), 0.0f);
  // NaN and values outside the 32-bit range give the lowest integer. A plain C++ cast would be
  // undefined for them.
  EXPECT_EQ(mthTruncToIndex(NAN), (INDEX)0x80000000);
  EXPECT_EQ(mthTruncToIndex(5e9f), (INDEX)0x80000000);
  EXPECT_EQ(mthTruncToIndex(-7.9f), -7);
}

TEST(MathScalar, FunctionTable) {
  EXPECT_NEAR(mthWrapAngle(1.5f * MTH_PI), -0.5f * MTH_PI, 1e-6f);
  EXPECT_NEAR(mthWrapAngle(-1.5f * MTH_PI), 0.5f * MTH_PI, 1e-6f);
  // The range is half open, from -pi up to but not including pi, so pi itself comes out as -pi.
  EXPECT_NEAR(mthWrapAngle(MTH_PI), -MTH_PI, 1e-6f);
  // The value rises over the first quarter of the range and falls over the last. At 1 the position
  // is 0.1 and the ratio 0.1 / 0.25 = 0.4; at 9 it is (1 - 0.9) / 0.25, the same; at 11, outside
  // the range, it is 0.
  EXPECT_FLOAT_EQ(mthCalcRatioF(1, 0, 10, 0.25f, 0.25f), 0.4f);
  EXPECT_EQ(mthCalcRatioF(5, 0, 10, 0.25f, 0.25f), 1.0f);
  EXPECT_FLOAT_EQ(mthCalcRatioF(9, 0, 10, 0.25f, 0.25f), 0.4f);
  EXPECT_EQ(mthCalcRatioF(11, 0, 10, 0.25f, 0.25f), 0.0f);
  EXPECT_EQ(mthMaxF(2, 3), 3.0f);
  // Clamping down limits from below, so it is the maximum; clamping up, further on, is the
  // minimum.
  EXPECT_EQ(mthClampDnF(2, 3), 3.0f);
  EXPECT_EQ(mthMinF(2, 3), 2.0f);
  EXPECT_EQ(mthClampUpF(2, 3), 2.0f);
  EXPECT_EQ(mthClampF(5, 0, 1), 1.0f);
  EXPECT_EQ(mthSaturateF(-1), 0.0f);
  EXPECT_FLOAT_EQ(mthLog2F(8.0f), 3.0f);
  EXPECT_FLOAT_EQ(mthLog10F(1000.0f), 3.0f);
  // The base comes first: 2 to the power 5 is 32.
  EXPECT_FLOAT_EQ(mthLogAF(2.0f, 32.0f), 5.0f);
  EXPECT_FLOAT_EQ(mthPow2F(10.0f), 1024.0f);
  EXPECT_FLOAT_EQ(mthPow10F(2.0f), 100.0f);
  // A negative argument counts as 0 instead of giving NaN; the arc sine below likewise limits its
  // argument to 1.
  EXPECT_EQ(mthSafeSqrtF(-4.0f), 0.0f);
  EXPECT_EQ(mthASinF(2.0f), mthASinF(1.0f));
  EXPECT_FLOAT_EQ(mthDegToRad(180.0f), MTH_PI);
  EXPECT_FLOAT_EQ(mthRadToDeg(MTH_PI), 180.0f);
  EXPECT_EQ(mthSmoothStepF(0.5f, 0, 1), 0.5f);
  EXPECT_EQ(mthStepDownF(0.25f, 0, 1), 0.75f);
  // The argument is the full opening angle of a cone. With a half angle of pi the cone is the
  // whole sphere: 2 * pi * (1 - cos(pi)) = 4 * pi.
  EXPECT_FLOAT_EQ(mthToSolidAngle(2.0f * MTH_PI), 4.0f * MTH_PI);
}

TEST(MathRotation, MatrixToQuaternion) {
  // Rotation by pi about Y: trace -1, the largest diagonal element is m11.
  const Quaternion q = mthMatrixToQuaternion(mthAxisAngleToMatrix(0, 1, 0, MTH_PI));
  // A quaternion and its negation are the same rotation, so the sign of y is left open.
  EXPECT_NEAR(std::fabs(q.y), 1.0f, 1e-6f);
  EXPECT_NEAR(q.x, 0.0f, 1e-6f);
  EXPECT_NEAR(q.z, 0.0f, 1e-6f);
  EXPECT_NEAR(q.w, 0.0f, 1e-6f);
  // Every branch gives back the rotation it came from.
  const Vector3f avAngles[] = {{0.3f, -0.2f, 0.1f}, {3.0f, 0.1f, 0.0f}, {0.1f, 3.0f, 0.2f}, {0.0f, 0.2f, 3.1f}};
  // In the first row w is the largest component; in the others a turn near pi by heading, pitch or
  // bank makes y, x or z the largest in turn.
  for (const Vector3f &vAngles : avAngles) {
    const Quaternion qIn = mthAnglesToQuaternion(vAngles);
    const Quaternion qOut = mthMatrixToQuaternion(mthAnglesToMatrix(vAngles));
    // For unit quaternions the dot product is the cosine of half the angle between the rotations;
    // 1 or -1 means they agree.
    EXPECT_NEAR(std::fabs(Dot(qIn, qOut)), 1.0f, 1e-5f);
  }
  const QuatVect qv = mthMatrixToPlacement(Matrix34f(Matrix33f::Identity(), Vector3f(1, 2, 3)));
  EXPECT_EQ(qv.q, Quaternion::Identity());
  EXPECT_EQ(qv.v, Vector3f(1, 2, 3));
}

// The result is the rotation's axis scaled by its angle in radians, with the angle at most half a
// turn. 1.5 pi about X therefore becomes 1.5 pi - 2 pi = -0.5 pi. The identity and a NaN both give
// the zero vector.
TEST(MathRotation, RotationVectorsOfQuaternions) {
  const FLOAT fPi = 3.14159265f;
  const struct {
    Quaternion q;
    Vector3f vExpected;
  } aCases[] = {
    {mthAxisAngleToQuaternion(0, 0, 1, 0.5f), {0, 0, 0.5f}},
    // Beyond half a turn: the same rotation the short way round.
    {mthAxisAngleToQuaternion(1, 0, 0, 1.5f * fPi), {-0.5f * fPi, 0, 0}},
    // The negated quaternion is the same rotation.
    {-mthAxisAngleToQuaternion(0, 1, 0, 0.25f), {0, 0.25f, 0}},
    // A tiny turn keeps its size (twice the vector part).
    {mthAxisAngleToQuaternion(0, 1, 0, 2e-4f), {0, 2e-4f, 0}},
    {Quaternion::Identity(), {0, 0, 0}},
    {Quaternion(std::nanf(""), 0, 0, 1), {0, 0, 0}},
  };
  for (const auto &c : aCases) {
    const Vector3f v = mthQuatToRotationVector(c.q);
    // The tolerance is well below the tiny turn of 2e-4, so rounding that turn down to zero would
    // fail.
    EXPECT_NEAR(v.x, c.vExpected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.vExpected.y, 1e-5f);
    EXPECT_NEAR(v.z, c.vExpected.z, 1e-5f);
  }
}

TEST(MathRotation, BasesAndPerpendiculars) {
  // The coordinate axes are included, both ways along Y, because a fixed helper vector crossed
  // with the direction vanishes when the two are parallel.
  const Vector3f avDirections[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, Normalize(Vector3f(1, 2, 3)), {0, -1, 0}};
  for (const Vector3f &vD : avDirections) {
    for (const Matrix33f &m : {mthMakeBasisFromAxisZ(vD), mthMakeBasisFromAxisY(vD)}) {
      // A matrix with orthonormal rows times its transpose is the identity, so the vector must
      // come back unchanged. The determinant then rules out a mirrored basis, which would give -1.
      ExpectNear(m * m.Transposed() * Vector3f(1, 2, 3), Vector3f(1, 2, 3));
      EXPECT_NEAR(m.Determinant(), 1.0f, 1e-5f);
    }
    ExpectNear(mthMakeBasisFromAxisZ(vD).Column(2), vD);
    ExpectNear(mthMakeBasisFromAxisY(vD).Column(1), vD);
    Vector3f vA, vB;
    mthMakePerpendicularVectors(vD, vA, vB);
    EXPECT_NEAR(Dot(vA, vD), 0.0f, 1e-6f);
    EXPECT_NEAR(Dot(vB, vD), 0.0f, 1e-6f);
    EXPECT_NEAR(Dot(vA, vB), 0.0f, 1e-6f);
    EXPECT_NEAR(Length(vA), 1.0f, 1e-6f);
    EXPECT_NEAR(Length(vB), 1.0f, 1e-6f);
  }
  // A zero cross product gives a zero column, not infinities.
  EXPECT_EQ(mthMakeBasisFromAxisZ(Vector3f(0, 0, 0)).Column(0), Vector3f(0, 0, 0));
  // The xyz part is the tangent and w the handedness. Here n x v = z x y = -x points against u,
  // hence -1; with v turned to -y it is +x, along u, hence +1.
  const Vector4f vT = mthMakeTangentFrame(Vector3f(0, 0, 1), Vector3f(1, 0, 0), Vector3f(0, 1, 0));
  // The tangent follows v; u = x, v = y around n = z is the mirrored frame.
  EXPECT_NEAR(vT.y, 1.0f, 1e-6f);
  EXPECT_EQ(vT.w, -1.0f);
  EXPECT_EQ(mthMakeTangentFrame(Vector3f(0, 0, 1), Vector3f(1, 0, 0), Vector3f(0, -1, 0)).w, 1.0f);
}

TEST(MathRotation, TheCrossMatrixTimesAVectorIsTheCrossProduct) {
  const Vector3f r(1, -2, 3);
  // For w = (4, 5, 6) the first row gives -3 * 5 - 2 * 6 = -27, which is the x of the cross
  // product. Small whole numbers are exact in floats, so equality holds.
  EXPECT_EQ(mthCrossMatrix(r), Matrix33f(0, -3, -2, 3, 0, -1, 2, 1, 0));
  for (const Vector3f &w : {Vector3f(4, 5, 6), Vector3f(-1, 0, 2), Vector3f(0, 0, 0)}) {
    EXPECT_EQ(mthCrossMatrix(r) * w, Cross(r, w));
  }
}

TEST(MathInverse, InversesAndTransformedPlanesAndBoxes) {
  // The upper 3x3 part has determinant 5, so the inverse holds fifths, which floats can only
  // round; hence the tolerance.
  const Matrix44f m(2, 0, 1, 3, 0, 1, 0, -1, 1, 0, 3, 2, 0, 0, 0, 1);
  ExpectNear(mthInvertMatrix44(m) * m, Matrix44f::Identity(), 1e-5f);
  // The second row is twice the first, so the determinant is 0. The functions answer a singular
  // matrix with all zeros, not with infinities.
  const Matrix44f mSingular(1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 1);
  const Matrix44f mZero = mthInvertMatrix44(mSingular);
  for (INDEX i = 0; i < 16; i++) EXPECT_EQ((&mZero.m00)[i], 0.0f);
  const Matrix33f m33Singular(1, 2, 3, 2, 4, 6, 0, 1, 0);
  EXPECT_EQ(mthInvertMatrix33(m33Singular), Matrix33f(0, 0, 0, 0, 0, 0, 0, 0, 0));

  const Matrix34f mRigid(mthAnglesToMatrix(Vector3f(0.5f, 0.2f, -0.3f)), Vector3f(1, 2, 3));
  const Matrix34f mAffine(2, 0, 1, 3, 0, 1, 0, -1, 1, 0, 3, 2);
  // The rigid inverse is given only a rotation with a translation, as a transpose undoes a matrix
  // only when it has no scale or shear. The affine inverse must handle that matrix and the general
  // one.
  for (const Matrix34f &mInv : {mthInvertRigidMatrix(mRigid), mthInvertAffineMatrix(mRigid)}) {
    ExpectNear((mInv * mRigid).TransformPoint(Vector3f(4, 5, 6)), Vector3f(4, 5, 6), 1e-5f);
  }
  ExpectNear((mthInvertAffineMatrix(mAffine) * mAffine).TransformPoint(Vector3f(4, 5, 6)), Vector3f(4, 5, 6), 1e-5f);

  // A point on the plane stays on the transformed plane.
  const Plane4f pl(0, 1, 0, -2);
  const Vector3f vOnPlane(5, 2, -1);
  // The matrix passed is the one that moves the points, not its inverse. The point (5, 2, -1) goes
  // to (12, 1, 4), and the plane y = 2 goes to y = 1.
  const Plane4f plT = mthTransformPlaneByInverse(mAffine, pl);
  EXPECT_NEAR(plT.PointDistance(mAffine.TransformPoint(vOnPlane)), 0.0f, 1e-5f);
  const Plane4f plT44 = mthTransformPlaneByInverse44(Matrix44f(mAffine), pl);
  EXPECT_NEAR(plT44.PointDistance(mAffine.TransformPoint(vOnPlane)), 0.0f, 1e-5f);

  // A quarter turn about Y takes x to -z and z to x. The box's x range 0..2 becomes z -2..0, and
  // its z range 0..1 becomes x 10..11 after the shift.
  const Matrix34f mTurn(mthAxisAngleToMatrix(0, 1, 0, MTH_PI / 2), Vector3f(10, 0, 0));
  const Box3f b = mthTransformBox(mTurn, Box3f(0, 0, 0, 2, 1, 1));
  ExpectNear(b.Min(), Vector3f(10, 0, -2));
  ExpectNear(b.Max(), Vector3f(11, 1, 0));
}

TEST(MathProjection, MatricesAndFrustumPlanes) {
  Matrix44f m;
  mthPerspectiveFromHorizontalFOV(m, MTH_PI / 2, 16.0f / 9.0f, 1.0f, 100.0f);
  EXPECT_NEAR(1.0f / m.m00, 1.0f, 1e-5f);  // right / near = tan(hfov / 2)
  Matrix44f m43;
  // The horizontal angle is meant for a 16:9 picture, and other shapes keep its vertical angle.
  // The half height per unit of depth is 9/16 in both, so at 4:3 the half width is 9/16 * 4/3 =
  // 0.75 and m00 about 1.33.
  mthPerspectiveFromHorizontalFOV(m43, MTH_PI / 2, 4.0f / 3.0f, 1.0f, 100.0f);
  EXPECT_NEAR(m43.m11, m.m11, 1e-6f);      // the same vertical field of view
  EXPECT_GT(m43.m00, m.m00);               // a narrower horizontal one
  // Clip depth -1 at the near plane and +1 at the far plane.
  const Vector4f vNear = m * Vector4f(0, 0, -1, 1);
  // The view looks down -Z, so a point at distance 100 has z = -100. Clip depth is compared after
  // the division by w.
  const Vector4f vFar = m * Vector4f(0, 0, -100, 1);
  EXPECT_NEAR(vNear.z / vNear.w, -1.0f, 1e-5f);
  EXPECT_NEAR(vFar.z / vFar.w, 1.0f, 1e-4f);
  EXPECT_NEAR(mthGetNearPlaneDistance(m), 1.0f, 1e-4f);
  const Plane4f plFar = mthGetFarPlane(m);
  EXPECT_NEAR(plFar.PointDistance(Vector3f(0, 0, -100)), 0.0f, 1e-3f);
  const Vector3f vInside(0, 0, -10);
  // The six planes face inwards, and their normals have unit length, so PointDistance is a true
  // distance.
  for (const Plane4f &pl : {mthGetLeftPlane(m), mthGetRightPlane(m), mthGetBottomPlane(m), mthGetTopPlane(m),
                            mthGetNearPlane(m), mthGetFarPlane(m)}) {
    EXPECT_GT(pl.PointDistance(vInside), 0.0f);
    EXPECT_NEAR(Length(pl.Normal()), 1.0f, 1e-5f);
  }
  // At depth 10 the picture reaches 10 to each side, so x = -20 is beyond the left plane.
  EXPECT_LT(mthGetLeftPlane(m).PointDistance(Vector3f(-20, 0, -10)), 0.0f);
  // The limits come as left, right, top, bottom, near, far. The right, top, far corner must land
  // on (1, 1, 1), which would fail with top and bottom exchanged.
  mthMakeOrthographicMatrix(m, -2, 2, 1, -1, 0, 10);
  const Vector4f vCorner = m * Vector4f(2, 1, -10, 1);
  EXPECT_NEAR(vCorner.x, 1.0f, 1e-6f);
  EXPECT_NEAR(vCorner.y, 1.0f, 1e-6f);
  EXPECT_NEAR(vCorner.z, 1.0f, 1e-6f);
}

TEST(MathProjection, DepthRangeIsMadeAgainAndTheFarDistanceRead) {
  Matrix44f m;
  mthPerspectiveFromHorizontalFOV(m, MTH_PI / 2, 16.0f / 9.0f, 1.0f, 1000.0f);
  // The tolerance is wide because the far distance comes from a small difference: the depth scale
  // is about -1.002, and only its 0.002 beyond -1 carries the distance, so one rounding there can
  // shift the result by about 0.03.
  EXPECT_NEAR(mthGetFarPlaneDistance(m), 1000.0f, 0.5f);
  const Matrix44f mRange = mthProjectionWithDepthRange(m, 0.5f, 400.0f);
  Matrix44f mExpected;
  mthPerspectiveFromHorizontalFOV(mExpected, MTH_PI / 2, 16.0f / 9.0f, 0.5f, 400.0f);
  // Changing the range of a finished matrix must give the same as building it with that range from
  // the start.
  ExpectNear(mRange, mExpected, 1e-5f);
  EXPECT_NEAR(mthGetNearPlaneDistance(mRange), 0.5f, 1e-4f);
  EXPECT_NEAR(mthGetFarPlaneDistance(mRange), 400.0f, 0.5f);
  // The other rows stay as they were.
  EXPECT_EQ(mRange.Row(0), m.Row(0));
  EXPECT_EQ(mRange.Row(1), m.Row(1));
  EXPECT_EQ(mRange.Row(3), m.Row(3));
  // An orthographic depth row too.
  mthMakeOrthographicMatrix(m, -2, 2, 1, -1, 0, 10);
  // The old range 0..10 is replaced by 1..5. In this projection w stays 1, so the depths below
  // need no division.
  const Matrix44f mOrtho = mthProjectionWithDepthRange(m, 1, 5);
  const Vector4f vNear = mOrtho * Vector4f(0, 0, -1, 1), vFar = mOrtho * Vector4f(0, 0, -5, 1);
  EXPECT_NEAR(vNear.z, -1.0f, 1e-6f);
  EXPECT_NEAR(vFar.z, 1.0f, 1e-6f);
}

// Only a fourth row of exactly (0, 0, 0, 1) is parallel; a NaN anywhere in
// it, or the least departure, is not.
TEST(MathProjection, AParallelProjectionKeepsWExactly) {
  Matrix44f mOrtho, mPerspective;
  mthMakeOrthographicMatrix(mOrtho, -2, 2, 1, -1, 0, 10);
  mthPerspectiveFromHorizontalFOV(mPerspective, MTH_PI / 2, 16.0f / 9.0f, 0.1f, 10000.0f);
  EXPECT_TRUE(mthIsParallelProjection(mOrtho));
  EXPECT_TRUE(mthIsParallelProjection(Matrix44f::Identity()));
  EXPECT_FALSE(mthIsParallelProjection(mPerspective));
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  struct SCase {
    // Column in the fourth row, counted from m30; 3 is therefore m33, the one element that must be
    // 1.
    INDEX iElement;
    FLOAT fValue;
  } const acs[] = {{0, 1e-30f}, {1, -0.0f}, {2, fNaN}, {3, 1.0000001f}, {3, fNaN}, {0, fNaN}};
  for (const SCase &c : acs) {
    // Each case changes one element of a fresh copy. Only the minus zero still counts as parallel:
    // 1.0000001 is the next float above 1, and NaN equals nothing.
    Matrix44f m = mOrtho;
    (&m.m30)[c.iElement] = c.fValue;
    // Minus zero equals zero.
    const BOOL bExpected = c.fValue == (c.iElement == 3 ? 1.0f : 0.0f);
    EXPECT_EQ(mthIsParallelProjection(m), bExpected) << c.iElement << " " << c.fValue;
  }
}

TEST(MathInverse, TransposeTurnsRowsIntoColumns) {
  const Matrix33f m(1, 2, 3, 4, 5, 6, 7, 8, 9);
  EXPECT_EQ(mthTransposeMatrix33(m), Matrix33f(1, 4, 7, 2, 5, 8, 3, 6, 9));
  const Matrix33f mRotation = mthAnglesToMatrix(Vector3f(0.5f, 0.2f, -0.3f));
  // A rotation's transpose is its inverse, so the product must be the identity.
  const Matrix33f mProduct = mthTransposeMatrix33(mRotation) * mRotation;
  const Matrix33f mIdentity = Matrix33f::Identity();
  for (INDEX i = 0; i < 9; i++) EXPECT_NEAR((&mProduct.m00)[i], (&mIdentity.m00)[i], 1e-6f);
}

TEST(MathInverse, MatrixFromColumnsPutsEachVectorInItsColumn) {
  const Vector3f vA(1, 2, 3), vB(4, 5, 6), vC(7, 8, 9);
  const Matrix33f m = mthMatrixFromColumns(vA, vB, vC);
  // The constructor takes its elements row by row, so the vectors appear here turned on their
  // side.
  EXPECT_EQ(m, Matrix33f(1, 4, 7, 2, 5, 8, 3, 6, 9));
  EXPECT_EQ(m * Vector3f(1, 0, 0), vA);
  EXPECT_EQ(m * Vector3f(0, 1, 0), vB);
  EXPECT_EQ(m * Vector3f(0, 0, 1), vC);
  // Nothing is normalised: a zero or long column stays as given.
  EXPECT_EQ(mthMatrixFromColumns(Vector3f(0, 0, 0), Vector3f(0, 10, 0), vC), Matrix33f(0, 0, 7, 0, 10, 8, 0, 0, 9));
}

TEST(MathIntersection, RayBoxEntryDistance) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  const Box3f boxUnit(-1, -1, -1, 1, 1, 1);
  struct Case {
    const char *strWhat;
    Vector3f vOrigin, vDirection;
    Box3f box;
    // Where the ray enters, counted in lengths of vDirection; MTH_INFINITY stands for a miss.
    FLOAT fExpected;
  };
  // With direction (2, 0, 0) the face x = -1 is 4 away, which is 2 lengths. An origin inside or on
  // a face gives 0, even with no direction at all. Inverted or empty boxes, NaN and an infinite
  // origin all count as misses.
  const Case acCases[] = {
    {"straight in", Vector3f(-5, 0, 0), Vector3f(1, 0, 0), boxUnit, 4.0f},
    {"in lengths of the direction", Vector3f(-5, 0, 0), Vector3f(2, 0, 0), boxUnit, 2.0f},
    {"diagonal", Vector3f(-3, -3, 0), Vector3f(1, 1, 0), boxUnit, 2.0f},
    {"box off the origin", Vector3f(0, 3, 3), Vector3f(1, 0, 0), Box3f(2, 2, 2, 4, 4, 4), 2.0f},
    {"along a face plane", Vector3f(-5, 1, 0), Vector3f(1, 0, 0), boxUnit, 4.0f},
    {"origin inside", Vector3f(0, 0, 0), Vector3f(0, 0, 2), boxUnit, 0.0f},
    {"origin on the far face", Vector3f(1, 0, 0), Vector3f(1, 0, 0), boxUnit, 0.0f},
    {"no direction, inside", Vector3f(0.5f, 0, 0), Vector3f(0, 0, 0), boxUnit, 0.0f},
    {"no direction, outside", Vector3f(5, 0, 0), Vector3f(0, 0, 0), boxUnit, MTH_INFINITY},
    {"box behind", Vector3f(5, 0, 0), Vector3f(1, 0, 0), boxUnit, MTH_INFINITY},
    {"parallel beside", Vector3f(-5, 1.5f, 0), Vector3f(1, 0, 0), boxUnit, MTH_INFINITY},
    {"diagonal past", Vector3f(5, 8, 0), Vector3f(1, 1, 0), boxUnit, MTH_INFINITY},
    // Cases the interval form answers with a hit.
    {"inverted box", Vector3f(-1, -1, -1), Vector3f(1, 1, 1), Box3f(1, 1, 1, 0, 0, 0), MTH_INFINITY},
    {"empty box", Vector3f(-1, -1, -1), Vector3f(1, 1, 1), Box3f::Empty(), MTH_INFINITY},
    {"NaN direction", Vector3f(-5, 0, 0), Vector3f(1, fNaN, 0), boxUnit, MTH_INFINITY},
    {"NaN origin", Vector3f(-5, fNaN, 0), Vector3f(1, 0, 0), boxUnit, MTH_INFINITY},
    {"infinite origin", Vector3f(-fInf, 0, 0), Vector3f(1, 0, 0), boxUnit, MTH_INFINITY},
    {"NaN box", Vector3f(-5, 0, 0), Vector3f(1, 0, 0), Box3f(-1, fNaN, -1, 1, 1, 1), MTH_INFINITY},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    EXPECT_FLOAT_EQ(mthIntersectRayBox(c.vOrigin, c.vDirection, c.box), c.fExpected);
  }
}

TEST(MathIntersection, RaysBoxesAndTriangles) {
  const Box3f box(-1, -1, -1, 1, 1, 1);
  // In the plane of the face y = 1, parallel to it: inside that slab.
  Box1f b = mthIntersectRayBox(Ray3f(Vector3f(-5, 1, 0), Vector3f(1, 0, 0)), box);
  // This overload gives the whole interval: in through x = -1 after 4, out through x = 1 after 6.
  EXPECT_EQ(b, Box1f(4, 6));
  b = mthIntersectRayBox(Ray3f(Vector3f(-5, 1.5f, 0), Vector3f(1, 0, 0)), box);
  EXPECT_TRUE(b.IsEmpty());
  b = mthIntersectRayBox(Ray3f(Vector3f(0, 0, 0), Vector3f(0, 0, 2)), box);
  // The interval is not cut at the origin: from inside the box it runs from -0.5 to 0.5, so the
  // start may be negative.
  EXPECT_LT(b.x0, 0.0f);
  EXPECT_GT(b.x1, 0.0f);
  // The x range is crossed at -6..-4 and the y range at -9..-7; they have no parameter in common.
  EXPECT_TRUE(mthIntersectRayBox(Ray3f(Vector3f(5, 8, 0), Vector3f(1, 1, 0)), box).IsEmpty());

  const Vector3f vP(-1, -1, 0), vQ(1, -1, 0), vR(0, 1, 0);  // faces +Z
  EXPECT_EQ(mthIntersectRayTriangle(Ray3f(Vector3f(0, 0, 5), Vector3f(0, 0, -1)), vP, vQ, vR), 5.0f);
  // The ray comes from behind, along the normal, and the back of the triangle is not hit.
  EXPECT_EQ(mthIntersectRayTriangle(Ray3f(Vector3f(0, 0, -5), Vector3f(0, 0, 1)), vP, vQ, vR), MTH_INFINITY);
  EXPECT_EQ(mthIntersectRayTriangle(Ray3f(Vector3f(3, 0, 5), Vector3f(0, 0, -1)), vP, vQ, vR), MTH_INFINITY);
  // The ray faces the front, but the triangle lies behind its origin. The parameter comes back
  // negative, so a caller that wants hits ahead only has to check the sign.
  EXPECT_EQ(mthIntersectRayTriangle(Ray3f(Vector3f(0, 0, -5), Vector3f(0, 0, -1)), vP, vQ, vR), -5.0f);
}

TEST(MathIntersection, OrientedBoxes) {
  const OBox3f a(Matrix34f::Identity(), Vector3f(1, 1, 1));
  // Points on the surface count as inside: x = 1 and z = -1 are both on faces.
  EXPECT_TRUE(mthIsPointInOrientedBox(a, Vector3f(1, 0.5f, -1)));
  EXPECT_FALSE(mthIsPointInOrientedBox(a, Vector3f(1.01f, 0, 0)));
  // The far box begins at 2.5 - 0.4 = 2.1, clear of the face at 1; the near one begins at 1.3 -
  // 0.4 = 0.9 and overlaps.
  const OBox3f bFar(Matrix34f(Matrix33f::Identity(), Vector3f(2.5f, 0, 0)), Vector3f(0.4f, 0.4f, 0.4f));
  const OBox3f bNear(Matrix34f(Matrix33f::Identity(), Vector3f(1.3f, 0, 0)), Vector3f(0.4f, 0.4f, 0.4f));
  EXPECT_FALSE(OBox3f::Intersects(a, bFar));
  EXPECT_TRUE(OBox3f::Intersects(a, bNear));
  // Turned 45 degrees its corner reaches in where the unturned box stays out.
  const OBox3f bStraight(Matrix34f(Matrix33f::Identity(), Vector3f(1.6f, 0, 0)), Vector3f(0.5f, 0.5f, 0.5f));
  // Unturned, the box begins at 1.6 - 0.5 = 1.1. Turned, its corner reaches 0.5 * sqrt(2) = 0.71
  // from the centre, to about 0.89.
  const OBox3f bTurned(Matrix34f(mthAxisAngleToMatrix(0, 0, 1, MTH_PI / 4), Vector3f(1.6f, 0, 0)), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_FALSE(OBox3f::Intersects(a, bStraight));
  EXPECT_TRUE(OBox3f::Intersects(a, bTurned));
  // No corner is farther than 0.5 * sqrt(3) = 0.87 from the centre, so from x = 2.3 no turn can
  // bring this box to the face at 1.
  const OBox3f bEdge(Matrix34f(mthAnglesToMatrix(Vector3f(MTH_PI / 4, MTH_PI / 4, 0)), Vector3f(2.3f, 2.3f, 0)),
                     Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_FALSE(OBox3f::Intersects(a, bEdge));
}

TEST(MathIntersection, PolygonClipping) {
  CStaticStackArray<Vector4f> avIn, avOut;
  avIn.Push(Vector4f(0, 0, 0, 1));
  avIn.Push(Vector4f(2, 0, 0, 1));
  avIn.Push(Vector4f(0, 2, 0, 1));
  // x <= 1 keeps two corners and cuts two edges: a quadrilateral.
  mthClipPolygonByPlane(Plane4f(-1, 0, 0, 1), avIn, avOut);
  ASSERT_EQ(avOut.Count(), 4);
  // The order is part of the check: the output begins with the last input corner. The cuts are at
  // (1, 0), on the edge from (0, 0) to (2, 0), and at (1, 1), on the edge from (2, 0) to (0, 2).
  EXPECT_EQ(avOut[0], Vector4f(0, 2, 0, 1));
  EXPECT_EQ(avOut[1], Vector4f(0, 0, 0, 1));
  EXPECT_EQ(avOut[2], Vector4f(1, 0, 0, 1));
  EXPECT_EQ(avOut[3], Vector4f(1, 1, 0, 1));
  // A vertex exactly on the plane stays and adds no point.
  avOut.PopAll();
  // The plane keeps x <= 0. Two corners lie on it and (2, 0) is dropped; the edges that leave the
  // plane add no crossing points.
  mthClipPolygonByPlane(Plane4f(-1, 0, 0, 0), avIn, avOut);
  EXPECT_EQ(avOut.Count(), 2);

  // On caller storage: the same points, and never more than the room.
  Vector4f avRoom[4];
  ASSERT_EQ(mthClipPolygonByPlane(Plane4f(-1, 0, 0, 1), &avIn[0], 3, avRoom, 4), 4);
  EXPECT_EQ(avRoom[0], Vector4f(0, 2, 0, 1));
  EXPECT_EQ(avRoom[3], Vector4f(1, 1, 0, 1));
  // With room for three, the fourth point is left out and the result counts only what was written.
  EXPECT_EQ(mthClipPolygonByPlane(Plane4f(-1, 0, 0, 1), &avIn[0], 3, avRoom, 3), 3);
  // This plane keeps x >= 5, so nothing is left; a polygon with no corners, next, gives 0 as well.
  EXPECT_EQ(mthClipPolygonByPlane(Plane4f(1, 0, 0, -5), &avIn[0], 3, avRoom, 4), 0);
  EXPECT_EQ(mthClipPolygonByPlane(Plane4f(1, 0, 0, 0), avRoom, 0, avRoom, 4), 0);
}
