// A bullet ray cast from an entity's own origin towards a point: a puppet
// shoots from its shooting placement, and the request keeps the whole ray.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Projectiles/Bullets/BulletRay.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include <gtest/gtest.h>

namespace {

class BulletRayFromEntity : public PuppetWorldFixture {};

TEST_F(BulletRayFromEntity, APuppetCastsFromItsShootingPlacementAndTheRecordHoldsTheWholeRay) {
  CPwtWalkerPuppet *pen = NewWalker(NewWalkerProperties(Vector3f(0, 0, 0)));
  CPwtEventTarget *penWall = NewWall(Vector3f(0, 1, -5), Vector3f(4, 2, 0.5f));
  Ticks(1);
  const Vector3f vFrom = pen->GetLOSPlacement(LRP_SHOOT).v;
  const Vector3f vTarget = vFrom + Vector3f(0, 0, -10);
  CLOSRequest lrq;
  CastBulletRay(pen, vTarget, lrq);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penWall);
  EXPECT_NEAR(lrq.lrq_vHitPoint.z, -4.75f, 0.01f);
  EXPECT_LT(Length(lrq.lrq_vDirection - (vTarget - vFrom)), 1e-5f);
  // Short of the wall nothing is hit, and the end is the target.
  CLOSRequest lrqShort;
  CastBulletRay(pen, vFrom + Vector3f(0, 0, -2), lrqShort);
  EXPECT_EQ(lrqShort.lrq_henHitEntity.Get(), nullptr);
  // Without a shooter there is no ray.
  CLOSRequest lrqNone;
  CastBulletRay(nullptr, vTarget, lrqNone);
  EXPECT_EQ(lrqNone.lrq_henHitEntity.Get(), nullptr);
}

}  // namespace
