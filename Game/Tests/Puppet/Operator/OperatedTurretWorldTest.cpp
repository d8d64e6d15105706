// A player's brain operates a turret in a test world: its fire button
// starts the turret's shooting, and the aim ray from the third-person
// camera finds a wall that the turret's bullets then hit.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Puppet/Support/ShootingTestPuppet.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Seen from a camera 2 m above and 5 m behind its body.
class COperatedTurret : public CPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<COperatedTurret>(); }
  BOOL UsesThirdPersonView(void) override { return TRUE; }
  QuatVect GetThirdPersonViewPlacement(void) override {
    return QuatVect(Quaternion::Identity(), GetPlacement().v + Vector3f(0, 2, 5));
  }
};

// A wall that counts the damage its hulls take.
class CCountingWall : public SBaseEntity {
public:
  SLONG cw_slDamage = 0;
  INDEX cw_ctHits = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCountingWall>(); }
  void ReceiveDamage(CDamage &dmg) override {
    cw_slDamage += dmg.dmg_slAmount;
    cw_ctHits++;
  }
};

constexpr SDeclRecord _adrOperatedTurret[] = {
  mdStruct<COperatedTurret>("COperatedTurret").Base("CPuppetEntity"),
  mdStruct<CCountingWall>("CCountingWall").Base("SBaseEntity"),
};

class OperatedTurretWorld : public PuppetWorldFixture {
protected:
  CPlayerBrainEntity *otw_pbr = nullptr;
  CCountingWall *otw_penWall = nullptr;
  CPrimitiveHull *otw_phuWall = nullptr;

  void TearDown(void) override {
    if (otw_phuWall != nullptr) otw_phuWall->DeleteSubtree();
    if (otw_penWall != nullptr) obDeleteObject(otw_penWall);
    if (otw_pbr != nullptr) obDeleteObject(otw_pbr);
    PuppetWorldFixture::TearDown();
  }
  // A solid wall whose front face stands at z = -20.
  void NewWall(void) {
    otw_penWall = new (mdTypeOf<CCountingWall>()) CCountingWall;
    otw_phuWall = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    otw_phuWall->SetShape(CPrimitiveDesc(PRT_BOX, 20.0f, 10.0f, 1.0f));
    otw_phuWall->SetCollisionType(CCollisionCategory("solid"));
    otw_phuWall->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 5, -20.5f)));
    otw_phuWall->as_penOwner = otw_penWall;
    otw_phuWall->Activate();
  }
};

}  // namespace
MD_DECLARE_BLOCK("PuppetWorldTest", "OperatedTurretTest", _adrOperatedTurret);

TEST_F(OperatedTurretWorld, ThePlayersFireButtonShootsTheTurretAtTheWallItsCameraAimsAt) {
  NewWall();
  CPuppetProperties *ppp = NewProperties(Vector3f(0, 0.6f, 0));
  ppp->ep_pppPuppetParams = stpNewTurretParams(4, 0.1f);
  ppp->ep_pmcInstanceModel = stpNewTurretModel();
  COperatedTurret *penTurret = CreateOf<COperatedTurret>(ppp);
  penTurret->OnBoot();
  ASSERT_NE(penTurret->en_henShooter.Get(), nullptr);
  otw_pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  otw_pbr->en_henPuppet = penTurret;
  otw_pbr->en_vOperatorLookDirEul = Vector3f(0, 0, 0);
  penTurret->en_henOperator = otw_pbr;
  Ticks(2);
  EXPECT_NEAR(penTurret->en_vOperatorAimPoint.z, -20.0f, 0.01f);
  EXPECT_NEAR(penTurret->en_fLast3rdPersonCameraHitDistance, 25.0f, 0.01f);
  EXPECT_EQ(penTurret->GetAimPoint(100.0f), penTurret->en_vOperatorAimPoint);
  // The turret aims from where it shoots, not from its camera: the level
  // ray from the camera meets the wall 2 m above the gun and 20 m ahead,
  // so the gun pitches up onto it.
  EXPECT_EQ(penTurret->GetAimOrigin().v, penTurret->GetOriginPlacement(1).v);
  EXPECT_NE(penTurret->GetAimOrigin().v, penTurret->GetViewPlacement().v);
  EXPECT_NEAR(penTurret->GetDesiredLookDirEul().y, std::atan2(2.0f, 20.0f), 1e-4f);
  EXPECT_NE(penTurret->en_psState, PS_SHOOTING);

  otw_pbr->en_ubFireButtonStates = 0x1;
  Ticks(1);
  EXPECT_EQ(penTurret->en_psState, PS_SHOOTING);
  Ticks(10);
  otw_pbr->en_ubFireButtonStates = 0x0;
  Ticks(20);
  EXPECT_EQ(penTurret->en_psState, PS_DEFAULT);
  EXPECT_GT(otw_penWall->cw_ctHits, 0);
  EXPECT_EQ(otw_penWall->cw_slDamage, 4 * otw_penWall->cw_ctHits);
  penTurret->en_henOperator = nullptr;
}
