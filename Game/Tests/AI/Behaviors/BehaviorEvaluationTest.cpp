// How a brain's behaviour answers an AI moment: the current area from the
// foe distance, the weighted choice within a decision set, the order of the
// area, state, global and base decision sets, and the guard on base loops.
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Tests/AI/Behaviors/BehaviorTestActions.h"
#include "Game/AI/Brains/ActionSelectionData.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Tests/LogLines.h"
#include <limits>

namespace {

class BehaviorEvaluation : public PuppetAIFixture {
protected:
  SRandomState be_rsSaved{};
  void SetUp(void) override {
    PuppetAIFixture::SetUp();
    tstDeclareBehaviorTestTypes();
    // The list of executed actions is shared by all tests in the program, so it is emptied before
    // and after each one; a leftover name would break the exact comparisons below.
    tstExecutedActions().clear();
    // Taken after the base fixture's SetUp and put back before its TearDown, so the two stay
    // nested.
    be_rsSaved = mth_rsRandom;
  }
  void TearDown(void) override {
    mth_rsRandom = be_rsSaved;
    tstExecutedActions().clear();
    PuppetAIFixture::TearDown();
  }
  // A puppet with its behaviour and a foe at the offset (none without one).
  CAicPuppet *NewDecider(const Vector3f *pvFoeOffset) {
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    // The foe is written straight into the manager, without any sighting or choice of a foe, so
    // the distance is exactly the length of the offset. A null offset leaves the manager without a
    // foe.
    if (pvFoeOffset != nullptr) FoeManagerOf(pen)->en_henFoe = NewPuppet(AIC_BRAIN, *pvFoeOffset)->GetBrain();
    return pen;
  }
  static CCharacterBehavior &Behavior(CPuppetEntity *pen) { return *pen->en_pcbCharacterBehavior.Get(); }
};

TEST_F(BehaviorEvaluation, TheAreaFollowsTheFoeDistanceAndItsBoundsBelongToTheNextArea) {
  // The area ratio falls from 1 at the inner bound towards 0 at the outer one: at 7.5 in Mid it is
  // (10 - 7.5) / (10 - 5) = 0.5, and at 5.0 it is 1. The distance ratio divides by 200 in both
  // areas. A foe at 10.0 is past the last area and gets zero ratios with an open outer bound,
  // while no foe sets every number to -1.
  const struct {
    FLOAT fFoe;  // -1: no foe
    const char *strArea;
    FLOAT fInner, fArea, fOuter, fDistanceRatio, fAreaRatio;
  } aCases[] = {
    {2.5f, "Near", 0.0f, 5.0f, 10.0f, 2.5f / 200.0f, 0.5f},
    {5.0f, "Mid", 5.0f, 10.0f, 200.0f, 5.0f / 200.0f, 1.0f},
    {7.5f, "Mid", 5.0f, 10.0f, 200.0f, 7.5f / 200.0f, 0.5f},
    {10.0f, "", 0.0f, 0.0f, 3e38f, 0.0f, 0.0f},
    {-1.0f, "", -1.0f, -1.0f, -1.0f, -1.0f, -1.0f},
  };
  for (const auto &c : aCases) {
    const Vector3f vFoe(c.fFoe, 0.0f, 0.0f);
    // For the case without a foe the vector is built but not passed on, so its -1 never acts as a
    // position.
    CAicPuppet *pen = NewDecider(c.fFoe >= 0.0f ? &vFoe : nullptr);
    CCharacterState *pcs = tstAddState(Behavior(pen), "Default");
    // Each area has a speed of its own, so the adjuster found on the puppet tells which area was
    // applied.
    tstAddArea(pcs->cs_dcLand, "Near", 5.0f)->cba_avaVelocityAdjuster.ava_fSpeedMultiplier = 3.0f;
    tstAddArea(pcs->cs_dcLand, "Mid", 10.0f)->cba_avaVelocityAdjuster.ava_fSpeedMultiplier = 2.0f;
    // A stale value that no case expects. If filling the data left the adjuster alone outside the
    // areas, 7 would remain where 1 is wanted.
    pen->en_ava.ava_fSpeedMultiplier = 7.0f;
    CBrainEntity *pbr = pen->GetBrain();
    // Fills en_asd and, as the last check of the loop shows, also sets the puppet's velocity
    // adjuster.
    pbr->FillActionSelectionData();
    const CActionSelectionData &asd = pbr->en_asd;
    EXPECT_EQ(asd.asd_pcbaCurrentState, pcs) << c.fFoe;
    EXPECT_EQ(asd.asd_idCurrentArea, IDENT(c.strArea)) << c.fFoe;
    EXPECT_EQ(asd.asd_fFoeDistance, c.fFoe) << c.fFoe;
    EXPECT_EQ(asd.asd_fInnerAreaDistance, c.fInner) << c.fFoe;
    EXPECT_EQ(asd.asd_fAreaDistance, c.fArea) << c.fFoe;
    EXPECT_EQ(asd.asd_fOuterAreaDistance, c.fOuter) << c.fFoe;
    EXPECT_FLOAT_EQ(asd.asd_fDistanceRatio, c.fDistanceRatio) << c.fFoe;
    EXPECT_FLOAT_EQ(asd.asd_fAreaRatio, c.fAreaRatio) << c.fFoe;
    // The area's adjuster, or all ones outside the areas.
    const FLOAT fSpeed = c.strArea[0] == 'N' ? 3.0f : c.strArea[0] == 'M' ? 2.0f : 1.0f;
    EXPECT_EQ(pen->en_ava.ava_fSpeedMultiplier, fSpeed) << c.fFoe;
  }
}

TEST_F(BehaviorEvaluation, AFlyingPuppetMeasuresOnlyTheHorizontalDistance) {
  // The full length of the offset is 5, from 3 and 4, and without the vertical 4 it is 3. One
  // position can thus tell both ways of measuring apart.
  const Vector3f vFoe(3.0f, 4.0f, 0.0f);
  for (BOOL bFlies : {FALSE, TRUE}) {
    CAicPuppet *pen = NewDecider(&vFoe);
    pen->en_maMoveAbilities = bFlies ? MA_FLY : MA_WALK;
    pen->GetBrain()->FillActionSelectionData();
    EXPECT_FLOAT_EQ(pen->GetBrain()->en_asd.asd_fFoeDistance, bFlies ? 3.0f : 5.0f);
  }
}

TEST_F(BehaviorEvaluation, TheWeightedChoiceTriesASecondListOnlyWhenTheDrawChoseNone) {
  // One selection data serves every case, so a result left over from an earlier case would show up
  // in a later one.
  CActionSelectionData asd;
  asd.asd_idAIMoment = IDENT("Action");
  const struct {
    const char *strCase;
    INDEX ctFirst;      // actions of the first list
    FLOAT fFirstWeight;
    FLOAT fRnd;
    const char *strRan;  // "" for none
    INDEX iResult;
  } aCases[] = {
    {"first chosen", 2, 1.0f, 0.75f, "first1", 1},
    // Six weights of 0.1 sum to 0.99999988 in single precision: the draw passes them all.
    {"draw above every sum", 6, 0.1f, 0.99999994f, "second0", 1},
    {"empty first list", 0, 1.0f, 0.0f, "", 0},
    {"only zero weights", 2, 0.0f, 0.0f, "", 0},
    {"weights not finite", 2, std::numeric_limits<FLOAT>::quiet_NaN(), 0.0f, "", 0},
  };
  // The draw is held against the share of each weight in the sum. In the first case two weights of
  // 1 give shares of 0.5 each, so a draw of 0.75 passes the first action and lands on the second.
  for (const auto &c : aCases) {
    tstExecutedActions().clear();
    CAIMomentHandler mh;
    // This list belongs to another moment. It stands first so that "other" would show up among the
    // executed actions if the moment were not compared.
    tstAddAction(tstAddList(mh, "Damage"), "other");
    CBehaviorActionList &balFirst = tstAddList(mh, "Action");
    // Every action after the first one is called first1, so in the case with six actions the name
    // does not tell them apart; that case expects none of them to run.
    for (INDEX i = 0; i < c.ctFirst; i++) tstAddAction(balFirst, i == 0 ? "first0" : "first1", c.fFirstWeight);
    // A second list for the same moment. An empty first list, or one without a usable weight, must
    // end the search with 0 and leave this one untouched, although its action could run.
    tstAddAction(tstAddList(mh, "Action"), "second0");
    asd.asd_fRnd = c.fRnd;
    EXPECT_EQ(mh.HandleMoment(asd), c.iResult) << c.strCase;
    const std::vector<std::string> astrRan = c.strRan[0] != 0 ? std::vector<std::string>{c.strRan} : std::vector<std::string>{};
    EXPECT_EQ(tstExecutedActions(), astrRan) << c.strCase;
    // The selected action must be null again when nothing ran. The case before the empty list does
    // select one, so the call has to clear the old pointer itself.
    EXPECT_EQ(asd.asd_pbaSelectedAction != nullptr, c.strRan[0] != 0) << c.strCase;
  }
}

TEST_F(BehaviorEvaluation, TermsCurvesAndWeightsDecideTheCandidates) {
  CActionSelectionData asd;
  asd.asd_idAIMoment = IDENT("Action");
  // A draw of 0 takes the first action that has any weight at all. The two actions to be excluded
  // come first and weigh 5, so either of them would win if it still counted.
  asd.asd_fRnd = 0.0f;
  asd.asd_fHealthRatio = 0.25f;
  CAIMomentHandler mh;
  CBehaviorActionList &bal = tstAddList(mh, "Action");
  CTstAction *ptaFalse = tstAddAction(bal, "false term", 5.0f);
  CTstTerm *ptt = new (mdTypeOf<CTstTerm>()) CTstTerm;
  ptt->tt_bTrue = FALSE;
  ptaFalse->ba_pcValidityTerm = ptt;
  CTstAction *ptaZeroCurve = tstAddAction(bal, "zero curve", 5.0f);
  // The curve gives 0 at the health ratio of 0.25, as it does anywhere, so the weight becomes 5 *
  // 0 = 0 and the action drops out although it has no term against it.
  ptaZeroCurve->ba_pgrWeightOverHealthMultiplier = new (mdTypeOf<CValueGraph>()) CValueGraph(0.0f);
  CTstAction *ptaNegated = tstAddAction(bal, "negated false term", 1.0f);
  CTstTerm *pttNegated = new (mdTypeOf<CTstTerm>()) CTstTerm;
  pttNegated->tt_bTrue = FALSE;
  // The flag turns the outcome of the term round: the term itself is false, so the action is valid
  // and is the one candidate left.
  pttNegated->vt_bNotTrue = TRUE;
  ptaNegated->ba_pcValidityTerm = pttNegated;
  EXPECT_EQ(mh.HandleMoment(asd), 1);
  EXPECT_EQ(tstExecutedActions(), std::vector<std::string>{"negated false term"});
  EXPECT_EQ(asd.asd_pbaSelectedAction, ptaNegated);
}

TEST_F(BehaviorEvaluation, PassingOnGoesFromTheAreaToTheStateToTheGlobalDecisions) {
  // At a distance of 1 the foe is inside the Near area, which reaches to 5, so the decisions of
  // the area are asked at all.
  const Vector3f vFoe(1.0f, 0.0f, 0.0f);
  CAicPuppet *pen = NewDecider(&vFoe);
  CCharacterState *pcs = tstAddState(Behavior(pen), "Default");
  CCustomBehaviorArea *pcba = tstAddArea(pcs->cs_dcLand, "Near", 5.0f);
  // The last argument is the result that the action returns when it runs. With 0 it has run but
  // not handled the moment, and the next decision set is asked. The global action keeps the
  // default result, which ends the search.
  tstAddAction(tstAddList(pcba->cba_mhAIMomentHandler, "Action"), "area", 1.0f, 0);
  tstAddAction(tstAddList(pcs->cs_mhAIMomentHandler, "Action"), "state", 1.0f, 0);
  tstAddAction(tstAddList(Behavior(pen).gdc_mhAIMomentHandler, "Action"), "global");
  CBrainEntity *pbr = pen->GetBrain();
  EXPECT_TRUE(pbr->HandleAIMoment(IDENT("Action")));
  EXPECT_EQ(tstExecutedActions(), (std::vector<std::string>{"area", "state", "global"}));
  // Handling the Action moment also marks the time of the last action.
  EXPECT_EQ(pbr->en_tmLastActionTime, prjGetCurrentTime());
}

TEST_F(BehaviorEvaluation, ABaseBehaviourRerunsTheOwnAreaAndStateDecisionsBeforeItsGlobalOnes) {
  const Vector3f vFoe(1.0f, 0.0f, 0.0f);
  CAicPuppet *pen = NewDecider(&vFoe);
  CCharacterState *pcs = tstAddState(Behavior(pen), "Default");
  tstAddAction(tstAddList(tstAddArea(pcs->cs_dcLand, "Near", 5.0f)->cba_mhAIMomentHandler, "Action"), "area", 1.0f, 0);
  tstAddAction(tstAddList(pcs->cs_mhAIMomentHandler, "Action"), "state", 1.0f, 0);
  // The own global action passes on as well, since otherwise the base behaviour would never be
  // reached.
  tstAddAction(tstAddList(Behavior(pen).gdc_mhAIMomentHandler, "Action"), "own global", 1.0f, 0);
  CCharacterBehavior *pcbBase = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  tstAddAction(tstAddList(pcbBase->gdc_mhAIMomentHandler, "Action"), "base global");
  tstAddState(*pcbBase, "Default");  // its own states are never consulted
  Behavior(pen).cb_pcbBasedOnCharacter = pcbBase;
  EXPECT_TRUE(pen->GetBrain()->HandleAIMoment(IDENT("Action")));
  // Two rounds: area, state and own global each return 0, then the base behaviour starts again
  // with the area and the state of the puppet's own behaviour before it asks its own global
  // action, which handles the moment.
  EXPECT_EQ(tstExecutedActions(),
            (std::vector<std::string>{"area", "state", "own global", "area", "state", "base global"}));
}

TEST_F(BehaviorEvaluation, AMissingBehaviourAndALoopOfBasesAreRefused) {
  CAicPuppet *pen = NewDecider(nullptr);
  CBrainEntity *pbr = pen->GetBrain();
  // With no behaviour to start from nothing is selected, and the reason is left as text in the
  // brain.
  EXPECT_FALSE(pbr->SelectAction(nullptr));
  EXPECT_EQ(pbr->en_strBARejectInfo, CString("Unknown starting character behavior is set.\n"));
  // A loop through two behaviours: one report, and nothing handled.
  CCharacterBehavior *pcbOther = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  // The two behaviours are based on each other, so following the bases without a guard would never
  // end.
  pcbOther->cb_pcbBasedOnCharacter = &Behavior(pen);
  Behavior(pen).cb_pcbBasedOnCharacter = pcbOther;
  // A guard site that has already reported stays quiet until it is rearmed. An earlier report
  // could otherwise swallow the one that is counted here.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  {
    CLogLines ll(LL_ERROR);
    EXPECT_FALSE(pbr->HandleAIMoment(IDENT("Action")));
    // The second call meets the same loop and is refused as well, but the site was not rearmed in
    // between, so the count below rises by 1 and not by 2.
    EXPECT_FALSE(pbr->HandleAIMoment(IDENT("Action")));
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  Behavior(pen).cb_pcbBasedOnCharacter = nullptr;  // the loop would keep both alive
}

}  // namespace
