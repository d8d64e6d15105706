// The launch behaviours: the chance draw by the foe's facing, the requests
// a launch at a foe tries, its aim and path check, the steering of its
// flight, and the launch onto a hiding spot with its turn, its floor rule
// and its reservation.
#include "Game/Tests/AI/GenericBehaviors/Launches/LaunchTestSupport.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/GenericBehaviors/Launches/LaunchBehaviors.h"
#include "Game/AI/GenericBehaviors/Launches/LaunchSolutions.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

// Angles are in radians; heading 0 looks along -z and heading pi along +z.
constexpr FLOAT _fLbtPi = 3.14159265f;

// Both launches are started through aiStartGenericBehavior, so the tests pass through the same
// entry as any generic behaviour and read the outcome from the launcher, the brain and the spots.
class LaunchBehaviors : public LaunchFixture {
protected:
  // Serves both property types, since the brain and the speed are set alike. The new object is
  // handed on to aiStartGenericBehavior and is not deleted here.
  template<class T> static T *Properties(CBrainEntity *pbr, FLOAT fSpeed = 30.0f) {
    T *pep = new (mdTypeOf<T>()) T;
    pep->ep_henBrain = pbr;
    pep->ep_fLaunchVelocity = fSpeed;
    return pep;
  }
  // The result is 1 for a started launch and 0 for a refused one, so tests can add it up over many
  // tries. The chance draw is part of the start: a foe that does not face the launcher makes the
  // result random.
  static INDEX LaunchAtFoe(CBrainEntity *pbr, FLOAT fSpeed = 30.0f) {
    return aiStartGenericBehavior(pbr, Properties<CGBALaunchOntoFoeBehaviorProperties>(pbr, fSpeed), FALSE, FALSE);
  }
  static INDEX LaunchToSpot(CBrainEntity *pbr) {
    return aiStartGenericBehavior(pbr, Properties<CGBALaunchOntoHidingSpotBehaviorProperties>(pbr), FALSE, FALSE);
  }
  // Gives null when the brain has no behaviour or one of another type, so callers first assert
  // that the launch was started.
  static CGBALaunchOntoFoeBehaviorEntity *FoeLaunchOf(CBrainEntity *pbr) {
    return dynamic_cast<CGBALaunchOntoFoeBehaviorEntity *>(pbr->en_henBehavior.Get());
  }
  // A box of the owner where the flight of the velocity from the start is
  // at the distance.
  CPrimitiveHull *BlockFlight(CEntity *penOwner, const Vector3f &vStart, const Vector3f &vVelocity, FLOAT fDistance) {
    // The point is computed from the velocity that was really launched, so the box lies on the
    // curve itself and not on the straight line to the target. A null owner makes it a box of
    // nobody's.
    return AddHull(penOwner, ltFlightPointAt(vStart, vVelocity, 30.0f, fDistance));
  }
};

}  // namespace

TEST_F(LaunchBehaviors, TheChanceFallsAsTheFoeTurnsAwayAndIsCertainOnTheSameSpot) {
  struct SCase {
    FLOAT fDegreesAway;  // between the foe's facing and the way to the launcher
    FLOAT fChance;
  };
  // The cases lie one degree to either side of the limits at 30, 45 and 60 degrees, so rounding in
  // the heading cannot decide which step is taken.
  const SCase acase[] = {{0, 1.0f}, {29, 1.0f}, {31, 0.5f}, {44, 0.5f}, {46, 0.1f}, {59, 0.1f}, {61, 0.05f},
                         {90, 0.05f}, {180, 0.05f}};
  // The foe at -z: heading pi faces the launcher at the origin.
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.fDegreesAway);
    // For 31 degrees this is 3.1416 + 0.5411 = 3.6827, just past the limit, and the chance drops
    // from 1 to 0.5.
    const FLOAT fHeading = _fLbtPi + c.fDegreesAway * _fLbtPi / 180.0f;
    EXPECT_EQ(aiLaunchOntoFoeChance(Vector3f(0, 0, 0), Vector3f(0, 0, -15), fHeading), c.fChance);
  }
  // The foe is 5 m straight above, so there is no horizontal way between the two to hold its
  // facing against. The chance must then be 1 whatever the heading.
  EXPECT_EQ(aiLaunchOntoFoeChance(Vector3f(3, 0, 3), Vector3f(3, 5, 3), 0.0f), 1.0f);
}

TEST_F(LaunchBehaviors, AFoeFacingTheLauncherAlwaysPassesTheDrawAndOneShowingItsBackRarely) {
  struct SCase {
    const char *strCase;
    FLOAT fFoeHeading;
    INDEX ctTries, ctMin, ctMax;
  };
  // Back and side both have the chance 0.05, so 1000 tries give about 50 launches with a standard
  // deviation of about 7. The limits 25 and 80 are more than three deviations away, which makes a
  // failure by bad luck rare. The 0.5 radians of the second case are 28.6 degrees, still inside
  // the certain range.
  const SCase acase[] = {
    {"facing", _fLbtPi, 200, 200, 200},
    {"within 30 degrees", _fLbtPi + 0.5f, 200, 200, 200},
    {"its back", 0.0f, 1000, 25, 80},
    {"its side", _fLbtPi * 0.5f, 1000, 25, 80},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CLtLauncher *pen = NewLauncher(Vector3f(0, 0, 0));
    GiveLaunchFoe(pen, Vector3f(0, 0, -15), c.fFoeHeading);
    INDEX ctLaunched = 0;
    for (INDEX i = 0; i < c.ctTries; i++) ctLaunched += LaunchAtFoe(pen->GetBrain());
    // Each accepted start must have launched the puppet exactly once, and a refused one not at
    // all.
    EXPECT_EQ(pen->ll_ctFoeLaunches, ctLaunched);
    EXPECT_GE(ctLaunched, c.ctMin);
    EXPECT_LE(ctLaunched, c.ctMax);
  }
}

TEST_F(LaunchBehaviors, ALaunchAtAFoeTriesTheRisingOrTheLowFamilyFirstButNeverDownALedge) {
  struct SCase {
    FLOAT fHeight;
    BOOL bOnLedge;
    std::vector<ULONG> aulRequests;
  };
  // A foe above puts request 1 in front and a foe below puts 6 there; a level one adds nothing to
  // the common 10 and 18. The ledge matters only for the foe below, where it takes the 6 away.
  const SCase acase[] = {
    {4.0f, FALSE, {1, 10, 18}}, {-4.0f, FALSE, {6, 10, 18}}, {-4.0f, TRUE, {10, 18}},
    {0.0f, FALSE, {10, 18}},    {0.0f, TRUE, {10, 18}},      {4.0f, TRUE, {1, 10, 18}},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(testing::Message() << c.fHeight << (c.bOnLedge ? " on a ledge" : ""));
    // Three slots hold the longest list. Only the first ct of them are compared, so the slots left
    // at zero do not count.
    ULONG aul[3] = {};
    const INDEX ct = aiLaunchOntoFoeRequests(c.fHeight, c.bOnLedge, aul);
    EXPECT_EQ(std::vector<ULONG>(aul, aul + ct), c.aulRequests);
  }
  // As launched: level with the launcher the flat falling arc, below it the
  // low one, except from a ledge.
  struct SLaunch {
    FLOAT fFoeHeight;
    BOOL bOnLedge;
    ULONG ulLaunched;
  };
  // (Below every flat arc at 15 m the steep one is left.)
  const SLaunch alaunch[] = {{0.0f, FALSE, 10}, {-5.0f, FALSE, 6}, {-5.0f, TRUE, 18}};
  for (const SLaunch &l : alaunch) {
    SCOPED_TRACE(testing::Message() << l.fFoeHeight << (l.bOnLedge ? " on a ledge" : ""));
    CLtLauncher *pen = NewLauncher(Vector3f(0, 0, 0));
    GiveLaunchFoe(pen, Vector3f(0, l.fFoeHeight, -15), _fLbtPi);
    // The ledge lies half a metre under the launcher. Standing on it takes the state and both ends
    // of the reservation, the puppet's spot and the spot's puppet, which are set by hand here.
    CHidingSpot *phs = l.bOnLedge ? AddSpot(HST_LEDGE, Vector3f(0, -0.5f, 0), 0.0f) : nullptr;
    if (phs != nullptr) {
      pen->en_psState = LPS_ON_HIDING_SPOT;
      pen->en_phsReservedHidingSpot = phs;
      phs->hs_penReservingPuppet = pen;
    }
    ASSERT_EQ(LaunchAtFoe(pen->GetBrain()), 1);
    // The requests are tried in order and the first that gives a flight is kept. At -5 m the list
    // 6, 10, 18 ends at once with 6, while from the ledge the list 10, 18 finds nothing for 10 and
    // goes on to 18.
    EXPECT_EQ(FoeLaunchOf(pen->GetBrain())->en_ulSelectedLaunchFlags, l.ulLaunched);
    pen->en_psState = PS_DEFAULT;
  }
}

TEST_F(LaunchBehaviors, ALaunchFliesAtTheFoeAtItsSpeedAndLeadsAMovingOne) {
  struct SCase {
    const char *strCase;
    Vector3f vFoe, vFoeVelocity;
  };
  const SCase acase[] = {
    {"level", Vector3f(4, 0, -14), Vector3f(0, 0, 0)},
    {"above", Vector3f(-3, 2.5f, -9), Vector3f(0, 0, 0)},
    {"running", Vector3f(0, 0, -15), Vector3f(4, 0, 0)},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CLtLauncher *pen = NewLauncher(Vector3f(0, 0, 0));
    // The foe faces the launcher at heading pi, or nearly so, which keeps the chance draw certain;
    // otherwise the assertion on the start would fail at random.
    CLtFoe *penFoe = GiveLaunchFoe(pen, c.vFoe, _fLbtPi);
    penFoe->lf_vVelocity = c.vFoeVelocity;
    ASSERT_EQ(LaunchAtFoe(pen->GetBrain()), 1);
    CGBALaunchOntoFoeBehaviorEntity *penLaunch = FoeLaunchOf(pen->GetBrain());
    ASSERT_NE(penLaunch, nullptr);
    EXPECT_NEAR(Length(pen->ll_vLaunched), 30.0f, 0.001f);
    // The steering begins with the launch velocity as the wanted one, and the first new aim is due
    // a tenth of a second later.
    EXPECT_EQ(penLaunch->en_vDesiredVelocity, pen->ll_vLaunched);
    EXPECT_TRUE(penLaunch->IsStepping());
    EXPECT_EQ(penLaunch->en_tmNextVelocityUpdate, Now() + simSecondsToTime(0.1f));
    // Where the foe will be after the flight (half a second at most).
    FLOAT fPitch, fTime;
    // The table is asked again with the flags the launch chose, the horizontal distance and the
    // height. For the level foe the distance is sqrt(16 + 196) = 14.56 m.
    ASSERT_TRUE(aiGetLaunchTable(30.0f)->Lookup(penLaunch->en_ulSelectedLaunchFlags,
                                                std::sqrt(c.vFoe.x * c.vFoe.x + c.vFoe.z * c.vFoe.z), c.vFoe.y,
                                                fPitch, fTime));
    // At 30 m/s the 15 m to the running foe take at least half a second, so the limit applies and
    // the lead is about 4 * 0.5 = 2 m. A launch at the place where the foe stands now would miss
    // by that much, more than the 1.5 m allowed below.
    const Vector3f vAim = c.vFoe + c.vFoeVelocity * std::min(fTime, 0.5f);
    const FLOAT fReach = std::sqrt(vAim.x * vAim.x + vAim.z * vAim.z);
    EXPECT_LT(Length(ltFlightPointAt(Vector3f(0, 0, 0), pen->ll_vLaunched, 30.0f, fReach) - vAim), 1.5f);
  }
}

TEST_F(LaunchBehaviors, NoLaunchOutOfReachOrThroughSomethingElseAndAPuppetStandingStillRunsAway) {
  struct SCase {
    const char *strCase;
    FLOAT fFoeDistance;
    INDEX iBlocker;  // 0 none, 1 another entity's box, 2 a box of nobody's, 3 the foe's own box
    BOOL bMoving;
    INDEX iLaunched;
    const char *strState;
  };
  const SCase acase[] = {
    {"beyond the last bucket", 200.0f, 0, FALSE, 0, LAUNCH_STATE_RUN_AWAY},
    {"beyond, while moving", 200.0f, 0, TRUE, 0, "Default"},
    {"through another's box", 15.0f, 1, FALSE, 0, LAUNCH_STATE_RUN_AWAY},
    {"through a box of nobody's", 15.0f, 2, FALSE, 0, LAUNCH_STATE_RUN_AWAY},
    {"into the foe's own box", 15.0f, 3, FALSE, 1, "Default"},
  };
  Vector3f vBase(0, 0, 0);
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    // Apart from the boxes of the other cases.
    vBase.x += 100.0f;
    CLtLauncher *pen = NewLauncher(vBase);
    CLtFoe *penFoe = GiveLaunchFoe(pen, vBase + Vector3f(0, 0, -c.fFoeDistance), _fLbtPi);
    CBrainEntity *pbr = pen->GetBrain();
    // The first launch is free and shows the real curve, on which the box is then put for the
    // second one. This works because a foe facing the launcher always passes the draw.
    if (c.iBlocker != 0) {
      // Where the free flight went.
      ASSERT_EQ(LaunchAtFoe(pbr), 1);
      const Vector3f vVelocity = pen->ll_vLaunched;
      // Only the second launch is to be counted below.
      pen->ll_ctFoeLaunches = 0;
      // The other entity stands to the side and behind, away from the flight along -z, so its box
      // alone is in the way.
      CEntity *penOwner = c.iBlocker == 1 ? NewPuppet(0, vBase + Vector3f(9, 0, 9)) : c.iBlocker == 3 ? penFoe : nullptr;
      // Boxes that must stop the launch sit about half way, at 7 m; the foe's own box sits one
      // metre before it, where a hit on it counts as reaching the foe.
      BlockFlight(penOwner, vBase, vVelocity, c.iBlocker == 3 ? c.fFoeDistance - 1.0f : 7.0f);
    }
    // A refused launch makes a standing puppet run away, but one moving at 2 m/s keeps its state.
    pen->ll_vVelocity = c.bMoving ? Vector3f(0, 0, 2) : Vector3f(0, 0, 0);
    EXPECT_EQ(LaunchAtFoe(pbr), c.iLaunched);
    EXPECT_EQ(pen->ll_ctFoeLaunches, c.iLaunched);
    EXPECT_EQ(std::string(pbr->en_idState.GetName()), c.strState);
  }
}

TEST_F(LaunchBehaviors, OnlyALeggedPuppetOutOfItsPauseThatSeesItsFoeLaunches) {
  {
    // This brain has a foe in the same place as the launcher's below, but its puppet is not a
    // launcher, and that alone refuses the launch.
    CAicBrain *pbr = NewBrain();
    GiveFoe(pbr, Vector3f(0, 0, -15));
    EXPECT_EQ(LaunchAtFoe(pbr), 0);
  }
  CLtLauncher *pen = NewLauncher(Vector3f(0, 0, 0));
  CBrainEntity *pbr = pen->GetBrain();
  // No foe has been given yet.
  EXPECT_EQ(LaunchAtFoe(pbr), 0);
  GiveLaunchFoe(pen, Vector3f(0, 0, -15), _fLbtPi);
  // An end time still ahead refuses the launch, while one equal to the present moment already lets
  // it through.
  pen->en_tmLaunchEndTime = Now() + simSecondsToTime(0.5f);
  EXPECT_EQ(LaunchAtFoe(pbr), 0);
  pen->en_tmLaunchEndTime = Now();
  EXPECT_EQ(LaunchAtFoe(pbr), 1);
  // A speed no table is made for gives no launch.
  pen->en_tmLaunchEndTime = Time{-1};
  // The end time was cleared just above, so the speed is the only reason left for the refusal.
  EXPECT_EQ(LaunchAtFoe(pbr, 0.0f), 0);
  EXPECT_EQ(LaunchAtFoe(pbr, 500.0f), 0);
}

TEST_F(LaunchBehaviors, TheFlightIsTurnedTowardsItsArcAtTwentyDegreesASecondUntilItIsKnockedOff) {
  const FLOAT fStep = 0.05f;  // the fixed game's step
  // The largest turn of one step, in radians: 20 degrees a second over 0.05 s is one degree.
  const FLOAT fTurn = fStep * LAUNCH_STEER_RATE;
  struct SCase {
    const char *strCase;
    FLOAT fDegreesOff;  // of the flight from the desired velocity, sideways
    BOOL bFoeLost;
    BOOL bStepping;
    FLOAT fDegreesAfter;
  };
  // Half a degree is less than one step's turn, so the flight is set onto the arc; ten degrees
  // shrink to nine. At thirty degrees, or without a foe, the stepping ends and the velocity keeps
  // its direction.
  const SCase acase[] = {
    {"on its arc", 0.0f, FALSE, TRUE, 0.0f},
    {"half a degree off: set", 0.5f, FALSE, TRUE, 0.0f},
    {"ten degrees off: turned", 10.0f, FALSE, TRUE, 10.0f - fTurn * 180.0f / _fLbtPi},
    {"thirty degrees off: knocked off", 30.0f, FALSE, FALSE, 30.0f},
    {"foe lost", 10.0f, TRUE, FALSE, 10.0f},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CLtLauncher *pen = NewLauncher(Vector3f(0, 0, 0));
    GiveLaunchFoe(pen, Vector3f(0, 0, -15), _fLbtPi);
    ASSERT_EQ(LaunchAtFoe(pen->GetBrain()), 1);
    CGBALaunchOntoFoeBehaviorEntity *penLaunch = FoeLaunchOf(pen->GetBrain());
    // The arc one step on, and the flight off it by the angle.
    const Vector3f vArc = pen->ll_vLaunched - Vector3f(0, fStep * 30.0f, 0);
    // The first cross product is horizontal and square to the arc; the second is square to both.
    // Turning about the second swings the flight sideways by the full angle, because the axis
    // stands at a right angle to the arc.
    const Vector3f vSide = Normalize(Cross(vArc, Vector3f(0, 1, 0)));
    const Vector3f vAbout = Normalize(Cross(vSide, vArc));
    const Quaternion qOff = mthAxisAngleToQuaternion(vAbout.x, vAbout.y, vAbout.z, c.fDegreesOff * _fLbtPi / 180.0f);
    // A rotation keeps the length, so the speed check below can compare with the arc's own length.
    pen->ll_vVelocity = qOff.Rotate(vArc);
    if (c.bFoeLost) pen->GetBrain()->GetFoeManager()->en_henFoe = nullptr;
    // The step is called by hand and the clock stays where it was, so no new aim is due and only
    // the steering is seen.
    penLaunch->OnStep();
    EXPECT_EQ(penLaunch->IsStepping(), c.bStepping);
    EXPECT_NEAR(Length(pen->ll_vVelocity), Length(vArc), 0.001f);
    // Rounding can lift the product of two unit vectors just above 1, where acos gives no number.
    const FLOAT fAfter = std::acos(std::min(1.0f, Dot(Normalize(pen->ll_vVelocity), Normalize(vArc))));
    // Near zero the angle is coarse: a cosine one float step below 1 already reads as about 0.02
    // degrees, hence the tolerance of 0.05.
    EXPECT_NEAR(fAfter * 180.0f / _fLbtPi, c.fDegreesAfter, 0.05f);
  }
}

TEST_F(LaunchBehaviors, TheFlightIsReAimedEveryTenthOfASecond) {
  CLtLauncher *pen = NewLauncher(Vector3f(0, 0, 0));
  CLtFoe *penFoe = GiveLaunchFoe(pen, Vector3f(0, 0, -15), _fLbtPi);
  ASSERT_EQ(LaunchAtFoe(pen->GetBrain()), 1);
  CGBALaunchOntoFoeBehaviorEntity *penLaunch = FoeLaunchOf(pen->GetBrain());
  const Vector3f vLaunched = pen->ll_vLaunched;
  // Before the re-aiming only gravity bends the wanted velocity.
  pen->ll_vVelocity = vLaunched;
  penLaunch->OnStep();
  // One step of 0.05 s under a gravity of 30 takes 1.5 m/s off the upward speed.
  EXPECT_NEAR(penLaunch->en_vDesiredVelocity.y, vLaunched.y - 0.05f * 30.0f, 1e-4f);
  // A tenth of a second on, from a spot up the way, at a foe that moved.
  ecf_game.ftg_tmNow = Now() + simSecondsToTime(0.1f);
  // Puppet, foe and flight are all moved, so a velocity kept from the launch could not pass the
  // checks below.
  pen->alp_qvPlacement.v = Vector3f(0, 2, -3);
  penFoe->ap_qvPlacement.v = Vector3f(2, 0, -15);
  pen->ll_vVelocity = Vector3f(0, 3, -25);
  penLaunch->OnStep();
  // The next aim is counted from this one, not from the launch.
  EXPECT_EQ(penLaunch->en_tmNextVelocityUpdate, Now() + simSecondsToTime(0.1f));
  // The step aims first and then lets gravity act on the wanted velocity, so the 1.5 m/s are added
  // back before the speed is compared with the full 30.
  const Vector3f vAimed = penLaunch->en_vDesiredVelocity + Vector3f(0, 0.05f * 30.0f, 0);
  EXPECT_NEAR(Length(vAimed), 30.0f, 0.001f);
  // Towards the foe where it is now.
  EXPECT_GT(Dot(Normalize(Vector3f(vAimed.x, 0, vAimed.z)), Normalize(Vector3f(2, 0, -12))), 0.9999f);
}

TEST_F(LaunchBehaviors, AFlyingPuppetLaunchesOntoASpotWithoutTouchingTheFloorAndLosesFlying) {
  struct SCase {
    const char *strCase;
    BOOL bFlies, bTouchedNow;
    INDEX iLaunched;
  };
  const SCase acase[] = {
    {"flying, in the air", TRUE, FALSE, 1},
    {"walking, in the air", FALSE, FALSE, 0},
    {"walking, on the floor", FALSE, TRUE, 1},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CLtLauncher *pen = NewLauncher(Vector3f(0, 0, 0));
    CHidingSpot *phs = AddSpot(HST_WALL, Vector3f(0, 4, -20), _fLbtPi);
    // The flying puppet can walk too, so after the launch only the flying ability is expected to
    // be gone.
    pen->en_maMoveAbilities = c.bFlies ? MA_FLY | MA_WALK : MA_WALK;
    // A walker needs a fresh floor touch; one from a second ago is too old.
    pen->en_tmLastFloorTouch = c.bTouchedNow ? Now() : Now() - simSecondsToTime(1.0f);
    EXPECT_EQ(LaunchToSpot(pen->GetBrain()), c.iLaunched);
    EXPECT_EQ(pen->ll_ctSpotLaunches, c.iLaunched);
    if (c.iLaunched != 0) {
      EXPECT_EQ(pen->en_maMoveAbilities & MA_FLY, 0u);
      EXPECT_EQ(pen->en_phsReservedHidingSpot, phs);
      // Both ends of the reservation must agree, the puppet's spot and the spot's puppet.
      EXPECT_EQ(phs->hs_penReservingPuppet.Get(), pen);
      EXPECT_NEAR(Length(pen->ll_vLaunched), 30.0f, 0.001f);
      EXPECT_FALSE(pen->en_bLookAhead);
      // Turned to the spot.
      EXPECT_NEAR(pen->GetDesiredLookDirEul().x, 0.0f, 0.001f);
      // The spot is higher than the puppet, so the look must be raised as well as turned.
      EXPECT_GT(pen->GetDesiredLookDirEul().y, 0.0f);
      // The flight comes to the spot's placement.
      const Vector3f vOrigin(0, 0.7f, 0);
      // The puppet does not fly to the spot's own position but to the placement the spot gives for
      // this origin, 0.7 m above the puppet's position.
      const Vector3f vPlace = phs->GetPlacement(vOrigin).v;
      // The flight goes along -z from x = 0 and z = 0, so the negated z of the place is its
      // horizontal distance.
      const Vector3f vArrived = ltFlightPointAt(vOrigin, pen->ll_vLaunched, 30.0f, -vPlace.z);
      EXPECT_LT(Length(vArrived - vPlace), 0.35f);
    } else {
      EXPECT_EQ(phs->hs_penReservingPuppet.Get(), nullptr);
    }
    // All cases launch from the same place, so the spot must go before the next one is added, and
    // the fixture's list is emptied with it so that it keeps no pointer to the deleted spot.
    obDeleteObject(phs);
    lf_aphsSpots.clear();
  }
}

TEST_F(LaunchBehaviors, OnASpotWithoutSightOfTheFoeOrAnotherSpotThePuppetWaitsForTheAttack) {
  struct SCase {
    const char *strCase;
    BOOL bFoeHidden, bOtherSpot;
  };
  // Each case has a single reason to refuse: in the first another spot is in reach but the foe is
  // hidden, in the second the foe is in sight but there is nowhere to go.
  const SCase acase[] = {{"foe hidden", TRUE, TRUE}, {"no other spot", FALSE, FALSE}};
  Vector3f vBase(0, 0, 0);
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    // Out of reach of the spots of the other cases.
    vBase.x += 200.0f;
    CLtLauncher *pen = NewLauncher(vBase);
    CBrainEntity *pbr = pen->GetBrain();
    CHidingSpot *phsHeld = AddSpot(HST_LEDGE, vBase + Vector3f(0, -0.5f, 0), 0.0f);
    pen->en_psState = LPS_ON_HIDING_SPOT;
    pen->en_phsReservedHidingSpot = phsHeld;
    phsHeld->hs_penReservingPuppet = pen;
    // A fresh floor touch keeps the floor rule from being what refuses the launch.
    pen->en_tmLastFloorTouch = Now();
    GiveLaunchFoe(pen, vBase + Vector3f(10, 0, 10), 0.0f);
    // The box stands half way between the puppet and the foe at (10, 0, 10).
    if (c.bFoeHidden) AddHull(nullptr, vBase + Vector3f(5, 0, 5));
    if (c.bOtherSpot) AddSpot(HST_WALL, vBase + Vector3f(0, 4, -20), _fLbtPi);
    EXPECT_EQ(LaunchToSpot(pbr), 0);
    EXPECT_EQ(std::string(pbr->en_idState.GetName()), LAUNCH_STATE_WAIT_FOR_ATTACK);
    EXPECT_EQ(pen->ll_ctSpotLaunches, 0);
    // The puppet leaves its state on the spot and gives the ledge back before the next round.
    pen->en_psState = PS_DEFAULT;
    pen->ReleaseReservedHidingSpot();
  }
}

TEST_F(LaunchBehaviors, OffASpotThePuppetTurnsFirstAndLaunchesLaterUnlessTheSpotWasTaken) {
  struct SCase {
    const char *strCase;
    FLOAT fHeading;  // of the puppet; the next spot lies along -z
    BOOL bTakenMeanwhile;
    INDEX ctAtOnce, ctLater;
  };
  const SCase acase[] = {
    {"facing it", 0.0f, FALSE, 1, 1},
    {"turned away", _fLbtPi * 0.5f, FALSE, 0, 1},
    {"turned away, taken meanwhile", _fLbtPi * 0.5f, TRUE, 0, 0},
  };
  Vector3f vBase(0, 0, 0);
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    vBase.x += 200.0f;
    CLtLauncher *pen = NewLauncher(vBase);
    // A quarter turn is enough to make the puppet turn before it launches.
    pen->alp_qvPlacement.q = mthAnglesToQuaternion(Vector3f(c.fHeading, 0, 0));
    CBrainEntity *pbr = pen->GetBrain();
    CHidingSpot *phsHeld = AddSpot(HST_LEDGE, vBase + Vector3f(0, -0.5f, 0), 0.0f);
    pen->en_psState = LPS_ON_HIDING_SPOT;
    pen->en_phsReservedHidingSpot = phsHeld;
    phsHeld->hs_penReservingPuppet = pen;
    pen->en_tmLastFloorTouch = Now();
    GiveLaunchFoe(pen, vBase + Vector3f(10, 0, 10), 0.0f);
    CHidingSpot *phsNext = AddSpot(HST_WALL, vBase + Vector3f(0, 4, -20), _fLbtPi);
    // The start counts as successful even when the launch itself must wait for the turn;
    // ll_ctSpotLaunches tells the two apart.
    ASSERT_EQ(LaunchToSpot(pbr), 1);
    EXPECT_EQ(pen->ll_ctSpotLaunches, c.ctAtOnce);
    CBehaviorEntity *penLaunch = pbr->en_henBehavior.Get();
    if (c.ctAtOnce == 0) {
      Time tmCall;
      // While the puppet turns, the behaviour stays with the brain and has StartLaunch pending,
      // due after 0.2 s.
      EXPECT_EQ(PendingCall(penLaunch, penLaunch->mdGetDataType(), &tmCall),
                &mdMethodThunk<&CGBALaunchOntoHidingSpotBehaviorEntity::StartLaunch>);
      EXPECT_EQ(tmCall, Now() + ectDelay(0.2f));
    }
    CLtLauncher *penOther = c.bTakenMeanwhile ? NewLauncher(vBase + Vector3f(5, 0, 0)) : nullptr;
    // Another launcher takes the spot between the start and the delayed launch, so the reservation
    // has to be looked at again when StartLaunch runs.
    if (penOther != nullptr) phsNext->hs_penReservingPuppet = penOther;
    StepTo(Now() + ectDelay(0.2f));
    // The puppet that launched at once must still stand at one launch, so the wait brings no
    // second one.
    EXPECT_EQ(pen->ll_ctSpotLaunches, c.ctLater);
    if (c.ctLater != 0) {
      EXPECT_EQ(pen->en_phsReservedHidingSpot, phsNext);
      // The ledge it held is free again.
      EXPECT_EQ(phsHeld->hs_penReservingPuppet.Get(), nullptr);
    }
    if (penOther != nullptr) {
      // The behaviour is over: the brain was told the action finished.
      EXPECT_NE(pbr->en_henBehavior.Get(), penLaunch);
      // The other launcher's hold on the spot was set by hand and is taken back the same way.
      phsNext->hs_penReservingPuppet = nullptr;
    }
    pen->en_psState = PS_DEFAULT;
    pen->ReleaseReservedHidingSpot();
  }
}
