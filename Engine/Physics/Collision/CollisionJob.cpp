/*
 * Finds the pairs of hulls that may touch and runs the collider registered for their two types.
 * DetectCollisions prepares one context per thread and starts workers that share a cursor over the
 * active hulls; each asks the grid for candidates, drops the pairs that need no test and passes
 * the others to phyInvokeCollider. Collect then runs over the contexts used. phyFilterContact
 * decides for a single contact whether it counts, asking the owners of both hulls. The registry
 * has no lock, so it must not change while workers run.
 */
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Collision/BuiltinColliders.h"
#include "Engine/Physics/Collision/FieldTests/FieldPairHandlers.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Project/Running/ProjectTimer.h"
#include <atomic>
#include <vector>

// Includes the thread that uses context 0, so 1 means no pool workers. Smaller values act as 1.
INDEX cld_iMaxThreads = 16;

// ---- the collider registry

namespace {
// Colliders by the registered index of hull A's type and of hull B's.
struct SColliderRegistry {
  std::vector<CDataType *> cr_apdtTypes;
  // A square table, subscripted by the positions in cr_apdtTypes: the row is the type of hull A,
  // the column that of hull B. Null means that nothing is registered for that order.
  std::vector<std::vector<FPairCollider>> cr_aapfColliders;

  INDEX IndexOf(CDataType *pdt) const {
    for (size_t i = 0; i < cr_apdtTypes.size(); i++) {
      if (cr_apdtTypes[i] == pdt) return (INDEX)i;
    }
    return -1;
  }
  // Returns the type's index, adding it when it is new. The table stays square: a third type
  // widens the two rows to three columns, then adds a row of three nulls, and gets index 2. The
  // type is pushed first because the new row takes its width from the type count.
  INDEX Register(CDataType *pdt) {
    INDEX i = IndexOf(pdt);
    if (i >= 0) return i;
    cr_apdtTypes.push_back(pdt);
    for (auto &apf : cr_aapfColliders) apf.push_back(nullptr);
    cr_aapfColliders.emplace_back(cr_apdtTypes.size(), nullptr);
    return (INDEX)cr_apdtTypes.size() - 1;
  }
};
SColliderRegistry &Registry(void) {
  // Made on the first call, so colliders can be registered from static initialisers in any order.
  static SColliderRegistry cr;
  return cr;
}
}  // namespace

void phyRegisterCollider(CDataType *pdtA, CDataType *pdtB, FPairCollider pfCollider) {
  SColliderRegistry &cr = Registry();
  const INDEX iA = cr.Register(pdtA);
  const INDEX iB = cr.Register(pdtB);
  // The first registration of a pair, in either order, stays.
  if (cr.cr_aapfColliders[iA][iB] != nullptr || cr.cr_aapfColliders[iB][iA] != nullptr) return;
  cr.cr_aapfColliders[iA][iB] = pfCollider;
}

// Looks in the given order only: a collider registered for (A, B) is not found as (B, A).
// phyInvokeCollider tries both.
FPairCollider phyGetCollider(CDataType *pdtA, CDataType *pdtB) {
  const SColliderRegistry &cr = Registry();
  const INDEX iA = cr.IndexOf(pdtA);
  const INDEX iB = cr.IndexOf(pdtB);
  if (iA < 0 || iB < 0) return nullptr;
  return cr.cr_aapfColliders[iA][iB];
}

void phyClearColliders(void) {
  Registry().cr_apdtTypes.clear();
  Registry().cr_aapfColliders.clear();
  phyForgetBuiltinColliders();
}

// A collider receives its hulls in the order in which it was registered. When only the reverse
// order has one, it gets the pair with the sides exchanged. Two known types without a collider are
// passed over silently; an unknown type is logged.
void phyInvokeCollider(SCollisionThreadContext &ctc, SHullPair &hp) {
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope("Invoke collider");
    ps.Begin(idScope);
  }
  const SColliderRegistry &cr = Registry();
  CDataType *pdtA = hp.hp_phuA->mdGetDataType();
  CDataType *pdtB = hp.hp_phuB->mdGetDataType();
  const INDEX iA = cr.IndexOf(pdtA);
  const INDEX iB = cr.IndexOf(pdtB);
  if (iA < 0 || iB < 0) {
    CDataType *pdtUnknown = iA < 0 ? pdtA : pdtB;
    conError("Unregistered hull type %1.\n", pdtUnknown != nullptr ? pdtUnknown->GetNameText() : "");
    return;
  }
  if (FPairCollider pf = cr.cr_aapfColliders[iA][iB]) {
    pf(ctc, hp);
    return;
  }
  if (FPairCollider pf = cr.cr_aapfColliders[iB][iA]) {
    // This storage ends with the block, so a collider must not keep a reference to the pair.
    SHullPair hpSwapped;
    pf(ctc, hp.Swapped(hpSwapped));
  }
}

// ---- contact filtering and emission

void SHullPair::Setup(CHull *phuA, CHull *phuB) {
  hp_phuA = phuA;
  hp_phuB = phuB;
  const SCategoryRelations cr = CCollisionCategory::GetRelations(phuA->hu_caCategory, phuB->hu_caCategory);
  hp_ulFlagsA = cr.cr_ulAToB;
  hp_ulFlagsB = cr.cr_ulBToA;
}

static Vector3f VelocityOfHull(CHull *phu) { return phu != nullptr ? phu->GetLinearVelocity() : Vector3f(0, 0, 0); }

// A body may silence its hulls (a corpse): their owner is not asked.
static BOOL HullNotifies(const CHull *phu) {
  return phu->hu_pboBody == nullptr || (phu->hu_pboBody->as_ulFlags & ASF_NOCONTACTNOTIFY) == 0;
}

// Adds to ulFlags. CF_VALID is set only when neither category has HCF_PASS and no owner that was
// asked answers with it. An owner is asked when its own side passes or the other does not. For
// example, if both sides have HCF_NOTIFY and only A has HCF_PASS, A's owner is asked, B's is not,
// and the contact does not become valid. Without a current timer no owner is asked, yet the
// contact can still become valid.
void phyFilterContact(ULONG &ulFlags, const SHullPair &hp, CMaterialAttributes *pmaA, CMaterialAttributes *pmaB,
                      const Vector3f &vPoint, const Vector3f &vNormal, FLOAT fDepth, BOOL bNotify,
                      BOOL bWantNotifications) {
  const ULONG ulA = hp.hp_ulFlagsA;
  const ULONG ulB = hp.hp_ulFlagsB;
  const BOOL bTimer = prjGetCurrentTimer() != nullptr;
  BOOL bCancelled = FALSE;
  CEntity *penA = hp.hp_phuA->as_penOwner;
  if ((ulA & HCF_NOTIFY) && penA != nullptr && HullNotifies(hp.hp_phuA) && ((ulA & HCF_PASS) || !(ulB & HCF_PASS)) && bNotify && bTimer &&
      !(fDepth < 0.0f && (ulFlags & CF_DST_WALKING))) {
    SContactNotification cn;
    cn.cn_ulFlags = ulFlags;
    cn.cn_phuThis = hp.hp_phuA;
    cn.cn_phuOther = hp.hp_phuB;
    cn.cn_pmaThis = pmaA;
    cn.cn_pmaOther = pmaB;
    cn.cn_vVelocityThis = VelocityOfHull(hp.hp_phuA);
    cn.cn_vVelocityOther = VelocityOfHull(hp.hp_phuB);
    cn.cn_vPoint = vPoint;
    cn.cn_vNormal = vNormal;
    cn.cn_fDepth = fDepth;
    const ULONG ulAnswer = penA->OnContact(cn, ulA);
    if (ulAnswer & HCF_PASS) bCancelled = TRUE;
    if ((ulAnswer & HCF_NOTIFY) && bWantNotifications) ulFlags |= CF_SRC_NOTIFY;
  }
  CEntity *penB = hp.hp_phuB->as_penOwner;
  // B's owner is asked even when A's has already cancelled the contact, so both can react to it.
  if ((ulB & HCF_NOTIFY) && penB != nullptr && HullNotifies(hp.hp_phuB) && ((ulB & HCF_PASS) || !(ulA & HCF_PASS)) && bNotify && bTimer &&
      !(fDepth < 0.0f && (ulFlags & CF_SRC_WALKING))) {
    SContactNotification cn;
    // Each owner sees its own hull as the first side, so for B the flags, hulls, materials and
    // velocities trade places and the normal is negated. The flags may already hold the mark set
    // by A's answer.
    cn.cn_ulFlags = phySwapContactFlagSides(ulFlags);
    cn.cn_phuThis = hp.hp_phuB;
    cn.cn_phuOther = hp.hp_phuA;
    cn.cn_pmaThis = pmaB;
    cn.cn_pmaOther = pmaA;
    cn.cn_vVelocityThis = VelocityOfHull(hp.hp_phuB);
    cn.cn_vVelocityOther = VelocityOfHull(hp.hp_phuA);
    cn.cn_vPoint = vPoint;
    cn.cn_vNormal = -vNormal;
    cn.cn_fDepth = fDepth;
    const ULONG ulAnswer = penB->OnContact(cn, ulB);
    if (ulAnswer & HCF_PASS) bCancelled = TRUE;
    if ((ulAnswer & HCF_NOTIFY) && bWantNotifications) ulFlags |= CF_DST_NOTIFY;
  }
  if (!bCancelled && !(ulA & HCF_PASS) && !(ulB & HCF_PASS)) ulFlags |= CF_VALID;
}

// ---- detection

// Whether the solver moves the body (not kinematic).
static BOOL IsMovedBySolver(const CBody *pbo) { return pbo != nullptr && !(pbo->as_ulFlags & ASF_KINEMATIC); }

void CCollisionThreadedWorker::Work(INDEX iThread) {
  CCollisionDomain *pcd = ctw_pcdDomain;
  if (pcd == nullptr || CODEGUARD_CHECK(iThread < 0 || iThread >= PHY_MAX_COLLISION_THREADS)) return;
  SCollisionThreadContext &ctc = phyGetCollisionThreadContext(iThread);
  ctc.ctc_ahcContacts.PopAll();
  ctc.ctc_ctPairs = 0;
  ctc.ctc_ctContacts = 0;
  const INDEX ctActive = pcd->cd_chuActiveHulls.Count();
  for (;;) {
    // The cursor starts at -1 and fetch_add returns the old value, so the first three calls, from
    // whichever threads, get hulls 0, 1 and 2. No hull is handed out twice. Relaxed order is
    // enough, as the counter publishes no other data.
    const INDEX iHull = ctw_iCursor.fetch_add(1, std::memory_order_relaxed) + 1;
    if (iHull >= ctActive) break;
    CHull *phuS = pcd->cd_chuActiveHulls[iHull];
    if (phuS == nullptr) continue;
    Box3f boxS;
    phuS->GetAbsoluteBox(boxS);
    ctc.ctc_chuCandidates.PopAll();
    GetCollisionHullsNearBox(pcd->cd_pcgCollisionGrid, &ctc.ctc_baVisited, ctc.ctc_chuCandidates, boxS);
    for (INDEX i = 0; i < ctc.ctc_chuCandidates.Count(); i++) {
      CHull *phuC = ctc.ctc_chuCandidates[i];
      // Pairs of two active hulls are handled once, from the earlier made
      // (then the lower address, for a copied hull), so that the sides do
      // not depend on the heap. Pair tests on other threads mark hulls as
      // tested meanwhile.
      const ULONG ulFlagsC = std::atomic_ref<ULONG>(phuC->as_ulFlags).load(std::memory_order_relaxed);
      // An active candidate is kept only if phyIsHullBefore puts it ahead of phuS. With P before
      // Q, both active, P's turn drops Q and Q's turn keeps P. An inactive candidate has no turn
      // of its own and is always taken here.
      if ((ulFlagsC & ASF_ACTIVE) && !phyIsHullBefore(phuC, phuS)) continue;
      // Only hulls of one body, pairs that the solver cannot move and hulls
      // that their mechanisms keep apart are left out; hulls of one owner
      // (parts of one mechanism) do meet.
      CBody *pboS = phuS->hu_pboBody;
      CBody *pboC = phuC->hu_pboBody;
      // Two hulls without a body do not count as sharing one; the next test drops them.
      if (pboS != nullptr && pboS == pboC) continue;
      if (!IsMovedBySolver(pboS) && !IsMovedBySolver(pboC)) continue;
      if (phyMechanismsExcludeHulls(*phuS, *phuC)) continue;
      SHullPair hp;
      hp.Setup(phuS, phuC);
      // One side that ignores the other is enough to drop the pair.
      if ((hp.hp_ulFlagsA | hp.hp_ulFlagsB) & HCF_IGNORE) continue;
      ctc.ctc_ctPairs++;
      phyInvokeCollider(ctc, hp);
    }
    ctc.ctc_chuCandidates.PopAll();
  }
}

// Runs after the work. ctWorkers leaves out context 0, so 0 stands for a single context.
void CCollisionThreadedWorker::Collect(INDEX ctWorkers) {
  phyHandOverContacts(ctWorkers);
  phyApplyFieldEntries(ctWorkers);
}

CDataType *CCollisionThreadedWorker::mdGetDataType(void) const { return mdTypeOf<CCollisionThreadedWorker>(); }

void CCollisionDomain::DetectCollisions(INDEX iMode) {
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope("Collision detection");
    ps.Begin(idScope);
  }
  const INDEX ctPoolWorkers = thr_pwtpWorkerPool != nullptr ? thr_pwtpWorkerPool->CreateThreads() : 0;
  const INDEX ctThreads = cld_iMaxThreads < 1 ? 1 : cld_iMaxThreads;
  // With a limit of 4 and 7 pool threads this gives 3 workers, if PHY_MAX_COLLISION_THREADS is at
  // least 4; contexts 0 to 3 are then prepared.
  const INDEX ctWorkers = std::min(std::min(ctThreads, (INDEX)PHY_MAX_COLLISION_THREADS) - 1, ctPoolWorkers);
  CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain();
  // Every context that can be used is prepared here, before any worker starts.
  for (INDEX i = 0; i <= ctWorkers; i++) phyGetCollisionThreadContext(i).Prepare(ppd, iMode, cd_chuHulls.Count());
  // The job lives on this stack frame, so no worker may still use it when DoWork returns.
  CCollisionThreadedWorker ctw;
  ctw.ctw_pcdDomain = this;
  ctw.ctw_iCursor.store(-1, std::memory_order_relaxed);
  if (thr_pwtpWorkerPool != nullptr) {
    thr_pwtpWorkerPool->DoWork(ctw, ctWorkers);
  } else {
    // Without a pool the same two steps run here in turn, with context 0 alone.
    ctw.Work(0);
    ctw.Collect(0);
  }
}

static constexpr SDeclRecord _adrCollisionJob[] = {
  MD_GLOBAL(cld_iMaxThreads, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  mdStruct<CCollisionThreadedWorker>("CCollisionThreadedWorker"),
};
MD_DECLARE_BLOCK("Engine", "Physics/CollisionJob", _adrCollisionJob);
