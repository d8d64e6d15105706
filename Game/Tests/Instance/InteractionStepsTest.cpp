// The interaction steps' pass: done only once a pass found every step
// finished, running while a step goes on, cancelled when one is; the
// cancels run in order, and the revert step takes a player who got past the
// start screen back to it.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/Screens/Start/StartScreen.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"

using namespace pit;

namespace {

class CAnsweringStep : public CInteractionStep {
public:
  BOOL ss_bStartFinishes = FALSE;
  INDEX ss_iAnswer = ISR_RUNNING;
  INDEX ss_ctStarts = 0;
  INDEX ss_ctSteps = 0;
  std::vector<std::string> *ss_pastrCancels = nullptr;
  std::string ss_strName;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  BOOL Start(void) override {
    ss_ctStarts++;
    return ss_bStartFinishes;
  }
  INDEX Step(void) override {
    ss_ctSteps++;
    return ss_iAnswer;
  }
  void CancelStep(void) override {
    if (ss_pastrCancels != nullptr) ss_pastrCancels->push_back(ss_strName);
    CInteractionStep::CancelStep();
  }
};

struct CTwoSteps {
  CInteractionHandler ts_ih;
  CAnsweringStep *ts_pssFirst = new CAnsweringStep;
  CAnsweringStep *ts_pssSecond = new CAnsweringStep;
  CTwoSteps() {
    // Added out of order: the list keeps them by priority.
    ts_ih.AddStep(ts_pssSecond, 45);
    ts_ih.AddStep(ts_pssFirst, 40);
  }
};

// A step goes after those of its own priority and before the first of a
// greater one, whatever order they came in.
TEST(InteractionSteps, AStepGoesAfterItsEqualsAndBeforeTheFirstGreater) {
  CInteractionHandler ih;
  CAnsweringStep *apss[4];
  for (CAnsweringStep *&pss : apss) pss = new CAnsweringStep;
  ih.AddStep(apss[2], 50);
  ih.AddStep(apss[0], 40);
  ih.AddStep(apss[1], 45);
  ih.AddStep(apss[3], 45);
  ASSERT_EQ(ih.ih_apisSteps.Count(), 4);
  const CInteractionStep *apisExpected[] = {apss[0], apss[1], apss[3], apss[2]};
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_EQ(ih.ih_apisSteps[i], apisExpected[i]) << i;
    EXPECT_EQ(ih.ih_apisSteps[i]->m_piihOwner, &ih);
  }
  EXPECT_EQ(apss[3]->m_iExecutionOrder, 45);
}

// The program's list, made by the service's start: the sign-in, the way
// back to the start screen and the automatic start, in that order; made
// again after a stop and a start, never twice over.
class InteractionStepService : public InstanceFixture {};

TEST_F(InteractionStepService, ItsStartRegistersTheThreeStepsOnce) {
  prjStopInteractionSteps();
  for (INDEX iStart = 0; iStart < 2; iStart++) {
    SCOPED_TRACE(iStart);
    prjStartInteractionSteps();
    prjStartInteractionSteps();
    CInteractionHandler *pih = prjGetInteractionHandler();
    ASSERT_NE(pih, nullptr);
    ASSERT_EQ(pih->ih_apisSteps.Count(), 3);
    CInteractionStep **apis = pih->ih_apisSteps.sa_pItems;
    EXPECT_NE(dynamic_cast<CPlayerProfileSignIn *>(apis[0]), nullptr);
    EXPECT_EQ(dynamic_cast<CAutoStartInteractionStep *>(apis[0]), nullptr);
    EXPECT_NE(dynamic_cast<CRevertToStartScreen *>(apis[1]), nullptr);
    EXPECT_NE(dynamic_cast<CAutoStartInteractionStep *>(apis[2]), nullptr);
    const INDEX aiOrders[] = {40, 45, 50};
    for (INDEX i = 0; i < 3; i++) EXPECT_EQ(apis[i]->m_iExecutionOrder, aiOrders[i]);
    prjStopInteractionSteps();
    EXPECT_EQ(prjGetInteractionHandler(), nullptr);
  }
  prjStartInteractionSteps();
}

TEST(InteractionSteps, APassAnswersDoneOnlyAfterEveryStepHadFinished) {
  CTwoSteps ts;
  ts.ts_pssFirst->ss_bStartFinishes = TRUE;
  // The first starts and finishes at once, the second goes on.
  EXPECT_EQ(ts.ts_ih.Process(), ISR_RUNNING);
  EXPECT_TRUE(ts.ts_pssFirst->m_bFinished);
  EXPECT_TRUE(ts.ts_pssSecond->m_bInProcess);
  EXPECT_FALSE(ts.ts_pssSecond->m_bFinished);
  EXPECT_EQ(ts.ts_ih.Process(), ISR_RUNNING);
  EXPECT_EQ(ts.ts_pssSecond->ss_ctSteps, 1);
  ts.ts_pssSecond->ss_iAnswer = ISR_FINISHED;
  // The pass that finishes the last step still answers running.
  EXPECT_EQ(ts.ts_ih.Process(), ISR_RUNNING);
  EXPECT_TRUE(ts.ts_pssSecond->m_bFinished);
  EXPECT_EQ(ts.ts_ih.Process(), ISR_FINISHED);
  EXPECT_EQ(ts.ts_ih.Process(), ISR_FINISHED);
  EXPECT_EQ(ts.ts_pssFirst->ss_ctStarts, 1);
  EXPECT_EQ(ts.ts_pssSecond->ss_ctSteps, 2);
}

TEST(InteractionSteps, ACancelledOrUnknownAnswerFailsThePassAndTheStepStartsOver) {
  for (INDEX iAnswer : {ISR_CANCELLED, (INDEX)-5}) {
    SCOPED_TRACE(iAnswer);
    CTwoSteps ts;
    ts.ts_pssFirst->ss_bStartFinishes = TRUE;
    ts.ts_ih.Process();
    ts.ts_pssSecond->ss_iAnswer = iAnswer;
    EXPECT_EQ(ts.ts_ih.Process(), ISR_CANCELLED);
    if (iAnswer == ISR_CANCELLED) {
      EXPECT_FALSE(ts.ts_pssSecond->m_bInProcess);
      EXPECT_FALSE(ts.ts_pssSecond->m_bFinished);
      ts.ts_ih.Process();
      EXPECT_EQ(ts.ts_pssSecond->ss_ctStarts, 2);
    }
  }
}

TEST(InteractionSteps, CancelAllRunsEachCancelInOrderAndTheListRunsAgain) {
  CTwoSteps ts;
  std::vector<std::string> astrCancels;
  ts.ts_pssFirst->ss_strName = "first", ts.ts_pssSecond->ss_strName = "second";
  ts.ts_pssFirst->ss_pastrCancels = ts.ts_pssSecond->ss_pastrCancels = &astrCancels;
  ts.ts_pssFirst->ss_bStartFinishes = ts.ts_pssSecond->ss_bStartFinishes = TRUE;
  ts.ts_ih.Process();
  ASSERT_EQ(ts.ts_ih.Process(), ISR_FINISHED);
  ts.ts_ih.CancelAll();
  EXPECT_EQ(astrCancels, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(ts.ts_pssFirst->m_bFinished);
  EXPECT_EQ(ts.ts_ih.Process(), ISR_RUNNING);
  EXPECT_EQ(ts.ts_pssFirst->ss_ctStarts, 2);
}

class RevertStep : public InstanceFixture {};

TEST_F(RevertStep, CancelledPastTheStartScreenItRevertsAndResetsThePrompt) {
  if_ppi->pi_iStartUpPhase = 3;
  CRevertToStartScreen rss;
  // While the step has not finished, cancelling it only brings the start
  // screen's prompt back.
  CStartScreenMenu *pssm = dynamic_cast<CStartScreenMenu *>(menPushScreen("CStartScreenMenu", nullptr));
  ASSERT_NE(pssm, nullptr);
  pssm->ssm_bSigningIn = TRUE;
  pssm->ssm_plwPrompt->Hide();
  rss.CancelStep();
  EXPECT_FALSE(pssm->ssm_bSigningIn);
  EXPECT_TRUE(pssm->ssm_plwPrompt->IsVisible());
  EXPECT_TRUE(QueuedStates().empty());

  // Passed, with the start screen on top: no revert either.
  rss.m_bFinished = TRUE;
  rss.CancelStep();
  EXPECT_FALSE(rss.m_bFinished);
  EXPECT_EQ(menGetScreenStack().Count(), 1);
  EXPECT_TRUE(QueuedStates().empty());

  // Passed, under another screen: the menus close and the start screen
  // comes anew, without a fade since a menu was open.
  menPushScreen("CTestScreen", nullptr);
  rss.m_bFinished = TRUE;
  rss.CancelStep();
  EXPECT_EQ(menGetScreenStack().Count(), 0);
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu CStartScreenMenu 0.000000"});
  EXPECT_FALSE(rss.m_bFinished);
}

}  // namespace
