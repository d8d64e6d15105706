// A bullet ray cast from an entity towards a point: a puppet shoots from
// above its feet at its eye height, any other entity from the point of its
// up axis nearest the target; the record holds the unit direction.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Projectiles/Bullets/BulletRay.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include <gtest/gtest.h>

namespace {

class BulletRayFromEntity : public PuppetWorldFixture {};

TEST_F(BulletRayFromEntity, APuppetCastsFromItsEyeHeightAboveItsPosition) {
  CPwtWalkerPuppet *pen = NewWalker(NewWalkerProperties(Vector3f(0, 0, 0)));
  CPwtEventTarget *penWall = NewWall(Vector3f(0, 1, -5), Vector3f(4, 4, 0.5f));
  Ticks(1);
  const Vector3f vPos = pen->GetPlacement().v;
  const Vector3f vFrom(vPos.x, pen->GetOriginPlacement(0).v.y, vPos.z);
  const Vector3f vTarget = vFrom + Vector3f(0, 0, -10);
  CLOSRequest lrq;
  lrq.lrq_fRayRadius = 0.5f;  // the cast starts from a reset record
  CastBulletRay(pen, vTarget, lrq);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penWall);
  EXPECT_NEAR(lrq.lrq_vHitPoint.z, -4.75f, 0.01f);
  EXPECT_LT(Length(lrq.lrq_vFromPoint - vFrom), 1e-4f);
  EXPECT_LT(Length(lrq.lrq_vDirection - Vector3f(0, 0, -1)), 1e-5f);
  EXPECT_EQ(lrq.lrq_fRayRadius, 0.0f);
  // Short of the wall nothing is hit.
  CLOSRequest lrqShort;
  CastBulletRay(pen, vFrom + Vector3f(0, 0, -2), lrqShort);
  EXPECT_EQ(lrqShort.lrq_henHitEntity.Get(), nullptr);
  // Without a shooter there is no ray.
  CLOSRequest lrqNone;
  CastBulletRay(nullptr, vTarget, lrqNone);
  EXPECT_EQ(lrqNone.lrq_henHitEntity.Get(), nullptr);
}

TEST_F(BulletRayFromEntity, AnotherEntityCastsFromItsUpAxisAtTheTargetsHeight) {
  CPwtEventTarget *penShooter = NewWall(Vector3f(0, 1, 0), Vector3f(0.2f, 0.2f, 0.2f));
  CPwtEventTarget *penWall = NewWall(Vector3f(0, 3, -5), Vector3f(4, 1, 0.5f));
  Ticks(1);
  CLOSRequest lrq;
  CastBulletRay(penShooter, Vector3f(0, 3, -10), lrq);
  EXPECT_EQ(lrq.lrq_henHitEntity.Get(), penWall);
  EXPECT_NEAR(lrq.lrq_vFromPoint.y, 3.0f, 1e-4f);
  EXPECT_NEAR(lrq.lrq_vHitPoint.y, 3.0f, 1e-3f);
  // Below the wall the ray from the same axis passes under it.
  CLOSRequest lrqLow;
  CastBulletRay(penShooter, Vector3f(0, 1, -10), lrqLow);
  EXPECT_EQ(lrqLow.lrq_henHitEntity.Get(), nullptr);
}

}  // namespace
