// Action lists: what a list owns and copies, its texts, and how the
// action-list behaviour runs a list (order, validity terms, failures,
// waiting for a child, a list inside a list, and the nesting limit).
#include "Game/Tests/AI/GenericBehaviors/GenericBehaviorTestSupport.h"
#include "Game/AI/Fuzz/ActionListFuzzing.h"
#include "Game/AI/Behaviors/ValidityTerm.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include <string>
#include <vector>

namespace {

class ActionLists : public GenericBehaviorsFixture {
protected:
  // Runs the list as a brain's decision would; the list stays the test's.
  CGBActionListBehaviorEntity *Run(CAicBrain *pbr, SBAList *pbal) {
    EXPECT_EQ(pbal->Execute(pbr), 1);
    return dynamic_cast<CGBActionListBehaviorEntity *>(pbr->en_henBehavior.Get());
  }
  static CBAValidityTerm *FalseTerm(void) { return new (mdTypeOf<CBAValidityTerm>()) CBAValidityTerm; }
  static CBAValidityTerm *TrueTerm(void) {
    CBAValidityTerm *pvt = FalseTerm();
    pvt->vt_bNotTrue = TRUE;
    return pvt;
  }
  static CBehaviorAction *WithTerm(CBehaviorAction *pba, CBAValidityTerm *pvt) {
    pba->ba_pcValidityTerm = pvt;
    return pba;
  }
};

using VI = std::vector<INDEX>;

}  // namespace

TEST_F(ActionLists, AListOwnsItsActionsAndCopiesThemWhole) {
  SBAList *pbal = NewList({WithTerm(NewNote(1), FalseTerm()), NewNote(2)});
  pbal->bal_strName = "Ambush";
  EXPECT_EQ(pbal->bal_abaActions.sa_ctAllocationStep, 16);
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), pbal->mdGetDataType(), pbal);
  SBAList *pbalCopy = static_cast<SBAList *>(static_cast<CObject *>(mp.mp_pvObject));
  ASSERT_NE(pbalCopy, nullptr);
  EXPECT_EQ(std::string(pbalCopy->bal_strName), "Ambush");
  ASSERT_EQ(pbalCopy->bal_abaActions.Count(), 2);
  EXPECT_NE(pbalCopy->bal_abaActions[0], pbal->bal_abaActions[0]);
  EXPECT_NE(pbalCopy->bal_abaActions[0]->ba_pcValidityTerm, pbal->bal_abaActions[0]->ba_pcValidityTerm);
  EXPECT_EQ(static_cast<CGbtNoteAction *>(pbalCopy->bal_abaActions[1])->na_iMark, 2);
  // The copy constructor copies the same way; each deletes its own.
  SBAList *pbalCopied = new (mdTypeOf<SBAList>()) SBAList(*pbal);
  ASSERT_EQ(pbalCopied->bal_abaActions.Count(), 2);
  EXPECT_NE(pbalCopied->bal_abaActions[1], pbal->bal_abaActions[1]);
  obDeleteObject(pbalCopied);
  obDeleteObject(pbalCopy);
  obDeleteObject(pbal);
}

TEST_F(ActionLists, AListWithNothingToRunStampsTheActionTimeAndEndsAtOnce) {
  struct SCase {
    const char *strCase;
    std::vector<CBehaviorAction *> apba;
  };
  const SCase acase[] = {
    {"empty", {}},
    {"all terms false", {WithTerm(NewNote(1), FalseTerm()), WithTerm(NewNote(2), FalseTerm())}},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CAicBrain *pbr = NewBrain();
    SBAList *pbal = new (mdTypeOf<SBAList>()) SBAList;
    for (CBehaviorAction *pba : c.apba) pbal->bal_abaActions.Add(pba);
    // The reset flag is cleared when the brain hears of the end.
    pbal->ba_bResetActionTime = TRUE;
    pbr->en_tmLastActionTime = Time{0};
    const BrainState bsBefore = pbr->en_bsState;
    CGBActionListBehaviorEntity *penList = Run(pbr, pbal);
    ASSERT_NE(penList, nullptr);
    EXPECT_TRUE(gbt_aiNoted.empty());
    EXPECT_EQ(pbr->en_tmLastActionTime, Now());
    EXPECT_FALSE(pbr->en_bResetTimerAfterBehaviorAction);
    EXPECT_EQ(pbr->en_bsState, bsBefore);
    obDeleteObject(pbal);
  }
}

TEST_F(ActionLists, ActionsRunInOrderPastFailuresAndTheListWaitsOnlyForAStartedBehaviour) {
  CAicBrain *pbr = NewBrain();
  SBAList *pbal = NewList({
    NewNote(1, 0),                        // fails: the list goes on
    WithTerm(NewNote(2), TrueTerm()),     // a true term runs
    NewNote(3, 0, TRUE),                  // would start one but failed
    WithTerm(NewNote(4), FalseTerm()),    // skipped
    NewNote(5, 1, TRUE),                  // started one: the list waits
    NewNote(6),
  });
  pbr->en_tmLastActionTime = Time{0};
  CGBActionListBehaviorEntity *penList = Run(pbr, pbal);
  ASSERT_NE(penList, nullptr);
  EXPECT_EQ(gbt_aiNoted, (VI{1, 2, 3, 5}));
  EXPECT_EQ(penList->en_iCurrentAction, 5);
  EXPECT_EQ(pbr->en_tmLastActionTime, Time{0});
  // The list runs its own copy: the behaviour's list may change meanwhile.
  EXPECT_NE(penList->en_pbalActionList, pbal);
  static_cast<CGbtNoteAction *>(pbal->bal_abaActions[5])->na_iMark = 60;
  penList->OnChildFinished();
  EXPECT_EQ(gbt_aiNoted, (VI{1, 2, 3, 5, 6}));
  EXPECT_EQ(pbr->en_tmLastActionTime, Now());
  obDeleteObject(pbal);
}

TEST_F(ActionLists, AStartedBehaviourBecomesTheListsChildAndItsEndResumesTheList) {
  CAicBrain *pbr = NewBrain();
  CBAWait *pbaWait = new (mdTypeOf<CBAWait>()) CBAWait;
  pbaWait->baw_fMinPeriod = pbaWait->baw_fMaxPeriod = 0.5f;
  SBAList *pbal = NewList({pbaWait, NewNote(7)});
  CGBActionListBehaviorEntity *penList = Run(pbr, pbal);
  ASSERT_NE(penList, nullptr);
  const Handle<CBehaviorEntity> henList(penList);
  CBehaviorEntity *penWait = penList->en_henChildBehavior.Get();
  ASSERT_NE(dynamic_cast<CGBAWaitBehaviorEntity *>(penWait), nullptr);
  EXPECT_EQ(penWait->en_henParentBehavior.Get(), penList);
  EXPECT_EQ(pbr->en_henBehavior.Get(), penList);
  EXPECT_EQ(pbr->en_bsState, BS_EXECUTING_GENERIC_ACTION);
  EXPECT_TRUE(gbt_aiNoted.empty());
  StepTo(Now() + ectDelay(0.4f));
  EXPECT_TRUE(gbt_aiNoted.empty());
  StepTo(Now() + ectDelay(0.2f));
  EXPECT_EQ(gbt_aiNoted, VI{7});
  // The brain dropped the finished list, which went with its child.
  StepTo(Now() + ectDelay(0.1f));
  EXPECT_EQ(henList.Get(), nullptr);
  obDeleteObject(pbal);
}

TEST_F(ActionLists, AListInAListTakesOverAndTheOuterListsNextBehaviourBecomesItsChild) {
  CAicBrain *pbr = NewBrain();
  CBAWait *pbaWait = new (mdTypeOf<CBAWait>()) CBAWait;
  pbaWait->baw_fMinPeriod = pbaWait->baw_fMaxPeriod = 5.0f;
  SBAList *pbal = NewList({NewList({NewNote(1)}), NewNote(2), pbaWait});
  // Started as the list's Execute starts it, to keep hold of the outer one.
  CGBActionListBehaviorProperties *pep = new (mdTypeOf<CGBActionListBehaviorProperties>()) CGBActionListBehaviorProperties;
  pep->ep_henBrain = pbr;
  pep->ep_pbalActionList = pbal;
  CGBActionListBehaviorEntity *penOuter = dynamic_cast<CGBActionListBehaviorEntity *>(pep->CreateEntity());
  obDeleteObject(pep);
  ASSERT_NE(penOuter, nullptr);
  pbr->RunGenericBehavior(penOuter, FALSE);
  const Handle<CBehaviorEntity> henOuter(penOuter);
  CGBActionListBehaviorEntity *penInner = dynamic_cast<CGBActionListBehaviorEntity *>(pbr->en_henBehavior.Get());
  ASSERT_NE(penInner, nullptr);
  EXPECT_NE(penInner, penOuter);
  EXPECT_EQ(gbt_aiNoted, (VI{1, 2}));
  CBehaviorEntity *penWait = penInner->en_henChildBehavior.Get();
  EXPECT_NE(dynamic_cast<CGBAWaitBehaviorEntity *>(penWait), nullptr);
  EXPECT_EQ(penOuter->en_henChildBehavior.Get(), nullptr);
  // The replaced outer list goes in the next step.
  StepTo(Now() + ectDelay(0.01f));
  EXPECT_EQ(henOuter.Get(), nullptr);
  EXPECT_EQ(pbr->en_henBehavior.Get(), penInner);
  obDeleteObject(pbal);
}

TEST_F(ActionLists, ListsNestRunAtMostSixtyFourDeepWithOneCodeGuardReport) {
  // Each level: the next level's list, then a note of its own depth.
  SBAList *pbalTop = nullptr;
  for (INDEX iLevel = 200; iLevel >= 1; iLevel--) {
    SBAList *pbal = new (mdTypeOf<SBAList>()) SBAList;
    if (pbalTop != nullptr) pbal->bal_abaActions.Add(pbalTop);
    pbal->bal_abaActions.Add(NewNote(iLevel));
    pbalTop = pbal;
  }
  CAicBrain *pbr = NewBrain();
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CGBActionListBehaviorEntity *penTop = Run(pbr, pbalTop);
  EXPECT_NE(penTop, nullptr);
  VI aiExpected;
  for (INDEX iLevel = 64; iLevel >= 1; iLevel--) aiExpected.push_back(iLevel);
  EXPECT_EQ(gbt_aiNoted, aiExpected);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(aiRunningActionListDepth(), 0);
  StepTo(Now() + ectDelay(0.01f));
  obDeleteObject(pbalTop);
}

TEST_F(ActionLists, TheFuzzBodyTakesAnyBytesAndStopsDeepNestsAtTheLimit) {
  CAicBrain *pbr = NewBrain();
  GiveFoe(pbr, Vector3f(0, 0, -5));
  const auto Step = [this] { StepTo(Now() + ectDelay(0.1f)); };
  const auto Fuzz = [&](const std::string &strBytes) {
    return aiFuzzActionList(reinterpret_cast<const uint8_t *>(strBytes.data()), strBytes.size(), pbr, Step);
  };
  EXPECT_FALSE(Fuzz(""));
  EXPECT_FALSE(Fuzz("not a metadata file at all"));
  // A list with a wait, an inner list and a note, and the same cut short.
  CBAWait *pbaWait = new (mdTypeOf<CBAWait>()) CBAWait;
  pbaWait->baw_fMinPeriod = pbaWait->baw_fMaxPeriod = 0.15f;
  SBAList *pbal = NewList({pbaWait, NewList({NewNote(1)}), NewNote(2)});
  const std::string strList = aiFuzzActionListBytes(pbal);
  obDeleteObject(pbal);
  EXPECT_TRUE(Fuzz(strList));
  EXPECT_EQ(gbt_aiNoted.size(), (size_t)(2 * AI_FUZZ_LIST_RUNS));
  EXPECT_FALSE(Fuzz(strList.substr(0, strList.size() / 2)));
  // Nested 200 deep: 64 levels run, with one report for all the runs.
  SBAList *pbalTop = nullptr;
  for (INDEX iLevel = 200; iLevel >= 1; iLevel--) {
    SBAList *pbalLevel = new (mdTypeOf<SBAList>()) SBAList;
    if (pbalTop != nullptr) pbalLevel->bal_abaActions.Add(pbalTop);
    pbalLevel->bal_abaActions.Add(NewNote(iLevel));
    pbalTop = pbalLevel;
  }
  const std::string strDeep = aiFuzzActionListBytes(pbalTop);
  obDeleteObject(pbalTop);
  gbt_aiNoted.clear();
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_TRUE(Fuzz(strDeep));
  EXPECT_EQ(gbt_aiNoted.size(), (size_t)(64 * AI_FUZZ_LIST_RUNS));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}
