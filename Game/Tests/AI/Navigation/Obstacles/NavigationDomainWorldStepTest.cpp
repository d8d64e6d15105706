// The navigation domain steps first in every world step: what a ray hit in
// one frame is cut before the scripting step of the next one runs.
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Game/Tests/AI/Navigation/Support/NavObstacleWorldFixture.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"

namespace {

class NavDomainWorldStep : public NavObstacleWorldFixture {
protected:
  CSimulation ndws_sim;
  CSimulation *ndws_psimSaved = nullptr;
  FLOAT ndws_fFixedRateSaved = 0.0f;

  void SetUp(void) override {
    NavObstacleWorldFixture::SetUp();
    ecf_pwo->wo_psdScripting->Activate();
    // The simulation's hold on the world must not be its last.
    CSmartObject::AddReference(ecf_pwo);
    ndws_psimSaved = simGetCurrentSimulation();
    ndws_sim.sim_pwoWorld = ecf_pwo;
    ndws_sim.sim_tmCurrent = Now();
    ndws_sim.sim_tmTarget = Now();
    simSetCurrentSimulation(&ndws_sim);
    ndws_fFixedRateSaved = sim_fFixedRate;
    sim_fFixedRate = 20.0f;
    MakeStrip(2);
  }
  void TearDown(void) override {
    sim_fFixedRate = ndws_fFixedRateSaved;
    ndws_sim.sim_pwoWorld = nullptr;
    simSetCurrentSimulation(ndws_psimSaved);
    wldSetCurrentWorld(ecf_pwo, FALSE);
    ecf_pwo->wo_psdScripting->Deactivate();
    NavObstacleWorldFixture::TearDown();
    CSmartObject::RemoveReference(ecf_pwo);
  }
};

TEST_F(NavDomainWorldStep, TheDomainStepRunsBeforeTheScriptingStep) {
  CNavObstacleTestEntity *pen = NewObstacle(Vector3f(5, 0, 3));
  CNavObstacle *pno = pen->noe_pnoObstacle;
  INDEX ctSteps = 0;
  INDEX iEntrySeen = 0;
  pen->noe_pfOnStep = [&]() {
    ctSteps++;
    iEntrySeen = pno->no_iGridEntry;
  };
  ecf_pwo->wo_psdScripting->AddStepper(pen, 0);
  ndws_sim.Step();
  ASSERT_EQ(ctSteps, 1);
  EXPECT_GE(iEntrySeen, 0);
  // A hit between frames is cut by the time the entities step.
  ASSERT_EQ(nowf_pnd->FindObstacleOnRay(Vector3f(0, 0.5f, 3), Vector3f(1, 0, 0), 10), pno);
  ndws_sim.Step();
  ASSERT_EQ(ctSteps, 2);
  EXPECT_EQ(iEntrySeen, -1);
  EXPECT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 1);
  ecf_pwo->wo_psdScripting->RemoveStepper(pen);
}

}  // namespace
