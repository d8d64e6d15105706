// 500 single-part mechanisms (boxes, capsules and spheres with their hulls,
// each built from a mechanism template of its model) dropped on a box
// floor, stepped at 0.01 s on one thread: the time of one physics step
// after the first two seconds, when they have landed and are coming to
// rest. The engine's physics step against Bullet's btDiscreteDynamicsWorld
// with the sequential-impulse solver at 10 iterations, its dynamic-tree
// broadphase and the same shapes, masses, friction, bounce and sleeping
// thresholds. Both sides start from the same placements.

#include "bench/Runner/BenchGoals.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>
#if VIMO_BENCH_BULLET
#include "bench/Physics/BulletBenchWorld.h"
#endif

namespace {

constexpr INDEX MSB_BODIES = 500;
constexpr FLOAT MSB_STEP = 0.01f;
constexpr INDEX MSB_WARMUP_STEPS = 200;   // the first two seconds
constexpr INDEX MSB_TIMED_STEPS = 50;
constexpr FLOAT MSB_MASS = 1.0f;
constexpr FLOAT MSB_GRAVITY = -30.0f;
constexpr FLOAT MSB_FLOOR_SIZE = 200.0f;
// The engine's default material, on both sides of every contact.
constexpr FLOAT MSB_FRICTION = 0.707f;
constexpr FLOAT MSB_BOUNCE = 0.547722f;
// The engine's rest: slower than this for half a second.
constexpr FLOAT MSB_SLEEP_SPEED = 0.0316228f;
constexpr FLOAT MSB_SLEEP_TIME = 0.5f;

constexpr SBenchGoal _abgMechanismSettling[] = {
  {"physics step, 500 template mechanisms settling on a floor ÷ Bullet", "BM_VimoMechanismsSettling",
   "BM_BulletBodiesSettling", 1.5},
};
BENCH_GOALS(_abgMechanismSettling);

// The three shapes, by body index: box edges 0.5; capsule of diameter 0.4
// and height 0.8, caps included; sphere of diameter 0.5.
CPrimitiveDesc ShapeOf(INDEX i) {
  switch (i % 3) {
    case 0: return CPrimitiveDesc(PRT_BOX, 0.5f, 0.5f, 0.5f);
    case 1: return CPrimitiveDesc(PRT_CAPSULE, 0.4f, 0.8f, 0.0f);
    default: return CPrimitiveDesc(PRT_SPHERE, 0.5f, 0.5f, 0.5f);
  }
}

// Five layers of 10 x 10 above a wide floor whose top is at y = 0 (what
// rolls away stays on it),
// every other body turned a little so that they land unevenly.
QuatVect PlacementOf(INDEX i) {
  const INDEX iLayer = i / 100;
  const INDEX iX = i % 10;
  const INDEX iZ = (i / 10) % 10;
  const FLOAT fShift = (iLayer % 2) * 0.3f - 0.15f;
  const Vector3f v(-4.5f + iX * 1.0f + fShift, 1.0f + iLayer * 1.2f, -4.5f + iZ * 1.0f - fShift);
  const FLOAT fHalfAngle = (i % 2) * 0.2f;
  return QuatVect(Quaternion(std::sin(fHalfAngle), 0, 0, std::cos(fHalfAngle)), v);
}

// A model whose holder has the template "Body": one dynamic part with the
// shape, of the total mass, with the shape's own inertia.
Ptr<CModelConfiguration> NewShapeModel(const CPrimitiveDesc &pd) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT("Body");
  pmt->mt_fTotalMass = MSB_MASS;
  pmt->mt_bForceSphereInertia = FALSE;
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Root");
  CDynamicBodyTemplate *pbt = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
  // Both sides use the plain friction directions.
  pbt->bot_bUseRandomizedFriction = FALSE;
  mpt.mpt_pbtBody = pbt;
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = pd;
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}

void BM_VimoMechanismsSettling(benchmark::State &state) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  CFixedTimeGame game;
  game.ftg_fStep = MSB_STEP;
  game.ftg_tmNow = simSecondsToTime(100.0);
  CProjectInstance *ppgPrevious = prjGetProjectInstance();
  prjSetProjectInstance(&game);
  const INDEX iMaxThreads = phy_iMaxThreads;
  const INDEX iMaxCollisionThreads = cld_iMaxThreads;
  phy_iMaxThreads = 1;
  cld_iMaxThreads = 1;
  // The world runs no scripts here.
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  pwo->wo_vGravity = Vector3f(0, MSB_GRAVITY, 0);
  phyRegisterPairHandlers();

  // Hulls of one owner never collide: every mechanism and the floor have
  // their own.
  std::vector<CBaseEntity *> apenOwners;
  auto NewOwner = [&]() {
    CBaseEntity *pen = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
    apenOwners.push_back(pen);
    return pen;
  };
  CPrimitiveHull *phuFloor = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuFloor->SetShape(CPrimitiveDesc(PRT_BOX, MSB_FLOOR_SIZE, 1, MSB_FLOOR_SIZE));
  phuFloor->SetAbsolutePlacement(QuatVect(Quaternion(0, 0, 0, 1), Vector3f(0, -0.5f, 0)));
  phuFloor->as_penOwner = NewOwner();
  phuFloor->Activate();

  const Ptr<CModelConfiguration> apmcModels[3] = {NewShapeModel(ShapeOf(0)), NewShapeModel(ShapeOf(1)),
                                                  NewShapeModel(ShapeOf(2))};
  std::vector<CModelRenderable *> apmr;
  std::vector<CMechanism *> apmch;
  for (INDEX i = 0; i < MSB_BODIES; i++) {
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_penOwner = NewOwner();
    pmr->SetModelConfiguration(apmcModels[i % 3].Get());
    pmr->SetAbsolutePlacement(PlacementOf(i));
    pmr->Activate();
    apmr.push_back(pmr);
    CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    pmch->CreateFromModel(IDENT("Body"), pmr);
    apmch.push_back(pmch);
  }
  INDEX ctBodies = 0;
  for (CMechanism *pmch : apmch) ctBodies += pmch->GetRootAspect() != nullptr;
  if (ctBodies != MSB_BODIES) state.SkipWithError("mechanisms without a body");

  CPhysicsDomain *ppd = pwo->wo_ppdPhysics;
  auto Step = [&]() {
    game.ftg_tmNow = game.ftg_tmNow + simSecondsToTime(MSB_STEP);
    ppd->Step();
  };
  for (INDEX i = 0; i < MSB_WARMUP_STEPS; i++) Step();
  for (auto _ : state) Step();
  FLOAT fLowest = 1e9f;
  INDEX ctAwake = 0;
  for (CMechanism *pmch : apmch) {
    CBody *pbo = pmch->GetRootAspect();
    if (pbo == nullptr) continue;
    fLowest = std::min(fLowest, pbo->as_qvAbsPlacement.v.y);
    ctAwake += (pbo->as_ulFlags & ASF_ACTIVE) != 0;
  }
  state.counters["awake"] = (double)ctAwake;
  if (!(fLowest > 0.0f)) state.SkipWithError("bodies fell through the floor");

  for (CMechanism *pmch : apmch) {
    pmch->Clear();
    memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
  }
  for (CModelRenderable *pmr : apmr) pmr->DeleteSubtree();
  phuFloor->DeleteSubtree();
  for (CBaseEntity *pen : apenOwners) pen->Delete();
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
  phy_iMaxThreads = iMaxThreads;
  cld_iMaxThreads = iMaxCollisionThreads;
  prjSetProjectInstance(ppgPrevious);
}
BENCHMARK(BM_VimoMechanismsSettling)->Unit(benchmark::kMicrosecond)->Iterations(MSB_TIMED_STEPS)->Repetitions(3);

#if VIMO_BENCH_BULLET
btCollisionShape *NewBulletShape(const CPrimitiveDesc &pd) {
  switch (pd.pd_prtType) {
    case PRT_BOX: return new btBoxShape(btVector3(pd.pd_fSizeX, pd.pd_fSizeY, pd.pd_fSizeZ) * 0.5f);
    // Bullet's capsule height is that of its cylinder, between the caps.
    case PRT_CAPSULE: return new btCapsuleShape(pd.pd_fSizeX * 0.5f, pd.pd_fSizeY - pd.pd_fSizeX);
    default: return new btSphereShape(pd.pd_fSizeX * 0.5f);
  }
}

void BM_BulletBodiesSettling(benchmark::State &state) {
  SBulletBenchWorld bbw(MSB_GRAVITY, 10);
  btDiscreteDynamicsWorld &world = bbw.bbw_world;
  const FLOAT fSleepTime = gDeactivationTime;
  gDeactivationTime = MSB_SLEEP_TIME;

  std::vector<btCollisionShape *> apShapes;
  std::vector<btRigidBody *> apBodies;
  auto AddBody = [&](btCollisionShape *pShape, FLOAT fMass, const QuatVect &qv) {
    btVector3 vInertia(0, 0, 0);
    if (fMass > 0.0f) pShape->calculateLocalInertia(fMass, vInertia);
    btTransform tr(btQuaternion(qv.q.x, qv.q.y, qv.q.z, qv.q.w), btVector3(qv.v.x, qv.v.y, qv.v.z));
    btRigidBody::btRigidBodyConstructionInfo info(fMass, nullptr, pShape, vInertia);
    info.m_startWorldTransform = tr;
    info.m_friction = MSB_FRICTION;
    info.m_restitution = MSB_BOUNCE;
    info.m_rollingFriction = 0.0f;
    info.m_linearSleepingThreshold = MSB_SLEEP_SPEED;
    info.m_angularSleepingThreshold = MSB_SLEEP_SPEED;
    btRigidBody *pBody = new btRigidBody(info);
    world.addRigidBody(pBody);
    apBodies.push_back(pBody);
    return pBody;
  };
  btCollisionShape *pFloor = new btBoxShape(btVector3(MSB_FLOOR_SIZE * 0.5f, 0.5f, MSB_FLOOR_SIZE * 0.5f));
  apShapes.push_back(pFloor);
  AddBody(pFloor, 0.0f, QuatVect(Quaternion(0, 0, 0, 1), Vector3f(0, -0.5f, 0)));
  btCollisionShape *apShapeKinds[3] = {NewBulletShape(ShapeOf(0)), NewBulletShape(ShapeOf(1)),
                                       NewBulletShape(ShapeOf(2))};
  for (btCollisionShape *pShape : apShapeKinds) apShapes.push_back(pShape);
  for (INDEX i = 0; i < MSB_BODIES; i++) AddBody(apShapeKinds[i % 3], MSB_MASS, PlacementOf(i));

  auto Step = [&]() { world.stepSimulation(MSB_STEP, 0, MSB_STEP); };
  for (INDEX i = 0; i < MSB_WARMUP_STEPS; i++) Step();
  for (auto _ : state) Step();
  btScalar fLowest = 1e9;
  INDEX ctAwake = 0;
  for (size_t i = 1; i < apBodies.size(); i++) {
    fLowest = std::min(fLowest, apBodies[i]->getWorldTransform().getOrigin().y());
    ctAwake += apBodies[i]->isActive() ? 1 : 0;
  }
  state.counters["awake"] = (double)ctAwake;
  if (!(fLowest > 0.0)) state.SkipWithError("bodies fell through the floor");

  for (btRigidBody *pBody : apBodies) {
    world.removeRigidBody(pBody);
    delete pBody;
  }
  for (btCollisionShape *pShape : apShapes) delete pShape;
  gDeactivationTime = fSleepTime;
}
BENCHMARK(BM_BulletBodiesSettling)->Unit(benchmark::kMicrosecond)->Iterations(MSB_TIMED_STEPS)->Repetitions(3);
#endif

}  // namespace
