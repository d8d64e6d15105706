// The movers of flyers: the air attack's runs (heights, offsets, the frozen
// target and front, flying away and turning back), and the first-episode
// take-off and landing with their mechanisms, tempo and the return to the
// "Default" state; their reflected shape and clones.
#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/Movers/Air/AirMovers.h"
#include "Game/AI/Behaviors/BehaviorEnums.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// A flyer that notes the mechanisms it is asked to take.
class CAirFlyer : public CMvtPuppet {
public:
  std::vector<std::pair<std::string, std::string>> af_aMechanisms;  // name, collision category
  CDataType *mdGetDataType(void) const override;
  // Reports success without calling the base class, so the movers go on as if the change had
  // worked and the test needs no real mechanisms.
  BOOL SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG) override {
    af_aMechanisms.emplace_back(idMechanism.GetName(), idCategory.GetName());
    return TRUE;
  }
};
CDataType *CAirFlyer::mdGetDataType(void) const { return mdTypeOf<CAirFlyer>(); }

// The type must be declared before a flyer can be allocated through mdTypeOf, which is why SetUp
// declares the module before it calls NewFlyer.
constexpr SDeclRecord _adrAirMoverTest[] = {
  mdStruct<CAirFlyer>("CAirFlyer").Base("CMvtPuppet"),
};

class AirMovers : public MoverFixture {
protected:
  // The same puppet as mf_pen under its own type, for access to af_aMechanisms.
  CAirFlyer *am_pen = nullptr;

  void SetUp(void) override {
    MoverFixture::SetUp();
    // Only the first test in a process finds the module missing. Later ones declare its blocks
    // again.
    if (modFindModule("AirMoverTest") == nullptr) mdDeclareModule("AirMoverTest");
    else mdDeclareModuleBlocks("AirMoverTest");
    am_pen = NewFlyer(Vector3f(0, 10, 0));
    SetFoeAt(Vector3f(0, 0, -30));
    // Any state but "Default" would do: the take-off and landing tests need to see the mover
    // change it.
    mf_pbr->en_idState = IDENT("Flying");
  }
  // As NewWalker, but a flyer that moves in 3D in the air.
  CAirFlyer *NewFlyer(const Vector3f &vPosition) {
    CAirFlyer *pen = new (mdTypeOf<CAirFlyer>()) CAirFlyer;
    wldAddEntity(pen);
    pen->ap_qvPlacement.v = vPosition;
    pen->en_qvOriginalPlacement.v = vPosition;
    pen->en_pnfNetFlags |= PNF_ALIVE;
    pen->en_bTouchedFloorOnce = TRUE;
    pen->en_fAllowedMovingRange = -1.0f;
    pen->mp_b3D = TRUE;
    pen->mp_dcMedium = DC_AIR;
    CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
    pcb->cb_acsCharacterStates.Add(memNewObject<CCharacterState>());
    pen->en_pcbCharacterBehavior = pcb;
    mf_pen = pen;
    mf_pbr = GiveBrain(pen, TRUE);
    return pen;
  }
  // The brain's clone of the template (the template is deleted).
  template<class T> T *Install(T *pmcTemplate) {
    mf_pbr->SetMover(pmcTemplate, MR_FORCED);
    aiDeleteMover(pmcTemplate);
    return static_cast<T *>(mf_pbr->en_hmcCharacterMover);
  }
  // One moving step of the installed mover at that time.
  CharacterMoverResult Step(DOUBLE dSeconds = 10.0) {
    SetSeconds(dSeconds);
    PrepareStep();
    // Far from any target, so no target counts as already reached.
    am_pen->en_vLastReachedGoalPoint = Vector3f(1000, 0, 1000);
    return mf_pbr->en_hmcCharacterMover->MoveStep();
  }
  static CMCAirAttack *NewAttack(FLOAT fPeriod) {
    CMCAirAttack *pmc = NewMover<CMCAirAttack>();
    // A negative period stands for no curve at all, not for a curve with that value.
    if (fPeriod >= 0.0f) pmc->mc_pgrMovingPeriodOverride = grNewGraph<CValueGraph>(fPeriod);
    return pmc;
  }
};

TEST_F(AirMovers, TheKindsNeitherNavigateNorRunWithoutAFoe) {
  const struct {
    SMoveCharacter *pmc;
    const char *strClass;
    const char *strTitle;
    FLOAT fPeriod;
  } aKinds[] = {
    {NewMover<CMCAirAttack>(), "CMCAirAttack", "Air attack", -1.0f},
    {NewMover<CMCVQ1GroundToAir>(), "CMCVQ1GroundToAir", "VQ1 ground to air", 0.001f},
    {NewMover<CMCVQ1AirToGround>(), "CMCVQ1AirToGround", "VQ1 air to ground", 0.001f},
  };
  for (const auto &k : aKinds) {
    SCOPED_TRACE(k.strClass);
    CDataType *pdt = mdFindDataTypeByName(k.strClass);
    ASSERT_NE(pdt, nullptr);
    EXPECT_EQ(k.pmc->mdGetDataType(), pdt);
    EXPECT_EQ(static_cast<CDataType_Struct *>(pdt)->dtst_idDisplayName, IDENT(k.strTitle));
    EXPECT_EQ(k.pmc->GetDisplayName(), CString(k.strTitle));
    EXPECT_FALSE(k.pmc->CanWorkWithoutFoe());
    EXPECT_FALSE(k.pmc->CanUseNavigation());
    // Without a curve the attack answers -1, while the take-off and landing give a fixed 0.001. 25
    // is merely the distance asked about.
    EXPECT_EQ(k.pmc->GetMovingPeriodOverride(25.0f), k.fPeriod);
    // These movers were never handed to a brain, so the test deletes them.
    aiDeleteMover(k.pmc);
  }
  // The take-off steers every frame.
  Install(NewMover<CMCVQ1GroundToAir>());
  EXPECT_FLOAT_EQ(mf_pbr->GetMovePeriod(), 0.001f);
}

TEST_F(AirMovers, TheKindsDeclareTheirMembersInOrderWithTheirTextsAndDefaults) {
  const struct {
    const char *strClass;
    std::vector<std::pair<const char *, const char *>> aMembers;
  } aKinds[] = {
    {"CMCAirAttack",
     {{"mc_pgrAltitude", "Min altitude (over distance)"},
      {"mc_pgrMaxAltitude", "Max altitude (over distance)"},
      {"mc_pgrHorizontalOffset", "Horizontal offset (over distance)"},
      {"mc_fAltitudeCorrectingFactor", "Altitude correcting factor"},
      {"mc_fFreezeDirectionDistance", "Freeze direction distance"},
      {"mc_fMaxFlyAwayDistanceDistance", "Max fly away distance"},
      {"mc_bTargetFrozen", ""},
      {"mc_vFrozenFoe", ""},
      {"mc_bFrontFrozen", ""},
      {"mc_vFrozenFront", ""},
      {"mc_bWeWereMostlyFront", ""}}},
    {"CMCVQ1GroundToAir", {{"mc_fVelocityOverride", "Velocity override"}, {"mc_fDuration", "Duration"}}},
    {"CMCVQ1AirToGround", {{"mc_fVelocityOverride", "Velocity override"}}},
  };
  for (const auto &k : aKinds) {
    SCOPED_TRACE(k.strClass);
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdFindDataTypeByName(k.strClass));
    ASSERT_NE(pdts, nullptr);
    // Stops on a mismatch, since the loop indexes the table by the type's own count.
    ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)k.aMembers.size());
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, IDENT(k.aMembers[i].first));
      EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idDisplayName, IDENT(k.aMembers[i].second));
      // Only the attack's first three members, its curves, are owned. The size check is needed
      // because the other two kinds have fewer than three members, so i < 3 alone would hold for
      // all of theirs.
      EXPECT_EQ((pdts->dtst_astmMembers[i].stm_ulFlags & MDF_OWNS) != 0, i < 3 && k.aMembers.size() > 2);
    }
  }
  CMCAirAttack maa;
  EXPECT_EQ(maa.mc_pgrAltitude, nullptr);
  EXPECT_EQ(maa.mc_pgrMaxAltitude, nullptr);
  EXPECT_EQ(maa.mc_pgrHorizontalOffset, nullptr);
  EXPECT_EQ(maa.mc_fAltitudeCorrectingFactor, 0.8f);
  EXPECT_EQ(maa.mc_fFreezeDirectionDistance, 20.0f);
  EXPECT_EQ(maa.mc_fMaxFlyAwayDistanceDistance, -1.0f);
  EXPECT_FALSE(maa.mc_bTargetFrozen);
  EXPECT_FALSE(maa.mc_bFrontFrozen);
  EXPECT_FALSE(maa.mc_bWeWereMostlyFront);
  CMCVQ1GroundToAir mgta;
  EXPECT_EQ(mgta.mc_fVelocityOverride, -1.0f);
  EXPECT_EQ(mgta.mc_fDuration, 1.0f);
  EXPECT_EQ(CMCVQ1AirToGround().mc_fVelocityOverride, -1.0f);
}

TEST_F(AirMovers, ACloneOfAnAirAttackOwnsCopiesOfTheCurves) {
  CMCAirAttack *pmcTemplate = NewAttack(0.5f);
  pmcTemplate->mc_pgrAltitude = grNewGraph<CValueGraph>(5.0f);
  pmcTemplate->mc_pgrMaxAltitude = grNewGraph<CValueGraph>(9.0f);
  pmcTemplate->mc_pgrHorizontalOffset = grNewGraph<CValueGraph>(3.0f);
  pmcTemplate->mc_fFreezeDirectionDistance = 12.0f;
  // Not done through Install, which deletes the template at once: the template must live on here
  // for the curves to be compared.
  mf_pbr->SetMover(pmcTemplate, MR_FORCED);
  CMCAirAttack *pmc = static_cast<CMCAirAttack *>(mf_pbr->en_hmcCharacterMover);
  ASSERT_NE(pmc, nullptr);
  ASSERT_NE(pmc, pmcTemplate);
  const struct {
    CGraph *pgrClone, *pgrTemplate;
    FLOAT fValue;
  } aCurves[] = {
    {pmc->mc_pgrAltitude, pmcTemplate->mc_pgrAltitude, 5.0f},
    {pmc->mc_pgrMaxAltitude, pmcTemplate->mc_pgrMaxAltitude, 9.0f},
    {pmc->mc_pgrHorizontalOffset, pmcTemplate->mc_pgrHorizontalOffset, 3.0f},
  };
  for (const auto &c : aCurves) {
    ASSERT_NE(c.pgrClone, nullptr);
    EXPECT_NE(c.pgrClone, c.pgrTemplate);
    // The curves are constant, so the distance given to Evaluate doesn't matter.
    EXPECT_EQ(c.pgrClone->Evaluate(1.0f), c.fValue);
  }
  EXPECT_EQ(pmc->mc_fFreezeDirectionDistance, 12.0f);
  // The clone lives on without its template.
  aiDeleteMover(pmcTemplate);
  // The step reads the curves after the template took its own along. Curves shared between the two
  // would be gone by now.
  EXPECT_EQ(Step(), CMR_OK);
  mf_pbr->StopMover();
}

TEST_F(AirMovers, AnAirAttackWithoutAFoeAsksToBeReplaced) {
  Install(NewAttack(0.5f));
  // A good step first, so that the later answer can only come from the missing foe.
  EXPECT_EQ(Step(), CMR_OK);
  FoeManager()->en_henFoe = nullptr;
  EXPECT_EQ(Step(), CMR_REPLACE_ME);
}

TEST_F(AirMovers, AnAirAttackWithoutCurvesAimsAtTheFoesHeightByTheCorrectingFactor) {
  // The flyer is at (0, 10, 0) and the foe at (0, 0, -30). Ahead: 2 x 0.5 s x 4 m/s = 4 m. Height:
  // 10 + (0 - 10) x 0.8 = 2.
  Install(NewAttack(0.5f));
  ASSERT_EQ(Step(), CMR_OK);
  // Two periods of flight at 4 m/s towards the foe, 80% of the way down.
  EXPECT_LT(Length(am_pen->en_vGoalPoint - Vector3f(0, 2, -4)), 1e-4f);
  EXPECT_TRUE(am_pen->en_bPassThroughGoalPoint);
  // Without a period curve the period is -1: the point lies behind.
  Install(NewAttack(-1.0f));
  ASSERT_EQ(Step(), CMR_OK);
  EXPECT_LT(Length(am_pen->en_vGoalPoint - Vector3f(0, 2, 8)), 1e-4f);
}

TEST_F(AirMovers, AnAirAttackFliesAtItsAltitudeBlendedByItsRandomAndOffsetSideways) {
  CMCAirAttack *pmc = Install(NewAttack(0.5f));
  pmc->mc_pgrAltitude = grNewGraph<CValueGraph>(5.0f);
  pmc->mc_pgrMaxAltitude = grNewGraph<CValueGraph>(9.0f);
  pmc->mc_pgrHorizontalOffset = grNewGraph<CValueGraph>(3.0f);
  ASSERT_EQ(Step(), CMR_OK);
  // Written after a first step, so nothing that step does to the random can disturb the value used
  // below.
  pmc->mc_fRnd = 0.25f;
  ASSERT_EQ(Step(), CMR_OK);
  // The foe lies towards -z: d x up points to +x.
  const FLOAT fHeight = 10.0f + ((0.0f + 6.0f) - 10.0f) * 0.8f;
  EXPECT_LT(Length(am_pen->en_vGoalPoint - Vector3f(3, fHeight, -4)), 1e-4f);
  // Curves that give no number count as 0.
  grDeleteGraph(pmc->mc_pgrMaxAltitude);
  pmc->mc_pgrMaxAltitude = grNewGraph<CValueGraph>(std::numeric_limits<FLOAT>::quiet_NaN());
  ASSERT_EQ(Step(), CMR_OK);
  // With the maximum read as 0 the blend is 5 + (0 - 5) x 0.25 = 3.75, and the height comes to 5.
  EXPECT_LT(Length(am_pen->en_vGoalPoint - Vector3f(3, 10.0f + (3.75f - 10.0f) * 0.8f, -4)), 1e-4f);
}

TEST_F(AirMovers, AnAirAttacksFrozenTargetStaysFrozen) {
  CMCAirAttack *pmc = Install(NewAttack(0.5f));
  ASSERT_EQ(Step(), CMR_OK);
  EXPECT_FALSE(pmc->mc_bTargetFrozen);
  // Within the freeze distance, off to the side so the front stays free.
  SetFoeAt(Vector3f(15, 0, 0));
  ASSERT_EQ(Step(), CMR_OK);
  ASSERT_TRUE(pmc->mc_bTargetFrozen);
  EXPECT_EQ(pmc->mc_vFrozenFoe, Vector3f(15, 0, 0));
  // On the other side, out of range, and far away at another height: none of them may release or
  // move the target.
  for (const Vector3f &vFoe : {Vector3f(-15, 0, 0), Vector3f(0, 0, 200), Vector3f(500, 50, 500)}) {
    SetFoeAt(vFoe);
    ASSERT_EQ(Step(), CMR_OK);
    EXPECT_TRUE(pmc->mc_bTargetFrozen);
    EXPECT_EQ(pmc->mc_vFrozenFoe, Vector3f(15, 0, 0));
    ASSERT_FALSE(pmc->mc_bFrontFrozen);
    // Towards where the foe was, at its height.
    EXPECT_LT(Length(am_pen->en_vGoalPoint - Vector3f(4, 2, 0)), 1e-4f);
  }
}

TEST_F(AirMovers, AnAirAttackFreezesItsFrontOverTheFoeAndTurnsBackOnlyBeyondItsFlyAwayDistance) {
  const struct {
    FLOAT fFlyAway;
    BOOL bTurnsBack;
  } aCases[] = {{-1.0f, FALSE}, {100.0f, TRUE}};
  // The same flight runs twice. A distance of -1 sets no limit, so only the second case may give
  // up its frozen front.
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fFlyAway);
    CMCAirAttack *pmc = NewAttack(0.5f);
    pmc->mc_fMaxFlyAwayDistanceDistance = c.fFlyAway;
    // No frozen target: after turning back it heads for the foe itself.
    pmc->mc_fFreezeDirectionDistance = 0.0f;
    // A straight line from 0 at -200 to 40 at 200, thus 20 + distance / 10. Its two sides differ,
    // so the height shows whether the foe counts as ahead or behind.
    const Vector2f avAltitude[] = {Vector2f(-200, 0), Vector2f(200, 40)};
    pmc->mc_pgrAltitude = grNewGraph<CLinearGraph>(avAltitude, 2);
    pmc = Install(pmc);
    // The foe just ahead: the puppet faces -z and is over it within half a
    // second.
    SetFoeAt(Vector3f(0, 0, -1));
    ASSERT_EQ(Step(), CMR_OK);
    EXPECT_TRUE(pmc->mc_bWeWereMostlyFront);
    ASSERT_TRUE(pmc->mc_bFrontFrozen);
    EXPECT_EQ(pmc->mc_vFrozenFront, Vector3f(0, 0, -1));
    // Flying on, away from a foe behind: at the altitude of the far side.
    SetFoeAt(Vector3f(0, 0, 50));
    ASSERT_EQ(Step(), CMR_OK);
    EXPECT_TRUE(pmc->mc_bFrontFrozen);
    // A foe 50 m behind reads the curve at -50, which is 15; +50 would give 25. The point takes
    // that height in full, where the 0.8 factor would stop at 14. 50 m is still within the limit
    // of 100, so both cases fly on.
    EXPECT_LT(Length(am_pen->en_vGoalPoint - Vector3f(0, 15, -4)), 1e-3f);
    SetFoeAt(Vector3f(0, 0, 150));
    // The steps don't move the flyer, so the foe stays 150 m behind, beyond the limit of 100.
    // Repeating them shows that the outcome holds and doesn't flip back.
    for (INDEX i = 0; i < 5; i++) ASSERT_EQ(Step(), CMR_OK);
    EXPECT_EQ(pmc->mc_bFrontFrozen, !c.bTurnsBack);
    if (c.bTurnsBack) {
      EXPECT_FALSE(pmc->mc_bWeWereMostlyFront);
      // The foe is at +z, so a positive z means the flyer heads back to it, and a negative one
      // that it keeps to its old front.
      EXPECT_GT(am_pen->en_vGoalPoint.z, 0.0f);
    } else {
      EXPECT_LT(am_pen->en_vGoalPoint.z, 0.0f);
    }
    // Ends this case's mover together with its frozen front before the next case.
    mf_pbr->StopMover();
  }
}

TEST_F(AirMovers, GroundToAirTakesOffForItsDurationThenGoesBackToTheDefaultState) {
  Install(NewMover<CMCVQ1GroundToAir>());
  // Set after Install, so the MA_FLY seen below must have been added by the first step, with
  // walking kept.
  am_pen->en_maMoveAbilities = MA_WALK;
  ASSERT_EQ(Step(10.0), CMR_OK);
  EXPECT_EQ(am_pen->en_maMoveAbilities, (ULONG)(MA_WALK | MA_FLY));
  using SMechanism = std::pair<std::string, std::string>;
  EXPECT_EQ(am_pen->af_aMechanisms, (std::vector<SMechanism>{{"Air", "character"}}));
  // The take-off began at second 10 and lasts the default 1 s, so 10.999 is still inside it.
  for (const DOUBLE dSeconds : {10.0, 10.5, 10.999}) {
    ASSERT_EQ(Step(dSeconds), CMR_OK);
    EXPECT_EQ(am_pen->en_mtMoveType, MT_DESIRED_TEMPO_LOOK) << dSeconds;
    EXPECT_EQ(am_pen->en_vDesiredTempoAbs, Vector3f(0, 1, 0)) << dSeconds;
    EXPECT_EQ(mf_pbr->en_idState, IDENT("Flying")) << dSeconds;
  }
  // Exactly one second after the start counts as over. The answer is still CMR_OK: the mover ends
  // by changing the brain's state, not by asking to be replaced.
  ASSERT_EQ(Step(11.0), CMR_OK);
  EXPECT_EQ(am_pen->en_vDesiredTempoAbs, Vector3f(0, 0, 0));
  EXPECT_EQ(am_pen->en_mtMoveType, MT_NONE);
  EXPECT_EQ(mf_pbr->en_idState, IDENT("Default"));
  // The mechanism was asked for once, at the first step, and not again by the steps that followed.
  EXPECT_EQ(am_pen->af_aMechanisms.size(), 1u);
}

TEST_F(AirMovers, TheMechanismsKeepThePuppetsCollisionCategory) {
  // Must be set before the first step, when the mover asks for its mechanism. With the flyer's
  // usual setting the category is "character", as in the take-off test.
  am_pen->en_bcBarrierCollision = BC_PASS_THROUGH_BARRIER;
  Install(NewMover<CMCVQ1AirToGround>());
  ASSERT_EQ(Step(), CMR_OK);
  using SMechanism = std::pair<std::string, std::string>;
  EXPECT_EQ(am_pen->af_aMechanisms, (std::vector<SMechanism>{{"Ground", "character_through_barrier"}}));
}

TEST_F(AirMovers, AirToGroundSinksUntilTheFloorIsTouchedThenStopsFlying) {
  am_pen->en_maMoveAbilities = MA_WALK | MA_FLY;
  Install(NewMover<CMCVQ1AirToGround>());
  // Twenty steps over 19 seconds: the landing has no duration and goes on sinking for as long as
  // no floor is touched.
  for (INDEX i = 0; i < 20; i++) {
    ASSERT_EQ(Step(10.0 + i), CMR_OK);
    ASSERT_EQ(am_pen->en_vDesiredTempoAbs, Vector3f(0, -1, 0)) << i;
    ASSERT_EQ(am_pen->en_maMoveAbilities, (ULONG)(MA_WALK | MA_FLY)) << i;
  }
  EXPECT_EQ(mf_pbr->en_idState, IDENT("Flying"));
  // This flag ends the landing. en_bTouchedFloorOnce, which NewFlyer sets to TRUE, did not end it
  // in the steps above.
  am_pen->en_bLastTouchedFloor = TRUE;
  ASSERT_EQ(Step(31.0), CMR_OK);
  EXPECT_EQ(am_pen->en_vDesiredTempoAbs, Vector3f(0, 0, 0));
  EXPECT_EQ(am_pen->en_mtMoveType, MT_NONE);
  // Only MA_FLY is taken away; the puppet can still walk.
  EXPECT_EQ(am_pen->en_maMoveAbilities, (ULONG)MA_WALK);
  EXPECT_EQ(mf_pbr->en_idState, IDENT("Default"));
}

TEST_F(AirMovers, AVelocityOverrideIsAShareOfTheTopSpeedAndFullWithoutOne) {
  const struct {
    FLOAT fOverride, fMaxSpeed, fTempo;
  } aCases[] = {
    {2.0f, 4.0f, 0.5f},
    {-1.0f, 4.0f, 1.0f},
    {0.0f, 4.0f, 1.0f},
    // A puppet without a top speed goes at full tempo.
    {2.0f, 0.0f, 1.0f},
    {2.0f, -3.0f, 1.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(::testing::Message() << c.fOverride << " at " << c.fMaxSpeed);
    am_pen->mp_fSpeed = c.fMaxSpeed;
    // With the floor touched the landing would stop at once with a zero tempo, and there would be
    // no share to compare.
    am_pen->en_bLastTouchedFloor = FALSE;
    CMCVQ1GroundToAir *pmcUp = NewMover<CMCVQ1GroundToAir>();
    // Set on the template, so the value also has to come through the cloning in Install.
    pmcUp->mc_fVelocityOverride = c.fOverride;
    Install(pmcUp);
    ASSERT_EQ(Step(), CMR_OK);
    EXPECT_EQ(am_pen->en_vDesiredTempoAbs, Vector3f(0, c.fTempo, 0));
    CMCVQ1AirToGround *pmcDown = NewMover<CMCVQ1AirToGround>();
    pmcDown->mc_fVelocityOverride = c.fOverride;
    // Takes the place of the take-off mover on the same flyer, so both directions are checked at
    // the same top speed.
    Install(pmcDown);
    ASSERT_EQ(Step(), CMR_OK);
    EXPECT_EQ(am_pen->en_vDesiredTempoAbs, Vector3f(0, -c.fTempo, 0));
    mf_pbr->StopMover();
  }
}

TEST_F(AirMovers, NumbersReadAsNoValueTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CMCAirAttack *pmcAttack = NewMover<CMCAirAttack>();
  pmcAttack->mc_fAltitudeCorrectingFactor = fNaN;
  pmcAttack->mc_fFreezeDirectionDistance = fInf;
  pmcAttack->mc_fMaxFlyAwayDistanceDistance = -fInf;
  pmcAttack->mc_vFrozenFront = Vector3f(fNaN, 0, 1);
  // Called by hand, in place of a real read, to put right what was read. Each number that isn't
  // finite goes back to the default its constructor gives it.
  pmcAttack->mdPostRead();
  EXPECT_EQ(pmcAttack->mc_fAltitudeCorrectingFactor, 0.8f);
  EXPECT_EQ(pmcAttack->mc_fFreezeDirectionDistance, 20.0f);
  EXPECT_EQ(pmcAttack->mc_fMaxFlyAwayDistanceDistance, -1.0f);
  // Only the broken component is replaced, with 0. The good z of 1 is kept.
  EXPECT_EQ(pmcAttack->mc_vFrozenFront, Vector3f(0, 0, 1));
  aiDeleteMover(pmcAttack);
  CMCVQ1GroundToAir *pmcUp = NewMover<CMCVQ1GroundToAir>();
  pmcUp->mc_fVelocityOverride = fNaN;
  // An endless duration would never be reached, and the take-off would not get back to "Default".
  pmcUp->mc_fDuration = fInf;
  pmcUp->mdPostRead();
  EXPECT_EQ(pmcUp->mc_fVelocityOverride, -1.0f);
  EXPECT_EQ(pmcUp->mc_fDuration, 1.0f);
  aiDeleteMover(pmcUp);
  CMCVQ1AirToGround *pmcDown = NewMover<CMCVQ1AirToGround>();
  pmcDown->mc_fVelocityOverride = fNaN;
  pmcDown->mdPostRead();
  EXPECT_EQ(pmcDown->mc_fVelocityOverride, -1.0f);
  aiDeleteMover(pmcDown);
}

}  // namespace
// The block's name must match the one SetUp looks up and declares.
MD_DECLARE_BLOCK("AirMoverTest", "AirMoverTest", _adrAirMoverTest);
