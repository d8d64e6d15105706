/*
 * Builds, steps and tears down the two worlds that the physics benchmarks compare, one run by the
 * engine and one by ODE. Start comes first, then the builders, Step in a loop, and Stop. Both
 * sides keep what the builders make until Stop, so results must be read before it and returned
 * pointers or handles not used after it. An ODE step passes the world through the near callback,
 * which fills a joint group that lives for that step only.
 */
#include "bench/Physics/PhysicsBenchWorld.h"
#include "bench/Runner/BenchStartup.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

void CPhysicsBenchWorld::Start(FLOAT fStep, FLOAT fGravity) {
  mdDeclareBuiltinTypes();
  // A second benchmark in the same process finds the modules already there, so each is declared
  // only when the lookup fails.
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  pbw_game.ftg_fStep = fStep;
  pbw_game.ftg_tmNow = simSecondsToTime(100.0);
  prjSetProjectInstance(&pbw_game);
  // Both limits are globals: they are saved before being set to 1, and a second Start without a
  // Stop would save the 1s instead.
  pbw_iMaxThreads = phy_iMaxThreads;
  pbw_iMaxCollisionThreads = cld_iMaxThreads;
  phy_iMaxThreads = 1;
  cld_iMaxThreads = 1;
  benchUseScriptInterfaces();
  pbw_pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pbw_pwo, FALSE);
  pbw_pwo->wo_vGravity = Vector3f(0, fGravity, 0);
  phyRegisterPairHandlers();
}

void CPhysicsBenchWorld::Own(CHull *phu) {
  CBaseEntity *pen = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
  phu->as_penOwner = pen;
  pbw_apenOwners.push_back(pen);
}

CPrimitiveHull *CPhysicsBenchWorld::StaticBox(const Vector3f &vCentre, const Vector3f &vSize) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
  phu->SetAbsolutePlacement(QuatVect(Quaternion(0, 0, 0, 1), vCentre));
  phu->Activate();
  Own(phu);
  pbw_aphuStatic.push_back(phu);
  return phu;
}

// Body and hull share one placement. The hull is the body's child, so Stop deletes it with the
// body's subtree and it stays out of pbw_aphuStatic.
CDynamicBody *CPhysicsBenchWorld::NewBody(const CPrimitiveDesc &pd, FLOAT fMass, const QuatVect &qv) {
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  pbo->as_ulFlags |= (ULONG)ASF_DAMPING;
  pbo->SetMass(pd, fMass);
  pbo->SetAbsolutePlacement(qv);
  pbo->Activate();
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(pd);
  phu->SetAbsolutePlacement(qv);
  phu->SetParent(pbo);
  phu->SetBody(pbo);
  phu->Activate();
  phu->WakeUp();
  Own(phu);
  pbw_apbo.push_back(pbo);
  return pbo;
}

void CPhysicsBenchWorld::Step(void) {
  pbw_game.ftg_tmNow = pbw_game.ftg_tmNow + simSecondsToTime(pbw_game.ftg_fStep);
  pbw_pwo->wo_ppdPhysics->Step();
}

void CPhysicsBenchWorld::Stop(void) {
  // Hulls point at their owners through as_penOwner, so the owners go last.
  for (CDynamicBody *pbo : pbw_apbo) pbo->DeleteSubtree();
  for (CHull *phu : pbw_aphuStatic) phu->DeleteSubtree();
  for (CBaseEntity *pen : pbw_apenOwners) pen->Delete();
  pbw_apbo.clear();
  pbw_aphuStatic.clear();
  pbw_apenOwners.clear();
  wldSetCurrentWorld(nullptr, FALSE);
  pbw_pwo = nullptr;
  phy_iMaxThreads = pbw_iMaxThreads;
  cld_iMaxThreads = pbw_iMaxCollisionThreads;
  // pbw_game is a member and dies with this object, so the global instance must stop pointing at
  // it.
  prjSetProjectInstance(pbw_ppiPrevious);
}

// Both geometries' contacts as contact joints of friction 0.5.
static void ODENearCallback(void *pvData, dGeomID geom1, dGeomID geom2) {
  CODEBenchWorld &obw = *(CODEBenchWorld *)pvData;
  dBodyID body1 = dGeomGetBody(geom1);
  dBodyID body2 = dGeomGetBody(geom2);
  if (body1 == nullptr && body2 == nullptr) return;
  dContact acontact[4];
  // The stride of sizeof(dContact) makes dCollide write each result into the geom member of the
  // next array element.
  const int ctContacts = dCollide(geom1, geom2, 4, &acontact[0].geom, sizeof(dContact));
  for (int i = 0; i < ctContacts; i++) {
    // With this mode mu scales with the normal force; without it mu would be a plain force limit.
    acontact[i].surface.mode = dContactApprox1;
    acontact[i].surface.mu = 0.5;
    dJointID joint = dJointCreateContact(obw.obw_world, obw.obw_contacts, &acontact[i]);
    // A null body here attaches the joint to the static environment.
    dJointAttach(joint, body1, body2);
  }
  obw.obw_ctContacts += ctContacts;
}

void CODEBenchWorld::Start(FLOAT fStep, FLOAT fGravity) {
  dInitODE2(0);
  obw_fStep = fStep;
  obw_world = dWorldCreate();
  obw_contacts = dJointGroupCreate(0);
  obw_space = dHashSpaceCreate(nullptr);
  dWorldSetGravity(obw_world, 0, fGravity, 0);
  dWorldSetQuickStepNumIterations(obw_world, 10);
  // ODE scales velocity by one minus this value each step. At a step of 0.01 it is about 0.004988,
  // and 100 such steps leave exp(-0.5), about 0.61, whatever the step length.
  dWorldSetLinearDamping(obw_world, 1.0 - std::exp(-fStep * 0.5));
  dWorldSetAngularDamping(obw_world, 1.0 - std::exp(-fStep * 0.5));
  dWorldSetAutoDisableFlag(obw_world, 1);
  dWorldSetAutoDisableLinearThreshold(obw_world, 0.0316228);
  dWorldSetAutoDisableAngularThreshold(obw_world, 0.0316228);
  dWorldSetAutoDisableTime(obw_world, 0.5);
  // Zero steps leaves the idle time alone to decide: 0.5 s is about 50 steps of 0.01.
  dWorldSetAutoDisableSteps(obw_world, 0);
}

dGeomID CODEBenchWorld::StaticBox(const Vector3f &vCentre, const Vector3f &vSize) {
  dGeomID geom = dCreateBox(obw_space, vSize.x, vSize.y, vSize.z);
  dGeomSetPosition(geom, vCentre.x, vCentre.y, vCentre.z);
  return geom;
}

dBodyID CODEBenchWorld::NewBox(const Vector3f &vSize, FLOAT fMass, const Vector3f &vPos) {
  dBodyID body = dBodyCreate(obw_world);
  dMass mass;
  dMassSetBoxTotal(&mass, fMass, vSize.x, vSize.y, vSize.z);
  dBodySetMass(body, &mass);
  dBodySetPosition(body, vPos.x, vPos.y, vPos.z);
  // Once attached, the geometry follows the body's position, so it needs none of its own.
  dGeomSetBody(dCreateBox(obw_space, vSize.x, vSize.y, vSize.z), body);
  return body;
}

dBodyID CODEBenchWorld::NewSphere(FLOAT fRadius, FLOAT fMass, const Vector3f &vPos) {
  dBodyID body = dBodyCreate(obw_world);
  dMass mass;
  dMassSetSphereTotal(&mass, fMass, fRadius);
  dBodySetMass(body, &mass);
  dBodySetPosition(body, vPos.x, vPos.y, vPos.z);
  dGeomSetBody(dCreateSphere(obw_space, fRadius), body);
  return body;
}

void CODEBenchWorld::Step(void) {
  obw_ctContacts = 0;
  dSpaceCollide(obw_space, this, &ODENearCallback);
  dWorldQuickStep(obw_world, obw_fStep);
  dJointGroupEmpty(obw_contacts);
}

void CODEBenchWorld::Stop(void) {
  dSpaceDestroy(obw_space);
  // dWorldDestroy leaves joints that belong to a group, so the group is destroyed separately, and
  // dCloseODE comes after every other ODE call.
  dJointGroupDestroy(obw_contacts);
  dWorldDestroy(obw_world);
  dCloseODE();
  obw_world = nullptr;
  obw_contacts = nullptr;
  obw_space = nullptr;
}
