// A flying bullet in a world that steps its physics: it flies to a wall of
// a damageable entity, hits it once and is gone; one fired away from
// everything goes after its reach.

#include "Game/Tests/Projectiles/Bullets/BulletEntitySupport.h"
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>

namespace {

class BulletEntityFlight : public PuppetWorldFixture {
protected:
  Ptr<CResource> bfl_presModel;
  CPrimitiveHull *bfl_phuWall = nullptr;

  void SetUp(void) override {
    PuppetWorldFixture::SetUp();
    if (modFindModule("BulletEntityTest") == nullptr) mdDeclareModule("BulletEntityTest");
    else mdDeclareModuleBlocks("BulletEntityTest");
    RegisterClass("CBulletEntity", "CBulletProperties", 0x16014);
    bfl_presModel = betWriteBulletModel(TRUE);
  }
  void TearDown(void) override {
    if (bfl_phuWall != nullptr) bfl_phuWall->DeleteSubtree();
    PuppetWorldFixture::TearDown();
    bfl_presModel = nullptr;
    betForgetBulletModels();
  }
  // A 2 m solid wall of a target entity, its near face 5 m ahead (-Z) of
  // the origin at a height of 1 m.
  CBetTarget *NewTargetWall(void) {
    CBetTarget *pen = new (mdTypeOf<CBetTarget>()) CBetTarget;
    wldAddEntity(pen);
    pen->OnCreate(nullptr);
    bfl_phuWall = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    bfl_phuWall->SetShape(CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 2.0f));
    bfl_phuWall->SetCollisionType(CCollisionCategory("solid"));
    bfl_phuWall->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, -6)));
    bfl_phuWall->as_penOwner = pen;
    bfl_phuWall->Activate();
    return pen;
  }
  CBulletEntity *Fire(const Quaternion &q, FLOAT fReach, FLOAT fVelocity) {
    CBulletProperties *pbp = new (mdTypeOf<CBulletProperties>()) CBulletProperties;
    pbp->ep_fMaxDistance = fReach;
    pbp->ep_fVelocity = fVelocity;
    pbp->ep_fDamage = 10.0f;
    pbp->ep_btBulletType = DMT_SLUG;
    pbp->SetPlacement(QuatVect(q, Vector3f(0, 1, 0)));
    CBulletEntity *pen = dynamic_cast<CBulletEntity *>(pbp->CreateEntity());
    obDeleteObject(pbp);
    return pen;
  }
};

}  // namespace

TEST_F(BulletEntityFlight, ABulletFliesIntoAWallAndDamagesItsEntityOnce) {
  CBetTarget *penWall = NewTargetWall();
  CBulletEntity *pen = Fire(Quaternion::Identity(), 50.0f, 20.0f);
  ASSERT_NE(pen, nullptr);
  const Handle<CEntity> hen(pen);
  // 5 m at 20 m/s: a quarter of a second.
  for (INDEX i = 0; i < 10 && hen.Get() != nullptr; i++) Ticks(1);
  EXPECT_EQ(hen.Get(), nullptr);
  ASSERT_EQ(penWall->bt_admgReceived.size(), 1u);
  EXPECT_EQ(penWall->bt_admgReceived[0].dmg_slAmount, 10);
  EXPECT_EQ(penWall->bt_admgReceived[0].dmg_eType, DMT_SLUG);
  Ticks(2);
  EXPECT_EQ(penWall->bt_admgReceived.size(), 1u);
}

TEST_F(BulletEntityFlight, ABulletFliesStraightWithoutFallingAndGoesAfterItsReach) {
  CBulletEntity *pen = Fire(Quaternion::Identity(), 10.0f, 20.0f);
  ASSERT_NE(pen, nullptr);
  const Handle<CEntity> hen(pen);
  Ticks(5);
  ASSERT_NE(hen.Get(), nullptr);
  const Vector3f v = pen->GetPlacement().v;
  EXPECT_NEAR(v.z, -5.0f, 0.5f);
  EXPECT_NEAR(v.y, 1.0f, 1e-3f);
  EXPECT_NEAR(v.x, 0.0f, 1e-3f);
  Ticks(6);
  EXPECT_EQ(hen.Get(), nullptr);
}
