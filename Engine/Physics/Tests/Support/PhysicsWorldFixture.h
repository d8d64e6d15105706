#pragma once
// A fixture with a current world (and so a physics domain) and a running
// game whose time and step the test sets. Bodies made through NewBody are
// deleted before the world.

#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include <gtest/gtest.h>
#include <vector>

class PhysicsWorldFixture : public ::testing::Test {
protected:
  CFixedTimeGame pwf_game;
  CProjectGame *pwf_ppgPrevious = nullptr;
  CWorld *pwf_pwo = nullptr;
  Ptr<CWorld> pwf_pwoHeld;  // keeps the world while another is current
  std::vector<CBody *> pwf_apbo;

  void SetUp() override {
    pwf_ppgPrevious = prjGetCurrentGame();
    prjSetCurrentGame(&pwf_game);
    pwf_game.ftg_tmNow = Time{(SQUAD)100 << 32};
    pwf_pwo = new (mdTypeOf<CWorld>()) CWorld;
    pwf_pwoHeld = pwf_pwo;
    wldSetCurrentWorld(pwf_pwo, FALSE);
  }
  void TearDown() override {
    for (CBody *pbo : pwf_apbo) obDeleteObject(pbo);
    pwf_apbo.clear();
    for (INDEX i = 0; i < PHY_MAX_SOLVER_CONTEXTS; i++) phyGetSolverContext(i)->ClearResults();
    wldSetCurrentWorld(nullptr, FALSE);
    pwf_pwoHeld = nullptr;
    prjSetCurrentGame(pwf_ppgPrevious);
  }
  CPhysicsDomain *Domain(void) const { return pwf_pwo->wo_ppdPhysics; }
  template<class T> T *NewBody(void) {
    T *pbo = new (mdTypeOf<T>()) T;
    pbo->as_ulFlags |= ASF_OWNERLESS;
    pwf_apbo.push_back(pbo);
    return pbo;
  }
  // Deletes a body made by NewBody now.
  void DeleteBody(CBody *pbo) {
    std::erase(pwf_apbo, pbo);
    obDeleteObject(pbo);
  }
  INDEX CountActive(const CBody *pbo) const {
    INDEX ct = 0;
    for (INDEX i = 0; i < Domain()->pd_cboActiveBodies.Count(); i++) ct += Domain()->pd_cboActiveBodies[i] == pbo;
    return ct;
  }
};
