// The island loop of the physics job: threads take awake bodies out of the
// domain's list, gather every body and joint connected to them and solve
// that island in their own solver context.
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>

namespace {
// The island being built by one thread, kept from island to island.
struct SIslandScratch {
  CStaticStackArray<CBody *> is_apboBodies;
  CStaticStackArray<CJoint *> is_apjoJoints;
};
SIslandScratch _aisScratch[PHY_MAX_SOLVER_CONTEXTS];
}  // namespace

// Whether the body is already the island's (its index points at itself).
static BOOL IsInIsland(const CBody *pbo, const CStaticStackArray<CBody *> &apbo) {
  const INDEX i = pbo->bo_iIslandIndex;
  return i >= 0 && i < apbo.Count() && apbo[i] == pbo;
}

static void AddToIsland(CBody *pbo, CStaticStackArray<CBody *> &apbo) {
  pbo->bo_iIslandIndex = apbo.Count();
  apbo.Push(pbo);
}

// Takes a body out of the list of bodies to solve as the container's
// Remove does (the last one takes its place), finding it by the place it
// remembers rather than by a search through the list.
static void RemoveToSolve(CDynamicContainer<CBody> &cbo, CBody *pbo) {
  INDEX i = pbo->bo_iToSolve;
  if (i < 0 || i >= cbo.Count() || cbo[i] != pbo) i = cbo.IndexOf(pbo);
  pbo->bo_iToSolve = -1;
  if (i < 0) return;
  cbo.RemoveAt(i);
  if (i < cbo.Count()) cbo[i]->bo_iToSolve = i;
}

void CPhysicsDomain::QueueBodiesToSolve(void) {
  pd_cboBodiesToSolve.PopAll();
  pd_ctIslandsTaken = 0;
  pd_cboBodiesToSolve.Reserve(pd_cboActiveBodies.Count());
  for (INDEX i = 0; i < pd_cboActiveBodies.Count(); i++) {
    pd_cboBodiesToSolve.Add(pd_cboActiveBodies[i]);
    pd_cboActiveBodies[i]->bo_iToSolve = i;
  }
}

BOOL CPhysicsDomain::TakeCluster(CStaticStackArray<CBody *> &apbo, CStaticStackArray<CJoint *> &apjo) {
  apbo.PopAll();
  apjo.PopAll();
  CBody *pboFirst = nullptr;
  while (pboFirst == nullptr) {
    if (pd_cboBodiesToSolve.Count() == 0) return FALSE;
    pboFirst = pd_cboBodiesToSolve[0];
    if (pboFirst == nullptr) pd_cboBodiesToSolve.RemoveAt(0);
  }
  RemoveToSolve(pd_cboBodiesToSolve, pboFirst);
  AddToIsland(pboFirst, apbo);
  // Breadth first: bodies joined to the cluster join it, sleeping and
  // kinematic ones too, so a kinematic body merges every pile it holds.
  for (INDEX iBody = 0; iBody < apbo.Count(); iBody++) {
    CBody *pbo = apbo[iBody];
    for (CJoint *pjo = pbo->bo_pjoFirst; pjo != nullptr; pjo = pjo->GetNextJoint(pbo)) {
      if (pjo->jo_ulFlags & JOF_CLOSED) continue;
      pjo->jo_ulFlags |= JOF_CLOSED;
      apjo.Push(pjo);
      CBody *pboOther = pjo->GetOtherBody(pbo);
      if (pboOther == nullptr || IsInIsland(pboOther, apbo)) continue;
      AddToIsland(pboOther, apbo);
      if (pboOther->as_ulFlags & ASF_ACTIVE) RemoveToSolve(pd_cboBodiesToSolve, pboOther);
    }
  }
  return TRUE;
}

void CPhysicsDomain::SolveIslands(INDEX iThread) {
  // Threads past the contexts solve nothing; their islands stay with the
  // others.
  if (CODEGUARD_CHECK(iThread < 0 || iThread >= PHY_MAX_SOLVER_CONTEXTS)) return;
  SIslandScratch &is = _aisScratch[iThread];
  CStaticStackArray<CBody *> &apbo = is.is_apboBodies;
  CStaticStackArray<CJoint *> &apjo = is.is_apjoJoints;
  CSyncLock sl(pd_smSolveLock);
  while (TakeCluster(apbo, apjo)) {
    // Numbered under the lock: islands are taken in an order that does not
    // depend on which thread takes them.
    const INDEX iIsland = pd_ctIslandsTaken++;
    pd_smSolveLock.Unlock();
    phySolveIsland(iThread, apbo.sa_pItems, apbo.Count(), apjo.sa_pItems, apjo.Count(), iIsland);
    pd_smSolveLock.Lock();
    for (INDEX i = 0; i < apjo.Count(); i++) apjo[i]->jo_ulFlags &= ~JOF_CLOSED;
  }
}

void phySolveIsland(INDEX iThread, CBody *const *apbo, INDEX ctBodies, CJoint *const *apjo, INDEX ctJoints,
                    INDEX iIsland) {
  if (ctBodies <= 0) return;
  // Without a running simulation there is no time to solve over: the rows
  // would divide by a zero substep.
  const FLOAT fStep = prjGetTimeStep();
  if (!(std::isfinite(fStep) && fStep > 0.0f)) return;
  if (CODEGUARD_CHECK(iThread < 0 || iThread >= PHY_MAX_SOLVER_CONTEXTS)) return;
  SolverContext *psc = phyGetSolverContext(iThread);
  if (psc != nullptr) psc->SolveIsland(apbo, ctBodies, apjo, ctJoints, iIsland);
}

#define PHY_SCOPE(var, name)                      \
  CProfileScope var;                              \
  if (prfIsProfilingActive()) {                   \
    static const IDENT idScope_##var(name);       \
    var.Begin(idScope_##var);                     \
  }

static void CountForProfiler(const char *strName, FLOAT fValue);

void SolverContext::SolveIsland(CBody *const *apbo, INDEX ctBodies, CJoint *const *apjo, INDEX ctJoints,
                                INDEX iIsland) {
  PHY_SCOPE(psSystem, "Solve system");
  sc_airIslands.push_back(SIslandResults{iIsland, sc_asrResults.size(), sc_apboResultBodies.size(),
                                         sc_cnqNotifications.cnq_aeTouch.Count(),
                                         sc_cnqNotifications.cnq_aeBlocked.Count(), Time{0}});
  {
    PHY_SCOPE(psBlocking, "Blocking check");
    CheckBlocking(apbo, ctBodies);
  }
  INDEX ctMaxRows = 0;
  {
    PHY_SCOPE(psSetup, "Setup");
    PrepareStep(ctBodies);
    SetupBodies(apbo, ctBodies);
    SaveForces(apbo, ctBodies);
    for (INDEX i = 0; i < ctJoints; i++) ctMaxRows += std::max(apjo[i]->GetMaxEquations(), (INDEX)0);
    SetupRows(ctMaxRows, ctJoints);
  }
  {
    PHY_SCOPE(psSolve, "Solve");
    PHY_SCOPE(psCluster, "Solve one cluster");
    PHY_SCOPE(psSubsteps, "Substeps");
    sc_tmStep = prjGetCurrentTime();
    sc_tmSleepThreshold = sc_tmStep - simSecondsToTime(PHY_SLEEP_DELAY);
    BOOL bAskJoints = ctMaxRows > 0;
    for (INDEX iSubstep = 0; iSubstep < sc_ctSubsteps; iSubstep++) {
      // The reference moves back by whole substeps, less for later ones.
      const FLOAT fStepTime = sc_seEquations.se_fStepTime;
      sc_tmSleepThreshold =
          sc_tmSleepThreshold + simSecondsToTime((DOUBLE)(iSubstep - sc_ctSubsteps + 1) * fStepTime);
      {
        PHY_SCOPE(psPrepare, "Prepare solver");
        for (INDEX i = 0; i < ctBodies; i++) RestoreForces(apbo[i], i);
        ResetRows();
        PrepareBodies(apbo, ctBodies);
      }
      // The joints are asked in the first substep when they may write rows
      // at all, and in later ones only while the one before produced rows.
      INDEX ctRows = 0;
      if (bAskJoints) ctRows = SetupJointEquations(apjo, ctJoints);
      bAskJoints = ctRows > 0;
      if (ctRows > 0) {
        InitSolverCore();
        WarmStart(apjo, ctJoints);
        Iterate();
        StoreForWarmStart(apjo, ctJoints);
        BreakJoints(apjo, ctJoints);
      }
      Integrate(apbo, ctBodies, ctRows > 0);
    }
  }
  sc_airIslands.back().ir_tmSleepThreshold = sc_tmSleepThreshold;
  {
    PHY_SCOPE(psCleanup, "Cleanup");
    UpdatePlacementsAndVelocities(apbo, ctBodies);
    ClearForces(apbo, ctBodies);
  }
  if (prfIsProfilingActive()) {
    CountForProfiler("Body DOFs", (FLOAT)(ctBodies * 6));
    CountForProfiler("Bodies", (FLOAT)ctBodies);
    CountForProfiler("Joint DOFs", (FLOAT)ctMaxRows);
    CountForProfiler("Joints", (FLOAT)ctJoints);
  }
}

static void CountForProfiler(const char *strName, FLOAT fValue) { prfAddToScope(IDENT(strName), fValue); }

CDataType *CPhysicsThreadedWorker::mdGetDataType(void) const { return mdTypeOf<CPhysicsThreadedWorker>(); }
void CPhysicsThreadedWorker::Work(INDEX iThread) {
  if (ptw_ppdDomain != nullptr) ptw_ppdDomain->SolveIslands(iThread);
}
void CPhysicsThreadedWorker::Collect(INDEX ctWorkers) {
  if (ptw_ppdDomain != nullptr) ptw_ppdDomain->ApplySolutionResults(ctWorkers);
}

static constexpr SDeclRecord _adrIslands[] = {
  mdStruct<CPhysicsThreadedWorker>("CPhysicsThreadedWorker"),
};
MD_DECLARE_BLOCK("Engine", "Physics/Islands", _adrIslands);
