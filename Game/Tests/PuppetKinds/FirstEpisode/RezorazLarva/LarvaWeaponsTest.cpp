// The larva's weapons: the firing decision's outcome for every draw, with
// arms and without, the plasma sequence's shots and thinks, the tail, and
// the laser that burns only what an entity stops.
#include "Game/Tests/PuppetKinds/FirstEpisode/RezorazLarva/LarvaWorld.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// What a single firing decision led to, as Decide reads it back from the larva's fields.
enum ELarvaOutcome { LO_NOTHING, LO_PLASMA, LO_TAIL, LO_LASER };

class LarvaWeapons : public LarvaWorldFixture {
protected:
  CVQ1RezorazLarvaPuppetEntity *lw_pen = nullptr;

  void SetUp(void) override {
    LarvaWorldFixture::SetUp();
    lw_pen = NewLarva(Vector3f(0, 0.5f, 0));
    // The foe stands 12 ahead: near enough for a firing decision, but beyond the 9 units within
    // which the tail fires at a near foe.
    GiveFoe(lw_pen, Vector3f(0, 0.5f, -12));
    Ticks(1);
  }
  // One decision with the second draw giving k; what it started.
  ELarvaOutcome Decide(ULONG ulBase, ULONG k) {
    // Each field that the outcome is read from is cleared first, so a result left by the previous
    // draw cannot be taken for a new one.
    lw_pen->en_idCurrentAttackID = IDENT();
    lw_pen->en_lpfsPlasmaFiringState = LPFS_NONE;
    lw_pen->en_iRemainingPlasmaFiringIterations = 0;
    lw_pen->en_tmDontFireLaserBefore = Time{0};
    lw_pen->en_tmMovementUpdate = prjGetCurrentTime();
    // Seeding comes directly before the decision, because any random draw in between would shift
    // which draw yields k.
    SeedSecondDraw(ulBase, k);
    lw_pen->DecideFiring();
    if (lw_pen->en_lpfsPlasmaFiringState == LPFS_FIRE_LEFT) return LO_PLASMA;
    if (std::string(lw_pen->en_idCurrentAttackID.GetName()) == "LarvaTail") return LO_TAIL;
    // The laser is recognised by its lock time, which was zeroed above and becomes nonzero when
    // the laser is chosen.
    if (lw_pen->en_tmDontFireLaserBefore != Time{0}) return LO_LASER;
    return LO_NOTHING;
  }
};

TEST_F(LarvaWeapons, WithArmsPlasmaComesThreeTimesInNineAndTheTailTwice) {
  // The table is indexed by k: 1 to 3 start plasma, 7 and 8 the tail, and the other four draws
  // nothing.
  const ELarvaOutcome alo[9] = {LO_NOTHING, LO_PLASMA,  LO_PLASMA,  LO_PLASMA, LO_NOTHING,
                                LO_NOTHING, LO_NOTHING, LO_TAIL,    LO_TAIL};
  INDEX ctPlasma = 0, ctTail = 0;
  for (ULONG k = 0; k < 9; k++) {
    const ELarvaOutcome lo = Decide(9, k);
    EXPECT_EQ(lo, alo[k]) << k;
    ctPlasma += lo == LO_PLASMA;
    ctTail += lo == LO_TAIL;
    if (lo == LO_PLASMA) {
      // The draw that picks plasma also sets its length, so k = 2 means two iterations.
      EXPECT_EQ(lw_pen->en_iRemainingPlasmaFiringIterations, (INDEX)k);
      // While plasma runs, neither the next decision nor the next movement is scheduled; the end
      // of the sequence sets both again.
      EXPECT_EQ(lw_pen->en_tmNextFireTime, LARVA_TIME_UNSET);
      EXPECT_EQ(lw_pen->en_tmMovementUpdate, LARVA_TIME_UNSET);
      EXPECT_EQ(lw_pen->en_mtMoveType, MT_NONE);
    } else {
      const DOUBLE dNext = Seconds(lw_pen->en_tmNextFireTime) - Now();
      // In the other cases the next decision comes after 0.5 s plus up to a third of that, so
      // between 0.5 and about 0.667 s.
      EXPECT_GE(dNext, 0.5 - 1e-6) << k;
      EXPECT_LE(dNext, 0.5 * (1.0 + 1.0 / 3.0) + 1e-6) << k;
    }
  }
  EXPECT_EQ(ctPlasma, 3);
  EXPECT_EQ(ctTail, 2);
  // At the charger the tail gives way to three iterations of plasma.
  lw_pen->en_bRechargePose = TRUE;
  // A draw of 8 gave the tail in the loop above, so the recharge pose alone accounts for the
  // change.
  EXPECT_EQ(Decide(9, 8), LO_PLASMA);
  EXPECT_EQ(lw_pen->en_iRemainingPlasmaFiringIterations, 3);
}

TEST_F(LarvaWeapons, WithoutArmsTheTailComesThreeTimesInTenAndTheLaserFourAtMostEveryFiveSeconds) {
  lw_pen->en_bLeftArmActive = FALSE;
  lw_pen->en_bRightArmActive = FALSE;
  INDEX ctTail = 0, ctLaser = 0;
  for (ULONG k = 0; k < 10; k++) {
    const ELarvaOutcome lo = Decide(10, k);
    // Without arms, draws 0 to 3 give the laser, 4 to 6 nothing and 7 to 9 the tail.
    EXPECT_EQ(lo, k < 4 ? LO_LASER : k > 6 ? LO_TAIL : LO_NOTHING) << k;
    ctTail += lo == LO_TAIL;
    ctLaser += lo == LO_LASER;
  }
  EXPECT_EQ(ctTail, 3);
  EXPECT_EQ(ctLaser, 4);
  // The charge: no moves, the laser in 3 s, none again within 5 s.
  Decide(10, 0);
  EXPECT_NEAR(Seconds(lw_pen->en_tmDontFireLaserBefore), Now() + 5.0, 1e-6);
  EXPECT_EQ(lw_pen->en_tmMovementUpdate, LARVA_TIME_UNSET);
  // A lock one second ahead is set by hand and DecideFiring is called directly, since Decide would
  // clear the lock. A draw of 1 would choose the laser, so an unchanged lock shows that it was
  // refused.
  lw_pen->en_tmDontFireLaserBefore = prjGetCurrentTime() + simSecondsToTime(1.0);
  SeedSecondDraw(10, 1);
  lw_pen->DecideFiring();
  EXPECT_NEAR(Seconds(lw_pen->en_tmDontFireLaserBefore), Now() + 1.0, 1e-6);
  // No tail while recharging or at 10 % of health or less.
  for (const BOOL bRecharging : {TRUE, FALSE}) {
    lw_pen->en_bRechargePose = bRecharging;
    // Each pass tests one condition alone: recharging at full health, then not recharging at
    // exactly 10 %. The draw of 9 would otherwise give the tail.
    lw_pen->en_slHealth.Set(bRecharging ? LW_HEALTH : LW_HEALTH / 10);
    EXPECT_EQ(Decide(10, 9), LO_NOTHING) << bRecharging;
  }
}

TEST_F(LarvaWeapons, AFarOrUnseenFoeDelaysTheDecisionAQuarterSecondAndNoFoeLeavesItDue) {
  GiveFoe(lw_pen, Vector3f(0, 0.5f, -101));
  const Time tmNow = prjGetCurrentTime();
  // The decision is made due now, so the quarter second measured below can only come from this
  // call.
  lw_pen->en_tmNextFireTime = tmNow;
  lw_pen->DecideFiring();
  EXPECT_NEAR(Seconds(lw_pen->en_tmNextFireTime), Now() + 0.25, 1e-6);
  lw_pen->GetBrain()->en_henFoeManager = nullptr;
  lw_pen->en_tmNextFireTime = tmNow;
  lw_pen->DecideFiring();
  // With no foe manager the time must stay exactly as it was, which leaves the decision due for
  // the next try.
  EXPECT_EQ(lw_pen->en_tmNextFireTime, tmNow);
}

TEST_F(LarvaWeapons, APlasmaIterationIsALeftAndARightShotHalfASecondApart) {
  lw_pen->en_lpfsPlasmaFiringState = LPFS_FIRE_LEFT;
  lw_pen->en_iRemainingPlasmaFiringIterations = 2;
  std::vector<std::string> astrShots;
  // Each blast name is copied right after its shot, because the next shot overwrites the field.
  auto Shot = [&](void) { astrShots.push_back(lw_pen->en_idCurrentBlast.GetName()); };
  lw_pen->FirePlasma();
  Shot();
  // The left shot already takes one off the count: 2 becomes 1 before the right shot of the same
  // iteration is fired.
  EXPECT_EQ(lw_pen->en_iRemainingPlasmaFiringIterations, 1);
  EXPECT_STREQ(lw_pen->en_idCurrentAttackID.GetName(), "Plasma");
  // The thinks are called by hand here, so no time passes; this one switches to the other arm, or
  // ends the sequence after a right shot with no iterations left.
  lw_pen->DelayAfterPlasmaFiringFinished();
  EXPECT_EQ(lw_pen->en_lpfsPlasmaFiringState, LPFS_FIRE_RIGHT);
  lw_pen->FirePlasma();
  Shot();
  lw_pen->DelayAfterPlasmaFiringFinished();
  EXPECT_EQ(lw_pen->en_lpfsPlasmaFiringState, LPFS_FIRE_LEFT);
  lw_pen->FirePlasma();
  Shot();
  lw_pen->DelayAfterPlasmaFiringFinished();
  lw_pen->FirePlasma();
  Shot();
  EXPECT_EQ(lw_pen->en_iRemainingPlasmaFiringIterations, 0);
  lw_pen->DelayAfterPlasmaFiringFinished();
  EXPECT_EQ(lw_pen->en_lpfsPlasmaFiringState, LPFS_NONE);
  // The end makes both the next decision and the next movement due at once, undoing the unset
  // times from the start of the sequence.
  EXPECT_NEAR(Seconds(lw_pen->en_tmNextFireTime), Now(), 1e-6);
  EXPECT_NEAR(Seconds(lw_pen->en_tmMovementUpdate), Now(), 1e-6);
  EXPECT_EQ(astrShots, (std::vector<std::string>{"PlasmaLeft", "PlasmaRight", "PlasmaLeft", "PlasmaRight"}));

  // Without the right arm every shot is a left one; without arms none.
  lw_pen->en_bRightArmActive = FALSE;
  lw_pen->en_lpfsPlasmaFiringState = LPFS_FIRE_RIGHT;
  lw_pen->en_iRemainingPlasmaFiringIterations = 1;
  // The blast name is cleared so that the one checked next must come from this call.
  lw_pen->en_idCurrentBlast = IDENT();
  lw_pen->FirePlasma();
  EXPECT_STREQ(lw_pen->en_idCurrentBlast.GetName(), "PlasmaLeft");
  // Only the blast changes sides; the state stays at the right shot, so the sequence keeps its
  // order with one arm missing.
  EXPECT_EQ(lw_pen->en_lpfsPlasmaFiringState, LPFS_FIRE_RIGHT);
  lw_pen->en_bLeftArmActive = FALSE;
  lw_pen->en_idCurrentBlast = IDENT();
  lw_pen->FirePlasma();
  // With both arms gone the shot ends the sequence itself and names no blast.
  EXPECT_EQ(lw_pen->en_lpfsPlasmaFiringState, LPFS_NONE);
  EXPECT_TRUE(lw_pen->en_idCurrentBlast.IsEmpty());
}

TEST_F(LarvaWeapons, TheSequenceRunsOnItsOwnThinksAndEndsMovingAgain) {
  // A draw of 1 from 9 starts plasma with a single iteration, so one left and one right shot are
  // expected.
  SeedSecondDraw(9, 1);
  lw_pen->DecideFiring();
  ASSERT_EQ(lw_pen->en_lpfsPlasmaFiringState, LPFS_FIRE_LEFT);
  // 0.25 s to the left shot, 0.25 to the right state, 0.25 to the right
  // shot, 0.25 to the end: a second at 20 ticks, and a little over.
  INDEX ct = 0;
  while (lw_pen->en_lpfsPlasmaFiringState != LPFS_NONE && ct < 40) {
    Ticks(1);
    ct++;
  }
  EXPECT_EQ(lw_pen->en_lpfsPlasmaFiringState, LPFS_NONE);
  // The tolerance of 0.11 s allows for two ticks of 0.05 s, as each think can only run on a tick.
  EXPECT_NEAR(ct * PWF_TICK, 1.0, 0.11);
  EXPECT_STREQ(lw_pen->en_idCurrentBlast.GetName(), "PlasmaRight");
}

TEST_F(LarvaWeapons, TheTailFiresAtANearFoeAndRarelyAtAnUnseenFarOne) {
  CPuppetEntity *penFoe = GiveFoe(lw_pen, Vector3f(6, 0.5f, 6));  // 72 <= 81 horizontally
  lw_pen->UpdateTailLaunch();
  EXPECT_STREQ(lw_pen->en_idCurrentAttackID.GetName(), "LarvaTail");
  EXPECT_STREQ(lw_pen->en_idCurrentBlast.GetName(), "LarvaTail");
  EXPECT_NEAR(Seconds(lw_pen->en_tmNextTailProjectileLaunch), Now() + 0.5, 1e-6);
  (void)penFoe;
  // Far and seen: never.
  GiveFoe(lw_pen, Vector3f(0, 0.5f, -20));
  for (ULONG k = 0; k < 6; k++) {
    lw_pen->en_idCurrentAttackID = IDENT();
    SeedSecondDraw(6, k);
    lw_pen->UpdateTailLaunch();
    EXPECT_TRUE(lw_pen->en_idCurrentAttackID.IsEmpty()) << k;
  }
  // Near but at 10 % of health or less: never.
  GiveFoe(lw_pen, Vector3f(1, 0.5f, 1));
  // The foe is well within range here, so the 99 points left, just under 10 %, are the only thing
  // that stops the tail.
  lw_pen->en_slHealth.Set(LW_HEALTH / 10 - 1);
  lw_pen->en_idCurrentAttackID = IDENT();
  lw_pen->UpdateTailLaunch();
  EXPECT_TRUE(lw_pen->en_idCurrentAttackID.IsEmpty());
}

class LarvaLaser : public LarvaWeapons {
protected:
  // A box wall across the laser's way, 4 m ahead of the larva, owned by
  // an entity that keeps its damage, or by nothing (world geometry).
  CPrimitiveHull *Wall(CEntity *penOwner) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 6.0f, 4.0f, 0.5f));
    phu->SetCollisionType(CCollisionCategory("solid"));
    // The box is 0.5 thick and centred at z = -4, so its near face lies at -3.75, where the lasers
    // are expected to end. Its width of 6 covers both beams, which start half a unit to either
    // side.
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1.0f, -4.0f)));
    phu->as_penOwner = penOwner;
    phu->Activate();
    pwf_aphuWalls.push_back(phu);
    return phu;
  }
};

TEST_F(LarvaLaser, EachSideBurnsTheEntityItHitsOnceFor25AndIsDrawnToTheHit) {
  const Vector3f vLeft = lw_pen->GetLeftLaserOrigin();
  const Vector3f vRight = lw_pen->GetRightLaserOrigin();
  const Vector3f vLarva = lw_pen->GetPlacement().v;
  EXPECT_NEAR(Length(vLeft - (vLarva + Vector3f(-0.5f, 0, -1))), 0.0f, 0.01f);
  EXPECT_NEAR(Length(vRight - (vLarva + Vector3f(0.5f, 0, -1))), 0.0f, 0.01f);
  CLarvaTestTarget *penTarget = new (mdTypeOf<CLarvaTestTarget>()) CLarvaTestTarget;
  wldAddEntity(penTarget);
  Wall(penTarget);
  lw_pen->FireLaser();
  // Exactly two hits, one for each side; the test stops otherwise, because both entries are read
  // by index below.
  ASSERT_EQ(penTarget->ltt_admg.size(), 2u);
  for (const CDamage &dmg : penTarget->ltt_admg) {
    EXPECT_EQ(dmg.dmg_slAmount, 25);
    EXPECT_EQ(dmg.dmg_eType, DMT_EXPLOSION);
    EXPECT_EQ(dmg.dmg_henInflictor.Get(), lw_pen);
  }
  EXPECT_TRUE(lw_pen->en_bRenderLeftLaser);
  EXPECT_TRUE(lw_pen->en_bRenderRightLaser);
  EXPECT_NEAR(lw_pen->en_vLeftLaserTarget.z, -3.75f, 0.15f);
  EXPECT_NEAR(lw_pen->en_vRightLaserTarget.z, -3.75f, 0.15f);
  // The left side is dealt with first, so entry 0 belongs to it and entry 1 to the right.
  EXPECT_EQ(penTarget->ltt_admg[0].dmg_vHitPosition, lw_pen->en_vLeftLaserTarget);
  EXPECT_EQ(penTarget->ltt_admg[1].dmg_vHitPosition, lw_pen->en_vRightLaserTarget);
  // Drawn for 0.35 + 0.75 s, then the larva moves again.
  INDEX ct = 0;
  while (lw_pen->en_bRenderLeftLaser && ct < 40) {
    Ticks(1);
    ct++;
  }
  // 1.1 s is 22 ticks, well below the cap of 40 that ends the loop if the beams never go out.
  EXPECT_NEAR(ct * PWF_TICK, 1.1, 0.11);
  EXPECT_FALSE(lw_pen->en_bRenderRightLaser);
  EXPECT_NEAR(Seconds(lw_pen->en_tmMovementUpdate), Now(), 0.051);
  // Still two hits after all those ticks: the beams stay visible but burn only when fired.
  EXPECT_EQ(penTarget->ltt_admg.size(), 2u);
}

TEST_F(LarvaLaser, ALaserStoppedOnlyByWorldGeometryIsNotDrawnAndHurtsNobody) {
  Wall(nullptr);
  // The foe stands at z = -12, behind the wall, so its unchanged health shows that the beam
  // stopped there.
  CPuppetEntity *penFoe = GiveFoe(lw_pen, Vector3f(0, 0.5f, -12));
  const SLONG slFoe = penFoe->GetHealth();
  // The flag is raised beforehand so that the check proves FireLaser clears it, and not merely
  // that it was never set.
  lw_pen->en_bRenderLeftLaser = TRUE;
  lw_pen->FireLaser();
  EXPECT_FALSE(lw_pen->en_bRenderLeftLaser);
  EXPECT_FALSE(lw_pen->en_bRenderRightLaser);
  EXPECT_EQ(penFoe->GetHealth(), slFoe);
  // Without a foe nothing is drawn and the larva moves on.
  lw_pen->GetBrain()->en_henFoeManager = nullptr;
  lw_pen->en_bRenderRightLaser = TRUE;
  lw_pen->FireLaser();
  EXPECT_FALSE(lw_pen->en_bRenderRightLaser);
  EXPECT_NEAR(Seconds(lw_pen->en_tmMovementUpdate), Now(), 1e-6);
}

}  // namespace
