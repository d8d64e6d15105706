// 1,000 spheres of 1 kg dropped through a force field of 20 x 20 x 20 m
// that pushes up (force 20, field speed 5, damping 0.85), simulated for 5 s
// at 60 steps a second on one thread. Ours: the world's physics step, whose
// force-field pair handler pushes and damps every sphere in the field's box
// (the field's hull set up as the force field entity sets it up). Bullet's
// side: a btDiscreteDynamicsWorld with the same spheres and a btGhostObject
// of the same box, whose overlapping bodies get the same push before each
// step by the usual ghost-object loop: towards the field's speed along its
// direction, the linear velocity damped by exp(-damping x step) and the
// spin by 0.99. The spheres meet each other on both sides. The counters
// show the spheres inside the field's box at the end and their mean height.
//
//   ./VimoBench --benchmark_filter=ForceField

#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Game/Environment/Fields/ForceFieldEntity.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <vector>
#if VIMO_BENCH_BULLET
#include "bench/Physics/BulletBenchWorld.h"
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#endif

namespace {

constexpr INDEX FFB_SPHERES = 1000;
constexpr FLOAT FFB_STEP = 1.0f / 60.0f;
constexpr INDEX FFB_STEPS = 300;  // 5 s
constexpr FLOAT FFB_RADIUS = 0.25f;
constexpr FLOAT FFB_MASS = 1.0f;
constexpr FLOAT FFB_GRAVITY = -10.0f;
constexpr FLOAT FFB_FORCE = 20.0f;
constexpr FLOAT FFB_SPEED = 5.0f;
constexpr FLOAT FFB_DAMPING = 0.85f;
constexpr FLOAT FFB_HALF = 10.0f;  // the field's half size; it stands on y = 0

constexpr SBenchGoal _abgForceField[] = {
  {"force field, 1,000 spheres pushed up for 5 s at 60 Hz ÷ Bullet btGhostObject push loop", "BM_VimoForceField",
   "BM_BulletForceField", 1.0},
};
BENCH_GOALS(_abgForceField);

// Ten layers of 10 x 10 spheres above the field, 1.8 m apart, each layer
// shifted a little so that they do not fall in columns.
Vector3f SpherePosition(INDEX i) {
  const INDEX iLayer = i / 100;
  const INDEX iX = i % 10;
  const INDEX iZ = (i / 10) % 10;
  const FLOAT fShift = (iLayer % 2) * 0.3f - 0.15f;
  return Vector3f(-8.1f + iX * 1.8f + fShift, 2.0f * FFB_HALF + 1.0f + iLayer * 1.8f, -8.1f + iZ * 1.8f - fShift);
}

BOOL InField(const Vector3f &v) {
  return std::fabs(v.x) <= FFB_HALF && std::fabs(v.z) <= FFB_HALF && v.y >= 0.0f && v.y <= 2.0f * FFB_HALF;
}

struct SFieldCounts {
  INDEX fc_ctInField = 0;
  double fc_dMeanHeight = 0.0;
  BOOL fc_bFinite = TRUE;
  void Add(const Vector3f &v) {
    fc_ctInField += InField(v) ? 1 : 0;
    fc_dMeanHeight += v.y / FFB_SPHERES;
    fc_bFinite = fc_bFinite && std::isfinite(v.y);
  }
  void Report(benchmark::State &state) const {
    state.counters["in_field"] = (double)fc_ctInField;
    state.counters["mean_y"] = fc_dMeanHeight;
    if (!fc_bFinite) state.SkipWithError("a sphere left the numbers");
    // Falling through a field that does not push would leave them far below.
    if (!(fc_dMeanHeight > 0.0)) state.SkipWithError("the field did not hold the spheres");
  }
};

void BM_VimoForceField(benchmark::State &state) {
  SFieldCounts fc;
  for (auto _ : state) {
    state.PauseTiming();
    CPhysicsBenchWorld pbw;
    pbw.Start(FFB_STEP, FFB_GRAVITY);
    CForceFieldHull *phuField = new (mdTypeOf<CForceFieldHull>()) CForceFieldHull;
    phuField->hu_boxField = Box3f(-FFB_HALF, -FFB_HALF, -FFB_HALF, FFB_HALF, FFB_HALF, FFB_HALF);
    phuField->hu_vDirection = ffeDirectionOfAngles(0.0f, 90.0f);
    phuField->hu_fForce = FFB_FORCE;
    phuField->hu_fVelocity = FFB_SPEED;
    phuField->hu_fDampingFactor = FFB_DAMPING;
    phuField->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, FFB_HALF, 0)));
    phuField->Activate();
    pbw.Own(phuField);
    const CPrimitiveDesc pdSphere(PRT_SPHERE, FFB_RADIUS * 2, FFB_RADIUS * 2, FFB_RADIUS * 2);
    std::vector<CDynamicBody *> apbo;
    for (INDEX i = 0; i < FFB_SPHERES; i++) {
      CDynamicBody *pbo = pbw.NewBody(pdSphere, FFB_MASS, QuatVect(Quaternion::Identity(), SpherePosition(i)));
      // Only the field damps them, as on Bullet's side.
      pbo->as_ulFlags &= ~(ULONG)ASF_DAMPING;
      apbo.push_back(pbo);
    }
    state.ResumeTiming();
    for (INDEX i = 0; i < FFB_STEPS; i++) pbw.Step();
    state.PauseTiming();
    fc = SFieldCounts();
    for (CDynamicBody *pbo : apbo) fc.Add(pbo->GetAbsolutePlacement().v);
    phuField->DeleteSubtree();
    pbw.Stop();
    state.ResumeTiming();
  }
  fc.Report(state);
}
BENCHMARK(BM_VimoForceField)->Unit(benchmark::kMillisecond)->Iterations(3);

#if VIMO_BENCH_BULLET
// The push of our force-field pair handler on one body in the field.
void PushBody(btRigidBody *pBody, const btVector3 &vDirection, btScalar fDamping) {
  const btVector3 vVelocity = pBody->getLinearVelocity();
  const btScalar fReached = std::clamp(vVelocity.dot(vDirection) / FFB_SPEED, btScalar(0), btScalar(1));
  pBody->setLinearVelocity(vVelocity * fDamping);
  pBody->applyCentralForce(vDirection * (FFB_FORCE * (1 - fReached)));
  pBody->setAngularVelocity(pBody->getAngularVelocity() * btScalar(0.99));
}

void BM_BulletForceField(benchmark::State &state) {
  SFieldCounts fc;
  const btScalar fDamping = std::exp(-FFB_DAMPING * FFB_STEP);
  const btVector3 vDirection(0, 1, 0);
  btSphereShape shSphere(FFB_RADIUS);
  btBoxShape shField(btVector3(FFB_HALF, FFB_HALF, FFB_HALF));
  btVector3 vInertia;
  shSphere.calculateLocalInertia(FFB_MASS, vInertia);
  for (auto _ : state) {
    state.PauseTiming();
    SBulletBenchWorld bbw(FFB_GRAVITY, 10);
    btDiscreteDynamicsWorld &world = bbw.bbw_world;
    btGhostPairCallback gpc;
    bbw.bbw_broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&gpc);
    btGhostObject goField;
    goField.setCollisionShape(&shField);
    goField.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, FFB_HALF, 0)));
    goField.setCollisionFlags(goField.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(&goField, btBroadphaseProxy::SensorTrigger,
                             btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
    std::vector<btRigidBody *> apBodies;
    for (INDEX i = 0; i < FFB_SPHERES; i++) {
      const Vector3f v = SpherePosition(i);
      btRigidBody::btRigidBodyConstructionInfo info(FFB_MASS, nullptr, &shSphere, vInertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(v.x, v.y, v.z));
      btRigidBody *pBody = new btRigidBody(info);
      pBody->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(pBody);
      apBodies.push_back(pBody);
    }
    state.ResumeTiming();
    for (INDEX iStep = 0; iStep < FFB_STEPS; iStep++) {
      for (int i = 0; i < goField.getNumOverlappingObjects(); i++) {
        btRigidBody *pBody = btRigidBody::upcast(goField.getOverlappingObject(i));
        if (pBody != nullptr) PushBody(pBody, vDirection, fDamping);
      }
      world.stepSimulation(FFB_STEP, 0, FFB_STEP);
    }
    state.PauseTiming();
    fc = SFieldCounts();
    for (btRigidBody *pBody : apBodies) {
      const btVector3 &v = pBody->getWorldTransform().getOrigin();
      fc.Add(Vector3f(v.x(), v.y(), v.z()));
    }
    world.removeCollisionObject(&goField);
    bbw.DeleteAll({}, apBodies);
    state.ResumeTiming();
  }
  fc.Report(state);
}
BENCHMARK(BM_BulletForceField)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

}  // namespace
