// 1,000 spheres (radius 0.25, 1 m apart on a 32 x 32 grid) resting on a
// floor inside one touch field (a 34 x 2 x 34 m box), stepped at 0.01 s on
// one thread, 1,000 timed steps after a warm-up second.
//
// Ours is the world's physics step (the field's hull reports the spheres it
// touches) and the field's step (enter and exit bookkeeping over both
// handle arrays). Bullet's is stepSimulation of a btDiscreteDynamicsWorld
// with a btDbvtBroadphase and a btPairCachingGhostObject of the same box,
// then the usual walk of the ghost's overlapping pairs: each pair's contact
// manifolds, a sphere counting as inside when one of its points is at or
// below zero distance. The spheres are kept awake on both sides (resting,
// as players standing in a field are awake). The counters show the spheres
// inside per step.
#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Game/LevelLogic/Logic/VQ1TouchFieldEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Tests/LevelLogic/Logic/TouchFieldModels.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Simulation/Simulation.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#endif

namespace {

constexpr SBenchGoal _abgTouchField[] = {
  {"touch field, 1,000 resting spheres, physics step + field step ÷ Bullet stepSimulation + ghost pair walk",
   "BM_VimoTouchField", "BM_BulletTouchField", 1.0},
};
BENCH_GOALS(_abgTouchField);

constexpr INDEX TFB_SPHERES = 1000;
constexpr INDEX TFB_ROW = 32;
constexpr FLOAT TFB_SPACING = 1.0f;
constexpr FLOAT TFB_RADIUS = 0.25f;
constexpr FLOAT TFB_MASS = 1.0f;
constexpr FLOAT TFB_STEP = 0.01f;
constexpr FLOAT TFB_GRAVITY = -30.0f;
constexpr INDEX TFB_WARMUP_STEPS = 100;
constexpr INDEX TFB_TIMED_STEPS = 1000;
const Vector3f tfb_vFieldCentre(0.0f, 1.0f, 0.0f);
const Vector3f tfb_vFieldSize(34.0f, 2.0f, 34.0f);

Vector3f SpherePosition(INDEX i) {
  const FLOAT fHalf = (TFB_ROW - 1) * TFB_SPACING * 0.5f;
  return Vector3f((i % TFB_ROW) * TFB_SPACING - fHalf, TFB_RADIUS, (i / TFB_ROW) * TFB_SPACING - fHalf);
}

// A sphere's entity: what the field counts.
class CTfbBall : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTfbBall>(); }
};

constexpr SDeclRecord _adrTouchFieldBench[] = {
  mdStruct<CTfbBall>("CTfbBall").Base("SBaseEntity"),
};
MD_DECLARE_BLOCK("TouchFieldBench", "TouchFieldBench", _adrTouchFieldBench);

void BM_VimoTouchField(benchmark::State &state) {
  CPhysicsBenchWorld pbw;
  pbw.Start(TFB_STEP, TFB_GRAVITY);
  for (const char *strModule : {"ScriptLua", "BrovikVimo_Project", "TouchFieldBench"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  prjRegisterCollisionCategories();
  // Contacts are told only while a game's clock runs: a simulation of the
  // world is current. It stays (with the world) until the process ends.
  CSimulation *psim = memNewObject<CSimulation>();
  psim->sim_pwoWorld = pbw.pbw_pwo;
  simSetCurrentSimulation(psim);
  pbw.StaticBox(Vector3f(0, -0.5f, 0), Vector3f(40, 1, 40))->SetCollisionType(CCollisionCategory("solid"));
  const CPrimitiveDesc pdSphere(PRT_SPHERE, TFB_RADIUS * 2, TFB_RADIUS * 2, TFB_RADIUS * 2);
  const CCollisionCategory caCharacter("character");
  std::vector<CTfbBall *> apen;
  std::vector<CHull *> aphu;
  std::vector<CDynamicBody *> apbo;
  for (INDEX i = 0; i < TFB_SPHERES; i++) {
    CDynamicBody *pbo = pbw.NewBody(pdSphere, TFB_MASS, QuatVect(Quaternion(0, 0, 0, 1), SpherePosition(i)));
    apbo.push_back(pbo);
    CTfbBall *pen = memNewTypedObject<CTfbBall>(mdTypeOf<CTfbBall>());
    wldAddEntity(pen);
    apen.push_back(pen);
    for (CAspect *pas = pbo->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
      if (CHull *phu = dynamic_cast<CHull *>(pas)) {
        phu->SetCollisionType(caCharacter);
        phu->as_penOwner = pen;
        aphu.push_back(phu);
      }
    }
  }
  CVQ1TouchFieldProperties *ptfp = new (mdTypeOf<CVQ1TouchFieldProperties>()) CVQ1TouchFieldProperties;
  ptfp->ep_pmcModel = tftNewBoxFieldModel(tfb_vFieldSize);
  ptfp->ep_bPlayersOnly = FALSE;
  ptfp->SetPlacement(QuatVect(Quaternion::Identity(), tfb_vFieldCentre));
  CVQ1TouchFieldEntity *penField = new (mdTypeOf<CVQ1TouchFieldEntity>()) CVQ1TouchFieldEntity;
  wldAddEntity(penField);
  penField->OnCreate(ptfp);
  penField->OnUpdateProperties(ptfp);
  auto Step = [&]() {
    // Resting, but kept awake, as walking players are.
    for (CDynamicBody *pbo : apbo) pbo->WakeUp();
    pbw.Step();
    penField->OnStep();
  };
  for (INDEX i = 0; i < TFB_WARMUP_STEPS; i++) Step();
  SQUAD ctInside = 0;
  for (auto _ : state) {
    Step();
    // The previous array now holds this step's touchers.
    ctInside += penField->en_aeaTouchedEntities[1 - penField->en_iActiveTouchedEntitiesArray].Count();
  }
  state.counters["inside"] = benchmark::Counter((double)ctInside, benchmark::Counter::kAvgIterations);
  simSetCurrentSimulation(nullptr);
  wldSetCurrentWorld(pbw.pbw_pwo, FALSE);
  penField->Delete();
  obDeleteObject(ptfp);
  // The hulls go before their owners; the bodies go with the world.
  for (CHull *phu : aphu) phu->DeleteSubtree();
  for (CTfbBall *pen : apen) pen->Delete();
  pbw.Stop();
}
BENCHMARK(BM_VimoTouchField)->Unit(benchmark::kMicrosecond)->Iterations(TFB_TIMED_STEPS);

#if VIMO_BENCH_BULLET
void BM_BulletTouchField(benchmark::State &state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btGhostPairCallback ghostPairs;
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, TFB_GRAVITY, 0));
  world.getSolverInfo().m_numIterations = 10;

  btBoxShape shapeFloor(btVector3(20, 0.5f, 20));
  btRigidBody bodyFloor(0.0f, nullptr, &shapeFloor);
  bodyFloor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  world.addRigidBody(&bodyFloor);

  btSphereShape shapeSphere(TFB_RADIUS);
  btVector3 vInertia(0, 0, 0);
  shapeSphere.calculateLocalInertia(TFB_MASS, vInertia);
  std::vector<std::unique_ptr<btRigidBody>> apbody;
  for (INDEX i = 0; i < TFB_SPHERES; i++) {
    const Vector3f v = SpherePosition(i);
    btRigidBody::btRigidBodyConstructionInfo ci(TFB_MASS, nullptr, &shapeSphere, vInertia);
    ci.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(v.x, v.y, v.z));
    ci.m_friction = 0.5f;
    ci.m_linearDamping = 0.5f;
    ci.m_angularDamping = 0.5f;
    apbody.push_back(std::make_unique<btRigidBody>(ci));
    apbody.back()->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(apbody.back().get());
  }

  btBoxShape shapeField(btVector3(tfb_vFieldSize.x * 0.5f, tfb_vFieldSize.y * 0.5f, tfb_vFieldSize.z * 0.5f));
  btPairCachingGhostObject ghost;
  ghost.setCollisionShape(&shapeField);
  ghost.setWorldTransform(
    btTransform(btQuaternion::getIdentity(), btVector3(tfb_vFieldCentre.x, tfb_vFieldCentre.y, tfb_vFieldCentre.z)));
  ghost.setCollisionFlags(ghost.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  world.addCollisionObject(&ghost, btBroadphaseProxy::SensorTrigger,
                           btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);

  btManifoldArray aManifolds;
  auto Step = [&]() {
    world.stepSimulation(TFB_STEP, 0, TFB_STEP);
    INDEX ctInside = 0;
    btBroadphasePairArray &aPairs = ghost.getOverlappingPairCache()->getOverlappingPairArray();
    for (int iPair = 0; iPair < aPairs.size(); iPair++) {
      btBroadphasePair &bp = aPairs[iPair];
      const btCollisionObject *pcoOther = static_cast<const btCollisionObject *>(
        bp.m_pProxy0->m_clientObject == &ghost ? bp.m_pProxy1->m_clientObject : bp.m_pProxy0->m_clientObject);
      if (pcoOther == &bodyFloor) continue;
      btBroadphasePair *pbpWorld = world.getPairCache()->findPair(bp.m_pProxy0, bp.m_pProxy1);
      if (pbpWorld == nullptr || pbpWorld->m_algorithm == nullptr) continue;
      aManifolds.resize(0);
      pbpWorld->m_algorithm->getAllContactManifolds(aManifolds);
      BOOL bInside = FALSE;
      for (int iManifold = 0; iManifold < aManifolds.size() && !bInside; iManifold++) {
        const btPersistentManifold *pm = aManifolds[iManifold];
        for (int iPoint = 0; iPoint < pm->getNumContacts() && !bInside; iPoint++) {
          if (pm->getContactPoint(iPoint).getDistance() <= 0.0f) bInside = TRUE;
        }
      }
      ctInside += bInside ? 1 : 0;
    }
    return ctInside;
  };
  for (INDEX i = 0; i < TFB_WARMUP_STEPS; i++) Step();
  SQUAD ctInside = 0;
  for (auto _ : state) ctInside += Step();
  state.counters["inside"] = benchmark::Counter((double)ctInside, benchmark::Counter::kAvgIterations);

  world.removeCollisionObject(&ghost);
  for (std::unique_ptr<btRigidBody> &pbody : apbody) world.removeRigidBody(pbody.get());
  world.removeRigidBody(&bodyFloor);
}
BENCHMARK(BM_BulletTouchField)->Unit(benchmark::kMicrosecond)->Iterations(TFB_TIMED_STEPS);
#endif

}  // namespace
