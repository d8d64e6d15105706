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

void CPhysicsDomain::ApplySolutionResults(INDEX iLastContext) {
  static const IDENT idScope("CPhysicsDomain::ApplySolutionResults()");
  CProfileScope ps(idScope);
  if (CODEGUARD_CHECK(iLastContext + 1 > PHY_MAX_SOLVER_CONTEXTS)) return;
  for (INDEX i = 0; i <= iLastContext; i++) {
    SolverContext *psc = phyGetSolverContext(i);
    for (const SSolverResult &sr : psc->sc_asrResults) sr.sr_pasAspect->SetRelativePlacement(sr.sr_qvPlacement);
    for (CBody *pbo : psc->sc_apboResultBodies) {
      if (pbo->bo_tmLastMove <= psc->sc_tmSleepThreshold) SleepRestingBody(pbo);
    }
    psc->ReportFrozen(*this);
    psc->ClearResults();
  }
  for (INDEX i = 0; i <= iLastContext; i++) phyGetSolverContext(i)->sc_cnqNotifications.Deliver();
}
