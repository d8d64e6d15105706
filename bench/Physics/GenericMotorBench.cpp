// 1,000 pairs of boxes falling freely, each pair joined by a generic motor
// joint that drives all five axes (three translations, heading and pitch)
// into their stops, stepped at 0.01 s on one thread without collision: the
// time of one physics step once every axis rests against a stop. The
// engine's physics step with its generic motor joints against Bullet's
// btGeneric6DofSpring2Constraint with motors and limits on the same axes
// under the sequential-impulse solver at 10 iterations.

#include "bench/Runner/BenchGoals.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Joints/Kinds/GenericMotorJoint.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>
#if VIMO_BENCH_BULLET
#include "bench/Physics/BulletBenchWorld.h"
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#endif

namespace {

constexpr INDEX GMB_PAIRS = 1000;
constexpr INDEX GMB_ROW = 40;             // pairs per row of the grid
constexpr FLOAT GMB_SPACING = 3.0f;
constexpr FLOAT GMB_BASE_MASS = 2.0f;
constexpr FLOAT GMB_LOAD_MASS = 1.0f;
constexpr FLOAT GMB_LOAD_ABOVE = 0.6f;    // the load's centre above the base's
constexpr FLOAT GMB_LINEAR_STOP = 0.3f;   // units either way
constexpr FLOAT GMB_ANGULAR_STOP = 0.5f;  // radians either way
constexpr FLOAT GMB_FORCE = 1000.0f;
constexpr FLOAT GMB_STEP = 0.01f;
constexpr FLOAT GMB_GRAVITY = -30.0f;
constexpr INDEX GMB_WARMUP_STEPS = 50;    // every axis reaches its stop
constexpr INDEX GMB_TIMED_STEPS = 50;
// The drive speeds of X, Y, Z, heading and pitch.
constexpr FLOAT GMB_VELOCITY[5] = {1.0f, -1.0f, 0.8f, 1.5f, -1.5f};

constexpr SBenchGoal _abgGenericMotors[] = {
  {"physics step, 1,000 box pairs on five-axis generic motors at their stops ÷ Bullet 6-DOF spring2 motors",
   "BM_VimoGenericMotors", "BM_BulletGenericMotors", 1.0},
};
BENCH_GOALS(_abgGenericMotors);

Vector3f BaseOf(INDEX iPair) {
  return Vector3f(GMB_SPACING * (iPair % GMB_ROW), 100.0f, GMB_SPACING * (iPair / GMB_ROW));
}
Vector3f LoadOf(INDEX iPair) { return BaseOf(iPair) + Vector3f(0, GMB_LOAD_ABOVE, 0); }

struct SJointDeleter {
  void operator()(CJoint *pjo) const { mdDeleteObject(pjo->mdGetDataType(), pjo); }
};

// How far the loads moved from their bases' frames, averaged: every axis at
// its stop gives about the stops.
template<class F> FLOAT MeanOffset(F GetOffset) {
  FLOAT fSum = 0.0f;
  for (INDEX i = 0; i < GMB_PAIRS; i++) fSum += GetOffset(i);
  return fSum / GMB_PAIRS;
}

void BM_VimoGenericMotors(benchmark::State &state) {
  CPhysicsBenchWorld pbw;
  pbw.Start(GMB_STEP, GMB_GRAVITY);

  CGenericMotorJointTemplate jt;
  const FLOAT fStopDegrees = GMB_ANGULAR_STOP * 180.0f / 3.1415927f;
  jt.jt_fLo_H = jt.jt_fLo_P = -fStopDegrees;
  jt.jt_fHi_H = jt.jt_fHi_P = fStopDegrees;
  jt.jt_fLo_X = jt.jt_fLo_Y = jt.jt_fLo_Z = -GMB_LINEAR_STOP;
  jt.jt_fHi_X = jt.jt_fHi_Y = jt.jt_fHi_Z = GMB_LINEAR_STOP;
  std::vector<CBody *> apbo;
  std::vector<CJoint *> apjo;
  const CPrimitiveDesc pdBase(PRT_BOX, 1.0f, 0.2f, 1.0f);
  const CPrimitiveDesc pdLoad(PRT_BOX, 0.5f, 0.5f, 0.5f);
  for (INDEX i = 0; i < GMB_PAIRS; i++) {
    CDynamicBody *pboBase = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    pboBase->SetMass(pdBase, GMB_BASE_MASS);
    pboBase->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), BaseOf(i)));
    pboBase->Activate();
    CDynamicBody *pboLoad = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    pboLoad->SetMass(pdLoad, GMB_LOAD_MASS);
    pboLoad->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), LoadOf(i)));
    pboLoad->Activate();
    CGenericMotorJoint *pjo = static_cast<CGenericMotorJoint *>(jt.CreateJoint());
    pjo->Attach(nullptr, pboLoad, pboBase, QuatVect(Quaternion::Identity(), LoadOf(i)));
    CJointLimit *apjol[5] = {&pjo->jo_jolXAxisLimit, &pjo->jo_jolYAxisLimit, &pjo->jo_jolZAxisLimit,
                             &pjo->jo_jolHeadingLimit, &pjo->jo_jolPitchLimit};
    for (INDEX a = 0; a < 5; a++) {
      apjol[a]->SetMaxForce(GMB_FORCE);
      apjol[a]->SetVelocity(GMB_VELOCITY[a]);
    }
    pjo->WakeBodies();
    apbo.push_back(pboBase);
    apbo.push_back(pboLoad);
    apjo.push_back(pjo);
  }
  for (INDEX i = 0; i < GMB_WARMUP_STEPS; i++) pbw.Step();
  for (auto _ : state) pbw.Step();
  // Each load pushed to its stops on the three translations.
  const FLOAT fOffset = MeanOffset([&](INDEX i) {
    const QuatVect &qvBase = apbo[(size_t)i * 2]->as_qvAbsPlacement;
    const QuatVect &qvLoad = apbo[(size_t)i * 2 + 1]->as_qvAbsPlacement;
    const Vector3f v = qvBase.q.Conjugate().Rotate(qvLoad.v - qvBase.v) - Vector3f(0, GMB_LOAD_ABOVE, 0);
    return (std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z)) / 3.0f;
  });
  state.counters["offset"] = (double)fOffset;
  if (!(std::fabs(fOffset - GMB_LINEAR_STOP) < 0.1f)) state.SkipWithError("the motors did not reach their stops");

  for (CJoint *pjo : apjo) SJointDeleter()(pjo);
  for (CBody *pbo : apbo) pbo->DeleteSubtree();
  pbw.Stop();
}
BENCHMARK(BM_VimoGenericMotors)->Unit(benchmark::kMicrosecond)->Iterations(GMB_TIMED_STEPS)->Repetitions(3);

#if VIMO_BENCH_BULLET
void BM_BulletGenericMotors(benchmark::State &state) {
  SBulletBenchWorld bbw(GMB_GRAVITY, 10);
  btDiscreteDynamicsWorld &world = bbw.bbw_world;
  btBoxShape shBase(btVector3(1.0f, 0.2f, 1.0f) * 0.5f);
  btBoxShape shLoad(btVector3(0.5f, 0.5f, 0.5f) * 0.5f);
  std::vector<btRigidBody *> apBodies;
  std::vector<btTypedConstraint *> apJoints;
  // Nothing collides: the pairs meet only through their joints.
  auto AddBody = [&](btBoxShape &sh, FLOAT fMass, const Vector3f &v) {
    btVector3 vInertia(0, 0, 0);
    sh.calculateLocalInertia(fMass, vInertia);
    btRigidBody::btRigidBodyConstructionInfo info(fMass, nullptr, &sh, vInertia);
    info.m_startWorldTransform = btTransform(btQuaternion(0, 0, 0, 1), btVector3(v.x, v.y, v.z));
    btRigidBody *pBody = new btRigidBody(info);
    pBody->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(pBody, 0, 0);
    apBodies.push_back(pBody);
    return pBody;
  };
  for (INDEX i = 0; i < GMB_PAIRS; i++) {
    btRigidBody *pBase = AddBody(shBase, GMB_BASE_MASS, BaseOf(i));
    btRigidBody *pLoad = AddBody(shLoad, GMB_LOAD_MASS, LoadOf(i));
    // The frame at the load's centre: the load is A, the base B.
    const btTransform trInLoad(btQuaternion(0, 0, 0, 1), btVector3(0, 0, 0));
    const btTransform trInBase(btQuaternion(0, 0, 0, 1), btVector3(0, GMB_LOAD_ABOVE, 0));
    btGeneric6DofSpring2Constraint *pjo = new btGeneric6DofSpring2Constraint(*pLoad, *pBase, trInLoad, trInBase);
    pjo->setLinearLowerLimit(btVector3(-GMB_LINEAR_STOP, -GMB_LINEAR_STOP, -GMB_LINEAR_STOP));
    pjo->setLinearUpperLimit(btVector3(GMB_LINEAR_STOP, GMB_LINEAR_STOP, GMB_LINEAR_STOP));
    // Pitch about x and heading about y limited; the roll about z is free.
    pjo->setAngularLowerLimit(btVector3(-GMB_ANGULAR_STOP, -GMB_ANGULAR_STOP, 1.0f));
    pjo->setAngularUpperLimit(btVector3(GMB_ANGULAR_STOP, GMB_ANGULAR_STOP, -1.0f));
    const FLOAT afVelocity[5] = {GMB_VELOCITY[0], GMB_VELOCITY[1], GMB_VELOCITY[2], GMB_VELOCITY[4], GMB_VELOCITY[3]};
    for (INDEX a = 0; a < 5; a++) {
      pjo->enableMotor(a, true);
      pjo->setTargetVelocity(a, afVelocity[a]);
      pjo->setMaxMotorForce(a, GMB_FORCE);
    }
    world.addConstraint(pjo, true);
    apJoints.push_back(pjo);
  }
  auto Step = [&]() { world.stepSimulation(GMB_STEP, 0, GMB_STEP); };
  for (INDEX i = 0; i < GMB_WARMUP_STEPS; i++) Step();
  for (auto _ : state) Step();
  const FLOAT fOffset = MeanOffset([&](INDEX i) {
    const btTransform &trBase = apBodies[(size_t)i * 2]->getWorldTransform();
    const btVector3 v =
      trBase.invXform(apBodies[(size_t)i * 2 + 1]->getWorldTransform().getOrigin()) - btVector3(0, GMB_LOAD_ABOVE, 0);
    return (FLOAT)(std::fabs(v.x()) + std::fabs(v.y()) + std::fabs(v.z())) / 3.0f;
  });
  state.counters["offset"] = (double)fOffset;
  if (!(std::fabs(fOffset - GMB_LINEAR_STOP) < 0.1f)) state.SkipWithError("the motors did not reach their stops");
  bbw.DeleteAll(apJoints, apBodies);
}
BENCHMARK(BM_BulletGenericMotors)->Unit(benchmark::kMicrosecond)->Iterations(GMB_TIMED_STEPS)->Repetitions(3);
#endif

}  // namespace
