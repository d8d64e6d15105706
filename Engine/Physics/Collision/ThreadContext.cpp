#include "Engine/Physics/Collision/ThreadContext.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>
#include <functional>

static_assert(PHY_MAX_COLLISION_THREADS >= WTP_MAX_THREADS, "a context for every worker-thread index");

SCollisionThreadContext &phyGetCollisionThreadContext(INDEX iThread) {
  static SCollisionThreadContext actc[PHY_MAX_COLLISION_THREADS];
  if (CODEGUARD_CHECK(iThread < 0 || iThread >= PHY_MAX_COLLISION_THREADS)) return actc[0];
  return actc[iThread];
}

void SCollisionThreadContext::Prepare(CPhysicsDomain *ppd, INDEX iMode, INDEX ctHulls) {
  ctc_ppdPhysics = ppd;
  ctc_iMode = iMode;
  ctc_ctPairs = 0;
  ctc_ctContacts = 0;
  ctc_bTouched = FALSE;
  ctc_bQueryOnly = FALSE;
  ctc_ahcContacts.PopAll();
  ctc_afeFieldEntries.PopAll();
  ctc_chuCandidates.PopAll();
  if (ctc_baVisited.Count() != ctHulls) ctc_baVisited.SetCount(ctHulls);
  ctc_baVisited.SetAll(FALSE);
}

INDEX SCollisionThreadContext::EmitContact(const SHullPair &hp, CMaterialAttributes *pmaA, CMaterialAttributes *pmaB,
                                           const Vector3f &vPoint, const Vector3f &vNormal, FLOAT fDepth,
                                           ULONG ulFlags) {
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope("Emit contact");
    ps.Begin(idScope);
  }
  if (CODEGUARD_CHECK(ctc_bQueryOnly)) return 0;
  CBody *pboA = hp.hp_phuA->hu_pboBody;
  CBody *pboB = hp.hp_phuB->hu_pboBody;
  // Walking contacts above the floor hold only bodies that stick to it.
  if ((ulFlags & (CF_SRC_WALKING | CF_DST_WALKING)) && fDepth < 0.0f) {
    if ((ulFlags & CF_SRC_WALKING) && pboA != nullptr && !(pboA->as_ulFlags & ASF_STICKTOFLOOR)) return 1;
    if ((ulFlags & CF_DST_WALKING) && pboB != nullptr && !(pboB->as_ulFlags & ASF_STICKTOFLOOR)) return 1;
  }
  if (pmaA == nullptr) pmaA = phyGetDefaultMaterial();
  if (pmaB == nullptr) pmaB = phyGetDefaultMaterial();
  phyFilterContact(ulFlags, hp, pmaA, pmaB, vPoint, vNormal, fDepth, ctc_bNotify, ctc_bWantNotifications);
  if (!(ulFlags & (CF_VALID | CF_SRC_NOTIFY | CF_DST_NOTIFY))) return 1;
  if (hp.hp_ulFlagsA & HCF_SINGLESIDED) {
    pboB = nullptr;
    ulFlags = (ulFlags & ~(ULONG)CF_DST_WALKING) | CF_SINGLE_SIDED;
  } else if (hp.hp_ulFlagsB & HCF_SINGLESIDED) {
    pboA = nullptr;
    ulFlags = (ulFlags & ~(ULONG)CF_SRC_WALKING) | CF_SINGLE_SIDED;
  }
  SHullContact &hc = ctc_ahcContacts.Push();
  hc.hc_pboA = pboA;
  hc.hc_pboB = pboB;
  hc.hc_phuA = hp.hp_phuA;
  hc.hc_phuB = hp.hp_phuB;
  hc.hc_pmaA = pmaA;
  hc.hc_pmaB = pmaB;
  hc.hc_vPoint = vPoint;
  hc.hc_vNormal = vNormal;
  hc.hc_fDepth = fDepth;
  hc.hc_ulFlags = ulFlags;
  ctc_ctContacts++;
  return 1;
}

// The earlier and the later hull of a contact's pair.
static const CHull *FirstHullOf(const SHullContact &hc) {
  return phyIsHullBefore(hc.hc_phuB, hc.hc_phuA) ? hc.hc_phuB : hc.hc_phuA;
}
static const CHull *SecondHullOf(const SHullContact &hc) {
  return phyIsHullBefore(hc.hc_phuB, hc.hc_phuA) ? hc.hc_phuA : hc.hc_phuB;
}

// Pairs in the order of their hulls; within a pair, the order the collider
// emitted them in: one thread tests a pair and appends its contacts one
// after the other, so their addresses keep that order.
static bool IsContactBefore(const SHullContact *phcA, const SHullContact *phcB) {
  const CHull *phuA1 = FirstHullOf(*phcA), *phuB1 = FirstHullOf(*phcB);
  if (phuA1 != phuB1) return phyIsHullBefore(phuA1, phuB1);
  const CHull *phuA2 = SecondHullOf(*phcA), *phuB2 = SecondHullOf(*phcB);
  if (phuA2 != phuB2) return phyIsHullBefore(phuA2, phuB2);
  return std::less<const SHullContact *>()(phcA, phcB);
}

void phyHandOverContacts(INDEX iLastThread) {
  if (CODEGUARD_CHECK(iLastThread + 1 > PHY_MAX_COLLISION_THREADS)) return;
  // Which thread tested which pair depends on timing; the domain gets the
  // contacts in an order that does not, so the solver's result is the same
  // on any number of threads. The main thread alone uses the list.
  static CStaticStackArray<const SHullContact *> _aphcOrdered;
  _aphcOrdered.PopAll();
  CPhysicsDomain *ppdTarget = nullptr;
  for (INDEX iThread = 0; iThread <= iLastThread; iThread++) {
    SCollisionThreadContext &ctc = phyGetCollisionThreadContext(iThread);
    if (prfIsProfilingActive()) {
      static const IDENT idGenerated("Generated contacts");
      prfAddToScope(idGenerated, 1.0f);
    }
    CPhysicsDomain *ppd = ctc.ctc_ppdPhysics;
    if (ppd == nullptr || ctc.ctc_iMode != CLD_MODE_STEP) continue;
    if (CODEGUARD_CHECK(ppdTarget != nullptr && ppd != ppdTarget)) continue;
    ppdTarget = ppd;
    for (INDEX i = 0; i < ctc.ctc_ahcContacts.Count(); i++) _aphcOrdered.Push(&ctc.ctc_ahcContacts[i]);
  }
  std::sort(_aphcOrdered.sa_pItems, _aphcOrdered.sa_pItems + _aphcOrdered.Count(), IsContactBefore);
  for (INDEX i = 0; i < _aphcOrdered.Count(); i++) {
    const SHullContact &hc = *_aphcOrdered[i];
    ppdTarget->AddContact(hc.hc_pboA, hc.hc_pboB, hc.hc_phuA, hc.hc_phuB, hc.hc_pmaA, hc.hc_pmaB, hc.hc_vPoint,
                          hc.hc_vNormal, hc.hc_fDepth, hc.hc_ulFlags);
  }
  _aphcOrdered.PopAll();
  for (INDEX iThread = 0; iThread <= iLastThread; iThread++) {
    SCollisionThreadContext &ctc = phyGetCollisionThreadContext(iThread);
    if (ctc.ctc_ppdPhysics == ppdTarget && ctc.ctc_iMode == CLD_MODE_STEP) ctc.ctc_ahcContacts.PopAll();
  }
}
