#pragma once
// For tests of bodies and the solver's stages: the physics fixture, with
// bodies of any kind that the test activates itself (or not), deleted
// before the world.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <vector>

class BodyFixture : public PhysicsFixture {
protected:
  std::vector<CBody *> bf_apbo;

  void TearDown() override {
    for (CBody *pbo : bf_apbo) obDeleteObject(pbo);
    bf_apbo.clear();
    for (INDEX i = 0; i < PHY_MAX_SOLVER_CONTEXTS; i++) phyGetSolverContext(i)->ClearResults();
    PhysicsFixture::TearDown();
  }
  // A body of the kind, not activated.
  template<class T> T *NewBodyOf(void) {
    T *pbo = new (mdTypeOf<T>()) T;
    pbo->as_ulFlags |= ASF_OWNERLESS;
    bf_apbo.push_back(pbo);
    return pbo;
  }
  // Deletes a body made by NewBodyOf now.
  void DeleteBody(CBody *pbo) {
    std::erase(bf_apbo, pbo);
    obDeleteObject(pbo);
  }
  INDEX CountActive(const CBody *pbo) {
    INDEX ct = 0;
    for (INDEX i = 0; i < Domain().pd_cboActiveBodies.Count(); i++) ct += Domain().pd_cboActiveBodies[i] == pbo;
    return ct;
  }
};
