// The application-state queue: a state starts, is activated and then steps
// from the next pass; several states can run their course in one frame; a
// pushed state runs before the one it interrupts, which is only activated
// again; the queue deletes what it still holds.
#include "Game/States/StateQueue.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Records its calls in a shared text; finishes after ctSteps steps, or at
// once when its Start says so.
class CStateQueueTestState : public CJorrState {
public:
  std::string &sqts_strTrace;
  char sqts_chName;
  INDEX sqts_ctSteps;
  INDEX *sqts_pctDeleted;
  BOOL sqts_bStarts = TRUE;
  CStateQueueTestState(std::string &strTrace, char chName, INDEX ctSteps, INDEX *pctDeleted)
      : sqts_strTrace(strTrace), sqts_chName(chName), sqts_ctSteps(ctSteps), sqts_pctDeleted(pctDeleted) {}
  BOOL sqts_bFrameResult = TRUE;
  INDEX sqts_iRelease = JSRL_NONE;
  ~CStateQueueTestState() override {
    (*sqts_pctDeleted)++;
    sqts_strTrace += std::string("x") + sqts_chName;
  }
  BOOL GetFrameResult(void) override { return sqts_bFrameResult; }
  INDEX GetReleaseLevel(void) override { return sqts_iRelease; }
  BOOL Start(void) override {
    sqts_strTrace += std::string("+") + sqts_chName;
    return sqts_bStarts;
  }
  void Activate(void) override { sqts_strTrace += std::string("^") + sqts_chName; }
  void Suspend(void) override { sqts_strTrace += std::string("v") + sqts_chName; }
  void End(void) override { sqts_strTrace += std::string("-") + sqts_chName; }
  BOOL Step(void) override {
    sqts_strTrace += sqts_chName;
    return --sqts_ctSteps > 0;
  }
};

TEST(StateQueue, StatesRunOneAfterAnotherAndLeftoversAreDeleted) {
  std::string strTrace;
  INDEX ctDeleted = 0;
  {
    CJorrStateQueue jsq;
    EXPECT_FALSE(jsq.ProcessFrame());  // empty: nothing stays
    jsq.Append(new CStateQueueTestState(strTrace, 'a', 2, &ctDeleted));
    jsq.Append(new CStateQueueTestState(strTrace, 'b', 1, &ctDeleted));
    jsq.Append(new CStateQueueTestState(strTrace, 'c', 5, &ctDeleted));
    EXPECT_TRUE(jsq.ProcessFrame());
    EXPECT_EQ(strTrace, "+a^aa");
    // a ends, b runs its whole course, c starts and stays: one frame.
    EXPECT_TRUE(jsq.ProcessFrame());
    EXPECT_EQ(strTrace, "+a^aaava-axa+b^bbvb-bxb+c^cc");
    EXPECT_EQ(ctDeleted, 2);
    EXPECT_EQ(jsq.Count(), 1);
  }
  // The current state is ended by the queue's end.
  EXPECT_EQ(strTrace, "+a^aaava-axa+b^bbvb-bxb+c^ccvc-cxc");
  EXPECT_EQ(ctDeleted, 3);
}

TEST(StateQueue, AStateThatDoesNotStartIsDeletedAtOnce) {
  std::string strTrace;
  INDEX ctDeleted = 0;
  CJorrStateQueue jsq;
  CStateQueueTestState *pjs = new CStateQueueTestState(strTrace, 'n', 1, &ctDeleted);
  pjs->sqts_bStarts = FALSE;
  jsq.Append(pjs);
  EXPECT_FALSE(jsq.ProcessFrame());
  EXPECT_EQ(strTrace, "+nxn");  // no Activate, Suspend or End
  EXPECT_EQ(ctDeleted, 1);
  EXPECT_EQ(jsq.Count(), 0);
}

TEST(StateQueue, APushedStateRunsBeforeTheOneItInterrupts) {
  std::string strTrace;
  INDEX ctDeleted = 0;
  CJorrStateQueue jsq;
  jsq.Append(new CStateQueueTestState(strTrace, 'a', 3, &ctDeleted));
  EXPECT_TRUE(jsq.ProcessFrame());
  jsq.Push(new CStateQueueTestState(strTrace, 'p', 1, &ctDeleted));
  EXPECT_EQ(strTrace, "+a^aava");
  EXPECT_TRUE(jsq.ProcessFrame());
  // p runs and ends; a comes back activated, not started again.
  EXPECT_EQ(strTrace, "+a^aava+p^ppvp-pxp^aa");
  EXPECT_EQ(ctDeleted, 1);
  // Without a current state a push appends.
  CJorrStateQueue jsqEmpty;
  jsqEmpty.Append(new CStateQueueTestState(strTrace, 'x', 1, &ctDeleted));
  jsqEmpty.Push(new CStateQueueTestState(strTrace, 'y', 1, &ctDeleted));
  EXPECT_EQ(jsqEmpty.ssq_cssQueue.Count(), 2);
  EXPECT_EQ(static_cast<CStateQueueTestState *>(jsqEmpty.ssq_cssQueue[1])->sqts_chName, 'y');
}

TEST(StateQueue, TheInstancesSimulationStepStepsItsStates) {
  std::string strTrace;
  INDEX ctDeleted = 0;
  CProjectInstance *ppi = new CProjectInstance;
  ppi->pi_bRunning = TRUE;
  // Without a simulation the step runs nothing of the game.
  ppi->pi_psimSimulation = prjCreateSimulation();
  ppi->pi_jsqStates.Append(new CStateQueueTestState(strTrace, 's', 2, &ctDeleted));
  EXPECT_TRUE(ppi->SimulationStep());
  EXPECT_TRUE(ppi->SimulationStep());
  EXPECT_EQ(strTrace, "+s^sssvs-sxs");
  EXPECT_EQ(ppi->pi_jsqStates.Count(), 0);
  ppi->pi_jsqStates.Append(new CStateQueueTestState(strTrace, 't', 5, &ctDeleted));
  delete ppi;
  EXPECT_EQ(ctDeleted, 2);
}

// A state whose Start appends another of its kind that does not start.
class CChainingState : public CJorrState {
public:
  INDEX *cs_pctStarts;
  explicit CChainingState(INDEX *pctStarts) : cs_pctStarts(pctStarts) {}
  BOOL Start(void) override {
    (*cs_pctStarts)++;
    js_pjsqOwner->Append(new CChainingState(cs_pctStarts));
    return FALSE;
  }
};

TEST(StateQueue, TheFrameResultIsTheStayingStatesAndZeroWhenNoneStays) {
  std::string strTrace;
  INDEX ctDeleted = 0;
  CJorrStateQueue jsq;
  BOOL bFrameResult = TRUE;
  EXPECT_FALSE(jsq.ProcessFrame(&bFrameResult));
  EXPECT_FALSE(bFrameResult);
  CStateQueueTestState *pjs = new CStateQueueTestState(strTrace, 'f', 3, &ctDeleted);
  pjs->sqts_bFrameResult = FALSE;
  jsq.Append(pjs);
  bFrameResult = TRUE;
  EXPECT_TRUE(jsq.ProcessFrame(&bFrameResult));
  EXPECT_FALSE(bFrameResult);
  pjs->sqts_bFrameResult = TRUE;
  EXPECT_TRUE(jsq.ProcessFrame(&bFrameResult));
  EXPECT_TRUE(bFrameResult);
}

TEST(StateQueue, AStartThatKeepsAppendingFailingStatesHoldsOneFrameOnly) {
  INDEX ctStarts = 0;
  CJorrStateQueue jsq;
  jsq.Append(new CChainingState(&ctStarts));
  EXPECT_FALSE(jsq.ProcessFrame());
  EXPECT_EQ(ctStarts, JSQ_MAX_CHANGES_PER_FRAME);
  // The rest waits for the next frame.
  EXPECT_EQ(jsq.Count(), 1);
  EXPECT_FALSE(jsq.ProcessFrame());
  EXPECT_EQ(ctStarts, 2 * JSQ_MAX_CHANGES_PER_FRAME);
}

TEST(StateQueue, TheReleaseLevelFreesTheStockAfterTheStateIsDeleted) {
  const struct {
    INDEX iLevel;
    const char *strFreeing;  // the freeing's log line begins so; null for none
  } aCases[] = {
    {JSRL_NONE, nullptr},
    {JSRL_TRIVIAL, "resFreeUnusedStockTrivial() released"},
    {JSRL_FULL, "resFreeUnusedStock() released"},
  };
  for (const auto &c : aCases) {
    std::string strTrace;
    INDEX ctDeleted = 0;
    CJorrStateQueue jsq;
    CStateQueueTestState *pjs = new CStateQueueTestState(strTrace, 'r', 1, &ctDeleted);
    pjs->sqts_iRelease = c.iLevel;
    jsq.Append(pjs);
    CLogLines ll;
    EXPECT_FALSE(jsq.ProcessFrame());
    EXPECT_EQ(ctDeleted, 1);
    const std::vector<std::string> astrLines = ll.Lines();
    INDEX ctFreeing = 0;
    for (const std::string &str : astrLines) {
      if (c.strFreeing != nullptr && str.rfind(c.strFreeing, 0) == 0) ctFreeing++;
      if (str.rfind("resFreeUnusedStock", 0) == 0 && c.strFreeing == nullptr) ctFreeing++;
    }
    EXPECT_EQ(ctFreeing, c.strFreeing != nullptr ? 1 : 0) << c.iLevel;
  }
}

TEST(StateQueue, DestroyingTheQueueEndsOnlyTheCurrentStateAndDeletesAll) {
  std::string strTrace;
  INDEX ctDeleted = 0;
  {
    CJorrStateQueue jsq;
    jsq.Append(new CStateQueueTestState(strTrace, 'a', 5, &ctDeleted));
    EXPECT_TRUE(jsq.ProcessFrame());
    jsq.Append(new CStateQueueTestState(strTrace, 'b', 1, &ctDeleted));
    jsq.Append(new CStateQueueTestState(strTrace, 'c', 1, &ctDeleted));
    strTrace.clear();
  }
  EXPECT_EQ(strTrace, "va-axaxbxc");
  EXPECT_EQ(ctDeleted, 3);
}

TEST(StateQueue, WaitingStatesAreFoundInOrderAndOnlyUnstartedOnesRemoved) {
  std::string strTrace;
  INDEX ctDeleted = 0;
  CJorrStateQueue jsq;
  EXPECT_EQ(jsq.GetNextQueued(nullptr), nullptr);
  CStateQueueTestState *pjsA = new CStateQueueTestState(strTrace, 'a', 5, &ctDeleted);
  CStateQueueTestState *pjsB = new CStateQueueTestState(strTrace, 'b', 5, &ctDeleted);
  CStateQueueTestState *pjsC = new CStateQueueTestState(strTrace, 'c', 5, &ctDeleted);
  jsq.Append(pjsA);
  EXPECT_TRUE(jsq.ProcessFrame());
  jsq.Append(pjsB);
  jsq.Append(pjsC);
  EXPECT_EQ(jsq.GetNextQueued(nullptr), pjsB);
  EXPECT_EQ(jsq.GetNextQueued(pjsA), pjsB);  // the current state
  EXPECT_EQ(jsq.GetNextQueued(pjsB), pjsC);
  EXPECT_EQ(jsq.GetNextQueued(pjsC), nullptr);
  // The current (started) state is refused, so is a pushed-back one.
  EXPECT_FALSE(jsq.RemoveQueued(pjsA));
  jsq.Push(new CStateQueueTestState(strTrace, 'p', 5, &ctDeleted));
  EXPECT_FALSE(jsq.RemoveQueued(pjsA));
  EXPECT_TRUE(jsq.RemoveQueued(pjsC));
  EXPECT_EQ(ctDeleted, 1);
  EXPECT_FALSE(jsq.RemoveQueued(pjsC));
  EXPECT_EQ(jsq.Count(), 3);
}

TEST(StateQueue, AWaitingStateWithEitherLowFlagBitStaysQueued) {
  std::string strTrace;
  INDEX ctDeleted = 0;
  CJorrStateQueue jsq;
  struct SCase {
    ULONG ulFlags;
    BOOL bRemoved;
  } const aCases[] = {{0x1, FALSE}, {0x2, FALSE}, {0x3, FALSE}, {0x4, TRUE}, {0x0, TRUE}};
  for (const SCase &c : aCases) {
    CStateQueueTestState *pjs = new CStateQueueTestState(strTrace, 'w', 5, &ctDeleted);
    jsq.Append(pjs);
    pjs->js_ulFlags = c.ulFlags;
    const INDEX ctBefore = ctDeleted;
    EXPECT_EQ(jsq.RemoveQueued(pjs), c.bRemoved) << c.ulFlags;
    EXPECT_EQ(jsq.GetNextQueued(nullptr) == pjs, !c.bRemoved) << c.ulFlags;
    EXPECT_EQ(ctDeleted - ctBefore, c.bRemoved ? 1 : 0) << c.ulFlags;
    // The kept ones leave through the queue's own deletion.
    if (!c.bRemoved) {
      pjs->js_ulFlags = 0;
      EXPECT_TRUE(jsq.RemoveQueued(pjs));
    }
  }
  EXPECT_EQ(jsq.Count(), 0);
}

}  // namespace
