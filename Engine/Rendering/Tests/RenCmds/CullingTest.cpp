// Object culling's frame factors, distance limits, plane test and key, and
// the occlusion tests' screen-size decision.
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

TEST(RenCullingMath, LODBiasShrinksCullDistanceExceptForLargeObjects) {
  // The factors of ren_fLODBias 4 and ren_fCullBiasSizeTreshold 10.
  const SCullingFactors cf = {2.0f, 0.5f, 1000.0f};
  const SObjectCullScales ocsSmall = renGetObjectCullScales(Box3f(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)), cf, FALSE);
  EXPECT_FLOAT_EQ(ocsSmall.ocs_fCullScale, 0.5f);
  EXPECT_FLOAT_EQ(ocsSmall.ocs_fSizeScale, 2.0f);
  const Box3f boxLarge(Vector3f(0, 0, 0), Vector3f(10.1f, 10.1f, 10.1f));
  const SObjectCullScales ocsLarge = renGetObjectCullScales(boxLarge, cf, FALSE);
  EXPECT_FLOAT_EQ(ocsLarge.ocs_fCullScale, 1.0f);
  EXPECT_FLOAT_EQ(ocsLarge.ocs_fSizeScale, 1.0f);
  // A forced LOD distance keeps the frame's factors; an empty box is never large.
  EXPECT_FLOAT_EQ(renGetObjectCullScales(boxLarge, cf, TRUE).ocs_fCullScale, 0.5f);
  EXPECT_FLOAT_EQ(renGetObjectCullScales(Box3f::Empty(), cf, FALSE).ocs_fCullScale, 0.5f);
}

TEST(RenCullingMath, DistanceLimitsRejectAtCullAndAcceptAtNear) {
  struct Case { FLOAT fDistance, fNear, fCull, fScale; BOOL bAccepted; };
  const Case acases[] = {
    {10.0f, 0.0f, 10.0f, 1.0f, FALSE},  // exactly at the cull distance
    {9.99f, 0.0f, 10.0f, 1.0f, TRUE},
    {2.0f, 2.0f, 10.0f, 1.0f, TRUE},    // exactly at the near distance
    {1.99f, 2.0f, 10.0f, 1.0f, FALSE},
    {0.0f, 0.0f, 10.0f, 1.0f, TRUE},    // a near distance of 0 never rejects
    {15.0f, 0.0f, 10.0f, 2.0f, TRUE},   // the scale widens both limits
    {3.0f, 2.0f, 10.0f, 2.0f, FALSE},
  };
  for (const Case &c : acases) {
    EXPECT_EQ(renIsWithinCullDistances(c.fDistance * c.fDistance, c.fNear, c.fCull, c.fScale), c.bAccepted)
      << c.fDistance << " " << c.fNear << " " << c.fCull << " " << c.fScale;
  }
}

TEST(RenCullingPlanes, BoxAgainstPlanesStopsAtFirstOutside) {
  // The slab 0 <= x <= 10 as two planes.
  const Vector4f apl[2] = {Vector4f(1, 0, 0, 0), Vector4f(-1, 0, 0, 10)};
  auto box = [](FLOAT x) { return OBox3f(Matrix34f(Matrix33f::Identity(), Vector3f(x, 0, 0)), Vector3f(1, 1, 1)); };
  EXPECT_EQ(renTestBoxAgainstPlanes(box(5), apl, 2), CPR_INSIDE);
  EXPECT_EQ(renTestBoxAgainstPlanes(box(0.5f), apl, 2), CPR_CROSSING);
  EXPECT_EQ(renTestBoxAgainstPlanes(box(-1.5f), apl, 2), CPR_OUTSIDE);
  EXPECT_EQ(renTestBoxAgainstPlanes(box(11.5f), apl, 2), CPR_OUTSIDE);
  // A box turned 45 degrees reaches further along x.
  const FLOAT f = std::sqrt(0.5f);
  const OBox3f obTurned(Matrix34f(Matrix33f(f, -f, 0, f, f, 0, 0, 0, 1), Vector3f(1.2f, 0, 0)), Vector3f(1, 1, 1));
  EXPECT_EQ(renTestBoxAgainstPlanes(obTurned, apl, 2), CPR_CROSSING);
  EXPECT_EQ(renTestBoxAgainstPlanes(box(-5), apl, 0), CPR_INSIDE);
}

TEST(RenCullingPlanes, SquaredDistanceToBoxAndViewBox) {
  const Box3f box(Vector3f(-1, -2, -3), Vector3f(1, 2, 3));
  EXPECT_EQ(renSquaredDistanceToBox(Vector3f(0, 0, 0), box), 0.0f);
  EXPECT_FLOAT_EQ(renSquaredDistanceToBox(Vector3f(4, -5, 3), box), 9.0f + 9.0f);
  // Object at x=10, view moved by z=-5: the centre lands at (10+1, 0, -5+1).
  const Matrix34f mObject(Matrix33f::Identity(), Vector3f(10, 0, 0));
  const Matrix34f mView(Matrix33f::Identity(), Vector3f(0, 0, -5));
  const OBox3f ob = renMakeViewBox(mView, mObject, Box3f(Vector3f(0, -1, 0), Vector3f(2, 1, 2)));
  EXPECT_EQ(ob.Center(), Vector3f(11, 0, -4));
  EXPECT_EQ(ob.vr, Vector3f(1, 1, 1));
}

TEST(RenCullingKey, ObjectKeyIsCRC32OfSerialThenViewIdentity) {
  const ULONG ulSerial = 0x01020304UL, ulView = 0xA0B0C0D0UL;
  const unsigned char aub[8] = {0x01, 0x02, 0x03, 0x04, 0xA0, 0xB0, 0xC0, 0xD0};
  EXPECT_EQ(renMakeObjectKey(ulSerial, ulView), (ULONG)crc32(0L, aub, 8));
  EXPECT_NE(renMakeObjectKey(ulSerial, ulView), renMakeObjectKey(ulView, ulSerial));
}

TEST(RenOcclusionWorth, ScreenSizeDecidesWhetherToTest) {
  Matrix44f mProjection;
  mthPerspectiveFromHorizontalFOV(mProjection, MTH_PI / 2, 16.0f / 9.0f, 0.1f, 1000.0f);
  auto box = [](FLOAT z, FLOAT fHalf) {
    return OBox3f(Matrix34f(Matrix33f::Identity(), Vector3f(0, 0, z)), Vector3f(fHalf, fHalf, fHalf));
  };
  // The view looks down -z.
  const FLOAT fAhead = -1.0f;
  // The camera inside the bounding sphere: never tested.
  EXPECT_FALSE(renIsWorthOcclusionTest(box(0.5f * fAhead, 1.0f), mProjection, 1.0f));
  EXPECT_FALSE(renIsWorthOcclusionTest(box(1.7f * fAhead, 1.0f), mProjection, 1.0f));
  // At the default limit everything else is.
  EXPECT_TRUE(renIsWorthOcclusionTest(box(1.8f * fAhead, 1.0f), mProjection, 1.0f));
  EXPECT_TRUE(renIsWorthOcclusionTest(box(100.0f * fAhead, 1.0f), mProjection, 1.0f));
  // With a lower limit a small far box is tested and a large near one is not.
  EXPECT_TRUE(renIsWorthOcclusionTest(box(100.0f * fAhead, 1.0f), mProjection, 0.1f));
  EXPECT_FALSE(renIsWorthOcclusionTest(box(3.0f * fAhead, 1.0f), mProjection, 0.1f));
}

}  // namespace
