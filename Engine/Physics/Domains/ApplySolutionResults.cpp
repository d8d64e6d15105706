// The collect step of the physics job: on the main thread, after every
// solver thread has joined, the contexts' results are applied in context
// order, so the outcome does not depend on which thread finished first.

#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/World/Entities/Entity.h"
#include <algorithm>
#include <limits>
#include <vector>

// Puts a resting body to sleep; a body whose mechanism's root part decides
// sleeps only with the whole mechanism, when the root part rests.
static void SleepRestingBody(CBody *pbo) {
  if (!(pbo->as_ulFlags & ASF_ROOTCONTROLSSLEEPING)) {
    pbo->Sleep();
    return;
  }
  CMechanism *pmch = pbo->bo_pmchMechanism;
  if (pbo->bo_iMechanismPart != 0 || pmch == nullptr) return;
  for (INDEX i = 0; i < pmch->mch_aptMechanismParts.Count(); i++) {
    if (CBody *pboPart = pmch->mch_aptMechanismParts[i].mp_pboBody) pboPart->Sleep();
  }
  if (CEntity *pen = pbo->GetOwner()) pen->OnMechanismSleep(pmch);
}

namespace {
// One island's share of a context's results, in the order of application.
struct SIslandShare {
  INDEX is_iIsland;   // results made outside an island first (INDEX_MIN)
  INDEX is_iContext;
  INDEX is_iMark;     // in the context's sc_airIslands; -1 before the first
  bool operator<(const SIslandShare &is) const {
    if (is_iIsland != is.is_iIsland) return is_iIsland < is.is_iIsland;
    if (is_iContext != is.is_iContext) return is_iContext < is.is_iContext;
    return is_iMark < is.is_iMark;
  }
};

// The range of the share's entries in one of the context's lists: from its
// mark to the next one (or the end).
template<class TGetFirst>
void ShareRange(const SolverContext &sc, INDEX iMark, size_t ctAll, TGetFirst GetFirst, size_t &iBegin, size_t &iEnd) {
  const INDEX ctMarks = (INDEX)sc.sc_airIslands.size();
  iBegin = iMark < 0 ? 0 : GetFirst(sc.sc_airIslands[(size_t)iMark]);
  iEnd = iMark + 1 < ctMarks ? GetFirst(sc.sc_airIslands[(size_t)(iMark + 1)]) : ctAll;
  iEnd = std::min(iEnd, ctAll);
  iBegin = std::min(iBegin, iEnd);
}
}  // namespace

void CPhysicsDomain::ApplySolutionResults(INDEX iLastContext) {
  static const IDENT idScope("CPhysicsDomain::ApplySolutionResults()");
  CProfileScope ps(idScope);
  if (CODEGUARD_CHECK(iLastContext + 1 > PHY_MAX_SOLVER_CONTEXTS)) return;
  // Which context solved which island depends on the threads' timing; the
  // islands' numbers do not. Bodies put to sleep leave the awake list in
  // this order, which orders the next step's islands.
  std::vector<SIslandShare> ais;
  for (INDEX i = 0; i <= iLastContext; i++) {
    const SolverContext *psc = phyGetSolverContext(i);
    ais.push_back(SIslandShare{std::numeric_limits<INDEX>::min(), i, -1});
    for (INDEX iMark = 0; iMark < (INDEX)psc->sc_airIslands.size(); iMark++) {
      ais.push_back(SIslandShare{psc->sc_airIslands[(size_t)iMark].ir_iIsland, i, iMark});
    }
  }
  std::sort(ais.begin(), ais.end());
  CContactNotificationQueue &cnq = pd_cnqSolved;
  for (const SIslandShare &is : ais) {
    SolverContext &sc = *phyGetSolverContext(is.is_iContext);
    const Time tmSleep = is.is_iMark >= 0 ? sc.sc_airIslands[(size_t)is.is_iMark].ir_tmSleepThreshold
                                          : sc.sc_tmSleepThreshold;
    size_t iBegin, iEnd;
    ShareRange(sc, is.is_iMark, sc.sc_asrResults.size(),
               [](const SIslandResults &ir) { return ir.ir_iFirstResult; }, iBegin, iEnd);
    for (size_t i = iBegin; i < iEnd; i++) {
      const SSolverResult &sr = sc.sc_asrResults[i];
      sr.sr_pasAspect->SetRelativePlacement(sr.sr_qvPlacement);
    }
    ShareRange(sc, is.is_iMark, sc.sc_apboResultBodies.size(),
               [](const SIslandResults &ir) { return ir.ir_iFirstBody; }, iBegin, iEnd);
    for (size_t i = iBegin; i < iEnd; i++) {
      CBody *pbo = sc.sc_apboResultBodies[i];
      if (pbo->bo_tmLastMove <= tmSleep) SleepRestingBody(pbo);
    }
    CContactNotificationQueue &cnqContext = sc.sc_cnqNotifications;
    ShareRange(sc, is.is_iMark, (size_t)cnqContext.cnq_aeTouch.Count(),
               [](const SIslandResults &ir) { return (size_t)ir.ir_iFirstTouch; }, iBegin, iEnd);
    for (size_t i = iBegin; i < iEnd; i++) cnq.cnq_aeTouch.Push() = cnqContext.cnq_aeTouch[(INDEX)i];
    ShareRange(sc, is.is_iMark, (size_t)cnqContext.cnq_aeBlocked.Count(),
               [](const SIslandResults &ir) { return (size_t)ir.ir_iFirstBlocked; }, iBegin, iEnd);
    for (size_t i = iBegin; i < iEnd; i++) cnq.cnq_aeBlocked.Push() = cnqContext.cnq_aeBlocked[(INDEX)i];
  }
  for (INDEX i = 0; i <= iLastContext; i++) {
    SolverContext *psc = phyGetSolverContext(i);
    psc->ReportFrozen(*this);
    psc->ClearResults();
    psc->sc_cnqNotifications.cnq_aeTouch.PopAll();
    psc->sc_cnqNotifications.cnq_aeBlocked.PopAll();
  }
  cnq.Deliver();
}
