// The two hiding-spot movers: looking for a spot (the wait in the air, the
// proximity markers it walks to, the spots it forgets) and holding one (legged
// puppets only, the column walk away from the foe and back to its side), and
// a puppet on a spot whose marker goes.
#include "Game/Tests/AI/Movers/HidingSpots/HidingSpotMoversSupport.h"
#include "Game/AI/Movers/HidingSpots/LookingForHidingSpot.h"
#include "Game/AI/Movers/HidingSpots/OnHidingSpot.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpotMarkerEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpotProximityMarkerEntity.h"
#include "Game/AI/Movers/MoverNavigation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include <cmath>
#include <functional>

namespace {

// Both texts are compared with whole log lines, so the closing newline is part of the match.
const char *const _strNoMarkers =
  "'Looking for hiding spot' character mover can't operate correctly without hiding spot proximity markers!\n";
const char *const _strNotLegged = "'On hiding spot' mover may only be used with legged puppets!\n";

// Tests the searching mover as the brain runs it: installed through SetMover and reached through
// the brain's handle.
class LookingForHidingSpot : public HidingSpotMoversFixture {
protected:
  CMCLookingForHidingSpot *lf_pmc = nullptr;
  void SetUp(void) override {
    HidingSpotMoversFixture::SetUp();
    NewWalker(Vector3f(0, 0, 0));
    mf_pen->en_bLastTouchedFloor = TRUE;
    // The brain runs its own copy of the template, so the template is deleted at once and lf_pmc
    // is taken from the brain afterwards.
    CMCLookingForHidingSpot *pmcTemplate = NewMover<CMCLookingForHidingSpot>();
    mf_pbr->SetMover(pmcTemplate, MR_FORCED);
    aiDeleteMover(pmcTemplate);
    lf_pmc = static_cast<CMCLookingForHidingSpot *>(mf_pbr->en_hmcCharacterMover);
  }
  CharacterMoverResult Step(void) {
    PrepareStep();
    return lf_pmc->MoveStep();
  }
};

// Tests the holding mover as a plain member that is never installed in a brain. Each test places
// the puppet by hand, makes one step and looks at the tempo and the mode that come out.
class OnHidingSpot : public HidingSpotMoversFixture {
protected:
  CHsmLeggedPuppet *oh_pen = nullptr;
  CHidingSpot *oh_phsColumn = nullptr;
  CMCOnHidingSpot oh_mc;
  // A legged puppet on a column of width 2 at the origin, with a foe at
  // (0, 0, -10); the puppet is 1 wide, so it walks a circle of radius 1.5.
  void SetUp(void) override {
    HidingSpotMoversFixture::SetUp();
    // The walker leaves mf_pen on a puppet that is not legged, which the error test needs.
    // NewLegged then moves mf_pbr to the legged puppet's brain.
    NewWalker(Vector3f(20, 0, 20));
    oh_pen = NewLegged(Vector3f(3, 0, 0));
    oh_phsColumn = AddSpot(HST_COLUMN, Vector3f(0, -1, 0));
    oh_pen->en_psState = LPS_ON_HIDING_SPOT;
    // A reservation has two sides, the puppet's pointer and the spot's, and both are set so that
    // they agree.
    oh_pen->en_phsReservedHidingSpot = oh_phsColumn;
    oh_phsColumn->hs_penReservingPuppet = oh_pen;
    SetFoeAt(Vector3f(0, 0, -10));
    oh_mc.en_henBrain = oh_pen->GetBrain();
  }
  void TearDown(void) override {
    // The mover outlives this call as a member, so it lets go of the brain before the base fixture
    // tears the world down.
    oh_mc.en_henBrain = nullptr;
    HidingSpotMoversFixture::TearDown();
  }
  CharacterMoverResult StepAt(const Vector3f &vPuppet) {
    oh_pen->lp_qvPlacement.v = vPuppet;
    // The puppet is given a goal before the step, so MT_NONE afterwards shows that the mover
    // stopped it and not that it was never moving.
    oh_pen->SetGoalPointAndStop(Vector3f(0, 0, 0));
    PrepareStepOf(oh_pen);
    return oh_mc.MoveStep();
  }
  static void ExpectNear(const Vector3f &v, const Vector3f &vExpected) {
    EXPECT_NEAR(v.x, vExpected.x, 1e-4f);
    EXPECT_NEAR(v.y, vExpected.y, 1e-4f);
    EXPECT_NEAR(v.z, vExpected.z, 1e-4f);
  }
};

}  // namespace

TEST_F(LookingForHidingSpot, WithoutProximityMarkersEveryAttemptWarnsAndEndsTheMover) {
  CLogLines ll(LL_WARNING);
  mf_pen->en_bForceDesiredLookDir = TRUE;
  mf_pen->en_bUserForcedDesiredLookDir = TRUE;
  // The second round shows that the warning is repeated for each attempt and not given just once.
  for (INDEX i = 0; i < 2; i++) EXPECT_EQ(Step(), CMR_REPLACE_ME);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{_strNoMarkers, _strNoMarkers}));
  EXPECT_FALSE(mf_pen->en_bForceDesiredLookDir);
  EXPECT_FALSE(mf_pen->en_bUserForcedDesiredLookDir);
}

TEST_F(LookingForHidingSpot, ACharacterInTheAirWaitsUntilItLands) {
  CLogLines ll(LL_WARNING);
  mf_pen->en_bLastTouchedFloor = FALSE;
  // No marker exists here either, so the empty log shows that a step in the air returns before it
  // looks for one.
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(Step(), CMR_OK);
  EXPECT_TRUE(ll.Lines().empty());
  mf_pen->en_bLastTouchedFloor = TRUE;
  EXPECT_EQ(Step(), CMR_REPLACE_ME);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{_strNoMarkers});
}

TEST_F(LookingForHidingSpot, ItWalksToTheNearestProximityMarkerAndEndsOnceThePuppetHoldsASpot) {
  AddProximityMarker(Vector3f(0, 0, 12));
  AddProximityMarker(Vector3f(-6, 0, -6));
  AddProximityMarker(Vector3f(0, 9, 0));
  // The period passed in does not matter: 3 goes in and the mover's own 0.5 comes out.
  EXPECT_EQ(lf_pmc->GetMovingPeriodOverride(3.0f), 0.5f);
  EXPECT_TRUE(lf_pmc->CanWorkWithoutFoe());
  EXPECT_EQ(Step(), CMR_OK);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_GOAL_POINT);
  // The distances from the origin are 12, about 8.49 and 9, so the second marker wins. Height
  // counts as well, or the marker 9 m overhead would be at distance 0.
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(-6, 0, -6));
  EXPECT_FALSE(mf_pbr->en_bForcedNavTarget);

  CHidingSpot *phs = AddSpot(HST_WALL, Vector3f(4, 0, 0));
  mf_pen->en_phsReservedHidingSpot = phs;
  EXPECT_EQ(Step(), CMR_REPLACE_ME);
  // The spot was put on the puppet by hand, so the pointer is cleared before TearDown deletes the
  // spot.
  mf_pen->en_phsReservedHidingSpot = nullptr;
}

TEST_F(LookingForHidingSpot, ABlockedWayToTheMarkerHasTheNavigationMoverHeadForTheMarker) {
  CMvtBlockedWorldInfo wi;
  wldSetWorldInfo(&wi);
  gam_bMoversUseNavigation = TRUE;
  CHidingSpotProximityMarkerEntity *pen = AddProximityMarker(Vector3f(5, 0, 5));
  EXPECT_EQ(Step(), CMR_NEED_NAVIGATION);
  EXPECT_TRUE(mf_pbr->en_bForcedNavTarget);
  EXPECT_EQ(mf_pbr->en_vNavTargetPoint, pen->GetPlacement().v);
  // The local world info dies with the test body, so the fixture's own is put back before TearDown
  // runs.
  wldSetWorldInfo(&mf_wi);
}

TEST_F(LookingForHidingSpot, ASelectedSpotThatIsReservedOrGoneIsForgotten) {
  AddProximityMarker(Vector3f(0, 0, 12));
  CHidingSpot *phsTaken = AddSpot(HST_LEDGE, Vector3f(0, 3, -8));
  CAicPuppet *penOther = NewPuppet(0);
  // Only the spot's side of the reservation is set, and that is enough for the mover to drop it.
  phsTaken->hs_penReservingPuppet = penOther;
  lf_pmc->mc_phsSelectedHidingSpot = phsTaken;
  EXPECT_EQ(Step(), CMR_OK);
  EXPECT_EQ(lf_pmc->mc_phsSelectedHidingSpot, nullptr);

  // A spot whose owner deleted it is never looked at again.
  CHidingSpot *phsGone = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
  // This spot is registered by hand instead of through AddSpot, because TearDown would otherwise
  // delete it a second time.
  phsGone->RegisterWithWorld();
  lf_pmc->mc_phsSelectedHidingSpot = phsGone;
  obDeleteObject(phsGone);
  EXPECT_EQ(Step(), CMR_OK);
  EXPECT_EQ(lf_pmc->mc_phsSelectedHidingSpot, nullptr);
  EXPECT_FALSE(mf_pen->en_bForceDesiredLookDir);
}

TEST_F(LookingForHidingSpot, WithASelectedSpotThePuppetTurnsToItWhereItStands) {
  // A search that always picks the spot, as a launch solution would.
  class CPickingMover : public CMCLookingForHidingSpot {
  public:
    CHidingSpot *pm_phs = nullptr;
    // MoveStep picks its spot through this virtual call, so the override decides the choice
    // without a real search.
    void SelectHidingSpot(void) override { mc_phsSelectedHidingSpot = pm_phs; }
  } mc;
  // This mover is not installed with SetMover, so it gets its brain by hand.
  mc.en_henBrain = mf_pbr;
  mc.pm_phs = AddSpot(HST_WALL, Vector3f(4, 3, 0));
  AddProximityMarker(Vector3f(0, 0, 12));
  mf_pen->StopMoving();
  PrepareStep();
  EXPECT_EQ(mc.MoveStep(), CMR_OK);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
  EXPECT_TRUE(mf_pen->en_bForceDesiredLookDir);
  EXPECT_TRUE(mf_pen->en_bUserForcedDesiredLookDir);
  // The spot lies along +x from the puppet and 3 m up. The first angle is minus a quarter turn,
  // and the height adds nothing to the other two.
  EXPECT_NEAR(mf_pen->en_vForcedDesiredLookDirEul.x, -1.5707964f, 1e-5f);
  EXPECT_EQ(mf_pen->en_vForcedDesiredLookDirEul.y, 0.0f);
  EXPECT_EQ(mf_pen->en_vForcedDesiredLookDirEul.z, 0.0f);
  // The mover lets go of the brain before it goes out of scope, so the test itself clears the two
  // look flags that the step set on the puppet.
  mc.en_henBrain = nullptr;
  mf_pen->en_bForceDesiredLookDir = FALSE;
  mf_pen->en_bUserForcedDesiredLookDir = FALSE;
}

TEST_F(LookingForHidingSpot, TheMoverGoingTakesTheFaceTheSpotLookAlong) {
  mf_pen->en_bForceDesiredLookDir = TRUE;
  mf_pen->en_bUserForcedDesiredLookDir = TRUE;
  mf_pbr->StopMover();
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover, nullptr);
  EXPECT_FALSE(mf_pen->en_bForceDesiredLookDir);
  EXPECT_FALSE(mf_pen->en_bUserForcedDesiredLookDir);
}

TEST_F(OnHidingSpot, OnAPuppetThatIsNotLeggedItLogsItsErrorAndEndsTheMover) {
  CLogLines ll(LL_ERROR);
  // This swaps in the brain of the plain walker; SetUp had given the mover the legged puppet's.
  oh_mc.en_henBrain = mf_pen->GetBrain();
  PrepareStep();
  EXPECT_EQ(oh_mc.MoveStep(), CMR_REPLACE_ME);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{_strNotLegged});
}

TEST_F(OnHidingSpot, AwayFromOnAColumnOnlyAndOnceTheLaunchIsOverWithAFoeElseThePuppetStands) {
  CHidingSpot *phsWall = AddSpot(HST_WALL, Vector3f(0, 0, 0));
  // Each case breaks a single condition for walking, and the end of the loop body restores them
  // all, so the cases do not affect each other.
  const struct {
    const char *strCase;
    std::function<void(void)> pfSet;
  } acase[] = {
    {"not on the spot", [&] { oh_pen->en_psState = PS_DEFAULT; }},
    {"on a wall", [&] { oh_pen->en_phsReservedHidingSpot = phsWall; }},
    {"no spot", [&] { oh_pen->en_phsReservedHidingSpot = nullptr; }},
    {"still launching", [&] { oh_pen->en_tmLaunchEndTime = Now() + Time{TIM_ONESECOND}; }},
    {"no foe", [&] { FoeManager()->en_henFoe = nullptr; }},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    c.pfSet();
    EXPECT_EQ(StepAt(Vector3f(3, 0, 0)), CMR_OK);
    EXPECT_EQ(oh_pen->en_mtMoveType, MT_NONE);
    // A puppet that may not walk also keeps its mode: standing still here does not count as being
    // hidden.
    EXPECT_EQ(oh_mc.mc_ohsmmMovementMode, OHSMM_AWAY_FROM_FOE);
    oh_pen->en_psState = LPS_ON_HIDING_SPOT;
    oh_pen->en_phsReservedHidingSpot = oh_phsColumn;
    oh_pen->en_tmLaunchEndTime = Time{-1};
    SetFoeAt(Vector3f(0, 0, -10));
  }
  // A launch that ended lets it walk.
  oh_pen->en_tmLaunchEndTime = Now();
  // The end time equals the current time, so a launch counts as over at that very moment and not
  // only after it.
  EXPECT_EQ(StepAt(Vector3f(3, 0, 0)), CMR_OK);
  EXPECT_EQ(oh_pen->en_mtMoveType, MT_DESIRED_TEMPO_LOOK);
}

TEST_F(OnHidingSpot, AwayFromTheFoeItWalksTheTangentUntilTheColumnHidesItThenTurnsBackAtTheNextStep) {
  EXPECT_EQ(oh_mc.GetMovingPeriodOverride(5.0f), 0.1f);
  // From the side, 3 m from the axis: 30 degrees off the centre, away from the foe.
  EXPECT_EQ(StepAt(Vector3f(3, 0, 0)), CMR_OK);
  // The circle's radius is half the column plus half the puppet, 1 + 0.5 = 1.5. Seen from 3 m the
  // tangent is asin(1.5 / 3) = 30 degrees off the way to the centre, so (-1, 0, 0) turns into
  // (-cos 30, 0, sin 30), with +z leading away from the foe.
  ExpectNear(oh_pen->en_vDesiredTempoAbs, Vector3f(-std::sqrt(0.75f), 0, 0.5f));
  // Within the circle it goes straight along it.
  EXPECT_EQ(StepAt(Vector3f(1, 0, 0)), CMR_OK);
  // At 1 m from the axis the puppet is inside the radius of 1.5, where no tangent exists, so the
  // tempo is at right angles to the way to the centre.
  ExpectNear(oh_pen->en_vDesiredTempoAbs, Vector3f(0, 0, 1));
  // The other side turns the other way round.
  EXPECT_EQ(StepAt(Vector3f(-3, 0, 0)), CMR_OK);
  ExpectNear(oh_pen->en_vDesiredTempoAbs, Vector3f(std::sqrt(0.75f), 0, 0.5f));
  EXPECT_EQ(oh_mc.mc_ohsmmMovementMode, OHSMM_AWAY_FROM_FOE);

  // Behind the column, seen from the foe: hidden.
  EXPECT_EQ(StepAt(Vector3f(0.2f, 0, 3)), CMR_OK);
  // The line from the foe at z = -10 to the puppet passes the axis at about 0.2 * 10 / 13 = 0.15
  // m, well inside the column's half width of 1.
  EXPECT_EQ(oh_mc.mc_ohsmmMovementMode, OHSMM_STOP);
  EXPECT_EQ(oh_pen->en_mtMoveType, MT_NONE);
  // The period follows the mode: 0.1 while walking away, 1 once stopped, so the puppet stays
  // hidden for a while before the next step turns it round.
  EXPECT_EQ(oh_mc.GetMovingPeriodOverride(5.0f), 1.0f);
  EXPECT_EQ(StepAt(Vector3f(0.2f, 0, 3)), CMR_OK);
  // This step only changes the mode. The puppet is still standing after it and walks from the
  // following one.
  EXPECT_EQ(oh_mc.mc_ohsmmMovementMode, OHSMM_TOWARDS_FOE);
  EXPECT_EQ(oh_pen->en_mtMoveType, MT_NONE);

  // Towards the foe it goes round the other way and waits on the foe's side.
  EXPECT_EQ(StepAt(Vector3f(3, 0, 0)), CMR_OK);
  ExpectNear(oh_pen->en_vDesiredTempoAbs, Vector3f(-std::sqrt(0.75f), 0, -0.5f));
  EXPECT_EQ(StepAt(Vector3f(0.2f, 0, -3)), CMR_OK);
  EXPECT_EQ(oh_pen->en_mtMoveType, MT_NONE);
  // Reaching the foe's side stops the puppet but keeps the mode, unlike hiding, which moves on to
  // OHSMM_STOP.
  EXPECT_EQ(oh_mc.mc_ohsmmMovementMode, OHSMM_TOWARDS_FOE);
}

TEST_F(OnHidingSpot, InitialWaitForAttackSendsItTowardsTheFoeEveryStep) {
  mf_pbr->en_idState = IDENT("InitialWaitForAttack");
  // OHSMM_STOP is included because it normally costs a standing step before the puppet turns; in
  // this state it walks in the same step.
  for (OnHidingSpotMovementMode ohsmm : {OHSMM_AWAY_FROM_FOE, OHSMM_STOP}) {
    oh_mc.mc_ohsmmMovementMode = ohsmm;
    EXPECT_EQ(StepAt(Vector3f(3, 0, 0)), CMR_OK);
    EXPECT_EQ(oh_mc.mc_ohsmmMovementMode, OHSMM_TOWARDS_FOE);
    ExpectNear(oh_pen->en_vDesiredTempoAbs, Vector3f(-std::sqrt(0.75f), 0, -0.5f));
  }
}

TEST_F(OnHidingSpot, AModeReadFromAFileThatTheMoverDoesNotHaveIsAwayFromTheFoe) {
  CDataType *pdt = mdTypeOf<CMCOnHidingSpot>();
  // The modes 0 and 2 survive writing and reading, while 3 and -1 lie just outside on either side.
  for (INDEX iMode : {0, 2, 3, -1}) {
    SCOPED_TRACE(iMode);
    CMCOnHidingSpot *pmc = NewMover<CMCOnHidingSpot>();
    pmc->mc_ohsmmMovementMode = (OnHidingSpotMovementMode)iMode;
    CMCOnHidingSpot *pmcRead = mftReadObject<CMCOnHidingSpot>(mftWrite(pdt, pmc));
    ASSERT_NE(pmcRead, nullptr);
    EXPECT_EQ(pmcRead->mc_ohsmmMovementMode, iMode == 0 || iMode == 2 ? iMode : OHSMM_AWAY_FROM_FOE);
    aiDeleteMover(pmcRead);
    aiDeleteMover(pmc);
  }
}

TEST_F(OnHidingSpot, APuppetOnASpotWhoseMarkerIsDeletedLeavesItAndRunsAway) {
  CHidingSpotMarkerProperties *pep = new (mdTypeOf<CHidingSpotMarkerProperties>()) CHidingSpotMarkerProperties;
  pep->ep_hspHidingSpotParams = CHidingSpotParams{HST_WALL, 2, 3, 1};
  CHidingSpotMarkerEntity *penMarker = new (mdTypeOf<CHidingSpotMarkerEntity>()) CHidingSpotMarkerEntity;
  wldAddEntity(penMarker);
  penMarker->OnCreate(pep);
  penMarker->OnUpdateProperties(pep);
  // The marker made this spot, so it is not in hsm_aphs and TearDown does not touch it.
  CHidingSpot *phs = penMarker->en_phsHidingSpot;
  // The column gives up its reservation first, so that just one spot claims the puppet.
  oh_phsColumn->hs_penReservingPuppet = nullptr;
  oh_pen->en_phsReservedHidingSpot = phs;
  phs->hs_penReservingPuppet = oh_pen;
  // The ability is switched on beforehand, so that finding it gone later shows that leaving the
  // spot removed it.
  oh_pen->en_maMoveAbilities |= MA_FLY;

  penMarker->Delete();
  EXPECT_EQ(oh_pen->en_phsReservedHidingSpot, nullptr);
  EXPECT_EQ(oh_pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(mf_pbr->en_idState, IDENT("RunAway"));
  EXPECT_EQ(oh_pen->lp_idMechanism, oh_pen->GetDefaultMechanismName());
  EXPECT_EQ(oh_pen->en_maMoveAbilities & MA_FLY, 0u);
  // The pointer serves only as a key to look up here; the spot is not read after its marker was
  // deleted.
  EXPECT_FALSE(mf_wi.en_chsHidingSpots.Contains(phs));
  obDeleteObject(pep);
}
