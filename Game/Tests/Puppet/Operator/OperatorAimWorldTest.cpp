// Aim and look queries of puppets standing in a test world: the look
// target seen from a turned puppet, and an operated turret aimed at the
// puppet its player's aim assistance picked.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include <gtest/gtest.h>

namespace {
class OperatorAimWorld : public PuppetWorldFixture {
protected:
  CPlayerBrainEntity *oaw_pbr = nullptr;

  void TearDown(void) override {
    if (oaw_pbr != nullptr) obDeleteObject(oaw_pbr);
    PuppetWorldFixture::TearDown();
  }
};
}  // namespace

TEST_F(OperatorAimWorld, TheLookTargetIsSeenInThePuppetsOwnFrame) {
  const FLOAT fQuarter = 1.5707964f;
  // Turned a quarter to the left: it looks along -x.
  CPuppetProperties *ppp = NewWalkerProperties(Vector3f(0, 0.6f, 0));
  ppp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(fQuarter, 0, 0)), Vector3f(0, 0.6f, 0)));
  CPwtWalkerPuppet *pen = NewWalker(ppp);
  EXPECT_EQ(pen->GetLookTargetDirLocalEul(), Vector3f(0, 0, 0));
  const struct {
    Vector3f vTarget;
    FLOAT fHeading, fPitch;
  } acases[] = {
    {Vector3f(-10, 0.6f, 0), 0, 0},
    {Vector3f(0, 0.6f, -10), -fQuarter, 0},
    {Vector3f(0, 0.6f, 10), fQuarter, 0},
    {Vector3f(-10, 10.6f, 0), 0, fQuarter / 2},
    // At its own position the target lies straight ahead.
    {Vector3f(0, 0.6f, 0), 0, 0},
  };
  for (const auto &c : acases) {
    CPwtWalkerPuppet *penTarget = NewWalker(NewWalkerProperties(c.vTarget));
    pen->SetLookTarget(penTarget);
    const Vector3f vLocal = pen->GetLookTargetDirLocalEul();
    EXPECT_NEAR(vLocal.x, c.fHeading, 1e-4f) << c.vTarget.x << " " << c.vTarget.y << " " << c.vTarget.z;
    EXPECT_NEAR(vLocal.y, c.fPitch, 1e-4f) << c.vTarget.x << " " << c.vTarget.y << " " << c.vTarget.z;
    EXPECT_EQ(vLocal.z, 0.0f);
    pen->SetLookTarget(nullptr);
    penTarget->Delete();
  }
}

TEST_F(OperatorAimWorld, AnOperatedGunAimsAtThePuppetItsPlayersAimAssistancePicked) {
  CPuppetEntity *penTurret = NewTurret(Vector3f(0, 0.6f, 0), 1);
  CPwtWalkerPuppet *penAimed = NewWalker(NewWalkerProperties(Vector3f(6, 0.6f, -8)));
  CPwtWalkerPuppet *penLooked = NewWalker(NewWalkerProperties(Vector3f(-6, 0.6f, -8)));
  oaw_pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  oaw_pbr->en_henPuppet = penTurret;
  penTurret->en_henOperator = oaw_pbr;
  penTurret->SetLookTarget(penLooked);
  // Viewed in first person; in third person the camera's aim point decides.
  penTurret->en_bAvatarViewMode = FALSE;
  // The operator's own look decides, not the puppet's look target.
  const Vector3f vAhead = penTurret->GetOriginPlacement(0).v + penTurret->GetGunFrontDir() * 30.0f;
  EXPECT_EQ(penTurret->GetAimPoint(30.0f), vAhead);
  oaw_pbr->en_henAutoAimed = penAimed;
  EXPECT_EQ(penTurret->GetAimPoint(30.0f), penAimed->GetTargetPoint(1));
  // Without the operator the look target is shot at.
  penTurret->en_henOperator = nullptr;
  EXPECT_EQ(penTurret->GetAimPoint(30.0f), penLooked->GetTargetPoint(1));
  penTurret->SetLookTarget(nullptr);
  oaw_pbr->en_henAutoAimed = nullptr;
}
