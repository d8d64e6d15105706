// The application-state queue: a state starts, is activated and then steps
// from the next pass; several states can run their course in one frame; a
// pushed state runs before the one it interrupts, which is only activated
// again; the queue deletes what it still holds.
#include "Game/States/StateQueue.h"
#include "Game/Instance/ProjectInstance.h"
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
  ~CStateQueueTestState() override { (*sqts_pctDeleted)++; }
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
    EXPECT_EQ(strTrace, "+a^aaava-a+b^bbvb-b+c^cc");
    EXPECT_EQ(ctDeleted, 2);
    EXPECT_EQ(jsq.Count(), 1);
  }
  // The current state is ended by the queue's end.
  EXPECT_EQ(strTrace, "+a^aaava-a+b^bbvb-b+c^ccvc-c");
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
  EXPECT_EQ(strTrace, "+n");  // no Activate, Suspend or End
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
  EXPECT_EQ(strTrace, "+a^aava+p^ppvp-p^aa");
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
  EXPECT_EQ(strTrace, "+s^sssvs-s");
  EXPECT_EQ(ppi->pi_jsqStates.Count(), 0);
  ppi->pi_jsqStates.Append(new CStateQueueTestState(strTrace, 't', 5, &ctDeleted));
  delete ppi;
  EXPECT_EQ(ctDeleted, 2);
}

}  // namespace
