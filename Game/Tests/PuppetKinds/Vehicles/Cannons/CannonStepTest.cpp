// The cannons in a world: the rotating cannon's sweep and its rests, what
// they see, the shot and the wait after it, switching them off and on, and
// the shots a client or an unreachable target do not make.
#include "Game/Tests/PuppetKinds/Vehicles/Cannons/CannonWorld.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/PuppetKinds/Vehicles/Cannons/BallisticLaunch.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonShared.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace {

class CannonStep : public CannonWorldFixture {
protected:
  // Where a player stands at that distance and heading (degrees) from a
  // point, level with it.
  static Vector3f AtHeading(const Vector3f &vFrom, FLOAT fDistance, FLOAT fHeading) {
    // Headings are absolute, not relative to the cannon. A cannon turned to 90 therefore has a
    // player placed at 90 straight ahead, and one placed at 92.4 is 2.4 degrees off its axis.
    return vFrom + mthAnglesToDirection(Vector3f(fHeading * CWF_DEGREE, 0, 0)) * fDistance;
  }
};

}  // namespace

TEST_F(CannonStep, TheRotatingCannonSweepsItsScanAngleAndRestsAtEachEnd) {
  CVQ1CannonRotatingEntity *pen = NewRotating(NewRotatingProperties(Vector3f(0, 1, 0)));
  // The placed record has 60 degrees and the entity keeps radians, so half the sweep is 30 degrees
  // times CWF_DEGREE. The sweep runs from minus this to plus this, starting in the middle.
  const FLOAT fHalf = pen->en_fScanAngle * 0.5f;
  EXPECT_FLOAT_EQ(fHalf, 30 * CWF_DEGREE);
  FLOAT fLast = pen->en_fCurrentHeading;
  FLOAT fMin = 0.0f, fMax = 0.0f;
  INDEX ctAtPlus = 0, ctAtMinus = 0;
  // 140 steps of 0.05 s are 7 s: 1.5 s from the middle to one end, 0.5 s of rest, 3 s across to
  // the other end and 0.5 s of rest again. The 1.5 s left over are too short to reach an end once
  // more, so each end is counted for one rest.
  for (INDEX iTick = 0; iTick < 140; iTick++) {
    Tick();
    const FLOAT fHeading = pen->en_fCurrentHeading;
    // 20 degrees a second: one degree a step of 0.05 s at most.
    EXPECT_LE(std::fabs(fHeading - fLast), 1.0001f * CWF_DEGREE) << iTick;
    // The step that arrives at an end changes the heading and is not counted; the steps that stay
    // there are. The exact comparison works because the heading is set to the end itself and not
    // left a little past it.
    if (fHeading == fLast && fHeading == fHalf) ctAtPlus++;
    if (fHeading == fLast && fHeading == -fHalf) ctAtMinus++;
    fMin = std::min(fMin, fHeading);
    fMax = std::max(fMax, fHeading);
    fLast = fHeading;
    // The model is turned through the spine adjuster, heading in x and pitch in y, and it has to
    // follow in the same step as the entity's own values.
    EXPECT_EQ(pen->en_psaSpineAdjuster->sa_vAdjustAngle, Vector3f(fHeading, pen->en_fCurrentPitch, 0));
  }
  EXPECT_FLOAT_EQ(fMax, fHalf);
  EXPECT_FLOAT_EQ(fMin, -fHalf);
  // Half a second of 0.05 s steps, less the overshoot.
  EXPECT_GE(ctAtPlus, 9);
  EXPECT_LE(ctAtPlus, 10);
  EXPECT_GE(ctAtMinus, 9);
  EXPECT_LE(ctAtMinus, 10);
  EXPECT_TRUE(cw_ashShots.empty());
}

TEST_F(CannonStep, ASweepThatDoesNotTurnRestsHalfASecondAtEachEnd) {
  CVQ1CannonRotatingProperties *pcp = NewRotatingProperties(Vector3f(0, 1, 0));
  // With no sweep angle both ends lie at heading 0, so an end is reached although the speed is 0.
  // What is left to see is the rests following one another.
  pcp->ep_fRotationSpeed = 0.0f;
  pcp->ep_fScanAngle = 0.0f;
  CVQ1CannonRotatingEntity *pen = NewRotating(pcp);
  INDEX ctRests = 0;
  Time tmRestEnd = pen->en_tmScaningStart;
  for (INDEX iTick = 0; iTick < 60; iTick++) {
    Tick();
    EXPECT_EQ(pen->en_fCurrentHeading, 0.0f);
    // A rest shows as a new start time, set half a second ahead. Between rests the time stays as
    // it is, so each change counts as one rest.
    if (pen->en_tmScaningStart != tmRestEnd) {
      ctRests++;
      tmRestEnd = pen->en_tmScaningStart;
      EXPECT_EQ(tmRestEnd, Now() + simSecondsToTime(0.5f)) << iTick;
    }
  }
  // 60 steps of 0.05 s are 3 s, which holds six rests of 0.5 s.
  EXPECT_EQ(ctRests, 6);
}

TEST_F(CannonStep, ACannonSeesOnlyAVisiblePlayerInItsConeRangeAndSight) {
  // Turned to 90 degrees, so that a cone measured from the world's axes and not from the cannon
  // would fail the cases below. The placed view angle of 2.5 is counted to each side: 92.4 is
  // seen, 92.6 and 87.4 are not.
  CVQ1CannonStaticEntity *pen = NewStatic(NewStaticProperties(Vector3f(0, 1, 0), 90.0f));
  const Vector3f vCannon = pen->GetPlacement().v;
  // Both tables get 30 s, so a power-up set one second back is still running whichever of them is
  // read.
  plf_ggp.ggp_pudPowerUpDurations.pud_fInvisibility = 30.0f;
  plf_ggp.ggp_pudPowerUpDurationsDM.pud_fInvisibility = 30.0f;
  struct SCase {
    const char *strWhat;
    FLOAT fDistance, fHeading;
    BOOL bWall, bPowerUp, bHiding, bDead;
    BOOL bSeen;
  } aCases[] = {
    {"ahead", 20, 90, FALSE, FALSE, FALSE, FALSE, TRUE},
    {"2.4 degrees off", 20, 92.4f, FALSE, FALSE, FALSE, FALSE, TRUE},
    {"2.6 degrees off", 20, 92.6f, FALSE, FALSE, FALSE, FALSE, FALSE},
    {"2.6 degrees off the other side", 20, 87.4f, FALSE, FALSE, FALSE, FALSE, FALSE},
    {"at the far range", 150, 90, FALSE, FALSE, FALSE, FALSE, TRUE},
    {"beyond the far range", 151, 90, FALSE, FALSE, FALSE, FALSE, FALSE},
    {"on the cannon", 0.005f, 90, FALSE, FALSE, FALSE, FALSE, FALSE},
    {"behind a wall", 20, 90, TRUE, FALSE, FALSE, FALSE, FALSE},
    {"with the invisibility power-up", 20, 90, FALSE, TRUE, FALSE, FALSE, FALSE},
    {"hidden", 20, 90, FALSE, FALSE, TRUE, FALSE, FALSE},
    {"dead", 20, 90, FALSE, FALSE, FALSE, TRUE, FALSE},
  };
  for (const SCase &c : aCases) {
    // Each case puts a new player in slot 0 over the one before. Earlier players are still in the
    // world, but no slot leads to them and the search goes by slots.
    CPlayerPuppetEntity *ppup = NewPlayer(0, AtHeading(vCannon, c.fDistance, c.fHeading));
    // Halfway to the player at 20 m, on the cannon's axis.
    if (c.bWall) AddWall(AtHeading(vCannon, 10, 90));
    if (c.bPowerUp) ppup->en_piPlayerInventory.pi_atmPowerUp[PUI_INVISIBILITY] = Now() - simSecondsToTime(1.0);
    if (c.bHiding) ppup->en_ulCheatFlags |= PCF_INVISIBLE;
    if (c.bDead) ppup->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
    EXPECT_EQ(pen->FindTarget() == ppup, c.bSeen) << c.strWhat;
    // The wall has to go before the next case, or it would block that line of sight too. The list
    // is emptied with it because TearDown deletes whatever the list still holds.
    for (CPrimitiveHull *phu : cw_aphuWalls) obDeleteObject(phu);
    cw_aphuWalls.clear();
  }

  // The slots are tried in order, and one the cannon may not aim at is
  // passed over.
  CPlayerPuppetEntity *ppupInvisible = NewPlayer(0, AtHeading(vCannon, 20, 90));
  ppupInvisible->en_piPlayerInventory.pi_atmPowerUp[PUI_INVISIBILITY] = Now() - simSecondsToTime(1.0);
  CPlayerPuppetEntity *ppupFar = NewPlayer(3, AtHeading(vCannon, 40, 90));
  // Nearer than the player in slot 3 and just as visible, yet slot 3 is expected: the first slot
  // that can be aimed at wins, not the shortest distance.
  CPlayerPuppetEntity *ppupNear = NewPlayer(16, AtHeading(vCannon, 10, 90));
  EXPECT_EQ(pen->FindTarget(), ppupFar);
  (void)ppupNear;
  // Left without the game's information, nobody is found.
  plf_pwie->en_henGameInfoEntity = nullptr;
  cw_pgie->Delete();
  // TearDown clears the player slots through this pointer unless it is null, so it must not be
  // left on the deleted entity.
  cw_pgie = nullptr;
  EXPECT_EQ(pen->FindTarget(), nullptr);
}

TEST_F(CannonStep, TheRotatingCannonLooksAlongItsBarrel) {
  CVQ1CannonRotatingEntity *pen = NewRotating(NewRotatingProperties(Vector3f(0, 1, 0), -45.0f));
  const Vector3f vCannon = pen->GetPlacement().v;
  // The cannon stands at -45 and the player at -35, so the barrel must turn 10 degrees from the
  // cannon's own heading to point at him. At 0 he is 10 degrees off, and at 12.6 he is 2.6 degrees
  // off, just outside the 2.5 of the cone.
  CPlayerPuppetEntity *ppup = NewPlayer(5, AtHeading(vCannon, 30, -35.0f));
  EXPECT_FALSE(pen->CanSeeTarget(ppup));
  pen->en_fCurrentHeading = 10 * CWF_DEGREE;
  EXPECT_TRUE(pen->CanSeeTarget(ppup));
  EXPECT_EQ(pen->FindTarget(), ppup);
  pen->en_fCurrentHeading = 12.6f * CWF_DEGREE;
  EXPECT_FALSE(pen->CanSeeTarget(ppup));
}

TEST_F(CannonStep, TheRotatingCannonStopsRaisesItsBarrelAndFiresTheCannonballStraightAtThePlayer) {
  CVQ1CannonRotatingEntity *pen = NewRotating(NewRotatingProperties(Vector3f(0, 1, 0)));
  const Vector3f vCannon = pen->GetPlacement().v;
  CPlayerPuppetEntity *ppup = NewPlayer(2, vCannon + Vector3f(0, 0, -100));
  Tick();
  // -1 is the value for a sweep that has been stopped, as against a time at which it starts again.
  EXPECT_EQ(pen->en_tmScaningStart, Time{-1});
  // 100 m lies halfway between the close range of 50 and the far range of 150, so half of the 20
  // degrees is used.
  EXPECT_NEAR(pen->en_fDesiredPitch, 10 * CWF_DEGREE, 1e-5f);
  EXPECT_EQ(pen->en_vTarget, ppup->GetTargetPoint(1));
  INDEX ctTicks = 1;
  // The limit of 20 makes a cannon that never fires fail the count below instead of looping for
  // ever.
  while (cw_ashShots.empty() && ctTicks < 20) {
    EXPECT_EQ(pen->en_fCurrentHeading, 0.0f);
    Tick();
    ctTicks++;
  }
  // 10 degrees at 45 a second in steps of 0.05 s.
  EXPECT_EQ(ctTicks, 5);
  ASSERT_EQ(cw_ashShots.size(), 1u);
  const SCannonShot &cs = cw_ashShots[0];
  EXPECT_EQ(cs.cs_strParams, VQ1_CANNONBALL_PARAMS_FILE);
  EXPECT_EQ(cs.cs_fFireingPower, 1.0f);
  EXPECT_EQ(cs.cs_penInflictor, pen);
  const Vector3f vLaunch = pen->GetOriginPlacement(1).v;
  EXPECT_EQ(cs.cs_qvPlacement.v, vLaunch);
  SBallisticLaunch bl;
  // Solved again from the values the cannon had at the shot, for a target standing still. The
  // inputs are the same, so the speed must match exactly and not just nearly.
  ASSERT_TRUE(SolveBallisticLaunch(vLaunch, 0, pen->en_vTarget, Vector3f(0, 0, 0), pen->en_fCurrentPitch,
                                   Quaternion::Identity(), bl));
  EXPECT_EQ(cs.cs_fLaunchVelocity, bl.bl_fSpeed);
  const Vector3f vAngles = mthQuaternionToAngles(cs.cs_qvPlacement.q);
  EXPECT_NEAR(vAngles.x, 0.0f, 1e-5f);
  EXPECT_NEAR(vAngles.y, 10 * CWF_DEGREE, 1e-5f);
  EXPECT_EQ(pen->en_tmNextFire, Now() + simSecondsToTime(3.0f));
  // The sweep goes on half a second after the shot.
  EXPECT_EQ(pen->en_tmScaningStart, Now() + simSecondsToTime(0.5f));
}

TEST_F(CannonStep, TheStaticCannonFollowsAPlayerWhoMovesWhileItsBarrelRises) {
  CVQ1CannonStaticEntity *pen = NewStatic(NewStaticProperties(Vector3f(0, 1, 0)));
  CPlayerPuppetEntity *ppup = NewPlayer(1, pen->GetPlacement().v + Vector3f(0, 0, -100));
  Tick();
  EXPECT_NEAR(pen->en_fDesiredPitch, 10 * CWF_DEGREE, 1e-5f);
  // Moved while the barrel is still rising, so the second step must aim anew and not finish the
  // first elevation.
  ppup->SetPlacement(QuatVect(Quaternion::Identity(), pen->GetPlacement().v + Vector3f(0, 0, -125)));
  Tick();
  // 20 degrees times 75 / 100.
  EXPECT_NEAR(pen->en_fDesiredPitch, 15 * CWF_DEGREE, 1e-5f);
  EXPECT_EQ(pen->en_vTarget, ppup->GetTargetPoint(1));
  EXPECT_EQ(pen->en_psaSpineAdjuster->sa_vAdjustAngle, Vector3f(0, pen->en_fCurrentPitch, 0));
  // 15 degrees at 2.25 a step take seven steps. Two are done, and the barrel arrives and fires in
  // the last of these five.
  Ticks(5);
  ASSERT_EQ(cw_ashShots.size(), 1u);
  EXPECT_EQ(pen->en_fCurrentPitch, pen->en_fDesiredPitch);
  EXPECT_EQ(pen->en_tmNextFire, cw_ashShots[0].cs_tmFired + simSecondsToTime(5.0f));
}

TEST_F(CannonStep, AfterAShotEachCannonWaitsItsTimeBeforeAimingAgain) {
  struct SCase {
    BOOL bRotating;
    FLOAT fWait;
  } aCases[] = {{TRUE, 3.0f}, {FALSE, 5.0f}};
  for (const SCase &c : aCases) {
    // The fixture's list runs on through both cases, so the first cannon's shots would otherwise
    // count for the second.
    cw_ashShots.clear();
    CPuppetEntity *pen;
    if (c.bRotating) {
      CVQ1CannonRotatingProperties *pcp = NewRotatingProperties(Vector3f(0, 1, 0));
      // The sweep starts again half a second after the shot and would carry a narrow cone off the
      // player before the wait is over. The wide one keeps him in view, so the wait alone decides
      // when the next shot comes.
      pcp->ep_fViewAngle = 180.0f;
      pen = NewRotating(pcp);
    } else {
      CVQ1CannonStaticProperties *pcp = NewStaticProperties(Vector3f(0, 1, 0));
      pcp->ep_fViewAngle = 180.0f;
      pen = NewStatic(pcp);
    }
    NewPlayer(0, pen->GetPlacement().v + Vector3f(0, 0, -60));
    // 160 steps are 8 s, enough for the longer wait of 5 s and the first aiming before it.
    for (INDEX iTick = 0; iTick < 160 && cw_ashShots.size() < 2; iTick++) Tick();
    ASSERT_EQ(cw_ashShots.size(), 2u) << c.fWait;
    const Time tmDue = cw_ashShots[0].cs_tmFired + simSecondsToTime(c.fWait);
    // The barrel already stands at the elevation: it fires in the first
    // step it may aim again.
    EXPECT_GE(cw_ashShots[1].cs_tmFired, tmDue) << c.fWait;
    EXPECT_LT(cw_ashShots[1].cs_tmFired, tmDue + simSecondsToTime(ecf_game.ftg_fStep)) << c.fWait;
    // Removed so that it can't add its shots to the next case's list.
    pen->Delete();
  }
}

TEST_F(CannonStep, EDeactivateStopsACannonInMidAimAndEActivateResumesIt) {
  CVQ1CannonRotatingEntity *pen = NewRotating(NewRotatingProperties(Vector3f(0, 1, 0)));
  NewPlayer(0, pen->GetPlacement().v + Vector3f(0, 0, -100));
  // Two steps bring the barrel to 4.5 of its 10 degrees, which leaves it in the middle of the
  // rise.
  Ticks(2);
  const FLOAT fPitch = pen->en_fCurrentPitch;
  const FLOAT fDesired = pen->en_fDesiredPitch;
  ASSERT_GT(fPitch, 0.0f);
  ASSERT_LT(fPitch, fDesired);
  // Only the switches count, and only when they switch.
  EXPECT_EQ(pen->HandleEvent(ETrigger()), 0);
  // The cannon is active already, so the event changes nothing and is answered with 0. A switch
  // that takes effect is answered with 1.
  EXPECT_EQ(pen->HandleEvent(EActivate()), 0);
  EXPECT_EQ(pen->HandleEvent(EDeactivate()), 1);
  EXPECT_FALSE(pen->en_bActive);
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_EQ(pen->HandleEvent(EDeactivate()), 0);
  // Far more steps than the rise still needs, so an unmoved barrel shows that the cannon has
  // really stopped.
  Ticks(10);
  EXPECT_EQ(pen->en_fCurrentPitch, fPitch);
  EXPECT_TRUE(cw_ashShots.empty());
  EXPECT_EQ(pen->HandleEvent(EActivate()), 1);
  EXPECT_TRUE(pen->en_bActive);
  EXPECT_TRUE(pen->IsStepping());
  // Switching off keeps the aim. The remaining 5.5 degrees then take three steps of at most 2.25,
  // and the shot falls in the third.
  EXPECT_EQ(pen->en_fDesiredPitch, fDesired);
  EXPECT_EQ(pen->en_tmScaningStart, Time{-1});
  Ticks(3);
  EXPECT_EQ(cw_ashShots.size(), 1u);
  EXPECT_EQ(pen->en_fCurrentPitch, fDesired);

  // Placed inactive: out of stepping at its first step, never aiming.
  CVQ1CannonStaticProperties *pcp = NewStaticProperties(Vector3f(0, 1, 0));
  pcp->ep_bActive = FALSE;
  CVQ1CannonStaticEntity *penOff = NewStatic(pcp);
  // One step is needed here: the cannon leaves stepping when it is first stepped, not when it is
  // made.
  Tick();
  EXPECT_FALSE(penOff->IsStepping());
  EXPECT_EQ(penOff->en_fPitchAngularVelocity, 0.0f);
}

TEST_F(CannonStep, NoBallFliesFromAClientOrAtATargetNoLobReachesButTheNextShotWaits) {
  struct SCase {
    const char *strWhat;
    BOOL bClient;
    Vector3f vFromCannon;
  } aCases[] = {
    {"client", TRUE, Vector3f(0, 0, -60)},
    // Steeper than the 60 degrees of the band beyond the close range.
    {"too steep", FALSE, Vector3f(0, 40, -12)},
  };
  for (const SCase &c : aCases) {
    CGitNetwork net;
    net.gn_bClient = c.bClient;
    // The interface is a local of this loop, so it has to be taken out again at the end of each
    // round, before it goes out of scope.
    netSetNetworkInterface(&net);
    CVQ1CannonStaticProperties *pcp = NewStaticProperties(Vector3f(0, 1, 0));
    pcp->ep_fViewAngle = 180.0f;
    // The steep target is about 41.8 m away, which the default close range of 50 would include.
    // With 10 it lies beyond, where the elevation is held to 60 degrees, while the line to the
    // target climbs at about 73.
    pcp->ep_fFiringRangeClose = 10.0f;
    CVQ1CannonStaticEntity *pen = NewStatic(pcp);
    NewPlayer(0, pen->GetPlacement().v + c.vFromCannon);
    // The next-fire time is 0 until a shot falls due, so the loop ends in that step. Raising the
    // barrel to 60 degrees at 45 a second takes 27 steps, within the limit of 40.
    for (INDEX iTick = 0; iTick < 40 && pen->en_tmNextFire == Time{0}; iTick++) Tick();
    EXPECT_EQ(pen->en_tmNextFire, Now() + simSecondsToTime(5.0f)) << c.strWhat;
    EXPECT_TRUE(cw_ashShots.empty()) << c.strWhat;
    pen->Delete();
    netSetNetworkInterface(nullptr);
  }
}
