// The physics step of a domain, phase by phase.
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/SoftBodies/SoftBody.h"
#include "Engine/Physics/Solver/ContactReduction.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Game/Project/Running/ProjectGame.h"

// A profiler scope of the step, timed only while profiling is on.
#define PHY_SCOPE(var, name)                      \
  CProfileScope var;                              \
  if (prfIsProfilingActive()) {                   \
    static const IDENT idScope_##var(name);       \
    var.Begin(idScope_##var);                     \
  }

void CPhysicsDomain::Step(void) {
  PHY_SCOPE(psPhysics, "Physics");
  CWorld *pwo = wldGetCurrentWorld();

  if (pd_csbSoftBodies.Count() > 0) {
    const FLOAT fStep = prjGetTimeStep();
    for (INDEX i = 0; i < pd_csbSoftBodies.Count(); i++) {
      if (pd_csbSoftBodies[i] != nullptr) pd_csbSoftBodies[i]->Step(fStep);
    }
  }

  pd_ahcContacts.PopAll();
  CCollisionDomain *pcd = pwo != nullptr ? pwo->wo_pcdCollision : nullptr;
  if (pcd != nullptr) pcd->DetectCollisions(CLD_MODE_STEP);

  ReduceContacts();

  if (pcd != nullptr) {
    for (INDEX i = 0; i < pcd->cd_chuActiveHulls.Count(); i++) {
      if (CHull *phu = pcd->cd_chuActiveHulls[i]) phu->hu_fPenetrationDepth = 0.0f;
    }
  }

  // Bodies link their contact joints by address: the storage must not move
  // while they exist.
  pd_acjContactJoints.Reserve(pd_ahcContacts.Count());
  CreateContactJoints();
  ActivateBodies();

  QueueBodiesToSolve();
  Solve();

  if (pd_ajoOverloadedJoints.Count() > 0) SendJointOverloads();
  ResetContactJoints();

  PHY_SCOPE(psNotify, "Send notifications");
  pd_pcnqNotifications->Deliver();
}

void CPhysicsDomain::ReduceContacts(void) {
  PHY_SCOPE(ps, "Contact reduction");
  phyReduceContacts(pd_ahcContacts);
}

static void RaisePenetration(CHull *phu, FLOAT fDepth) {
  if (phu != nullptr && fDepth > phu->hu_fPenetrationDepth) phu->hu_fPenetrationDepth = fDepth;
}

void CPhysicsDomain::CreateContactJoints(void) {
  PHY_SCOPE(ps, "Contact joint creation");
  for (INDEX i = 0; i < pd_ahcContacts.Count(); i++) {
    const SHullContact &hc = pd_ahcContacts[i];
    const ULONG ulFlags = hc.hc_ulFlags;
    // The touches that owners asked for were queued with the contacts as
    // detection found them, before reduction merged or dropped any.
    if (!(ulFlags & CF_VALID)) continue;
    // Room for every contact was reserved: the push never moves the joints.
    CContactJoint &cj = pd_acjContactJoints.Push();
    cj.Setup(hc.hc_pboA, hc.hc_pboB, hc.hc_phuA, hc.hc_phuB, hc.hc_pmaA, hc.hc_pmaB, hc.hc_vPoint, hc.hc_vNormal,
             hc.hc_fDepth, ulFlags);
    RaisePenetration(hc.hc_phuA, hc.hc_fDepth);
    RaisePenetration(hc.hc_phuB, hc.hc_fDepth);
  }
}

void CPhysicsDomain::ActivateBodies(void) {
  PHY_SCOPE(ps, "Body activation");
  // Bodies woken here are appended while the loop runs and visited too.
  for (INDEX i = 0; i < pd_cboActiveBodies.Count(); i++) {
    CBody *pbo = pd_cboActiveBodies[i];
    if (pbo == nullptr) continue;
    for (CJoint *pjo = pbo->bo_pjoFirst; pjo != nullptr; pjo = pjo->GetNextJoint(pbo)) {
      if (pjo->jo_pboDst != nullptr && pjo->jo_pboDst != pbo) pjo->jo_pboDst->WakeUp();
      if (pjo->jo_pboSrc != nullptr && pjo->jo_pboSrc != pbo) pjo->jo_pboSrc->WakeUp();
    }
  }
}

void CPhysicsDomain::Solve(void) {
  PHY_SCOPE(ps, "Solving");
  CPhysicsThreadedWorker ptw;
  ptw.ptw_ppdDomain = this;
  const INDEX ctPoolWorkers = thr_pwtpWorkerPool != nullptr ? thr_pwtpWorkerPool->CreateThreads() : 0;
  // Below one thread the calling thread still solves every island, and its
  // context must still be collected.
  const INDEX ctThreads = phy_iMaxThreads < 1 ? 1 : phy_iMaxThreads;
  const INDEX ctWorkers = std::min(ctThreads - 1, ctPoolWorkers);
  PrepareThreadContextData(ctWorkers);
  if (thr_pwtpWorkerPool != nullptr) {
    thr_pwtpWorkerPool->DoWork(ptw, ctWorkers);
  } else {
    ptw.Work(0);
    ptw.Collect(0);
  }
}

void CPhysicsDomain::SendJointOverloads(void) {
  PHY_SCOPE(ps, "Joint overload notifications");
  for (INDEX i = 0; i < pd_ajoOverloadedJoints.Count(); i++) {
    CJoint *pjo = pd_ajoOverloadedJoints[i];
    if (pjo != nullptr && pjo->jo_penOwner != nullptr) pjo->jo_penOwner->OnJointOverload(pjo, pjo->jo_fOverloadForce);
  }
  pd_ajoOverloadedJoints.Clear();
}

void CPhysicsDomain::ResetContactJoints(void) {
  PHY_SCOPE(ps, "Contact joint reseting");
  for (INDEX i = 0; i < pd_acjContactJoints.Count(); i++) pd_acjContactJoints[i].Detach();
  // Destroyed last first; the storage stays for the next step.
  pd_acjContactJoints.PopAll();
  pd_ahcContacts.PopAll();
}
