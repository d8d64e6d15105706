/*
 * Maintains the domain's body lists and stores the contacts found for a step. A hash map beside
 * pd_cboBodies holds each body's position, so joining and leaving need no search; it is rebuilt
 * when its size differs from the list's. AddContact brings the sides, normal, flags and depth of a
 * contact into agreement before storing it. After reading, the lists are cleaned and the map
 * emptied, to be filled again by the next AddBody or RemoveBody.
 */
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include <algorithm>
#include <vector>
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/SoftBodies/SoftBody.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <unordered_set>

INDEX phy_iMaxThreads = 16;

CDataType *CPhysicsDomain::mdGetDataType(void) const { return mdTypeOf<CPhysicsDomain>(); }

CPhysicsDomain::CPhysicsDomain() {
  pd_cboBodies.SetAllocationStep(16);
  pd_cboActiveBodies.SetAllocationStep(16);
  pd_csbSoftBodies.SetAllocationStep(16);
  pd_acjContactJoints.SetAllocationStep(16);
  pd_ahcContacts.SetAllocationStep(16);
  pd_cboBodiesToSolve.SetAllocationStep(16);
  pd_ajoOverloadedJoints.SetAllocationStep(16);
  // Both locks are set up here and their events closed in the destructor.
  pd_smSolveLock.Setup();
  pd_smOverloadLock.Setup();
  pd_pcnqNotifications = memNewObject<CContactNotificationQueue>();
}

CPhysicsDomain::~CPhysicsDomain() {
  // Contact joints still linked leave their bodies before they go.
  for (INDEX i = 0; i < pd_acjContactJoints.Count(); i++) pd_acjContactJoints[i].Detach();
  pd_acjContactJoints.Clear();
  // Bodies that outlive the domain must not leave it later.
  phyForgetPhysicsDomain(this);
  pd_ahcContacts.Clear();
  pd_cboBodiesToSolve.Clear();
  pd_ajoOverloadedJoints.Clear();
  memDeleteObject(pd_pcnqNotifications);
  pd_pcnqNotifications = nullptr;
  pd_smSolveLock.sm_seEvent.Close();
  pd_smOverloadLock.sm_seEvent.Close();
}

void CPhysicsDomain::IndexBodies(void) {
  // Equal counts are taken to mean that the map still fits, so code that exchanges entries without
  // changing their number has to clear the map, as mdPostRead does.
  if ((INDEX)pd_mapBodyPositions.size() == pd_cboBodies.Count()) return;
  pd_mapBodyPositions.clear();
  pd_mapBodyPositions.reserve((size_t)pd_cboBodies.Count());
  // The first place of a body listed twice is the one removal takes.
  for (INDEX i = 0; i < pd_cboBodies.Count(); i++) {
    // emplace leaves an existing key alone, which is what keeps the first place.
    if (pd_cboBodies[i] != nullptr) pd_mapBodyPositions.emplace(pd_cboBodies[i], i);
  }
}

void CPhysicsDomain::AddBody(CBody *pbo) {
  if (pbo == nullptr) return;
  IndexBodies();
  if (pd_mapBodyPositions.count(pbo) != 0) return;
  pd_cboBodies.Add(pbo);
  pd_mapBodyPositions.emplace(pbo, pd_cboBodies.Count() - 1);
}

void CPhysicsDomain::RemoveBody(CBody *pbo) {
  if (pbo == nullptr) return;
  IndexBodies();
  const auto it = pd_mapBodyPositions.find(pbo);
  if (it == pd_mapBodyPositions.end()) return;
  // Copied out before the erase, which ends the iterator's validity.
  const INDEX i = it->second;
  pd_mapBodyPositions.erase(it);
  // The last takes the place, as the list's removal does.
  pd_cboBodies.RemoveAt(i);
  // Of five bodies, removing position 1 brings the one from 4 to 1, and its entry must follow;
  // removing position 4 leaves four, so nothing has moved.
  if (i < pd_cboBodies.Count() && pd_cboBodies[i] != nullptr) pd_mapBodyPositions[pd_cboBodies[i]] = i;
}

INDEX CPhysicsDomain::DropBodiesOwnedBy(const CEntity *penOwner) {
  if (penOwner == nullptr) return 0;
  // The bodies are collected before the first removal, since removals reorder the lists being
  // walked.
  std::vector<CBody *> apbo;
  for (INDEX i = 0; i < pd_cboBodies.Count(); i++) {
    if (pd_cboBodies[i] != nullptr && pd_cboBodies[i]->as_penOwner == penOwner) apbo.push_back(pd_cboBodies[i]);
  }
  for (INDEX i = 0; i < pd_cboActiveBodies.Count(); i++) {
    CBody *pbo = pd_cboActiveBodies[i];
    // A body in both lists is taken once, so the returned count is of bodies and not of entries.
    if (pbo != nullptr && pbo->as_penOwner == penOwner && std::find(apbo.begin(), apbo.end(), pbo) == apbo.end()) {
      apbo.push_back(pbo);
    }
  }
  for (CBody *pbo : apbo) {
    RemoveBody(pbo);
    RemoveActiveBody(pbo);
    pbo->as_penOwner = nullptr;
  }
  return (INDEX)apbo.size();
}

// Unlike AddBody, this appends without looking for the body; keeping an awake body listed once is
// up to the caller.
void CPhysicsDomain::AddActiveBody(CBody *pbo) { pd_cboActiveBodies.Add(pbo); }
void CPhysicsDomain::RemoveActiveBody(CBody *pbo) { pd_cboActiveBodies.Remove(pbo); }
BOOL CPhysicsDomain::IsActiveBody(const CBody *pbo) const { return pd_cboActiveBodies.Contains(pbo); }
void CPhysicsDomain::RemoveSoftBody(CSoftBody *psb) { pd_csbSoftBodies.Remove(psb); }

void CPhysicsDomain::AddContact(CBody *pboA, CBody *pboB, CHull *phuA, CHull *phuB, CMaterialAttributes *pmaA,
                                CMaterialAttributes *pmaB, const Vector3f &vPoint, const Vector3f &vNormal,
                                FLOAT fDepth, ULONG ulFlags) {
  const BOOL bWalking = (ulFlags & (CF_SRC_WALKING | CF_DST_WALKING)) != 0;
  // Written as a negated comparison so that a NaN depth becomes 0 too. A depth of -0.02 also
  // becomes 0, while a walking contact keeps it.
  if (!bWalking && !(fDepth >= 0.0f)) fDepth = 0.0f;
  if (pboA == nullptr && pboB == nullptr) return;
  Vector3f vContactNormal = vNormal;
  if (pboA == nullptr || (ulFlags & CF_DST_WALKING)) {
    std::swap(pboA, pboB);
    std::swap(phuA, phuB);
    std::swap(pmaA, pmaB);
    // The normal and the side flags belong to the order of the bodies, so they turn with the
    // exchange; the walking test further down then needs to look at the source side only.
    vContactNormal = -vNormal;
    ulFlags = phySwapContactFlagSides(ulFlags);
  }
  // Waking comes before side B may be dropped below, so a body that only translates is still woken
  // by a walking contact.
  if (pd_bWakeOnContact) {
    if (pboA != nullptr) pboA->WakeUp();
    if (pboB != nullptr) pboB->WakeUp();
  }
  // Walking contacts do not push bodies that only translate.
  if ((ulFlags & CF_SRC_WALKING) && pboB != nullptr && pboB->bo_iDof == 3) pboB = nullptr;
  SHullContact &hc = pd_ahcContacts.Push();
  hc.hc_pboA = pboA;
  hc.hc_pboB = pboB;
  hc.hc_phuA = phuA;
  hc.hc_phuB = phuB;
  hc.hc_pmaA = pmaA;
  hc.hc_pmaB = pmaB;
  hc.hc_vPoint = vPoint;
  hc.hc_vNormal = vContactNormal;
  hc.hc_fDepth = fDepth;
  hc.hc_ulFlags = ulFlags;
}

void CPhysicsDomain::PrepareThreadContextData(INDEX ctWorkers) {
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope("CPhysicsDomain::PrepareThreadContextData");
    ps.Begin(idScope);
  }
  // The bound is inclusive: three workers mean contexts 0 to 3, as far as PHY_MAX_SOLVER_CONTEXTS
  // allows.
  for (INDEX i = 0; i <= ctWorkers && i < PHY_MAX_SOLVER_CONTEXTS; i++) {
    if (SolverContext *psc = phyGetSolverContext(i)) psc->sc_rcRayCaster.Reset();
  }
}

// Lists read from a world or a saved game keep each body once, in the
// order read (in linear time: a level may hold many bodies).
static void DropNullAndRepeated(CDynamicContainer<CBody> &cbo) {
  std::unordered_set<const CBody *> setSeen;
  setSeen.reserve((size_t)cbo.Count());
  INDEX iOut = 0;
  for (INDEX i = 0; i < cbo.Count(); i++) {
    CBody *pbo = cbo[i];
    if (pbo == nullptr || !setSeen.insert(pbo).second) continue;
    // Compacts in place: iOut never passes i, so no unread entry is overwritten. The list A, null,
    // B, A becomes A, B with iOut at 2.
    cbo[iOut++] = pbo;
  }
  cbo.PopUntil(iOut);
}

void CPhysicsDomain::mdPostRead(void) {
  DropNullAndRepeated(pd_cboBodies);
  DropNullAndRepeated(pd_cboActiveBodies);
  // Dropped entries shift the positions behind them, and an old map of the same size would pass
  // the test in IndexBodies.
  pd_mapBodyPositions.clear();
}

// Of the domain's state only the three lists are declared; the contacts, joints, queues and
// position map are left out.
static constexpr SDeclMember _admPhysicsDomain[] = {
  MD_MEMBER(CPhysicsDomain, pd_cboBodies, mdByIndex(0)),
  MD_MEMBER(CPhysicsDomain, pd_cboActiveBodies, mdByIndex(0)),
  MD_MEMBER(CPhysicsDomain, pd_csbSoftBodies, mdByIndex(1)),
};
static constexpr SDeclRecord _adrPhysicsDomain[] = {
  MD_GLOBAL(phy_iMaxThreads, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  mdDynamicContainerType(0, "CDynamicContainer<CBody>", "CBody"),
  mdDynamicContainerType(1, "CDynamicContainer<CSoftBody>", "CSoftBody"),
  mdStruct<CPhysicsDomain>("CPhysicsDomain").Base("CObject").Members(_admPhysicsDomain),
};
MD_DECLARE_BLOCK("Engine", "Physics/PhysicsDomain", _adrPhysicsDomain);
