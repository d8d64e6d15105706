// The application-state queue: only the front state steps, a finished state
// is removed and deleted, and the queue deletes what it still holds.
#include "Game/States/StateQueue.h"
#include "Game/Project/NullProjectInstance.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Records its steps in a shared text; finishes after ctSteps steps.
class CStateQueueTestState : public CApplicationState {
public:
  std::string &sqts_strTrace;
  char sqts_chName;
  INDEX sqts_ctSteps;
  INDEX *sqts_pctDeleted;
  CStateQueueTestState(std::string &strTrace, char chName, INDEX ctSteps, INDEX *pctDeleted)
      : sqts_strTrace(strTrace), sqts_chName(chName), sqts_ctSteps(ctSteps), sqts_pctDeleted(pctDeleted) {}
  ~CStateQueueTestState() override { (*sqts_pctDeleted)++; }
  BOOL Step(void) override {
    sqts_strTrace += sqts_chName;
    return --sqts_ctSteps > 0;
  }
};

TEST(StateQueue, StatesRunOneAfterAnotherAndLeftoversAreDeleted) {
  std::string strTrace;
  INDEX ctDeleted = 0;
  {
    CApplicationStateQueue asq;
    asq.Step();  // empty: nothing happens
    asq.Append(new CStateQueueTestState(strTrace, 'a', 2, &ctDeleted));
    asq.Append(new CStateQueueTestState(strTrace, 'b', 1, &ctDeleted));
    asq.Append(new CStateQueueTestState(strTrace, 'c', 5, &ctDeleted));
    for (INDEX i = 0; i < 4; i++) asq.Step();
    EXPECT_EQ(strTrace, "aabc");
    EXPECT_EQ(ctDeleted, 2);
    EXPECT_EQ(asq.Count(), 1);
  }
  EXPECT_EQ(ctDeleted, 3);
}

TEST(StateQueue, TheInstancesSimulationStepStepsItsStates) {
  std::string strTrace;
  INDEX ctDeleted = 0;
  CNullProjectInstance *pnpi = new CNullProjectInstance;
  pnpi->pi_asqStates.Append(new CStateQueueTestState(strTrace, 's', 2, &ctDeleted));
  EXPECT_TRUE(pnpi->SimulationStep());
  EXPECT_TRUE(pnpi->SimulationStep());
  EXPECT_EQ(strTrace, "ss");
  EXPECT_EQ(pnpi->pi_asqStates.Count(), 0);
  delete pnpi;
  EXPECT_EQ(ctDeleted, 1);
}

}  // namespace
