/*
 * Runs physics steps against a small world with a simulation, a settable clock and a box collider
 * for test hulls. SetUp registers types and colliders before it creates the world. TearDown
 * empties the domains first, then resets what outlives a fixture: the current simulation and
 * world, solver contexts, collider registry, script factory and thread limit. The helpers build
 * bodies and hulls, or fill a contact record without running collision.
 */
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/BuiltinColliders.h"
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <cmath>

static constexpr SDeclRecord _adrPhysicsStepTest[] = {
  mdStruct<CPhtTestEntity>("CPhtTestEntity").Base("CBaseEntity"),
};
MD_DECLARE_BLOCK("PhysicsTest", "StepTypes", _adrPhysicsStepTest);

CDataType *CPhtTestEntity::mdGetDataType(void) const { return mdTypeOf<CPhtTestEntity>(); }

INDEX phtCollideTestHulls(SCollisionThreadContext &ctc, SHullPair &hp) {
  Box3f boxA, boxB;
  hp.hp_phuA->GetAbsoluteBox(boxA);
  hp.hp_phuB->GetAbsoluteBox(boxB);
  // Smaller maximum minus larger minimum on each axis; a negative value is a gap. Unit cubes at x
  // 0 and 0.8 give 0.2 on x and 1 on y and z, so the contact has normal (1, 0, 0) and depth 0.2.
  const FLOAT afOverlap[3] = {std::min(boxA.x1, boxB.x1) - std::max(boxA.x0, boxB.x0),
                              std::min(boxA.y1, boxB.y1) - std::max(boxA.y0, boxB.y0),
                              std::min(boxA.z1, boxB.z1) - std::max(boxA.z0, boxB.z0)};
  INDEX iAxis = 0;
  for (INDEX i = 0; i < 3; i++) {
    // Faces that just meet have overlap 0 and still count as touching.
    if (afOverlap[i] < 0.0f) return 0;
    // The strict comparison keeps the earlier axis on a tie, so identical boxes choose x.
    if (afOverlap[i] < afOverlap[iAxis]) iAxis = i;
  }
  ctc.ctc_bTouched = TRUE;
  const Vector3f vCentreA = (boxA.Min() + boxA.Max()) * 0.5f;
  const Vector3f vCentreB = (boxB.Min() + boxB.Max()) * 0.5f;
  Vector3f vNormal(0, 0, 0);
  // The normal points from A towards B, and is positive when the centres coincide on this axis.
  const FLOAT fSign = (&vCentreB.x)[iAxis] >= (&vCentreA.x)[iAxis] ? 1.0f : -1.0f;
  (&vNormal.x)[iAxis] = fSign;
  ctc.EmitContact(hp, nullptr, nullptr, (vCentreA + vCentreB) * 0.5f, vNormal, afOverlap[iAxis], 0);
  return 1;
}

void PhysicsFixture::SetUp() {
  phytDeclareTypes();
  // Whoever asks this factory for an interface gets null.
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  phyRegisterCollider(mdTypeOf<CPhyTestHull>(), mdTypeOf<CPhyTestHull>(), &phtCollideTestHulls);
  // As the program has them from its start; TearDown clears the registry.
  svcStartBuiltinColliders();
  m_pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(m_pwo, FALSE);
  m_psim = new CSimulation;
  m_psim->sim_pwoWorld = m_pwo;
  simSetCurrentSimulation(m_psim);
  SetTime(100.0, 0.05f);
}

void PhysicsFixture::TearDown() {
  // Bodies and hulls leave the world's domains before it goes.
  CPhysicsDomain &ppd = Domain();
  // The count is read again on each pass because one DeleteSubtree can remove more than one hull.
  while (m_pwo->wo_pcdCollision->cd_chuHulls.Count() > 0) {
    m_pwo->wo_pcdCollision->cd_chuHulls[m_pwo->wo_pcdCollision->cd_chuHulls.Count() - 1]->DeleteSubtree();
  }
  while (ppd.pd_cboBodies.Count() > 0) ppd.pd_cboBodies[ppd.pd_cboBodies.Count() - 1]->DeleteSubtree();
  // Cleared before the delete so that the current simulation never points at freed memory.
  simSetCurrentSimulation(nullptr);
  delete m_psim;
  m_psim = nullptr;
  wldSetCurrentWorld(nullptr, FALSE);
  // Worker threads may have used solver contexts other than the main
  // thread's: leave them all as unused as they were.
  for (INDEX i = 0; i < PHY_MAX_SOLVER_CONTEXTS; i++) {
    phyGetSolverContext(i)->sc_ctSubsteps = -1;
    phyGetSolverContext(i)->ClearResults();
  }
  phyClearColliders();
  scrSetInterfaceFactory(nullptr);
  // A test may have changed this global limit; the next one starts from 16 again.
  phy_iMaxThreads = 16;
}

void PhysicsFixture::SetTime(DOUBLE dSeconds, FLOAT fTick) {
  m_psim->sim_tmCurrent = simSecondsToTime(dSeconds);
  m_psim->sim_fLastTickLength = fTick;
}

CDynamicBody *PhysicsFixture::NewBody(const Vector3f &vPosition) {
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
  pbo->Activate();
  return pbo;
}

CPhyTestHull *PhysicsFixture::NewHull(CBody *pbo, const Vector3f &vPosition, FLOAT fHalf) {
  CPhyTestHull *phu = phytNewHull(vPosition, Vector3f(fHalf, fHalf, fHalf));
  if (pbo != nullptr) {
    phu->SetParent(pbo);
    phu->SetBody(pbo);
  }
  phu->Activate();
  // A hull without a body is static and is left unwoken.
  if (pbo != nullptr) phu->WakeUp();
  return phu;
}

SHullContact PhysicsFixture::Contact(CBody *pboA, CBody *pboB, const Vector3f &vPoint, const Vector3f &vNormal,
                                     FLOAT fDepth, ULONG ulFlags) {
  SHullContact hc;
  hc.hc_pboA = pboA;
  hc.hc_pboB = pboB;
  hc.hc_vPoint = vPoint;
  hc.hc_vNormal = vNormal;
  hc.hc_fDepth = fDepth;
  hc.hc_ulFlags = ulFlags;
  return hc;
}

CPrimitiveHull *PhysicsSceneFixture::NewPrimitive(const CPrimitiveDesc &pd, const Vector3f &vPosition) {
  // Created inactive so that parent, body and owner are all in place before Activate. Unlike
  // PrimitiveBody, this leaves the body's mass as NewBody made it.
  CPrimitiveHull *phu = phytNewPrimitiveHull(pd, vPosition, FALSE);
  CDynamicBody *pbo = NewBody(vPosition);
  phu->SetParent(pbo);
  phu->SetBody(pbo);
  Own(phu);
  phu->Activate();
  phu->WakeUp();
  return phu;
}
