/*
 * Chooses and runs the collision test for a pair of primitive hulls, and holds small helpers for
 * the tests themselves. A fixed table tells, for two hull kinds, which order the test expects and
 * whether it opens its own profiler scope; a second table holds the registered functions. The
 * dispatcher reads both and swaps the pair where needed, so one test serves both orders.
 * Registration writes the function table without a lock, so it must be finished before collision
 * threads dispatch.
 */
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/MeshDispatch.h"
#include "Engine/Physics/Collision/FieldTests/FieldPairHandlers.h"
#include "Engine/Physics/Collision/MeshTests/MeshTests.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Types/DataType.h"
#include <atomic>

namespace {

// Primitive type values index both tables directly, so a new kind needs a new row and column in
// the slot table, in the order of the type values.
#define PPS_KINDS 4

// (kind of hull A, kind of hull B) -> the test named for the kinds it takes.
constexpr SPrimitivePairSlot _appsTable[PPS_KINDS][PPS_KINDS] = {
  {{"phyCollideSphereSphere", PRT_SPHERE, FALSE, TRUE},
   {"phyCollideSphereBox", PRT_SPHERE, FALSE, TRUE},
   {"phyCollideCapsuleSphere", PRT_CAPSULE, TRUE, TRUE},
   {"phyCollideCylinderSphere", PRT_CYLINDER, TRUE, TRUE}},
  {{"phyCollideSphereBox", PRT_SPHERE, TRUE, TRUE},
   {"phyCollideBoxBox", PRT_BOX, FALSE, FALSE},
   {"phyCollideCapsuleBox", PRT_CAPSULE, TRUE, FALSE},
   {"phyCollideCylinderBox", PRT_CYLINDER, TRUE, FALSE}},
  {{"phyCollideCapsuleSphere", PRT_CAPSULE, FALSE, TRUE},
   {"phyCollideCapsuleBox", PRT_CAPSULE, FALSE, FALSE},
   {"phyCollideCapsuleCapsule", PRT_CAPSULE, FALSE, FALSE},
   {"phyCollideCylinderCapsule", PRT_CYLINDER, TRUE, FALSE}},
  {{"phyCollideCylinderSphere", PRT_CYLINDER, FALSE, TRUE},
   {"phyCollideCylinderBox", PRT_CYLINDER, FALSE, FALSE},
   {"phyCollideCylinderCapsule", PRT_CYLINDER, FALSE, FALSE},
   {"phyCollideCylinderCylinder", PRT_CYLINDER, FALSE, FALSE}},
};

// Registered tests by the kinds they are named for; written at start-up
// only, read by the collision threads.
FPrimitivePairTest _apfTests[PPS_KINDS][PPS_KINDS] = {};

BOOL IsTableKind(INDEX iKind) { return iKind >= 0 && iKind < PPS_KINDS; }

}  // namespace

// The slot lies in a constant table and stays valid for the whole run; kinds outside the table
// give null.
const SPrimitivePairSlot *phyGetPrimitivePairSlot(INDEX iKindA, INDEX iKindB) {
  if (!IsTableKind(iKindA) || !IsTableKind(iKindB)) return nullptr;
  return &_appsTable[iKindA][iKindB];
}

// The order of the kinds matters: dispatch looks up capsule against sphere only as (PRT_CAPSULE,
// PRT_SPHERE), so a test stored the other way round is not found by it. A second registration
// replaces the first.
void phyRegisterPrimitivePairTest(PrimitiveType prtA, PrimitiveType prtB, FPrimitivePairTest pfTest) {
  if (!IsTableKind(prtA) || !IsTableKind(prtB)) return;
  _apfTests[prtA][prtB] = pfTest;
}

FPrimitivePairTest phyGetPrimitivePairTest(PrimitiveType prtA, PrimitiveType prtB) {
  if (!IsTableKind(prtA) || !IsTableKind(prtB)) return nullptr;
  return _apfTests[prtA][prtB];
}

INDEX phyDispatchPrimitivePair(SCollisionThreadContext &ctc, SHullPair &hp) {
  const CPrimitiveHull *phuA = static_cast<const CPrimitiveHull *>(hp.hp_phuA);
  const CPrimitiveHull *phuB = static_cast<const CPrimitiveHull *>(hp.hp_phuB);
  // Two walking supports are never tested against each other.
  if (phuA->hu_bWalkingSupport && phuB->hu_bWalkingSupport) return 0;
  const INDEX iKindA = phuA->hu_pdPrimitive.pd_prtType;
  const INDEX iKindB = phuB->hu_pdPrimitive.pd_prtType;
  const SPrimitivePairSlot *pps = phyGetPrimitivePairSlot(iKindA, iKindB);
  if (pps == nullptr) return 0;
  // For a sphere as A and a capsule as B the slot is swapped, so the lookup uses capsule, sphere.
  const INDEX iTestA = pps->pps_bSwapped ? iKindB : iKindA;
  const INDEX iTestB = pps->pps_bSwapped ? iKindA : iKindB;
  const FPrimitivePairTest pfTest = _apfTests[iTestA][iTestB];
  if (pfTest == nullptr) return 0;
  // Declared outside the condition so that an opened scope lasts through the test.
  CProfileScope ps;
  if (!pps->pps_bOwnScope && prfIsProfilingActive()) {
    static const IDENT idScope("prim-prim");
    ps.Begin(idScope);
  }
  if (!pps->pps_bSwapped) return pfTest(ctc, hp);
  // Lives on this stack frame, so a test must not keep the pair's address after it returns.
  SHullPair hpSwapped;
  return pfTest(ctc, hp.Swapped(hpSwapped));
}

static INDEX CollidePrimitives(SCollisionThreadContext &ctc, SHullPair &hp) { return phyDispatchPrimitivePair(ctc, hp); }

void phyRegisterPairHandlers(void) {
  CDataType *pdtPrimitive = mdTypeOf<CPrimitiveHull>();
  phyRegisterCollider(pdtPrimitive, pdtPrimitive, &CollidePrimitives);
  phyRegisterCollider(pdtPrimitive, mdTypeOf<CModelHull>(), &phyDispatchPrimitiveMesh);
  phyRegisterFieldPairHandlers();
  phyRegisterRoundPairTests();
  phyRegisterMeshPairTests();
}

// TRUE means that the boxes are apart, whether by the cheap distance check or by the full box
// test; only the former is counted.
BOOL phyBoxBoxTrivialRejection(const OBox3f &boxA, const OBox3f &boxB) {
  CProfileScope ps;
  const BOOL bProfiling = prfIsProfilingActive();
  if (bProfiling) {
    static const IDENT idScope("Box-box trivial rejection");
    ps.Begin(idScope);
  }
  const Vector3f vDelta = boxB.Center() - boxA.Center();
  const FLOAT fDistance2 = Dot(vDelta, vDelta);
  const FLOAT fExtents2 = Dot(boxA.vr, boxA.vr) + Dot(boxB.vr, boxB.vr);
  // For lengths p and q, (p + q)² is at most 2(p² + q²), so this avoids square roots and rejects
  // only beyond p + q. With both vr at (1, 1, 1) the limit is 12, and centres 4 apart (16) are
  // rejected.
  if (fDistance2 > 2.0f * fExtents2) {
    if (bProfiling) {
      static const IDENT idRejected("Trivially rejected");
      prfAddToScope(idRejected, 1.0f);
    }
    return TRUE;
  }
  return !OBox3f::Intersects(boxA, boxB);
}

BOOL phyBeginPairContacts(SCollisionThreadContext &ctc, SHullPair &hp, BOOL bCountNotTrivial) {
  if (bCountNotTrivial) phyCountNotTrivial();
  // Set before the query-only exit, so a query still learns of the touch although it gets FALSE
  // and its hulls stay unmarked.
  ctc.ctc_bTouched = TRUE;
  if (ctc.ctc_bQueryOnly) return FALSE;
  phyMarkPairTested(hp);
  return TRUE;
}

void phyMarkPairTested(SHullPair &hp) {
  // A hull meets several others, on any collision thread.
  std::atomic_ref<ULONG>(hp.hp_phuA->as_ulFlags).fetch_or(ASF_WASTESTED, std::memory_order_relaxed);
  // A plain read and write could lose a flag set by another thread at the same moment. Relaxed
  // order protects the flags alone and says nothing about when other data becomes visible.
  std::atomic_ref<ULONG>(hp.hp_phuB->as_ulFlags).fetch_or(ASF_WASTESTED, std::memory_order_relaxed);
}

void phyCountNotTrivial(void) {
  if (prfIsProfilingActive()) {
    static const IDENT idNotTrivial("Not trivial");
    prfAddToScope(idNotTrivial, 1.0f);
  }
}
