// The rough shape volume: the sphere's pi (d/2)^3, the octagonal prism of
// the round kinds, and -1 for the kinds it does not know.
#include "Engine/Physics/Hulls/ShapeVolume.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

TEST(ShapeVolume, EachKindGivesItsRoughVolume) {
  struct SCase {
    CPrimitiveDesc pd;
    FLOAT fVolume;
  } const aCases[] = {
    // Not the true 4/3 pi r^3 of a sphere.
    {CPrimitiveDesc(PRT_SPHERE, 2, 9, 9), MTH_PI},
    {CPrimitiveDesc(PRT_SPHERE, 4, 1, 1), MTH_PI * 8.0f},
    {CPrimitiveDesc(PRT_BOX, 2, 3, 4), 24.0f},
    // An octagon 2.4142 wide has sides of 1 and the area 4.8284.
    {CPrimitiveDesc(PRT_CAPSULE, 2.4142f, 3, 9), 4.8284f * 3.0f},
    {CPrimitiveDesc(PRT_CYLINDER, 4.8284f, 0.5f, 9), 4.8284f * 4.0f * 0.5f},
    {CPrimitiveDesc(PRT_CONE, 2, 2, 2), -1.0f},
    {CPrimitiveDesc(PRT_ELLIPSOID, 2, 2, 2), -1.0f},
  };
  for (const SCase &c : aCases) {
    EXPECT_NEAR(ShapeVolume(c.pd), c.fVolume, std::fabs(c.fVolume) * 1e-5f) << (INDEX)c.pd.pd_prtType;
  }
  // The octagon lies between the inscribed circle and the enclosing square.
  const CPrimitiveDesc pdCylinder(PRT_CYLINDER, 2, 1, 1);
  EXPECT_GT(ShapeVolume(pdCylinder), pdCylinder.GetVolume());
  EXPECT_LT(ShapeVolume(pdCylinder), 4.0f);
}

}  // namespace
