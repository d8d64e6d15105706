/*
 * Passes contacts from the pair tests to the thread context with both hulls' materials, opens
 * their profiling scope and fills the dispatch table that leads to them.
 */
#include "Engine/Physics/Collision/PairTests/PairTestSupport.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"

INDEX phyEmitPairContact(SCollisionThreadContext &ctc, SHullPair &hp, const Vector3f &vPoint,
                         const Vector3f &vNormal, FLOAT fDepth, ULONG ulFlags) {
  // Returning 1 lets callers go on to their next point, since their loops stop at the first zero.
  if (!phyIsFinite(vPoint) || !phyIsFinite(vNormal) || !std::isfinite(fDepth)) return 1;
  CMaterialAttributes *pmaA = phyPrimitiveA(hp).GetMaterial();
  CMaterialAttributes *pmaB = phyPrimitiveB(hp).GetMaterial();
  return ctc.EmitContact(hp, pmaA, pmaB, vPoint, vNormal, fDepth, ulFlags);
}

CPrimPrimScope::CPrimPrimScope() {
  if (prfIsProfilingActive()) {
    // Built once, the first time a scope is constructed while profiling is active.
    static const IDENT idScope("prim-prim");
    pps_ps.Begin(idScope);
  }
}

void phyRegisterRoundPairTests(void) {
  // Each unordered pair of the four kinds appears once, and the kinds must stand in the order the
  // test expects: phyCollideCylinderBox, for one, reads hull A as the cylinder.
  phyRegisterPrimitivePairTest(PRT_SPHERE, PRT_SPHERE, &phyCollideSphereSphere);
  phyRegisterPrimitivePairTest(PRT_SPHERE, PRT_BOX, &phyCollideSphereBox);
  phyRegisterPrimitivePairTest(PRT_CAPSULE, PRT_SPHERE, &phyCollideCapsuleSphere);
  phyRegisterPrimitivePairTest(PRT_CYLINDER, PRT_SPHERE, &phyCollideCylinderSphere);
  phyRegisterPrimitivePairTest(PRT_CAPSULE, PRT_CAPSULE, &phyCollideCapsuleCapsule);
  phyRegisterPrimitivePairTest(PRT_CYLINDER, PRT_CYLINDER, &phyCollideCylinderCylinder);
  phyRegisterPrimitivePairTest(PRT_CYLINDER, PRT_CAPSULE, &phyCollideCylinderCapsule);
  phyRegisterPrimitivePairTest(PRT_CAPSULE, PRT_BOX, &phyCollideCapsuleBox);
  phyRegisterPrimitivePairTest(PRT_CYLINDER, PRT_BOX, &phyCollideCylinderBox);
  phyRegisterPrimitivePairTest(PRT_BOX, PRT_BOX, &phyCollideBoxBox);
}
