/*
 * Checks vectors, matrices, quaternions, Euler angles, boxes, planes and packed colours against
 * hand-worked values and against each other. Small integers and simple fractions are compared
 * exactly, while rotations by general angles go through MathTypesExpectNear with a tolerance.
 * Together the tests pin down the conventions the math code relies on: column vectors,
 * right-handed axes, forward along -Z, and angles held as heading, pitch and bank in x, y and z.
 * No test changes shared state, so their order does not matter.
 */
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include <gtest/gtest.h>

namespace {

constexpr FLOAT TOL = 1e-5f;
constexpr FLOAT HALF_PI = MTH_PI * 0.5f;

void MathTypesExpectNear(const Vector3f &vExpected, const Vector3f &vActual, FLOAT fTol = TOL) {
  EXPECT_NEAR(vExpected.x, vActual.x, fTol);
  EXPECT_NEAR(vExpected.y, vActual.y, fTol);
  EXPECT_NEAR(vExpected.z, vActual.z, fTol);
}

// Goes row by row through the vector overload. The trace adds the row number to a failure, which
// would otherwise name only x, y or z.
void MathTypesExpectNear(const Matrix33f &mExpected, const Matrix33f &mActual, FLOAT fTol = TOL) {
  for (INDEX iRow = 0; iRow < 3; iRow++) {
    SCOPED_TRACE(iRow);
    MathTypesExpectNear(mExpected.Row(iRow), mActual.Row(iRow), fTol);
  }
}

const Vector3f vForward(0, 0, -1);

}  // namespace

TEST(MathTypes, VectorProducts) {
  const Vector3f vX(1, 0, 0), vY(0, 1, 0), vZ(0, 0, 1);
  EXPECT_EQ(Cross(vX, vY), vZ);  // right-handed
  EXPECT_EQ(Cross(vY, vZ), vX);
  EXPECT_EQ(Cross(vY, vX), -vZ);
  EXPECT_EQ(Dot(Vector3f(1, 2, 3), Vector3f(4, -5, 6)), 12.0f);
  EXPECT_EQ(Length(Vector3f(3, 4, 0)), 5.0f);
  EXPECT_EQ(Normalize(Vector3f(0, -2, 0)), Vector3f(0, -1, 0));
  // A zero vector stays zero instead of becoming NaN.
  EXPECT_EQ(Normalize(Vector3f(0, 0, 0)), Vector3f(0, 0, 0));
  // (2, 4, 6) - (0.5, 0.5, 0.5). Halves are exact in binary, so no tolerance is needed.
  EXPECT_EQ(2.0f * Vector3f(1, 2, 3) - Vector3f(1, 1, 1) / 2.0f, Vector3f(1.5f, 3.5f, 5.5f));
}

TEST(MathTypes, MatrixStorageAndProducts) {
  // Stored by rows: the translation of a Matrix34f sits in elements 3, 7 and 11.
  const Matrix34f mSeq(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
  EXPECT_EQ(mSeq.Translation(), Vector3f(3, 7, 11));
  EXPECT_EQ(mSeq.Rotation().Column(0), Vector3f(0, 4, 8));

  const Matrix33f mA(1, 2, 3, 4, 5, 6, 7, 8, 10);
  const Matrix33f mB(2, 0, 1, 1, 3, 0, 0, 1, 4);
  // First row: 1*2 + 2*1 + 3*0 = 4, 1*0 + 2*3 + 3*1 = 9, 1*1 + 2*0 + 3*4 = 13.
  EXPECT_EQ(mA * mB, Matrix33f(4, 9, 13, 13, 21, 28, 22, 34, 47));
  EXPECT_NE(mB * mA, mA * mB);
  EXPECT_EQ(mA * Vector3f(1, 1, 1), Vector3f(6, 15, 25));  // column vector
  EXPECT_EQ(mA.Transposed().Row(0), mA.Column(0));
  // 1 * (50 - 48) - 2 * (40 - 42) + 3 * (32 - 35) = -3. A 9 in the last element would make the
  // matrix singular.
  EXPECT_EQ(mA.Determinant(), -3.0f);

  // A 3x4 product acts like the 4x4 product with the row (0, 0, 0, 1).
  const Matrix34f mP(mA, Vector3f(1, -2, 3)), mQ(mB, Vector3f(-4, 5, 6));
  EXPECT_EQ(Matrix44f(mP * mQ), Matrix44f(mP) * Matrix44f(mQ));
  const Vector3f p(1, 2, -1);
  // The right factor acts first: mQ takes p to (-3, 12, 4), and mP takes that to (34, 70, 118).
  EXPECT_EQ((mP * mQ).TransformPoint(p), mP.TransformPoint(mQ.TransformPoint(p)));
  // Directions ignore the translation, so only the 3x3 part acts.
  EXPECT_EQ(mP.TransformDirection(p), mA * p);
  EXPECT_EQ(Matrix44f(mP) * Vector4f(p, 1), Vector4f(mP.TransformPoint(p), 1));
  EXPECT_EQ(Matrix44f::Identity() * Matrix44f(mP), Matrix44f(mP));
}

TEST(MathTypes, QuaternionHamiltonProduct) {
  // The real part w is the last component, so i*i = -1 reads (0, 0, 0, -1) below.
  const Quaternion qI(1, 0, 0, 0), qJ(0, 1, 0, 0), qK(0, 0, 1, 0);
  EXPECT_EQ(qI * qJ, qK);
  EXPECT_EQ(qJ * qI, -qK);
  EXPECT_EQ(qJ * qK, qI);
  EXPECT_EQ(qI * qI, Quaternion(0, 0, 0, -1));
  EXPECT_EQ(mthQuaternionToMatrix(Quaternion::Identity()), Matrix33f::Identity());

  // The product composes rotations like the matrix product, and Rotate agrees with the matrix.
  const Quaternion q1 = Normalize(Quaternion(0.1f, -0.7f, 0.3f, 0.6f));
  const Quaternion q2 = Normalize(Quaternion(-0.4f, 0.2f, 0.5f, -0.3f));
  MathTypesExpectNear(mthQuaternionToMatrix(q1) * mthQuaternionToMatrix(q2), mthQuaternionToMatrix(q1 * q2));
  const Vector3f v(0.3f, -1.2f, 2.0f);
  MathTypesExpectNear(mthQuaternionToMatrix(q1) * v, q1.Rotate(v));
  // The conjugate undoes the rotation only because q1 was normalised; for another length the
  // result would be scaled.
  MathTypesExpectNear(v, q1.Conjugate().Rotate(q1.Rotate(v)));
}

TEST(MathTypes, EulerAxesAndSigns) {
  EXPECT_EQ(mthAnglesToQuaternion(Vector3f(0, 0, 0)), Quaternion::Identity());
  EXPECT_EQ(mthAnglesToMatrix(Vector3f(0, 0, 0)), Matrix33f::Identity());

  // A positive heading turns forward towards -X; pitch up turns it to +Y.
  MathTypesExpectNear(Vector3f(-1, 0, 0), mthAnglesToMatrix(Vector3f(HALF_PI, 0, 0)) * vForward);
  const Matrix33f mPitch = mthAnglesToMatrix(Vector3f(0, HALF_PI, 0));
  // Indices count from zero: m12 is row 1, column 2, which holds -sin(pitch). The sign tells a
  // pitch up from a pitch down.
  EXPECT_NEAR(mPitch.m12, -1.0f, TOL);
  MathTypesExpectNear(Vector3f(0, 1, 0), mPitch * vForward);
  // Bank turns +X towards +Y.
  MathTypesExpectNear(Vector3f(0, 1, 0), mthAnglesToMatrix(Vector3f(0, 0, HALF_PI)) * Vector3f(1, 0, 0));

  // Bank first, then pitch, then heading.
  const Vector3f vA(0.7f, -0.4f, 1.1f);
  // With column vectors the rightmost matrix acts first, so bank stands last in the product.
  MathTypesExpectNear(mthAnglesToMatrix(Vector3f(vA.x, 0, 0)) * mthAnglesToMatrix(Vector3f(0, vA.y, 0)) *
               mthAnglesToMatrix(Vector3f(0, 0, vA.z)),
             mthAnglesToMatrix(vA));

  // Heading and pitch of the forward direction come back as atan2(-d.x, -d.z) and asin(d.y).
  const Vector3f vDir = mthAnglesToMatrix(vA) * vForward;
  // Forward lies on the bank axis, so bank has no effect on vDir. It equals (-sin h * cos p, sin
  // p, -cos h * cos p), and since cos p is positive here, atan2 gives back h in the right
  // quadrant.
  EXPECT_NEAR(std::atan2(-vDir.x, -vDir.z), vA.x, TOL);
  EXPECT_NEAR(std::asin(vDir.y), vA.y, TOL);
}

TEST(MathTypes, EulerQuaternionAndMatrixAgree) {
  // Headings and banks stay within pi and pitches within pi/2 of zero. Outside these ranges
  // another set of angles describes the same rotation, and the round trip below could not return
  // the input.
  const Vector3f avAngles[] = {
    {0.3f, -0.2f, 0.1f}, {2.5f, 1.2f, -3.0f}, {-1.0f, 0.0f, 0.5f}, {0.0f, -1.5f, 2.0f},
  };
  for (const Vector3f &vA : avAngles) {
    SCOPED_TRACE(testing::Message() << vA.x << ", " << vA.y << ", " << vA.z);
    const Matrix33f m = mthAnglesToMatrix(vA);
    MathTypesExpectNear(m, mthQuaternionToMatrix(mthAnglesToQuaternion(vA)));
    // Looser than TOL because the pitch of -1.5 is close to straight down, where small matrix
    // errors grow in the recovered angles.
    MathTypesExpectNear(vA, mthMatrixToAngles(m), 1e-4f);
  }
}

TEST(MathTypes, MatrixToAnglesStraightUpOrDown) {
  // Heading and bank turn about the same axis here: bank folds into the heading.
  const Vector3f avAngles[] = {{0.4f, HALF_PI, 0.1f}, {0.4f, -HALF_PI, 0.1f}, {-2.0f, HALF_PI, 0.0f}};
  for (const Vector3f &vA : avAngles) {
    SCOPED_TRACE(testing::Message() << vA.x << ", " << vA.y << ", " << vA.z);
    const Matrix33f m = mthAnglesToMatrix(vA);
    const Vector3f vResult = mthMatrixToAngles(m);
    // Bank must be exactly zero, so the input angles cannot be expected back; the rebuilt matrix
    // is compared instead. Looking up, the heading becomes heading - bank, 0.4 - 0.1 = 0.3;
    // looking down it becomes the sum, 0.5.
    EXPECT_EQ(vResult.z, 0.0f);
    EXPECT_NEAR(vResult.y, vA.y, 1e-3f);
    MathTypesExpectNear(m, mthAnglesToMatrix(vResult), 1e-3f);
  }
}

TEST(MathTypes, QuatVectPlacesPoints) {
  const QuatVect qvParent(mthAnglesToQuaternion(Vector3f(0.5f, 0.2f, -0.3f)), Vector3f(1, 2, 3));
  const QuatVect qvChild(mthAnglesToQuaternion(Vector3f(-1.0f, 0.4f, 0.9f)), Vector3f(-2, 0, 5));
  const Vector3f p(0.5f, -1, 2);
  MathTypesExpectNear(qvParent.ToMatrix().TransformPoint(p), qvParent.TransformPoint(p));
  // The product places the child inside the parent: the right operand acts first, as with
  // matrices.
  MathTypesExpectNear(qvParent.TransformPoint(qvChild.TransformPoint(p)), (qvParent * qvChild).TransformPoint(p));
  EXPECT_EQ(QuatVect::Identity().TransformPoint(p), p);
}

TEST(MathTypes, EmptyBoxesGrow) {
  Box3f box = Box3f::Empty();
  // An empty box is inside out, with its minimum far above its maximum, so the first included
  // point replaces both corners.
  EXPECT_EQ(box, Box3f(3e38f, 3e38f, 3e38f, -3e38f, -3e38f, -3e38f));
  EXPECT_TRUE(box.IsEmpty());
  const Vector3f p(1, -2, 3);
  box.Include(p);
  EXPECT_EQ(box, Box3f(p, p));
  // Minimum equal to maximum is a box of one point, not an empty one.
  EXPECT_FALSE(box.IsEmpty());
  box.Include(Vector3f(-1, 5, 3));
  EXPECT_EQ(box, Box3f(-1, -2, 3, 1, 5, 3));
  box.Include(Box3f::Empty());  // growing by an empty box changes nothing
  EXPECT_EQ(box, Box3f(-1, -2, 3, 1, 5, 3));
  EXPECT_EQ(box.Center(), Vector3f(0, 1.5f, 3));
  // Both included points have z = 3, so the box is flat in z and still valid.
  EXPECT_EQ(box.Size(), Vector3f(2, 7, 0));

  Box3f boxUnion = Box3f::Empty();
  boxUnion.Include(box);
  EXPECT_EQ(boxUnion, box);

  Box1f boxInterval = Box1f::Empty();
  boxInterval.Include(4.0f);
  EXPECT_EQ(boxInterval, Box1f(4, 4));
  Box2f box2 = Box2f::Empty();
  box2.Include(Vector2f(1, 2));
  box2.Include(Vector2f(-1, 3));
  EXPECT_EQ(box2, Box2f(-1, 2, 1, 3));
}

TEST(MathTypes, PlaneSides) {
  // The plane y = 2: the distance is the dot product with the normal plus the last element, so y =
  // 3 gives 3 - 2 = 1.
  const Plane4f pl(0, 1, 0, -2);
  EXPECT_EQ(pl.PointDistance(Vector3f(0, 3, 0)), 1.0f);
  EXPECT_LT(pl.PointDistance(Vector3f(0, 1, 0)), 0.0f);
  EXPECT_EQ(pl.PointDistance(Vector3f(7, 2, -4)), 0.0f);  // on the plane counts as positive
  // The direction is used at its own length, not normalised: y = 1 + 1.5 * 2 = 4.
  EXPECT_EQ(Ray3f(Vector3f(1, 1, 1), Vector3f(0, 2, 0)).PointAt(1.5f), Vector3f(1, 4, 1));
}

TEST(MathTypes, PackedColour) {
  EXPECT_EQ(colFromRGBA(255, 0, 0, 255), 0xFFFF0000u);
  // Four different bytes expose any swapped channel. Alpha is the last argument but lands in the
  // top byte, followed by red, green and blue.
  const COLOR col = colFromRGBA(0x12, 0x34, 0x56, 0x78);
  EXPECT_EQ(col, 0x78123456u);
  EXPECT_EQ(colRed(col), 0x12);
  EXPECT_EQ(colGreen(col), 0x34);
  EXPECT_EQ(colBlue(col), 0x56);
  EXPECT_EQ(colAlpha(col), 0x78);
}
