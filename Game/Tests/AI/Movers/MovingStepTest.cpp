// The brain's moving step: its early answers, how the mover is chosen
// (tactic, area, state, else "Towards foe"), when it runs, and what the
// brain does with each result, navigation included.
#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/GenericBehaviors/Tactics/TacticEntity.h"
#include "Game/AI/Movers/MoverNavigation.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Engine/Base/Tests/LogLines.h"

namespace {

// These tests go through MovingStep, which fills the step record itself, so PrepareStep is not
// needed.
class MovingStep : public MoverFixture {
protected:
  void SetUp(void) override {
    MoverFixture::SetUp();
    NewWalker(Vector3f(0, 0, 0));
    SetFoeAt(Vector3f(0, 0, -30));
  }
  CTacticEntity *NewTactic(SMoveCharacter *pmcMover) {
    CTacticEntity *pen = new (mdTypeOf<CTacticEntity>()) CTacticEntity;
    wldAddEntity(pen);
    pen->en_hmcCharacterMover = pmcMover;
    return pen;
  }
  CDataType *MoverType(void) {
    return mf_pbr->en_hmcCharacterMover != nullptr ? mf_pbr->en_hmcCharacterMover->mdGetDataType() : nullptr;
  }
};

}  // namespace

// MovingStep returns the seconds until the next step. A missing behaviour or foe manager waits
// longer, 1 s, than a puppet that has not landed yet, 0.1 s.
TEST_F(MovingStep, EarlyAnswersWithoutFoeManagerBehaviourOrFloor) {
  mf_pen->en_bTouchedFloorOnce = FALSE;
  EXPECT_EQ(mf_pbr->MovingStep(), 0.1f);
  // A flying puppet moves before it ever touches a floor.
  mf_pen->mp_b3D = TRUE;
  EXPECT_NE(mf_pbr->MovingStep(), 0.1f);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_GOAL_POINT);
  Ptr<CCharacterBehavior> pcb = mf_pen->en_pcbCharacterBehavior;
  mf_pen->en_pcbCharacterBehavior = nullptr;
  EXPECT_EQ(mf_pbr->MovingStep(), 1.0f);
  // The behaviour is put back so that the next 1.0 can only come from the missing foe manager.
  mf_pen->en_pcbCharacterBehavior = pcb;
  mf_pbr->en_henFoeManager = nullptr;
  EXPECT_EQ(mf_pbr->MovingStep(), 1.0f);
}

// Both halves wait 0.25 s and install no mover; only the log line tells a mismatch from a proper
// patrol.
TEST_F(MovingStep, APatrollingBrainWhosePuppetDoesNotPatrolSaysSoAndWaits) {
  const std::string strError = "Brain state doesn't match puppet's, and puppet is patrolling markers.\n";
  mf_pbr->en_bsState = BS_PATROLLING_MARKERS;
  {
    CLogLines ll(LL_ERROR);
    EXPECT_EQ(mf_pbr->MovingStep(), 0.25f);
    EXPECT_TRUE(ll.Has(strError));
  }
  mf_pen->en_bPatrollingMarkers = TRUE;
  // A second capture, so that the line logged in the first half cannot be found here.
  CLogLines ll(LL_ERROR);
  EXPECT_EQ(mf_pbr->MovingStep(), 0.25f);
  EXPECT_FALSE(ll.Has(strError));
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover, nullptr);
}

TEST_F(MovingStep, WithNothingConfiguredTheMoverRunsTowardsTheFoe) {
  const FLOAT fDelay = mf_pbr->MovingStep();
  ASSERT_EQ(MoverType(), mdTypeOf<CMCTowardsFoe>());
  // The fallback mover also carries the reason MR_AREA, although no area exists.
  EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_AREA);
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover->mc_fSpeedMultiplier, 1.0f);
  EXPECT_TRUE(mf_pbr->en_hmcCharacterMover->mc_bLookAtFoe);
  EXPECT_EQ(mf_pen->en_fMoverMultiplier, 1.0f);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_GOAL_POINT);
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(0, 0, -30));
  // The global curve at 30 m.
  EXPECT_NEAR(fDelay, 0.25f + (2.0f - 0.25f) * 10.0f / 80.0f, 1e-5f);
  EXPECT_EQ(mf_pbr->en_mcd.mcd_henBrain.Get(), mf_pbr);
  EXPECT_EQ(mf_pbr->en_mcd.mcd_henFoe.Get(), mf_penFoe);
  EXPECT_TRUE(mf_pbr->en_mcd.mcd_bFoeSeenOnLastTest);
  // The delay is also the period in the step record, here 0.25 + 1.75 / 8 = 0.46875 s.
  EXPECT_EQ(mf_pbr->en_mcd.mcd_fMovePeriod, fDelay);
}

// At 30 m the foe is past "Near" (10) and inside "Far" (100). "Far" has no mover, so the state's
// is used; at 5 m "Near" brings its own.
TEST_F(MovingStep, TheAreaMoverWinsOverTheStateMoverAndAnAreaChangeReplacesIt) {
  DefaultState()->cs_pmcMoveCharacter = NewMover<CMCStayInArea>();
  AddArea("Near", 10.0f, NewMover<CMCAwayFromFoe>());
  AddArea("Far", 100.0f);
  mf_pbr->MovingStep();
  EXPECT_EQ(MoverType(), mdTypeOf<CMCStayInArea>());
  // The area is remembered even though the state supplied the mover, since a change of area is
  // what triggers a new choice.
  EXPECT_EQ(mf_pbr->en_idAreaForLastMover, IDENT("Far"));
  SMoveCharacter *pmcBefore = mf_pbr->en_hmcCharacterMover;
  mf_pbr->MovingStep();
  // The same pointer shows that the mover is kept, with its start time, while the area stays the
  // same.
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover, pmcBefore);
  SetFoeAt(Vector3f(0, 0, -5));
  mf_pbr->MovingStep();
  EXPECT_EQ(MoverType(), mdTypeOf<CMCAwayFromFoe>());
  EXPECT_EQ(mf_pbr->en_idAreaForLastMover, IDENT("Near"));
  EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_AREA);
}

TEST_F(MovingStep, AMoverThatNeedsAFoeIsNotSteppedWithoutOneAndThePuppetStops) {
  CMvtCountingMover *pmcTemplate = NewMover<CMvtCountingMover>();
  mf_pbr->SetMover(pmcTemplate, MR_FORCED);
  aiDeleteMover(pmcTemplate);
  FoeManager()->en_henFoe = nullptr;
  // Set to a moving type first, so that MT_NONE below proves the brain stopped the puppet.
  mf_pen->en_mtMoveType = MT_GOAL_POINT;
  mf_pbr->MovingStep();
  CMvtCountingMover *pmc = static_cast<CMvtCountingMover *>(mf_pbr->en_hmcCharacterMover);
  EXPECT_EQ(pmc->cm_ctSteps, 0);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
  // The flag is set on the brain's clone; the template is already gone.
  pmc->cm_bWithoutFoe = TRUE;
  mf_pbr->MovingStep();
  EXPECT_EQ(pmc->cm_ctSteps, 1);
  // Without the mover ability nothing is stepped either.
  mf_pbr->en_ulExecutionAbilities = EAF_ALL & ~EAF_MOVER_ENABLED;
  mf_pbr->MovingStep();
  EXPECT_EQ(pmc->cm_ctSteps, 1);
}

// An unknown result such as 7 is treated like CMR_REPLACE_ME. CMR_NEED_NAVIGATION keeps the mover
// here because the fixture has switched navigation off.
TEST_F(MovingStep, EachResultTellsTheBrainWhatToDoNext) {
  const struct {
    CharacterMoverResult cmr;
    BOOL bKept;
  } aCases[] = {{CMR_OK, TRUE}, {CMR_REPLACE_ME, FALSE}, {(CharacterMoverResult)7, FALSE}, {CMR_NEED_NAVIGATION, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.cmr);
    CMvtCountingMover *pmcTemplate = NewMover<CMvtCountingMover>();
    pmcTemplate->cm_cmrAnswer = c.cmr;
    mf_pbr->SetMover(pmcTemplate, MR_FORCED);
    aiDeleteMover(pmcTemplate);
    const FLOAT fDelay = mf_pbr->MovingStep();
    EXPECT_EQ(mf_pbr->en_hmcCharacterMover != nullptr, c.bKept);
    EXPECT_EQ(mf_pbr->en_mrMoverReason, c.bKept ? MR_FORCED : MR_NONE);
    // A dropped mover leaves the puppet without orders, so the next step follows almost at once.
    if (!c.bKept) EXPECT_EQ(fDelay, 0.01f);
  }
}

TEST_F(MovingStep, AFailedNavigationPausesWithDontMoveForOneToThreeSeconds) {
  AddArea("Hunt", 100.0f, NewMover<CMNavigationMovingType>());
  // The pause is random, so it is drawn five times. StopMover removes the pause mover, and one
  // MovingStep then installs the area's navigation, sees it fail and replaces it.
  for (INDEX i = 0; i < 5; i++) {
    mf_pbr->StopMover();
    const FLOAT fDelay = mf_pbr->MovingStep();
    ASSERT_EQ(MoverType(), mdTypeOf<CMCDontMove>());
    EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_NAVIGATION_FAILED);
    EXPECT_GE(fDelay, 1.0f);
    EXPECT_LE(fDelay, 3.0f);
  }
  // With navigation off the pause stays.
  mf_pen->en_mtMoveType = MT_GOAL_POINT;
  // The area still offers its navigation mover, but the pause is not replaced and keeps the puppet
  // still.
  mf_pbr->MovingStep();
  EXPECT_EQ(MoverType(), mdTypeOf<CMCDontMove>());
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
}

TEST_F(MovingStep, ABlockedWayTurnsIntoNavigationOnlyWithTheSwitchOn) {
  CMvtBlockedWorldInfo wi;
  wldSetWorldInfo(&wi);
  mf_pbr->MovingStep();
  EXPECT_EQ(MoverType(), mdTypeOf<CMCTowardsFoe>());
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_GOAL_POINT);
  gam_bMoversUseNavigation = TRUE;
  // Changed on the live mover to show that the navigation mover replacing it takes the flag over.
  mf_pbr->en_hmcCharacterMover->mc_bLookAtFoe = FALSE;
  EXPECT_EQ(mf_pbr->MovingStep(), 0.01f);
  ASSERT_EQ(MoverType(), mdTypeOf<CMNavigationMovingType>());
  EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_NAVIGATION);
  EXPECT_FALSE(mf_pbr->en_hmcCharacterMover->mc_bLookAtFoe);
  // Navigation has no path yet: the pause, then navigation again whatever it answers.
  mf_pbr->MovingStep();
  EXPECT_EQ(MoverType(), mdTypeOf<CMCDontMove>());
  EXPECT_EQ(mf_pbr->MovingStep(), 0.01f);
  EXPECT_EQ(MoverType(), mdTypeOf<CMNavigationMovingType>());
  // A range other than none switches navigation off for the movers.
  mf_pbr->StopMover();
  // For clamping a goal every negative range means none, but for navigation only -1 does, so the
  // blocked way is walked directly again.
  mf_pen->en_fAllowedMovingRange = -2.0f;
  mf_pbr->MovingStep();
  EXPECT_EQ(MoverType(), mdTypeOf<CMCTowardsFoe>());
  // The blocked world is a local object, so the global pointer has to leave it before the test
  // returns.
  wldSetWorldInfo(&mf_wi);
}

TEST_F(MovingStep, ATacticInstallsItsMoverWithItsLimitsAndPassesOnToTheNextTactic) {
  CTacticEntity *penNext = NewTactic(nullptr);
  CTacticEntity *penTactic = NewTactic(NewMover<CMCAwayFromFoe>());
  // The tactic's limits are written over those of the clone. Zero lets it run one step, and 3 m
  // stays out of play with the foe at 30 m.
  penTactic->en_fAutoOffTime = 0.0f;
  penTactic->en_fAutoOffDistance = 3.0f;
  penTactic->en_henNextTactic = penNext;
  mf_pen->en_henDesiredTacticEntity = penTactic;
  mf_pbr->MovingStep();
  ASSERT_EQ(MoverType(), mdTypeOf<CMCAwayFromFoe>());
  EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_TACTIC);
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover->mc_fAutoOffDistance, 3.0f);
  EXPECT_EQ(mf_pen->en_henCurrentTacticEntity.Get(), penTactic);
  // A tactic that is taken up moves from desired to current, so it is not started again at the
  // next step.
  EXPECT_EQ(mf_pen->en_henDesiredTacticEntity.Get(), nullptr);
  // The auto-off time ends it at the next step; the next tactic is desired.
  SetSeconds(11.0);
  EXPECT_EQ(mf_pbr->MovingStep(), 0.01f);
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover, nullptr);
  EXPECT_EQ(mf_pen->en_henCurrentTacticEntity.Get(), nullptr);
  EXPECT_EQ(mf_pen->en_henDesiredTacticEntity.Get(), penNext);
  // A tactic without a mover says so and installs nothing.
  CLogLines ll(LL_ERROR);
  mf_pbr->MovingStep();
  EXPECT_TRUE(ll.Has("Tactic entity has invalid (NULL) mover!\n"));
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover, nullptr);
  // The tactic becomes current even though it has no mover to install.
  EXPECT_EQ(mf_pen->en_henCurrentTacticEntity.Get(), penNext);
}
