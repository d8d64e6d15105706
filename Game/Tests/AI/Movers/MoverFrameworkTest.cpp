// The base moving type: its auto-off rules, the move towards a point inside
// the allowed range (and the "VedOzi" rule), the step by period, cloning
// through the reflection, the period of a moving step and the reflected
// shape of the records.
#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/Movers/MoveCharacterData.h"
#include "Game/AI/Fuzz/MoverTemplateFuzzing.h"
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Game/AI/Movers/HidingSpots/OnHidingSpot.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>
#include <limits>

namespace {

// Every test starts with the walker at the origin, its foe 30 m away along -Z and the fixture's
// clock at 10 s. Most tests call the mover's methods directly, without the brain's MovingStep, so
// the step record has to be filled by hand through Install or PrepareStep.
class MoverFramework : public MoverFixture {
protected:
  void SetUp(void) override {
    MoverFixture::SetUp();
    NewWalker(Vector3f(0, 0, 0));
    SetFoeAt(Vector3f(0, 0, -30));
  }
  // The walker's clone of the template (deleted by the caller's template).
  SMoveCharacter *Install(SMoveCharacter *pmcTemplate, MoverReason mr = MR_FORCED) {
    // SetMover clones the template, which is why it can be deleted at once and the brain's own
    // object is returned. PrepareStep comes last and fills the record that a direct MoveStep or
    // MoveToPoint works from. This method hides the fixture's Install template, so a caller that
    // passes a derived mover gets an SMoveCharacter back and has to cast it.
    mf_pbr->SetMover(pmcTemplate, mr);
    aiDeleteMover(pmcTemplate);
    PrepareStep();
    return mf_pbr->en_hmcCharacterMover;
  }
};

}  // namespace

// The first step only stamps the start time and place and clears mc_bFirstTimeExecuted, so a limit
// of 0 cannot end the mover before it has run once.
TEST_F(MoverFramework, AnAutoOffTimeOfZeroEndsTheMoverAtItsSecondStepNotItsFirst) {
  SMoveCharacter *pmcTemplate = NewMover<SMoveCharacter>();
  pmcTemplate->mc_fAutoOffTime = 0.0f;
  SMoveCharacter *pmc = Install(pmcTemplate);
  ASSERT_NE(pmc, nullptr);
  EXPECT_EQ(pmc->MoveStep(), CMR_OK);
  EXPECT_FALSE(pmc->mc_bFirstTimeExecuted);
  EXPECT_EQ(pmc->mc_tmStarted, Now());
  EXPECT_EQ(pmc->mc_vStarted, Vector3f(0, 0, 0));
  // The first step was stamped at 10 s, so 0.05 s have now passed, which is more than the limit of
  // 0.
  SetSeconds(10.05);
  EXPECT_EQ(pmc->MoveStep(), CMR_REPLACE_ME);
}

// The limit itself still counts as far enough: with 10.0 a foe at 9.9 ends the mover and one at
// exactly 10.0 does not.
TEST_F(MoverFramework, AnAutoOffDistanceEndsTheMoverOnlyWhenTheFoeIsNearer) {
  const struct {
    FLOAT fFoe;
    CharacterMoverResult cmr;
  } aCases[] = {{9.9f, CMR_REPLACE_ME}, {10.0f, CMR_OK}, {30.0f, CMR_OK}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fFoe);
    // The foe is moved before Install, because PrepareStep copies its last seen position into the
    // step record. Moved afterwards, it would leave the old position there.
    SetFoeAt(Vector3f(0, 0, -c.fFoe));
    SMoveCharacter *pmcTemplate = NewMover<SMoveCharacter>();
    pmcTemplate->mc_fAutoOffDistance = 10.0f;
    EXPECT_EQ(Install(pmcTemplate)->MoveStep(), c.cmr);
  }
  // Without a foe neither the distance nor stop-when-has-foe count.
  SMoveCharacter *pmcTemplate = NewMover<SMoveCharacter>();
  pmcTemplate->mc_bStopTacticWhenHasFoe = TRUE;
  SMoveCharacter *pmc = Install(pmcTemplate);
  EXPECT_EQ(pmc->MoveStep(), CMR_REPLACE_ME);
  // Clearing the foe in the manager is not enough. The step record still holds the foe from
  // Install until PrepareStep resets it, and only then does the same mover answer CMR_OK.
  FoeManager()->en_henFoe = nullptr;
  PrepareStep();
  EXPECT_EQ(pmc->MoveStep(), CMR_OK);
}

// The two flags are opposites: mc_bLookAtFoe off gives en_bLookAhead on. The second mover keeps
// its default, which is to look at the foe, and so also shows that a step clears a look-ahead left
// by the mover before it.
TEST_F(MoverFramework, TheLookAtFoeFlagTurnsTheLookAheadOffWhileThereIsAFoe) {
  SMoveCharacter *pmcTemplate = NewMover<SMoveCharacter>();
  pmcTemplate->mc_bLookAtFoe = FALSE;
  Install(pmcTemplate)->MoveStep();
  EXPECT_TRUE(mf_pen->en_bLookAhead);
  Install(NewMover<SMoveCharacter>())->MoveStep();
  EXPECT_FALSE(mf_pen->en_bLookAhead);
}

// A target beyond the range is replaced by the point where the way leaves the circle, measured
// flat. From (0, 0, 6) towards +X with range 10 that is x = sqrt(100 - 36) = 8, while the height 3
// is taken from the target. Such a goal is a stop, so the pass-through flag is cleared. From
// outside, the puppet may only move when the way leads back towards the centre: a cosine of 0.1 is
// enough, 0 is not.
TEST_F(MoverFramework, TheAllowedRangeLimitsWhereThePuppetIsSent) {
  // The puppet's own position relative to its range centre (0, 0, 0), the
  // range and the target; what the puppet is told.
  const struct {
    const char *strCase;
    Vector3f vPuppet;
    // Both negative values mean no range here, while 0 is a real range that holds the puppet where
    // it is.
    FLOAT fRange;
    Vector3f vTarget;
    BOOL bMoves;
    // Read only in rows that move; the loop skips the goal checks for the others, so their value
    // here is a filler.
    Vector3f vGoal;
    BOOL bPassThrough;
  } aCases[] = {
    {"no range", Vector3f(0, 0, 0), -1.0f, Vector3f(50, 0, 0), TRUE, Vector3f(50, 0, 0), TRUE},
    {"other negative range", Vector3f(0, 0, 0), -5.0f, Vector3f(50, 0, 0), TRUE, Vector3f(50, 0, 0), TRUE},
    {"range 0", Vector3f(0, 0, 0), 0.0f, Vector3f(1, 0, 0), FALSE, Vector3f(0, 0, 0), FALSE},
    {"inside, target inside", Vector3f(2, 0, 0), 10.0f, Vector3f(5, 0, 0), TRUE, Vector3f(5, 0, 0), TRUE},
    {"inside, target beyond", Vector3f(0, 0, 0), 10.0f, Vector3f(20, 0, 0), TRUE, Vector3f(10, 0, 0), FALSE},
    {"inside, target beyond, off centre", Vector3f(0, 0, 6), 10.0f, Vector3f(20, 3, 6), TRUE, Vector3f(8, 3, 6), FALSE},
    {"outside, heading back", Vector3f(20, 0, 0), 10.0f, Vector3f(15, 0, 0), TRUE, Vector3f(15, 0, 0), TRUE},
    {"outside, cosine 0.1", Vector3f(20, 0, 0), 10.0f, Vector3f(19.9f, 0, 0.99498744f), TRUE,
     Vector3f(19.9f, 0, 0.99498744f), TRUE},
    {"outside, sideways", Vector3f(20, 0, 0), 10.0f, Vector3f(20, 0, 5), FALSE, Vector3f(0, 0, 0), FALSE},
    {"outside, away", Vector3f(20, 0, 0), 10.0f, Vector3f(30, 0, 0), FALSE, Vector3f(0, 0, 0), FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Only the current placement changes; the original placement stays at the origin where
    // NewWalker put it. It is set before Install because PrepareStep copies it into the step
    // record.
    mf_pen->ap_qvPlacement.v = c.vPuppet;
    mf_pen->en_fAllowedMovingRange = c.fRange;
    // The preset is neither of the two expected results, so both MT_GOAL_POINT and MT_NONE prove
    // that MoveToPoint wrote the move type.
    mf_pen->en_mtMoveType = MT_DESIRED_TEMPO_LOOK;
    SMoveCharacter *pmc = Install(NewMover<SMoveCharacter>());
    // The answer is CMR_OK in every row: a puppet held back by its range is no reason to replace
    // the mover.
    EXPECT_EQ(pmc->MoveToPoint(c.vTarget, FALSE, TRUE), CMR_OK);
    EXPECT_EQ(mf_pen->en_mtMoveType, c.bMoves ? MT_GOAL_POINT : MT_NONE);
    if (!c.bMoves) continue;
    EXPECT_NEAR(mf_pen->en_vGoalPoint.x, c.vGoal.x, 1e-3f);
    EXPECT_NEAR(mf_pen->en_vGoalPoint.y, c.vGoal.y, 1e-3f);
    EXPECT_NEAR(mf_pen->en_vGoalPoint.z, c.vGoal.z, 1e-3f);
    EXPECT_EQ(mf_pen->en_bPassThroughGoalPoint, c.bPassThrough);
  }
}

// The foe of the fixture is still there, so it is the mover's answer to CanWorkWithoutFoe that
// lifts the range, not the lack of a foe. The goal stays 30 m away with a range of 10.
TEST_F(MoverFramework, MoversThatWorkWithoutAFoeIgnoreTheAllowedRange) {
  mf_pen->en_fAllowedMovingRange = 10.0f;
  CMvtCountingMover *pmcTemplate = NewMover<CMvtCountingMover>();
  pmcTemplate->cm_bWithoutFoe = TRUE;
  Install(pmcTemplate)->MoveToPoint(Vector3f(30, 0, 0), FALSE, FALSE);
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(30, 0, 0));
  EXPECT_FALSE(mf_pen->en_bPassThroughGoalPoint);
}

// The rule hangs on the puppet's identifier. The goal at z = 40 lies far beyond the range of 10
// and is still taken over unchanged whenever the puppet may move.
TEST_F(MoverFramework, VedOziIsNeverClampedAndOutsideMovesOnlyWhileFartherFromTheFoeThanTheCentre) {
  mf_pen->en_idPuppet = IDENT("VedOzi");
  mf_pen->en_fAllowedMovingRange = 10.0f;
  // The foe is 30 m from the centre in every row. A puppet at z = 20 is 50 m from it and may move;
  // at z = -20 it is only 10 m away and has to stay.
  const struct {
    const char *strCase;
    Vector3f vPuppet;
    Vector3f vFoe;
    BOOL bMoves;
  } aCases[] = {
    {"inside", Vector3f(0, 0, 0), Vector3f(0, 0, -30), TRUE},
    {"outside, farther than the centre", Vector3f(0, 0, 20), Vector3f(0, 0, -30), TRUE},
    {"outside, nearer than the centre", Vector3f(0, 0, -20), Vector3f(0, 0, -30), FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    mf_pen->ap_qvPlacement.v = c.vPuppet;
    mf_pen->en_mtMoveType = MT_DESIRED_TEMPO_LOOK;
    SetFoeAt(c.vFoe);
    SMoveCharacter *pmc = Install(NewMover<SMoveCharacter>());
    pmc->MoveToPoint(Vector3f(0, 0, 40), FALSE, TRUE);
    EXPECT_EQ(mf_pen->en_mtMoveType, c.bMoves ? MT_GOAL_POINT : MT_NONE);
    if (c.bMoves) {
      EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(0, 0, 40));
    }
  }
  // Without a foe it never moves inside a range.
  FoeManager()->en_henFoe = nullptr;
  // The puppet stands in the centre and the target is 5 m away, well inside the range, so the
  // missing foe alone explains the stop. The foe was cleared before Install so that the step
  // record is built without it.
  mf_pen->ap_qvPlacement.v = Vector3f(0, 0, 0);
  mf_pen->en_mtMoveType = MT_DESIRED_TEMPO_LOOK;
  Install(NewMover<SMoveCharacter>())->MoveToPoint(Vector3f(0, 0, 5), FALSE, TRUE);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
}

// With the second argument set, the goal is cut to the way covered in one period. The period comes
// from PrepareStep and the speed from the test puppet.
TEST_F(MoverFramework, AStepByPeriodCoversOneMovingPeriodOfTheWay) {
  SMoveCharacter *pmc = Install(NewMover<SMoveCharacter>());
  // 0.5 s at 4 m/s.
  pmc->MoveToPoint(Vector3f(30, 0, 0), TRUE, TRUE);
  EXPECT_NEAR(mf_pen->en_vGoalPoint.x, 2.0f, 1e-4f);
  // This target is nearer than the 2 m of one period and is used as it is, so a step never
  // overshoots.
  pmc->MoveToPoint(Vector3f(0.05f, 0, 0), TRUE, TRUE);
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(0.05f, 0, 0));
  // A target on the puppet stays there: no division by its zero length.
  mf_pen->en_vLastReachedGoalPoint = Vector3f(1000, 0, 1000);
  pmc->MoveToPoint(Vector3f(0, 0, 0), TRUE, TRUE);
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(0, 0, 0));
  // A zero vector has no direction; the helper hands it back as zero where a plain division would
  // give NaN.
  EXPECT_EQ(aiNormalizeCapped(Vector3f(0, 0, 0)), Vector3f(0, 0, 0));
}

// The height is added to the vector in place and v is never reset, so the expected values build on
// each other. Without flight, and with flight but no curves, nothing is added.
TEST_F(MoverFramework, AFlyingPuppetIsRaisedByTheBehavioursAltitudeCurves) {
  CCharacterBehavior *pcb = mf_pen->en_pcbCharacterBehavior.Get();
  Vector3f v(1, 2, 3);
  SMoveCharacter *pmc = Install(NewMover<SMoveCharacter>());
  pmc->AdjustAltitude(v);
  EXPECT_EQ(v, Vector3f(1, 2, 3));
  mf_pen->mp_b3D = TRUE;
  pmc->AdjustAltitude(v);
  EXPECT_EQ(v, Vector3f(1, 2, 3));
  pcb->cb_pgrAltitudeMin = grNewGraph<CValueGraph>(4.0f);
  pmc->AdjustAltitude(v);
  EXPECT_EQ(v, Vector3f(1, 6, 3));
  // A curve value that is not finite must not reach the goal. The raise is now 2, half of the min
  // curve's 4, so y goes from 6 to 8.
  pcb->cb_pgrAltitudeMax = grNewGraph<CValueGraph>(std::numeric_limits<FLOAT>::quiet_NaN());
  pmc->AdjustAltitude(v);
  EXPECT_EQ(v, Vector3f(1, 8, 3));
}

// SetMover is called without Install here, because the template has to outlive the comparison with
// its clone.
TEST_F(MoverFramework, ACloneIsADeepCopyOfTheKindLinkedToTheBrainAndTheTemplateStaysAsItIs) {
  CMCCircleAroundFoe *pmcTemplate = NewMover<CMCCircleAroundFoe>();
  pmcTemplate->mc_fInnerRange = 3.0f;
  pmcTemplate->mc_fSpeedMultiplier = 0.75f;
  pmcTemplate->mc_pgrMovingPeriodOverride = grNewGraph<CValueGraph>(0.3f);
  mf_pbr->SetMover(pmcTemplate, MR_AREA);
  SMoveCharacter *pmc = mf_pbr->en_hmcCharacterMover;
  ASSERT_NE(pmc, nullptr);
  ASSERT_NE(pmc, pmcTemplate);
  ASSERT_EQ(pmc->mdGetDataType(), mdTypeOf<CMCCircleAroundFoe>());
  EXPECT_EQ(static_cast<CMCCircleAroundFoe *>(pmc)->mc_fInnerRange, 3.0f);
  EXPECT_EQ(pmc->GetBrain(), mf_pbr);
  EXPECT_EQ(pmcTemplate->GetBrain(), nullptr);
  ASSERT_NE(pmc->mc_pgrMovingPeriodOverride, nullptr);
  // The mover owns its curve, so the clone needs one of its own. With a shared pointer, deleting
  // the template below would leave the clone reading freed memory when the move period is asked
  // for.
  EXPECT_NE(pmc->mc_pgrMovingPeriodOverride, pmcTemplate->mc_pgrMovingPeriodOverride);
  EXPECT_EQ(mf_pen->en_fMoverMultiplier, 0.75f);
  EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_AREA);
  // Cloning raises a global duplicating flag; it has to be back at 0 afterwards, or later work on
  // objects would still count as duplication.
  EXPECT_EQ(*mdGetDuplicatingFlag(), 0u);
  aiDeleteMover(pmcTemplate);
  EXPECT_NEAR(mf_pbr->GetMovePeriod(), 0.3f, 1e-6f);
  mf_pbr->StopMover();
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover, nullptr);
  EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_NONE);
  // StopMover also undoes the speed multiplier that SetMover copied to the puppet; otherwise the
  // next way would still be walked at 0.75.
  EXPECT_EQ(mf_pen->en_fMoverMultiplier, 1.0f);
}

TEST_F(MoverFramework, OnlyObjectsOfAMovingTypeAreCloned) {
  // Without a template the reason passed in is dropped too, so a brain without a mover keeps
  // MR_NONE.
  mf_pbr->SetMover(nullptr, MR_FORCED);
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover, nullptr);
  EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_NONE);
  CMoveCharacter *pmcRoot = new (mdTypeOf<CMoveCharacter>()) CMoveCharacter;
  CValueGraph *pgr = grNewGraph<CValueGraph>(1.0f);
  // The clone is refused by type: neither the bare CMoveCharacter nor a curve nor an empty pointer
  // gives an object. The originals are left alone and are freed by the test below.
  EXPECT_EQ(aiCloneMoverObject(CMetaPointer(mdTypeOf<CMoveCharacter>(), pmcRoot)), nullptr);
  EXPECT_EQ(aiCloneMoverObject(CMetaPointer(mdTypeOf<CValueGraph>(), pgr)), nullptr);
  EXPECT_EQ(aiCloneMoverObject(CMetaPointer()), nullptr);
  EXPECT_EQ(*mdGetDuplicatingFlag(), 0u);
  obDeleteObject(pmcRoot);
  grDeleteGraph(pgr);
}

// An installed mover shuts out the behaviour's curve even when it has no curve itself: the row
// with -5 gives the global 0.4 and not the behaviour's 2.0. Negative or non-finite overrides fall
// back to the global curve, and whatever is chosen is raised to at least 0.00001.
TEST_F(MoverFramework, TheMovingPeriodIsFiniteAndNeverBelowTheNextStep) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // Mover override (none: no mover; < -1: a mover without a curve), the
  // behaviour's curve (-1: none), the global curve's value; the period.
  const struct {
    const char *strCase;
    FLOAT fMover;
    FLOAT fBehavior;
    FLOAT fGlobal;
    FLOAT fPeriod;
  } aCases[] = {
    {"global", -10.0f, -1.0f, 0.4f, 0.4f},
    {"global at 0", -10.0f, -1.0f, 0.0f, 0.00001f},
    {"global not finite", -10.0f, -1.0f, fNaN, 0.00001f},
    {"behaviour", -10.0f, 2.0f, 0.4f, 2.0f},
    {"behaviour at 0", -10.0f, 0.0f, 0.4f, 0.00001f},
    {"behaviour not finite", -10.0f, fNaN, 0.4f, 0.4f},
    {"mover without a curve", -5.0f, 2.0f, 0.4f, 0.4f},
    {"mover", 0.7f, 2.0f, 0.4f, 0.7f},
    {"mover at 0", 0.0f, 2.0f, 0.4f, 0.00001f},
    {"mover negative", -0.5f, 2.0f, 0.4f, 0.4f},
    {"mover not finite", fNaN, 2.0f, 0.4f, 0.4f},
  };
  CCharacterBehavior *pcb = mf_pen->en_pcbCharacterBehavior.Get();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    mf_ggp.ggp_ghMovePeriodOverDistance.SetGraph(grNewGraph<CValueGraph>(c.fGlobal));
    // The curve of the previous row has to be freed before its pointer is overwritten, or it would
    // leak.
    grDeleteGraph(pcb->cb_pgrMovePeriodOveride);
    pcb->cb_pgrMovePeriodOveride = c.fBehavior != -1.0f ? grNewGraph<CValueGraph>(c.fBehavior) : nullptr;
    mf_pbr->StopMover();
    // The comparisons are negated so that NaN passes both and becomes a curve that returns NaN;
    // written with >= the row would run without a mover. By the same tests -10 installs nothing,
    // -5 a mover without a curve and -0.5 a curve.
    if (!(c.fMover < -9.0f)) {
      SMoveCharacter *pmcTemplate = NewMover<SMoveCharacter>();
      if (!(c.fMover < -1.0f)) pmcTemplate->mc_pgrMovingPeriodOverride = grNewGraph<CValueGraph>(c.fMover);
      mf_pbr->SetMover(pmcTemplate, MR_FORCED);
      aiDeleteMover(pmcTemplate);
    }
    EXPECT_FLOAT_EQ(mf_pbr->GetMovePeriod(), c.fPeriod);
  }
  // The base override asks for no period at a negative distance.
  SMoveCharacter *pmc = mf_pbr->en_hmcCharacterMover;
  // The mover left by the last row is used here, so that row has to be one that installs a mover.
  EXPECT_EQ(pmc->GetMovingPeriodOverride(-1.0f), -1.0f);
}

// A wall hit is answered with TRUE both without a mover and by the base type's default, which the
// counting mover does not override.
TEST_F(MoverFramework, TheGoalAndWallReportsReachTheMover) {
  EXPECT_TRUE(mf_pbr->ReportWallHitToMover());
  CMvtCountingMover *pmc = static_cast<CMvtCountingMover *>(Install(NewMover<CMvtCountingMover>()));
  mf_pbr->NotifyGoalReached();
  EXPECT_EQ(pmc->cm_ctGoalsReached, 1);
  EXPECT_TRUE(mf_pbr->ReportWallHitToMover());
}

// The duration is written to the clone as its auto-off time, and the area name stays empty because
// no area chose this mover. That such a limit ends a mover is covered by the first auto-off test.
TEST_F(MoverFramework, AForcedMoverEndsAfterItsAutoOffTime) {
  SMoveCharacter *pmcTemplate = NewMover<CMCDontMove>();
  mf_pbr->SetForcedMover(pmcTemplate, 2.0f);
  aiDeleteMover(pmcTemplate);
  ASSERT_NE(mf_pbr->en_hmcCharacterMover, nullptr);
  EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_FORCED);
  EXPECT_EQ(mf_pbr->en_hmcCharacterMover->mc_fAutoOffTime, 2.0f);
  EXPECT_TRUE(mf_pbr->en_idAreaForLastMover.IsEmpty());
}

// The title belongs to the reflected type and the name is the object's own answer; they differ for
// SMoveCharacter and CMCStayInArea. Only the navigation mover works without a foe, and only
// CMCDontMove declines navigation.
TEST_F(MoverFramework, TheKindsCarryTheirTitlesNamesAndAnswers) {
  const struct {
    SMoveCharacter *pmc;
    const char *strClass;
    const char *strTitle;
    const char *strName;
    BOOL bWithoutFoe;
    BOOL bNavigation;
  } aKinds[] = {
    {NewMover<SMoveCharacter>(), "SMoveCharacter", "Moving type", "<invalid>", FALSE, TRUE},
    {NewMover<CMCTowardsFoe>(), "CMCTowardsFoe", "Towards foe", "Towards foe", FALSE, TRUE},
    {NewMover<CMCAwayFromFoe>(), "CMCAwayFromFoe", "Away from foe", "Away from foe", FALSE, TRUE},
    {NewMover<CMCCircleAroundFoe>(), "CMCCircleAroundFoe", "Circle around foe", "Circle around foe", FALSE, TRUE},
    {NewMover<CMCStayInArea>(), "CMCStayInArea", "Keep distance", "Stays in area", FALSE, TRUE},
    {NewMover<CMNavigationMovingType>(), "CMNavigationMovingType", "Navigation moving", "Navigation moving", TRUE, TRUE},
    {NewMover<CMCDontMove>(), "CMCDontMove", "Don't move", "Don't move", FALSE, FALSE},
    {NewMover<CMCOnHidingSpot>(), "CMCOnHidingSpot", "On hiding spot", "On hiding spot", FALSE, TRUE},
  };
  for (const auto &k : aKinds) {
    SCOPED_TRACE(k.strClass);
    CDataType *pdt = mdFindDataTypeByName(k.strClass);
    ASSERT_NE(pdt, nullptr);
    EXPECT_EQ(k.pmc->mdGetDataType(), pdt);
    EXPECT_EQ(static_cast<CDataType_Struct *>(pdt)->dtst_idDisplayName, IDENT(k.strTitle));
    EXPECT_EQ(k.pmc->GetDisplayName(), CString(k.strName));
    EXPECT_EQ(k.pmc->CanWorkWithoutFoe(), k.bWithoutFoe);
    EXPECT_EQ(k.pmc->CanUseNavigation(), k.bNavigation);
    aiDeleteMover(k.pmc);
  }
  // The object lives on the stack without a brain or a curve, so the 0.5 is the navigation mover's
  // own answer.
  CMNavigationMovingType mnt;
  EXPECT_EQ(mnt.GetMovingPeriodOverride(10.0f), 0.5f);
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SMoveCharacterData")), mdFindDataTypeByName("CMoveCharacterData"));
  EXPECT_NE(mdFindDataTypeByName("SDynamicMoveData"), nullptr);
}

TEST_F(MoverFramework, TheBaseMoverDeclaresItsMembersInOrderWithTheirDisplayTexts) {
  const struct {
    const char *strName;
    const char *strDisplay;
  } aMembers[] = {
    {"mc_fSpeedMultiplier", "Speed multiplier"},
    {"mc_bLookAtFoe", "Look at foe"},
    {"mc_pgrMovingPeriodOverride", "Moving period override (over distance)"},
    {"mc_fRnd", ""},
    {"mc_tmStarted", ""},
    {"mc_vStarted", ""},
    {"mc_fAutoOffTime", ""},
    {"mc_fAutoOffDistance", ""},
    {"mc_bStopTacticWhenHasFoe", ""},
    {"mc_bFirstTimeExecuted", ""},
    {"en_henBrain", ""},
  };
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdTypeOf<SMoveCharacter>());
  // The count is asserted first, since the loop uses the member index to read the table. A new
  // member needs a row at the same position.
  ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)std::size(aMembers));
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    SCOPED_TRACE(aMembers[i].strName);
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, IDENT(aMembers[i].strName));
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idDisplayName, IDENT(aMembers[i].strDisplay));
  }
  // Index 2 is mc_pgrMovingPeriodOverride, the curve that every clone must own for itself.
  EXPECT_TRUE(pdts->dtst_astmMembers[2].stm_ulFlags & MDF_OWNS);
}

// mdPostRead is called by hand on values that reading could have left behind. The default for the
// auto-off time is -1 and not 0, because 0 is a valid limit that ends the mover at its second
// step.
TEST_F(MoverFramework, NumbersAndDirectionsReadAsNoValueTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CMCCircleAroundFoe *pmc = NewMover<CMCCircleAroundFoe>();
  // The value 7 stands for a direction outside the enumeration, which has to become the random
  // one.
  pmc->en_icdInitialDirection = (InitialCirclingDirection)7;
  pmc->mc_fInnerRange = fNaN;
  pmc->mc_fOuterRange = std::numeric_limits<FLOAT>::infinity();
  pmc->mc_fAutoOffTime = fNaN;
  pmc->mc_fSpeedMultiplier = fNaN;
  pmc->mdPostRead();
  EXPECT_EQ(pmc->en_icdInitialDirection, ICD_RANDOM);
  EXPECT_EQ(pmc->mc_fInnerRange, 0.0f);
  EXPECT_EQ(pmc->mc_fOuterRange, 0.0f);
  EXPECT_EQ(pmc->mc_fAutoOffTime, -1.0f);
  EXPECT_EQ(pmc->mc_fSpeedMultiplier, 1.0f);
  aiDeleteMover(pmc);
  CMCStayInArea *pmcStay = NewMover<CMCStayInArea>();
  pmcStay->mc_fOuterRange = fNaN;
  pmcStay->mdPostRead();
  EXPECT_EQ(pmcStay->mc_fOuterRange, 0.0f);
  aiDeleteMover(pmcStay);
}

// TRUE means that the run ended properly, not that a mover was installed: the seed cut in half,
// four bytes with nothing behind them and a brain all have to give it as well.
TEST_F(MoverFramework, ATemplateReadFromBytesIsInstalledOnlyAsAMovingTypeAndStepsSafely) {
  const std::string strSeed = aiFuzzMoverSeed();
  const uint8_t *pub = reinterpret_cast<const uint8_t *>(strSeed.data());
  EXPECT_TRUE(aiFuzzMoverTemplate(pub, strSeed.size()));
  EXPECT_TRUE(aiFuzzMoverTemplate(pub, strSeed.size() / 2));
  EXPECT_TRUE(aiFuzzMoverTemplate(reinterpret_cast<const uint8_t *>("VIMO"), 4));
  // A brain read as a template is no moving type.
  const std::string strBrain = aiFuzzBrainSeed(BS_IDLE);
  EXPECT_TRUE(aiFuzzMoverTemplate(reinterpret_cast<const uint8_t *>(strBrain.data()), strBrain.size()));
}
