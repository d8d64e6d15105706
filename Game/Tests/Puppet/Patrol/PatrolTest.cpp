// Puppets that start patrols from path markers, walk them marker to marker
// and take the goal-point variants of the AI.
#include "Game/Tests/Puppet/Patrol/PatrolSupport.h"
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Macro/Runtime/MacroWaitLink.h"
#include "Game/AI/Behaviors/Actions/BASleep.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>

namespace {
// Sends puppets along linked path markers and through the goal-point calls, then reads the outcome
// from the puppet's fields and its brain's state. No test waits for a walk: the arrival is
// reported by calling OnGoalPointReached, or the puppet's position and move type are set by hand.
// Where a patrol's goal point is checked, SendStep has to run first, because the behaviour sends
// its puppet only when it thinks. The records below give reflection the two test classes, whose
// types the fixture's helpers use to create markers and paced puppets.
constexpr SDeclRecord _adrPatrolTest[] = {
  mdStruct<CPlacedPathMarker>("CPlacedPathMarker").Base("CPathMarkerEntity"),
  mdStruct<CPacedPuppet>("CPacedPuppet").Base("CAicPuppet"),
};
}  // namespace
// The fixture's SetUp finds and declares this module by the same name, so the two strings must
// stay equal.
MD_DECLARE_BLOCK("PatrolTest", "PatrolTest", _adrPatrolTest);

namespace {

class Patrol : public PatrolFixture {};

}  // namespace

TEST_F(Patrol, APuppetOnItsClosestMarkerStartsAtTheNextOne) {
  // The change from the closest marker to its next one lies between 0.99 m and 1.0 m, and 1.0 m
  // itself still gives the closest. A puppet 0.5 m from a marker without a link gets no start at
  // all, rather than the marker it stands on.
  const struct {
    FLOAT fDistance;
    BOOL bLinked;
    INDEX iExpected;  // 0 the closest, 1 its next, -1 none
  } aCases[] = {
      {0.5f, TRUE, 1}, {0.99f, TRUE, 1}, {1.0f, TRUE, 0}, {3.0f, TRUE, 0}, {0.5f, FALSE, -1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fDistance);
    CPathMarkerEntity *penFirst = NewMarker(Vector3f(100, 0, 0));
    // 40 m away, so that the first marker stays the closest in each case, even with the puppet 3 m
    // off it.
    CPathMarkerEntity *penNext = NewMarker(Vector3f(100, 0, 40));
    if (c.bLinked) Link(penFirst, penNext);
    CAicPuppet *pen = NewPuppet(0, Vector3f(100 + c.fDistance, 0, 0));
    EXPECT_EQ(pen->FindClosestPathMarker(), penFirst);
    // iExpected is shifted by one to index this array: -1 picks null, 0 the closest marker and 1
    // its next.
    CPathMarkerEntity *apenExpected[] = {nullptr, penFirst, penNext};
    EXPECT_EQ(pen->FindPatrolStartMarker(), apenExpected[c.iExpected + 1]);
    // The next case puts its markers at the same two positions, so leftovers would compete for the
    // closest one.
    penFirst->Delete();
    penNext->Delete();
  }
}

TEST_F(Patrol, AWorldWithoutMarkersGivesNoPatrol) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  EXPECT_EQ(pen->FindPatrolStartMarker(), nullptr);
  // The unset label is the answer when no patrol starts. The brain's state and the puppet's flag
  // must then show no trace of the request.
  EXPECT_EQ(pen->PatrolMarkers(Handle<CPathMarkerEntity>(), FALSE), CString(MWL_UNSET_LABEL));
  EXPECT_EQ(BrainOf(pen)->en_bsState, BS_DEFAULT);
  EXPECT_FALSE(pen->en_bPatrollingMarkers);
}

// Marker A has a next marker, so the puppet passes through it; B has none, so the puppet is to
// stop there. The pass-through flag therefore goes from TRUE at (0, 0, -10) to FALSE at (10, 0,
// -10).
TEST_F(Patrol, PatrolMarkersWalksTheChainAndEndsOnItsLastMarker) {
  CPathMarkerEntity *penA = NewMarker(Vector3f(0, 0, -10));
  CPathMarkerEntity *penB = NewMarker(Vector3f(10, 0, -10));
  Link(penA, penB);
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  // Differs from the 1.0 expected at the end, so the checks show both that the patrol takes this
  // factor over at its start and that the movement loses it when the patrol is done.
  pen->en_fPatrolSpeedMultiplier = 0.35f;
  CAicBrain *pbr = BrainOf(pen);
  EXPECT_NE(pen->PatrolMarkers(Handle<CPathMarkerEntity>(penA), FALSE), CString(MWL_UNSET_LABEL));
  EXPECT_EQ(pbr->en_bsState, BS_PATROLLING_MARKERS);
  EXPECT_TRUE(pen->en_bPatrollingMarkers);
  EXPECT_EQ(pen->en_fSpeedMultiplier, 0.35f);
  // Through the first marker, stopping on the last.
  SendStep();
  EXPECT_EQ(pen->en_vGoalPoint, Vector3f(0, 0, -10));
  EXPECT_TRUE(pen->en_bPassThroughGoalPoint);
  // Reporting the arrival records A as reached and makes B current within the call itself. The
  // goal point is compared only after another SendStep, when the behaviour has had its think.
  pen->OnGoalPointReached();
  EXPECT_EQ(pen->en_penLastReachedMarker.Get(), penA);
  EXPECT_EQ(pen->en_penCurrentPathMarker.Get(), penB);
  SendStep();
  EXPECT_EQ(pen->en_vGoalPoint, Vector3f(10, 0, -10));
  EXPECT_FALSE(pen->en_bPassThroughGoalPoint);
  // With no marker after B, this arrival ends the patrol: the brain returns to its default state,
  // the movement stops and the speed multiplier goes from 0.35 back to 1.0.
  pen->OnGoalPointReached();
  EXPECT_EQ(pen->en_penLastReachedMarker.Get(), penB);
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  EXPECT_FALSE(pen->en_bPatrollingMarkers);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  EXPECT_EQ(pen->en_fSpeedMultiplier, 1.0f);
}

// The boot starts the patrol of the puppet's own marker while the puppet
// still counts as shut down; an enemy marker stands for the next one.
TEST_F(Patrol, TheAutoPatrolMarkerStartsThePatrolAtBoot) {
  for (const BOOL bEnemyMarker : {FALSE, TRUE}) {
    SCOPED_TRACE(bEnemyMarker ? "enemy marker" : "path marker");
    CPathMarkerEntity *penNamed = bEnemyMarker ? (CPathMarkerEntity *)NewMarker<CVQ1EnemyMarkerEntity>(Vector3f(0, 0, -5))
                                               : (CPathMarkerEntity *)NewMarker(Vector3f(0, 0, -5));
    CPathMarkerEntity *penNext = NewMarker(Vector3f(0, 0, -10));
    Link(penNamed, penNext);
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    // Level files give their entities identifiers; the test world does not.
    penNamed->en_ulEntityID = 4711;
    pen->en_ulAutoPatrolMarkerEntityID = 4711;
    // A direct PatrolMarkers call on a puppet with this flag is refused, as a later test shows, so
    // StartAfterBoot has to get its patrol going in spite of the flag.
    pen->en_ulBaseFlags |= BEF_SHUTEDDOWN;
    pen->StartAfterBoot();
    pen->en_ulBaseFlags &= ~BEF_SHUTEDDOWN;
    EXPECT_TRUE(pen->en_bPatrollingMarkers);
    EXPECT_EQ(BrainOf(pen)->en_bsState, BS_PATROLLING_MARKERS);
    EXPECT_EQ(pen->en_penCurrentPathMarker.Get(), bEnemyMarker ? penNext : penNamed);
    // The patrol is stopped before its markers go. They must go, since the next round gives the
    // identifier 4711 to another marker, and the puppet finds its marker by that number.
    pen->StopPatrolingMarkers();
    penNamed->Delete();
    penNext->Delete();
  }
}

TEST_F(Patrol, ALoopingChainPatrolsOnOneLinkPerArrival) {
  CPathMarkerEntity *penA = NewMarker(Vector3f(0, 0, -10));
  CPathMarkerEntity *penB = NewMarker(Vector3f(10, 0, -10));
  Link(penA, penB);
  // The second link closes the ring, so no marker is the last one and no arrival can end the
  // patrol.
  Link(penB, penA);
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  pen->PatrolMarkers(Handle<CPathMarkerEntity>(penA), FALSE);
  // From A, three arrivals give B, A and B. The third shows that the ring carries on past its
  // start. No SendStep is needed, as the current marker changes within OnGoalPointReached.
  for (CPathMarkerEntity *penExpected : {penB, penA, penB}) {
    pen->OnGoalPointReached();
    EXPECT_EQ(pen->en_penCurrentPathMarker.Get(), penExpected);
  }
  EXPECT_EQ(BrainOf(pen)->en_bsState, BS_PATROLLING_MARKERS);
}

TEST_F(Patrol, ASecondPatrolIsAnErrorThatStillRetargetsTheMarker) {
  CPathMarkerEntity *penA = NewMarker(Vector3f(0, 0, -10));
  CPathMarkerEntity *penB = NewMarker(Vector3f(10, 0, -10));
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  const CString strLabel = pen->PatrolMarkers(Handle<CPathMarkerEntity>(penA), FALSE);
  CLogLines ll(LL_ERROR);
  // The caller gets the label of the patrol already running, so a script waiting on it waits for
  // that one. The marker and the rotate flag of the second request are taken over all the same.
  EXPECT_EQ(pen->PatrolMarkers(Handle<CPathMarkerEntity>(penB), TRUE), strLabel);
  EXPECT_TRUE(ll.Has("Markers patrolling requested twice!\n"));
  EXPECT_EQ(pen->en_penCurrentPathMarker.Get(), penB);
  EXPECT_TRUE(pen->en_bRotateOnLastPatrolingMarker);
  EXPECT_EQ(BrainOf(pen)->en_bsState, BS_PATROLLING_MARKERS);
}

TEST_F(Patrol, NoPatrolWithoutABrainWhileShutDownOrWithAFoe) {
  CPathMarkerEntity *penA = NewMarker(Vector3f(0, 0, -10));
  CAicPuppet *penNoBrain = NewPuppet(0);
  EXPECT_EQ(penNoBrain->PatrolMarkers(Handle<CPathMarkerEntity>(penA), FALSE), CString(MWL_UNSET_LABEL));
  CAicPuppet *penDown = NewPuppet(AIC_ALL);
  penDown->en_ulBaseFlags |= BEF_SHUTEDDOWN;
  EXPECT_EQ(penDown->PatrolMarkers(Handle<CPathMarkerEntity>(penA), FALSE), CString(MWL_UNSET_LABEL));
  EXPECT_EQ(BrainOf(penDown)->en_bsState, BS_DEFAULT);
  // Cleared before the foe is set, or this flag alone would explain the next refusal.
  penDown->en_ulBaseFlags &= ~BEF_SHUTEDDOWN;
  CAicPuppet *penFoe = NewPuppet(AIC_ALL, Vector3f(5, 0, 0));
  // The foe is held as the other puppet's brain, not as the puppet itself.
  FoeManagerOf(penDown)->en_henFoe = Handle<CEntity>(BrainOf(penFoe));
  EXPECT_EQ(penDown->PatrolMarkers(Handle<CPathMarkerEntity>(penA), FALSE), CString(MWL_UNSET_LABEL));
  EXPECT_EQ(BrainOf(penDown)->en_bsState, BS_DEFAULT);
}

TEST_F(Patrol, TheLastReachedMarkerIsHiddenWhileShutDown) {
  CPathMarkerEntity *penA = NewMarker(Vector3f(0, 0, -10));
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  pen->en_penLastReachedMarker = penA;
  EXPECT_EQ(pen->GetLastReachedMarker().Get(), penA);
  pen->en_ulBaseFlags |= BEF_SHUTEDDOWN;
  // A null answer from the getter does not mean that no marker was ever reached; it depends on the
  // shutdown flag at the time of the call.
  EXPECT_EQ(pen->GetLastReachedMarker().Get(), nullptr);
  pen->en_ulBaseFlags &= ~BEF_SHUTEDDOWN;
}

TEST_F(Patrol, PatrolFactorsReachTheMovementOnlyWhilePatrolling) {
  CPathMarkerEntity *penA = NewMarker(Vector3f(0, 0, -10));
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  // Neither setter below is given 1.0, so a factor that reached the movement too early would show.
  pen->en_fSpeedMultiplier = pen->en_fTurningVelocityMultiplier = 1.0f;
  pen->SetPatrolingSpeedMultiplier(0.5f);
  pen->SetPatrolingRotateSpeedMultiplier(0.25f);
  EXPECT_EQ(pen->en_fPatrolSpeedMultiplier, 0.5f);
  EXPECT_EQ(pen->en_fPatrolRotateSpeedMultiplier, 0.25f);
  EXPECT_EQ(pen->en_fSpeedMultiplier, 1.0f);
  EXPECT_EQ(pen->en_fTurningVelocityMultiplier, 1.0f);
  pen->PatrolMarkers(Handle<CPathMarkerEntity>(penA), FALSE);
  // During a patrol the setters act on the movement at once, without a step in between. The values
  // differ from the 0.5 and 0.25 stored before, so the start of the patrol cannot account for
  // them.
  pen->SetPatrolingSpeedMultiplier(0.75f);
  pen->SetPatrolingRotateSpeedMultiplier(0.5f);
  EXPECT_EQ(pen->en_fSpeedMultiplier, 0.75f);
  EXPECT_EQ(pen->en_fTurningVelocityMultiplier, 0.5f);
}

TEST_F(Patrol, StoppingAndContinuingAPatrol) {
  CPathMarkerEntity *penA = NewMarker(Vector3f(0, 0, -10));
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  // This value outlives the start of the patrol and becomes en_maMoveAbilities when the patrol is
  // stopped.
  pen->en_maMoveAbilitiesTemp = 0x5;
  pen->PatrolMarkers(Handle<CPathMarkerEntity>(penA), FALSE);
  pen->StopPatrolingMarkers();
  EXPECT_EQ(BrainOf(pen)->en_bsState, BS_DEFAULT);
  EXPECT_FALSE(pen->en_bPatrollingMarkers);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  EXPECT_EQ(pen->en_maMoveAbilities, 0x5UL);
  // Continuing takes no marker, so the patrol has to resume from what the puppet kept through the
  // stop: the goal point is marker A's position again.
  pen->ContinuePatrolingMarkers();
  EXPECT_EQ(BrainOf(pen)->en_bsState, BS_PATROLLING_MARKERS);
  EXPECT_TRUE(pen->en_bPatrollingMarkers);
  SendStep();
  EXPECT_EQ(pen->en_vGoalPoint, Vector3f(0, 0, -10));
}

TEST_F(Patrol, SetCurrentPathResetsTheFactorsOnlyForEnemyMarkersThatRun) {
  const struct {
    BOOL bEnemy;
    BoolEType betRun;
    FLOAT fSpeedAfter;
  } aCases[] = {{TRUE, BET_TRUE, 1.0f}, {TRUE, BET_FALSE, 0.5f}, {FALSE, BET_TRUE, 0.5f}};
  for (const auto &c : aCases) {
    CAicPuppet *pen = NewPuppet(0);
    // Away from the 1.0 of a reset, so that a reset and an untouched factor can be told apart.
    pen->en_fSpeedMultiplier = 0.5f;
    CPathMarkerEntity *penMarker = nullptr;
    if (c.bEnemy) {
      auto *penEnemy = NewMarker<CVQ1EnemyMarkerEntity>(Vector3f(0, 0, -10));
      penEnemy->en_betRunToMarker = c.betRun;
      penMarker = penEnemy;
    } else {
      // This branch ignores betRun, so the third case turns on the marker's type alone.
      penMarker = NewMarker<CPathMarkerEntity>(Vector3f(0, 0, -10));
    }
    pen->SetCurrentPath(Handle<CPathMarkerEntity>(penMarker));
    EXPECT_EQ(pen->en_penCurrentPathMarker.Get(), penMarker);
    EXPECT_EQ(pen->en_fSpeedMultiplier, c.fSpeedAfter);
    // An empty handle is a valid argument and clears the current marker instead of keeping the old
    // one.
    pen->SetCurrentPath(Handle<CPathMarkerEntity>());
    EXPECT_EQ(pen->en_penCurrentPathMarker.Get(), nullptr);
  }
}

TEST_F(Patrol, GoalPointVariantsSetTheArrivalFlags) {
  const struct {
    const char *strCase;
    INDEX iVariant;
    BOOL bRotate;
    BOOL bPassThrough;
  } aCases[] = {
      {"pass through", 0, FALSE, TRUE}, {"pass through now", 1, FALSE, TRUE}, {"stop", 2, FALSE, FALSE},
      {"rotate", 3, TRUE, FALSE},       {"checked", 4, TRUE, TRUE},
  };
  const Vector3f vPoint(3, 0, -4), vAngles(1, 0, 0);
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CAicPuppet *pen = NewPuppet(0);
    // Both flags start as TRUE, so a FALSE afterwards must come from the call. SetGoalPointChecked
    // is expected to leave both as they were, which is why its case lists TRUE twice.
    pen->en_bShouldRotateOnGP = pen->en_bPassThroughGoalPoint = TRUE;
    BOOL bThere = FALSE;
    switch (c.iVariant) {
      case 0: bThere = pen->SetGoalPointPassThrough(vPoint); break;
      // The result is not taken here, so bThere keeps its initial FALSE and the check on it says
      // nothing about this variant.
      case 1: pen->SetGoalPointPassThroughNow(vPoint); break;
      case 2: bThere = pen->SetGoalPointAndStop(vPoint); break;
      case 3: bThere = pen->SetGoalPointAndRotate(vPoint, vAngles); break;
      default: bThere = pen->SetGoalPointChecked(vPoint); break;
    }
    EXPECT_FALSE(bThere);
    EXPECT_EQ(pen->en_mtMoveType, MT_GOAL_POINT);
    EXPECT_EQ(pen->en_vGoalPoint, vPoint);
    EXPECT_EQ(pen->en_bShouldRotateOnGP, c.bRotate);
    EXPECT_EQ(pen->en_bPassThroughGoalPoint, c.bPassThrough);
    if (c.iVariant == 3) { EXPECT_EQ(pen->en_vGoalPointRotationEul, vAngles); }
  }
}

TEST_F(Patrol, TheSameGoalPointTwiceWithTheCheckKeepsTheArrivalPhases) {
  CPacedPuppet *pen = NewPacedPuppetOn(Vector3f(0, 0, 0), FALSE);
  const Vector3f vPoint(20, 0, -5);
  ASSERT_FALSE(pen->SetGoalPointChecked(vPoint));
  const Time tmSet = pen->en_tmNextGoalPointReachCheck;
  // Well on the way: arriving, braking and turning.
  pen->ap_qvPlacement.v = Vector3f(19, 0, -5);
  // Set by hand, with the puppet 1 m short of the goal, so that a fresh start of the approach
  // would visibly clear them.
  pen->en_bGoalPointReached = pen->en_bBrakingToStopOnGP = TRUE;
  pen->en_bRotatingOnGP = pen->en_bSlowingDownToReachGP = TRUE;
  EXPECT_FALSE(pen->SetGoalPointChecked(vPoint));
  EXPECT_EQ(pen->en_mtMoveType, MT_GOAL_POINT);
  EXPECT_TRUE(pen->en_bGoalPointReached);
  EXPECT_TRUE(pen->en_bBrakingToStopOnGP);
  EXPECT_TRUE(pen->en_bRotatingOnGP);
  EXPECT_TRUE(pen->en_bSlowingDownToReachGP);
  // Setting a point stores where the puppet stood at that moment. The origin here, with the puppet
  // now at (19, 0, -5), shows that the repeated order was not taken as a new one.
  EXPECT_EQ(pen->en_vPosWhenGPIsSet, Vector3f(0, 0, 0));
  EXPECT_EQ(pen->en_tmNextGoalPointReachCheck, tmSet);
  // Without the check the point is set anew.
  EXPECT_FALSE(pen->SetGoalPoint(vPoint, FALSE));
  // An unchecked repeat restarts the approach: the phases are lost and the stored start moves to
  // (19, 0, -5).
  EXPECT_FALSE(pen->en_bBrakingToStopOnGP);
  EXPECT_FALSE(pen->en_bRotatingOnGP);
  EXPECT_FALSE(pen->en_bSlowingDownToReachGP);
  EXPECT_EQ(pen->en_vPosWhenGPIsSet, Vector3f(19, 0, -5));
}

TEST_F(Patrol, ThePointJustReachedWithinHalfASecondOfTravelStopsThePuppet) {
  // Pace 4 m/s: half a second of travel is 2 m.
  const Vector3f vReached(10, 0, 0);
  // Two tests decide. The wanted point must match the one reached, where 5 mm off passes and 0.5 m
  // fails, and the puppet must be within 2 m of it, where 1.5 m passes and 2.5 m fails. Walking
  // ignores height, so a point 5 m above still matches; flying counts it.
  const struct {
    const char *strCase;
    BOOL b3D;
    // This matters for an exact repeat: a puppet still heading for the very same point keeps
    // going, while a point 5 mm beside it stops the puppet.
    EMoveType mtBefore;  // stopped on arrival, or still heading for it
    Vector3f vPuppet;
    Vector3f vPoint;
    BOOL bThere;
  } aCases[] = {
      {"1.5 m away", FALSE, MT_NONE, Vector3f(8.5f, 0, 0), vReached, TRUE},
      {"2.5 m away", FALSE, MT_NONE, Vector3f(7.5f, 0, 0), vReached, FALSE},
      {"5 mm off it, still moving", FALSE, MT_GOAL_POINT, Vector3f(8.5f, 0, 0), vReached + Vector3f(0, 0, 0.005f), TRUE},
      {"the same point, still moving", FALSE, MT_GOAL_POINT, Vector3f(8.5f, 0, 0), vReached, FALSE},
      {"5 m above, walking", FALSE, MT_NONE, Vector3f(8.5f, 0, 0), vReached + Vector3f(0, 5, 0), TRUE},
      {"5 m above, flying", TRUE, MT_NONE, Vector3f(8.5f, 0, 0), vReached + Vector3f(0, 5, 0), FALSE},
      {"1.5 m below it, flying", TRUE, MT_NONE, Vector3f(10, -1.5f, 0), vReached, TRUE},
      {"2.5 m below it, flying", TRUE, MT_NONE, Vector3f(10, -2.5f, 0), vReached, FALSE},
      {"another point", FALSE, MT_NONE, Vector3f(10, 0, 0), vReached + Vector3f(0, 0, 0.5f), FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The helper reports the arrival at vReached first; only then are the position and the move
    // type overwritten. The other way round, the helper would undo the case's set-up.
    CPacedPuppet *pen = NewPacedPuppetOn(vReached, c.b3D);
    pen->ap_qvPlacement.v = c.vPuppet;
    pen->en_bShouldRotateOnGP = pen->en_bPassThroughGoalPoint = TRUE;
    pen->en_mtMoveType = c.mtBefore;
    EXPECT_EQ(pen->SetGoalPointAndStop(c.vPoint), c.bThere);
    EXPECT_EQ(pen->en_mtMoveType, c.bThere ? MT_NONE : MT_GOAL_POINT);
    // A puppet that stops keeps its old goal point, so a request 5 mm beside vReached is not
    // stored.
    EXPECT_EQ(pen->en_vGoalPoint, c.bThere ? vReached : c.vPoint);
    // Stopping there leaves the arrival flags as they were.
    EXPECT_EQ(pen->en_bShouldRotateOnGP, c.bThere);
    EXPECT_EQ(pen->en_bPassThroughGoalPoint, c.bThere);
  }
  // Passing through still passes on from the point it stands on.
  CPacedPuppet *pen = NewPacedPuppetOn(vReached, FALSE);
  pen->en_bShouldRotateOnGP = TRUE;
  // The 5 mm offset still counts as the reached point, so no movement starts and the goal point
  // stays. Unlike the stopping call, this one answers FALSE and does set the arrival flags.
  EXPECT_FALSE(pen->SetGoalPointPassThrough(vReached + Vector3f(0, 0, 0.005f)));
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  EXPECT_EQ(pen->en_vGoalPoint, vReached);
  EXPECT_FALSE(pen->en_bShouldRotateOnGP);
  EXPECT_TRUE(pen->en_bPassThroughGoalPoint);
}

TEST_F(Patrol, ABrainThatTakesAnotherStateEndsThePatrolAndTheScriptsWait) {
  const struct {
    const char *strCase;
    INDEX iChange;
    BrainState bsAfter;
  } aCases[] = {
      {"AI disabled", 0, BS_DEFAULT}, {"asleep", 1, BS_SLEEPING}, {"melee attack", 2, BS_DEFAULT},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Markers of earlier cases may stay in the world, because the patrol is handed its marker and
    // need not look for the closest.
    CPathMarkerEntity *penA = NewMarker(Vector3f(0, 0, -10));
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    CAicBrain *pbr = BrainOf(pen);
    pbr->EnableAI();
    // A precondition: without a running patrol, the checks for its end would pass on their own.
    ASSERT_NE(pen->PatrolMarkers(Handle<CPathMarkerEntity>(penA), FALSE), CString(MWL_UNSET_LABEL));
    ASSERT_TRUE(pen->en_bPatrollingMarkers);
    switch (c.iChange) {
      case 0: pbr->DisableAI(); break;
      case 1: CBASleep().Execute(pbr); break;
      default: pbr->AttackMelee(IDENT("NoSuchAttack")); break;
    }
    // The patrol's end must not overwrite the state that displaced it: a brain put to sleep stays
    // in BS_SLEEPING and does not fall back to BS_DEFAULT.
    EXPECT_EQ(pbr->en_bsState, c.bsAfter);
    EXPECT_FALSE(pen->en_bPatrollingMarkers);
    EXPECT_FALSE(pbr->en_bMacroStartedPatroling);
    // The wait was released: its label is unset again.
    EXPECT_EQ(pbr->en_mlidLatentID.GetLabel(), CString(MWL_UNSET_LABEL));
  }
}
