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
#include <vector>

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
  ctc_acnTouches.PopAll();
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
  NoteTouches(hc);
  return 1;
}

void SCollisionThreadContext::NoteTouches(const SHullContact &hc) {
  if (!(hc.hc_ulFlags & (CF_SRC_NOTIFY | CF_DST_NOTIFY))) return;
  const SContactNotification cn = phySourceNotification(hc);
  if (hc.hc_ulFlags & CF_SRC_NOTIFY) ctc_acnTouches.Push(cn);
  if (hc.hc_ulFlags & CF_DST_NOTIFY) ctc_acnTouches.Push(phyMirrorNotification(cn));
}

// Where a contact goes in the domain's list: pairs in the order of their
// hulls (phyIsHullBefore), within a pair the order the collider emitted
// them in. One thread tests a pair and appends its contacts one after the
// other, so their addresses keep that order.
struct SContactOrder {
  UQUAD co_uqFirst, co_uqSecond;               // creation of the earlier and the later hull
  const CHull *co_phuFirst, *co_phuSecond;
  const SHullContact *co_phc;

  explicit SContactOrder(const SHullContact &hc) : co_phc(&hc) {
    // A contact made without hulls (a test's, a query's) orders as creation 0.
    const BOOL bSwap = hc.hc_phuA != nullptr && hc.hc_phuB != nullptr && phyIsHullBefore(hc.hc_phuB, hc.hc_phuA);
    co_phuFirst = bSwap ? hc.hc_phuB : hc.hc_phuA;
    co_phuSecond = bSwap ? hc.hc_phuA : hc.hc_phuB;
    co_uqFirst = co_phuFirst != nullptr ? co_phuFirst->hu_uqCreation : 0;
    co_uqSecond = co_phuSecond != nullptr ? co_phuSecond->hu_uqCreation : 0;
  }
  bool operator<(const SContactOrder &co) const {
    if (co_uqFirst != co.co_uqFirst) return co_uqFirst < co.co_uqFirst;
    if (co_phuFirst != co.co_phuFirst) return std::less<const CHull *>()(co_phuFirst, co.co_phuFirst);
    if (co_uqSecond != co.co_uqSecond) return co_uqSecond < co.co_uqSecond;
    if (co_phuSecond != co.co_phuSecond) return std::less<const CHull *>()(co_phuSecond, co.co_phuSecond);
    return std::less<const SHullContact *>()(co_phc, co.co_phc);
  }
};

// Where a touch goes in the domain's queue: by its pair, as the contacts.
struct STouchOrder {
  UQUAD to_uqFirst, to_uqSecond;
  const CHull *to_phuFirst, *to_phuSecond;
  const SContactNotification *to_pcn;

  explicit STouchOrder(const SContactNotification &cn) : to_pcn(&cn) {
    const BOOL bSwap = cn.cn_phuThis != nullptr && cn.cn_phuOther != nullptr &&
                       phyIsHullBefore(cn.cn_phuOther, cn.cn_phuThis);
    to_phuFirst = bSwap ? cn.cn_phuOther : cn.cn_phuThis;
    to_phuSecond = bSwap ? cn.cn_phuThis : cn.cn_phuOther;
    to_uqFirst = to_phuFirst != nullptr ? to_phuFirst->hu_uqCreation : 0;
    to_uqSecond = to_phuSecond != nullptr ? to_phuSecond->hu_uqCreation : 0;
  }
  bool operator<(const STouchOrder &to) const {
    if (to_uqFirst != to.to_uqFirst) return to_uqFirst < to.to_uqFirst;
    if (to_phuFirst != to.to_phuFirst) return std::less<const CHull *>()(to_phuFirst, to.to_phuFirst);
    if (to_uqSecond != to.to_uqSecond) return to_uqSecond < to.to_uqSecond;
    return std::less<const CHull *>()(to_phuSecond, to.to_phuSecond);
  }
};

void phyHandOverContacts(INDEX iLastThread) {
  if (CODEGUARD_CHECK(iLastThread + 1 > PHY_MAX_COLLISION_THREADS)) return;
  // Which thread tested which pair depends on timing; the domain gets the
  // contacts in an order that does not, so the solver's result is the same
  // on any number of threads. The main thread alone uses the list.
  static std::vector<SContactOrder> _acoOrdered;
  _acoOrdered.clear();
  CPhysicsDomain *ppdTarget = nullptr;
  for (INDEX iThread = 0; iThread <= iLastThread; iThread++) {
    SCollisionThreadContext &ctc = phyGetCollisionThreadContext(iThread);
    if (prfIsProfilingActive()) {
      static const IDENT idGenerated("Generated contacts");
      prfAddToScope(idGenerated, 1.0f);
    }
    // The contact display's detection hands its contacts over too: they are
    // what it draws.
    CPhysicsDomain *ppd = ctc.ctc_ppdPhysics;
    if (ppd == nullptr) continue;
    if (CODEGUARD_CHECK(ppdTarget != nullptr && ppd != ppdTarget)) continue;
    ppdTarget = ppd;
    for (INDEX i = 0; i < ctc.ctc_ahcContacts.Count(); i++) _acoOrdered.emplace_back(ctc.ctc_ahcContacts[i]);
  }
  std::sort(_acoOrdered.begin(), _acoOrdered.end());
  for (const SContactOrder &co : _acoOrdered) {
    const SHullContact &hc = *co.co_phc;
    ppdTarget->AddContact(hc.hc_pboA, hc.hc_pboB, hc.hc_phuA, hc.hc_phuB, hc.hc_pmaA, hc.hc_pmaB, hc.hc_vPoint,
                          hc.hc_vNormal, hc.hc_fDepth, hc.hc_ulFlags);
  }
  _acoOrdered.clear();
  // Touches are queued here, on the main thread, where the hulls' handles
  // are made; the step delivers them after the results of solving are
  // applied. The display's detection tells nobody of a touch. Their owners
  // react to them in turn (the floor and the wall a puppet takes are the
  // first or last of a kind), so they too come in the pairs' order, not in
  // that of the threads that tested the pairs.
  static std::vector<STouchOrder> _atoOrdered;
  _atoOrdered.clear();
  for (INDEX iThread = 0; iThread <= iLastThread; iThread++) {
    SCollisionThreadContext &ctc = phyGetCollisionThreadContext(iThread);
    if (ppdTarget != nullptr && ctc.ctc_ppdPhysics == ppdTarget && ctc.ctc_iMode == CLD_MODE_STEP) {
      for (INDEX i = 0; i < ctc.ctc_acnTouches.Count(); i++) _atoOrdered.emplace_back(ctc.ctc_acnTouches[i]);
    }
  }
  // Stable: one thread tests a pair and notes its touches in order.
  std::stable_sort(_atoOrdered.begin(), _atoOrdered.end());
  for (const STouchOrder &to : _atoOrdered) ppdTarget->pd_pcnqNotifications->AddTouch(*to.to_pcn);
  _atoOrdered.clear();
  for (INDEX iThread = 0; iThread <= iLastThread; iThread++) {
    SCollisionThreadContext &ctc = phyGetCollisionThreadContext(iThread);
    ctc.ctc_ahcContacts.PopAll();
    ctc.ctc_acnTouches.PopAll();
  }
}
