// The cylinder emitter: its defaults, the order of its draws, how its
// height blends the bottom and top radius ranges, and its normal.
#include "Engine/Effects/Tests/Emitters/EmitterShapeTestSupport.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>

namespace {

// Checks where a cylinder emitter shape places a particle and which way it launches it, by
// comparing Emit's results with positions worked out by hand. Bounds are tested over many random
// placements. Exact formulas are tested by reading the coming draws with NextDraws and then
// letting Emit use up those same draws, so the reading must come right before the placement it
// predicts. The last test writes a cylinder and a sphere out, reads them back and compares
// members.
class CylinderEmitterShape : public CEmitterShapeFixture {};

constexpr FLOAT DEGREES = 3.14159265358979f / 180.0f;

TEST_F(CylinderEmitterShape, TheDefaultTubeStandsFiveHighBetweenRadiiTwoAndThreeAndLaunchesAwayFromThePivot) {
  CCylinderEmitterShape ces;
  for (INDEX i = 0; i < 200; i++) {
    const SPlaced sp = Emit(ces, 0.0f);
    const Vector3f &v = sp.vPosition;
    const FLOAT fRadius = std::hypot(v.x, v.z);
    ASSERT_GE(fRadius, 2.0f - 1e-5f);
    ASSERT_LE(fRadius, 3.0f + 1e-5f);
    ASSERT_GE(v.y, -2.5f - 1e-5f);
    ASSERT_LE(v.y, 2.5f + 1e-5f);
    // Ratio 0 and the pivot at the origin: straight away from the centre.
    ExpectNear(sp.vLaunch, v * (1.0f / Length(v)), 1e-4f);
  }
  // The normal override at ratio 1: straight out of the axis, level.
  ces.es_ghOverrideRatio.gh_fValue = 1.0f;
  // The normal is level here because both ends have the same largest radius, 3. Ends of different
  // size would tilt it.
  for (INDEX i = 0; i < 50; i++) {
    const SPlaced sp = Emit(ces, 0.0f);
    const Vector3f &v = sp.vPosition;
    ExpectNear(sp.vLaunch, Vector3f(v.x, 0, v.z) * (1.0f / std::hypot(v.x, v.z)), 1e-4f);
  }
}

TEST_F(CylinderEmitterShape, HeightRadiusAndHeadingAreDrawnInThatOrder) {
  CCylinderEmitterShape ces;
  ces.ces_ghHeight.gh_fValue = 4.0f;
  ces.ces_ghBottomRMin.gh_fValue = 1.0f;
  ces.ces_ghBottomRMax.gh_fValue = 2.0f;
  ces.ces_ghTopRMin.gh_fValue = 5.0f;
  ces.ces_ghTopRMax.gh_fValue = 9.0f;
  ces.ces_ghHMin.gh_fValue = 30.0f;
  ces.ces_ghHMax.gh_fValue = 120.0f;
  // Taken before Emit, since Emit moves the generator on. Three draws predict the placement and
  // the fourth shows where the generator must stand afterwards.
  const std::vector<FLOAT> ar = NextDraws(4);
  // The second draw places the radius within both ranges, the first blends
  // them by height.
  const FLOAT fBottom = 1.0f + 1.0f * ar[1], fTop = 5.0f + 4.0f * ar[1];
  // With both draws at 0.5 the bottom gives 1.5, the top 7 and the radius is 4.25, at height 0.
  const FLOAT fRadius = fBottom + (fTop - fBottom) * ar[0];
  const FLOAT fHeading = (30.0f + 90.0f * ar[2]) * DEGREES;
  const SPlaced sp = Emit(ces, 0.0f, Matrix34f::Identity(), 0.5f);
  // Heading 0 faces -z and 90 faces -x, hence the two minus signs. The stretch of 0.5 scales the
  // height as well as the radius.
  ExpectNear(sp.vPosition,
             Vector3f(-std::sin(fHeading) * fRadius, -2.0f + 4.0f * ar[0], -std::cos(fHeading) * fRadius) * 0.5f, 1e-4f);
  EXPECT_EQ(NextDraws(1)[0], ar[3]);  // exactly three were taken
}

TEST_F(CylinderEmitterShape, TheNormalLeansByTheDifferenceOfTheLargestRadii) {
  CCylinderEmitterShape ces;
  ces.ces_ghHeight.gh_fValue = 2.0f;
  // Equal minimum and maximum take the second draw out of the radius, which then depends on height
  // alone.
  ces.ces_ghTopRMin.gh_fValue = ces.ces_ghTopRMax.gh_fValue = 4.0f;
  ces.ces_ghBottomRMin.gh_fValue = ces.ces_ghBottomRMax.gh_fValue = 2.0f;
  ces.ces_ghHMin.gh_fValue = ces.ces_ghHMax.gh_fValue = 90.0f;
  ces.es_ghOverrideRatio.gh_fValue = 1.0f;
  // At heading 90 the facing (0, 2, -2) turns to (-2, 2, 0).
  ExpectNear(Emit(ces, 0.0f).vLaunch, Vector3f(-std::sqrt(0.5f), std::sqrt(0.5f), 0), 1e-4f);
  // Half way: the unit normal blended with the offset from the pivot.
  ces.es_ghOverrideRatio.gh_fValue = 0.5f;
  // Read after the first Emit, which has already used draws of its own.
  const std::vector<FLOAT> ar = NextDraws(1);
  const Vector3f vBorn(-(2.0f + 2.0f * ar[0]), -1.0f + 2.0f * ar[0], 0.0f);
  // The offset goes in at its full length, not as a unit vector. For a draw of 0.5 the particle is
  // born at (-3, 0, 0) and the blend is about (-1.85, 0.35, 0), much closer to the offset than to
  // the normal.
  const Vector3f vD = vBorn * 0.5f + Vector3f(-std::sqrt(0.5f), std::sqrt(0.5f), 0) * 0.5f;
  const SPlaced sp = Emit(ces, 0.0f);
  ExpectNear(sp.vPosition, vBorn, 1e-4f);
  ExpectNear(sp.vLaunch, vD * (1.0f / Length(vD)), 1e-4f);
}

TEST_F(CylinderEmitterShape, TheCylinderAndTheSphereKeepTheirDefaultsAndMembersThroughAFile) {
  CCylinderEmitterShape *pces = new (mdTypeOf<CCylinderEmitterShape>()) CCylinderEmitterShape;
  const struct {
    CGraphHolder CCylinderEmitterShape::*pgh;
    FLOAT fDefault;
  } aMembers[] = {
    {&CCylinderEmitterShape::ces_ghHeight, 5.0f},     {&CCylinderEmitterShape::ces_ghTopRMin, 2.0f},
    {&CCylinderEmitterShape::ces_ghTopRMax, 3.0f},    {&CCylinderEmitterShape::ces_ghBottomRMin, 2.0f},
    {&CCylinderEmitterShape::ces_ghBottomRMax, 3.0f}, {&CCylinderEmitterShape::ces_ghHMin, 0.0f},
    {&CCylinderEmitterShape::ces_ghHMax, 360.0f},
  };
  for (INDEX i = 0; i < (INDEX)std::size(aMembers); i++) {
    // The new values run from 10 to 16. They differ from each other and from the defaults, so a
    // member that is lost or swapped with another shows up below.
    EXPECT_EQ((pces->*aMembers[i].pgh).gh_fValue, aMembers[i].fDefault) << i;
    (pces->*aMembers[i].pgh).gh_fValue = 10.0f + (FLOAT)i;
  }
  CCylinderEmitterShape *pcesRead = fxtWrittenAndRead(pces);
  ASSERT_NE(pcesRead, nullptr);
  for (INDEX i = 0; i < (INDEX)std::size(aMembers); i++) {
    EXPECT_EQ((pcesRead->*aMembers[i].pgh).gh_fValue, 10.0f + (FLOAT)i) << i;
  }
  // The copy read back is an object of its own, so both are deleted, each through the type it
  // reports.
  mdDeleteObject(pces->mdGetDataType(), pces);
  mdDeleteObject(pcesRead->mdGetDataType(), pcesRead);

  CSphereEmitterShape *pses = new (mdTypeOf<CSphereEmitterShape>()) CSphereEmitterShape;
  EXPECT_EQ(pses->ses_fHRandomness, 1.0f);
  EXPECT_EQ(pses->ses_fPRandomness, 1.0f);
  EXPECT_EQ(pses->ses_ghEmitPosRMax.gh_fValue, 0.0f);
  EXPECT_EQ(pses->es_ldoLaunchDirOverride, LDO_NORMAL);
  pses->ses_fPRandomness = 0.25f;
  pses->ses_ghEmitPosHMax.gh_fValue = 45.0f;
  CSphereEmitterShape *psesRead = fxtWrittenAndRead(pses);
  ASSERT_NE(psesRead, nullptr);
  EXPECT_EQ(psesRead->ses_fPRandomness, 0.25f);
  EXPECT_EQ(psesRead->ses_ghEmitPosHMax.gh_fValue, 45.0f);
  mdDeleteObject(pses->mdGetDataType(), pses);
  mdDeleteObject(psesRead->mdGetDataType(), psesRead);
}

}  // namespace
