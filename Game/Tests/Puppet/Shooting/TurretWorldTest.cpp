// A turret in a test world shoots a walker with ray bullets: each blast's
// bullet reaches the walker's body and takes its damage off its health;
// nothing stands for a miss.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Puppet/Support/ShootingTestPuppet.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include <gtest/gtest.h>

namespace {
class TurretWorld : public PuppetWorldFixture {};
}  // namespace

TEST_F(TurretWorld, ATurretsRayBulletsDamageTheWalkerItAimsAt) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  // The walker is shot at its centre, where the turret's bullets fly.
  pwf_ppp->pp_pbpBody.pbp_vShootTarget = Vector3f(0, 0, 0);
  CPwtWalkerPuppet *penWalker = NewWalker(NewWalkerProperties(Vector3f(0, 0.6f, -6.0f)));
  CPuppetEntity *penTurret = NewTurret(Vector3f(0, 0.6f, 0), 7);
  ASSERT_NE(penTurret->en_henShooter.Get(), nullptr);
  Ticks(2);
  const SLONG slHealth = penWalker->GetHealth();
  stpAimTurret(penTurret, penWalker);
  penTurret->FireButtonPressed(0, FALSE);
  EXPECT_EQ(penTurret->en_psState, PS_SHOOTING);
  Ticks(20);
  EXPECT_EQ(penTurret->en_psState, PS_DEFAULT);
  EXPECT_EQ(penTurret->en_ctExecutedShootingAttacks, 1);
  EXPECT_EQ(penWalker->GetHealth(), slHealth - 7);
  // Held, it keeps firing until released.
  penTurret->FireButtonPressed(0, TRUE);
  Ticks(10);
  penTurret->FireButtonReleased(0);
  Ticks(10);
  EXPECT_EQ(penTurret->en_psState, PS_DEFAULT);
  EXPECT_LE(penWalker->GetHealth(), slHealth - 7 * 5);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

TEST_F(TurretWorld, ABulletRayStopsAtTheFirstBodyAndSkipsItsShooter) {
  CPwtWalkerPuppet *penNear = NewWalker(NewWalkerProperties(Vector3f(0, 0.6f, -3.0f)));
  CPwtWalkerPuppet *penFar = NewWalker(NewWalkerProperties(Vector3f(0, 0.6f, -6.0f)));
  CPuppetEntity *penTurret = NewTurret(Vector3f(0, 0.6f, 0), 5);
  Ticks(1);
  const struct {
    Vector3f vTarget;
    FLOAT fReach;
    CBaseEntity *penHit;
  } acases[] = {
    {Vector3f(0, 0.6f, -10), 100.0f, penNear},
    // The reach ends before the first body.
    {Vector3f(0, 0.6f, -10), 2.0f, nullptr},
    // Without a reach the ray ends at the target.
    {Vector3f(0, 0.6f, -1), 0.0f, nullptr},
    {Vector3f(0, 0.6f, 10), 100.0f, nullptr},
  };
  const QuatVect qvFrom = penTurret->GetPlacement();
  for (const auto &c : acases) {
    CLOSRequest lrq;
    lrq.lrq_henFromEntity = penTurret;
    const Vector3f vDelta = c.vTarget - qvFrom.v;
    lrq.TestAlongDirection(qvFrom.v, Normalize(vDelta), IDENT("bullet"), IDENT("bullet"),
                           c.fReach > 0.0f ? c.fReach : Length(vDelta));
    EXPECT_EQ(lrq.lrq_henHitEntity.Get(), c.penHit) << c.vTarget.z << " " << c.fReach;
  }
  const SLONG slNear = penNear->GetHealth(), slFar = penFar->GetHealth();
  // The turret's own shooter fires one bullet the same way.
  CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(penTurret->en_henShooter.Get());
  ASSERT_NE(pshe, nullptr);
  pshe->SetBulletFiring(BT_RAY_NO_TRAIL, 1, 5, DMT_BULLET, 10.0f, 0.0f, 0.0f, 0.0f);
  BOOL bGone = FALSE;
  pshe->FireOneBullet(qvFrom.v, Vector3f(0, 0, -1), FALSE, 1.0f, FALSE, bGone);
  EXPECT_FALSE(bGone);
  EXPECT_EQ(penNear->GetHealth(), slNear - 5);
  EXPECT_EQ(penFar->GetHealth(), slFar);
}
