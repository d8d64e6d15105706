// A new physics domain: every list empty and growing in steps of 16, its
// notification queue made, contacts waking their bodies.

#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// Constructs one physics domain, reads its state before anything is added to it, and deletes it
// again; types are declared first because the allocation goes through mdTypeOf.
TEST(PhysicsDomain, ANewDomainHoldsEmptyListsGrowingBySixteenAndItsQueue) {
  phytDeclareTypes();
  CPhysicsDomain *ppd = new (mdTypeOf<CPhysicsDomain>()) CPhysicsDomain;
  // Counts and steps are copied here, so the loop below compares values taken straight after
  // construction.
  const struct {
    const char *strName;
    INDEX ctCount, ctStep;
  } aLists[] = {
    {"pd_cboBodies", ppd->pd_cboBodies.Count(), ppd->pd_cboBodies.sa_ctAllocationStep},
    {"pd_cboActiveBodies", ppd->pd_cboActiveBodies.Count(), ppd->pd_cboActiveBodies.sa_ctAllocationStep},
    {"pd_csbSoftBodies", ppd->pd_csbSoftBodies.Count(), ppd->pd_csbSoftBodies.sa_ctAllocationStep},
    {"pd_acjContactJoints", ppd->pd_acjContactJoints.Count(), ppd->pd_acjContactJoints.sa_ctAllocationStep},
    {"pd_ahcContacts", ppd->pd_ahcContacts.Count(), ppd->pd_ahcContacts.sa_ctAllocationStep},
    {"pd_cboBodiesToSolve", ppd->pd_cboBodiesToSolve.Count(), ppd->pd_cboBodiesToSolve.sa_ctAllocationStep},
    {"pd_ajoOverloadedJoints", ppd->pd_ajoOverloadedJoints.Count(), ppd->pd_ajoOverloadedJoints.sa_ctAllocationStep},
  };
  for (const auto &l : aLists) {
    // EXPECT lets the loop go on after a mismatch, and the streamed name tells which list failed.
    EXPECT_EQ(l.ctCount, 0) << l.strName;
    EXPECT_EQ(l.ctStep, 16) << l.strName;
  }
  // The queue is a separate object behind a pointer, so the test asks that the constructor made
  // one.
  EXPECT_NE(ppd->pd_pcnqNotifications, nullptr);
  EXPECT_TRUE(ppd->pd_bWakeOnContact);
  obDeleteObject(ppd);
}
