// The vector at a point: the base vector and every registered field whose
// box holds it.
#include "Engine/Base/Sort/FieldVector.h"
#include <gtest/gtest.h>

namespace {

// A field pushing along its placement's x axis with its strength.
class CFvtPush : public CFieldShape {
public:
  FLOAT fp_fStrength = 1.0f;
  Vector3f GetVectorAt(const QuatVect &qvPlacement, const Vector3f &) const override {
    return qvPlacement.TransformDirection(Vector3f(fp_fStrength, 0, 0));
  }
};

class FieldVector : public testing::Test {
protected:
  Vector3f fv_vBaseSaved = mthGetBaseFieldVector();
  SVectorField fv_vfA, fv_vfB;
  CFvtPush fv_fpA, fv_fpB;
  void SetUp() override {
    fv_vfA.vf_boxField = Box3f(0, 0, 0, 1, 1, 1);
    fv_vfA.vf_pfsShape = &fv_fpA;
    fv_fpB.fp_fStrength = 10.0f;
    fv_vfB.vf_boxField = Box3f(0.5f, 0, 0, 2, 1, 1);
    fv_vfB.vf_pfsShape = &fv_fpB;
  }
  void TearDown() override {
    mthUnregisterVectorField(&fv_vfA);
    mthUnregisterVectorField(&fv_vfB);
    mthSetBaseFieldVector(fv_vBaseSaved);
  }
};

TEST_F(FieldVector, TheBasePlusEveryFieldWhoseBoxHoldsThePoint) {
  const INDEX ctBefore = mthGetVectorFieldCount();
  mthSetBaseFieldVector(Vector3f(0, -1, 0));
  mthRegisterVectorField(&fv_vfA);
  mthRegisterVectorField(&fv_vfB);
  mthRegisterVectorField(&fv_vfA);  // once only
  EXPECT_EQ(mthGetVectorFieldCount(), ctBefore + 2);
  EXPECT_EQ(mthGetFieldVectorAt(Vector3f(0.25f, 0.5f, 0.5f)), Vector3f(1, -1, 0));
  EXPECT_EQ(mthGetFieldVectorAt(Vector3f(0.75f, 0.5f, 0.5f)), Vector3f(11, -1, 0));
  EXPECT_EQ(mthGetFieldVectorAt(Vector3f(5, 5, 5)), Vector3f(0, -1, 0));
  // A point exactly on a box's face gets that field's vector.
  EXPECT_EQ(mthGetFieldVectorAt(Vector3f(2, 1, 0)), Vector3f(10, -1, 0));
  // The shape works from the field's placement; a field without a shape
  // adds nothing.
  fv_vfB.vf_qvPlacement.q = Quaternion(0, 0.70710678f, 0, 0.70710678f);
  const Vector3f v = mthGetFieldVectorAt(Vector3f(1.5f, 0.5f, 0.5f));
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, -10.0f, 1e-5f);
  fv_vfB.vf_pfsShape = nullptr;
  EXPECT_EQ(mthGetFieldVectorAt(Vector3f(1.5f, 0.5f, 0.5f)), Vector3f(0, -1, 0));
  mthUnregisterVectorField(&fv_vfA);
  EXPECT_EQ(mthGetVectorFieldCount(), ctBefore + 1);
  EXPECT_EQ(mthGetFieldVectorAt(Vector3f(0.25f, 0.5f, 0.5f)), Vector3f(0, -1, 0));
}

}  // namespace
