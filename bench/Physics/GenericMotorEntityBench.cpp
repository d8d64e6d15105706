// 200 boxes of 1 kg, each hanging from the world on a generic motor entity
// that drives it to a target offset on X, Y and Z (force 500, 1 unit/s) and
// a target heading and pitch (torque 200, 45 degrees/s), inside stops of 1
// unit and 60 degrees either way: 5 s at 60 steps a second without
// collision. The engine's physics step with the motors driven through the
// entity's script setters, against ODE's linear motor and Euler angular
// motor on the same boxes with the same stops, forces and speed limits,
// their speeds steered towards the targets each step as the engine's drive
// rows do, stepped by dWorldQuickStep at 20 iterations.

#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Game/WorldObjects/Joints/GenericMotorEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Joints/Kinds/GenericMotorJoint.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <benchmark/benchmark.h>
#include <ode/ode.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr INDEX GEB_MOTORS = 200;
constexpr INDEX GEB_ROW = 20;
constexpr FLOAT GEB_SPACING = 3.0f;
constexpr FLOAT GEB_HEIGHT = 10.0f;
constexpr FLOAT GEB_STEP = 1.0f / 60.0f;
constexpr INDEX GEB_STEPS = 300;  // 5 s
constexpr FLOAT GEB_GRAVITY = -9.81f;
constexpr FLOAT GEB_MASS = 1.0f;
constexpr FLOAT GEB_SIZE = 0.5f;
constexpr FLOAT GEB_FORCE = 500.0f;
constexpr FLOAT GEB_TORQUE = 200.0f;
constexpr FLOAT GEB_SPEED = 1.0f;              // units a second
constexpr FLOAT GEB_ANGULAR_SPEED_DEG = 45.0f;  // degrees a second
constexpr FLOAT GEB_LINEAR_STOP = 1.0f;
constexpr FLOAT GEB_ANGULAR_STOP_DEG = 60.0f;
constexpr FLOAT GEB_TARGET[3] = {0.5f, -0.3f, 0.4f};
constexpr FLOAT GEB_HEADING_DEG = 30.0f;
constexpr FLOAT GEB_PITCH_DEG = 20.0f;
constexpr FLOAT GEB_DEG = 3.1415927f / 180.0f;
// The error gain of the engine's joint rows.
constexpr FLOAT GEB_ERROR_GAIN = 0.2f;

constexpr SBenchGoal _abgGenericMotorEntities[] = {
  {"5 s of 200 boxes driven to five-axis targets by generic motor entities ÷ ODE linear and Euler angular motors",
   "BM_VimoGenericMotorEntities", "BM_ODEMotorEntities", 1.0},
};
BENCH_GOALS(_abgGenericMotorEntities);

Vector3f StartOf(INDEX i) {
  return Vector3f(GEB_SPACING * (i % GEB_ROW), GEB_HEIGHT, GEB_SPACING * (i / GEB_ROW));
}

// How far the boxes ended from their targets, averaged over the three
// offsets (units) and the two angles (radians).
struct SMiss {
  double ms_dLinear = 0.0;
  double ms_dAngular = 0.0;
};

void CheckMiss(benchmark::State &state, const SMiss &ms) {
  state.counters["linear_miss"] = ms.ms_dLinear;
  state.counters["angular_miss"] = ms.ms_dAngular;
  if (!(ms.ms_dLinear < 0.02 && ms.ms_dAngular < 0.02)) state.SkipWithError("the boxes did not reach their targets");
}

void BM_VimoGenericMotorEntities(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    CPhysicsBenchWorld pbw;
    pbw.Start(GEB_STEP, GEB_GRAVITY);
    if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
    CGenericMotorProperties *pgmp = new (mdTypeOf<CGenericMotorProperties>()) CGenericMotorProperties;
    CGenericMotorJointTemplate &jt = *pgmp->ep_pjtGenMotor;
    jt.jt_fLo_H = jt.jt_fLo_P = -GEB_ANGULAR_STOP_DEG;
    jt.jt_fHi_H = jt.jt_fHi_P = GEB_ANGULAR_STOP_DEG;
    jt.jt_fLo_X = jt.jt_fLo_Y = jt.jt_fLo_Z = -GEB_LINEAR_STOP;
    jt.jt_fHi_X = jt.jt_fHi_Y = jt.jt_fHi_Z = GEB_LINEAR_STOP;
    const CPrimitiveDesc pdBox(PRT_BOX, GEB_SIZE, GEB_SIZE, GEB_SIZE);
    std::vector<CDynamicBody *> apbo;
    std::vector<CGenericMotorEntity *> apen;
    for (INDEX i = 0; i < GEB_MOTORS; i++) {
      CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
      pbo->SetMass(pdBox, GEB_MASS);
      pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), StartOf(i)));
      pbo->Activate();
      pgmp->SetPlacement(QuatVect(Quaternion::Identity(), StartOf(i)));
      CGenericMotorEntity *pen = new (mdTypeOf<CGenericMotorEntity>()) CGenericMotorEntity;
      wldAddEntity(pen);
      pen->OnCreate(pgmp);
      // The box belongs to no entity with parts: the joint takes it directly.
      pen->en_pjoJoint->Attach(pen, pbo, nullptr, pen->en_qvPlacement);
      pen->SetForceX(GEB_FORCE);
      pen->SetForceY(GEB_FORCE);
      pen->SetForceZ(GEB_FORCE);
      pen->SetVelocityX(GEB_SPEED);
      pen->SetVelocityY(GEB_SPEED);
      pen->SetVelocityZ(GEB_SPEED);
      pen->SetPositionX(GEB_TARGET[0]);
      pen->SetPositionY(GEB_TARGET[1]);
      pen->SetPositionZ(GEB_TARGET[2]);
      pen->SetTorqueH(GEB_TORQUE);
      pen->SetTorqueP(GEB_TORQUE);
      pen->SetAngVelocityH(GEB_ANGULAR_SPEED_DEG);
      pen->SetAngVelocityP(GEB_ANGULAR_SPEED_DEG);
      pen->SetPositionH(GEB_HEADING_DEG);
      pen->SetPositionP(GEB_PITCH_DEG);
      apbo.push_back(pbo);
      apen.push_back(pen);
    }
    state.ResumeTiming();
    for (INDEX iStep = 0; iStep < GEB_STEPS; iStep++) pbw.Step();
    state.PauseTiming();
    SMiss ms;
    for (INDEX i = 0; i < GEB_MOTORS; i++) {
      const QuatVect &qv = apbo[i]->as_qvAbsPlacement;
      const Vector3f vOffset = qv.v - StartOf(i);
      for (INDEX a = 0; a < 3; a++) ms.ms_dLinear += std::fabs((&vOffset.x)[a] - GEB_TARGET[a]) / (3.0 * GEB_MOTORS);
      const Quaternion qFrame = apen[i]->en_pjoJoint->jo_qvPosInSrc.q;
      const Quaternion qSrc = qv.q * qFrame;
      const Quaternion qDst = apen[i]->en_pjoJoint->jo_qvPosInDst.q;
      const FLOAT fH = CGenericMotorJoint::HeadingAngle(qSrc, qDst);
      const FLOAT fP = CGenericMotorJoint::PitchAngle(qSrc, qDst);
      ms.ms_dAngular += std::fabs(std::remainder(fH - GEB_HEADING_DEG * GEB_DEG, 2.0 * 3.14159265)) / (2.0 * GEB_MOTORS);
      ms.ms_dAngular += std::fabs(std::remainder(fP - GEB_PITCH_DEG * GEB_DEG, 2.0 * 3.14159265)) / (2.0 * GEB_MOTORS);
    }
    CheckMiss(state, ms);
    for (CGenericMotorEntity *pen : apen) pen->Delete();
    for (CDynamicBody *pbo : apbo) pbo->DeleteSubtree();
    mdDeleteObject(mdTypeOf<CGenericMotorProperties>(), pgmp);
    pbw.Stop();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VimoGenericMotorEntities)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// A speed towards the target as the engine's drive row asks it: the error
// gain's share of the error per step, within the speed limit.
dReal SteeredSpeed(dReal dError, dReal dLimit) {
  return std::clamp<dReal>(GEB_ERROR_GAIN / GEB_STEP * dError, -dLimit, dLimit);
}

void BM_ODEMotorEntities(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    CODEBenchWorld obw;
    obw.Start(GEB_STEP, GEB_GRAVITY);
    dWorldSetQuickStepNumIterations(obw.obw_world, 20);
    std::vector<dBodyID> abody;
    std::vector<dJointID> alm, aam;
    const dReal dAngSpeed = GEB_ANGULAR_SPEED_DEG * GEB_DEG;
    for (INDEX i = 0; i < GEB_MOTORS; i++) {
      const Vector3f v = StartOf(i);
      dBodyID body = dBodyCreate(obw.obw_world);
      dMass mass;
      dMassSetBoxTotal(&mass, GEB_MASS, GEB_SIZE, GEB_SIZE, GEB_SIZE);
      dBodySetMass(body, &mass);
      dBodySetPosition(body, v.x, v.y, v.z);
      dJointID lm = dJointCreateLMotor(obw.obw_world, nullptr);
      dJointAttach(lm, body, nullptr);
      dJointSetLMotorNumAxes(lm, 3);
      dJointSetLMotorAxis(lm, 0, 0, 1, 0, 0);
      dJointSetLMotorAxis(lm, 1, 0, 0, 1, 0);
      dJointSetLMotorAxis(lm, 2, 0, 0, 0, 1);
      const int aiLinear[3][3] = {{dParamFMax, dParamLoStop, dParamHiStop},
                                  {dParamFMax2, dParamLoStop2, dParamHiStop2},
                                  {dParamFMax3, dParamLoStop3, dParamHiStop3}};
      for (const auto &ai : aiLinear) {
        dJointSetLMotorParam(lm, ai[0], GEB_FORCE);
        dJointSetLMotorParam(lm, ai[1], -GEB_LINEAR_STOP);
        dJointSetLMotorParam(lm, ai[2], GEB_LINEAR_STOP);
      }
      // Euler mode: the pitch about the box's X (axis 0 on the box), the
      // heading about the world's Y (axis 2 on the world).
      dJointID am = dJointCreateAMotor(obw.obw_world, nullptr);
      dJointAttach(am, body, nullptr);
      dJointSetAMotorMode(am, dAMotorEuler);
      dJointSetAMotorAxis(am, 0, 1, 1, 0, 0);
      dJointSetAMotorAxis(am, 2, 2, 0, 1, 0);
      for (const auto &ai : {std::pair<int, int>{dParamFMax, dParamLoStop}, {dParamFMax3, dParamLoStop3}}) {
        dJointSetAMotorParam(am, ai.first, GEB_TORQUE);
        dJointSetAMotorParam(am, ai.second, -GEB_ANGULAR_STOP_DEG * GEB_DEG);
      }
      dJointSetAMotorParam(am, dParamHiStop, GEB_ANGULAR_STOP_DEG * GEB_DEG);
      dJointSetAMotorParam(am, dParamHiStop3, GEB_ANGULAR_STOP_DEG * GEB_DEG);
      abody.push_back(body);
      alm.push_back(lm);
      aam.push_back(am);
    }
    const int aiVel[3] = {dParamVel, dParamVel2, dParamVel3};
    state.ResumeTiming();
    for (INDEX iStep = 0; iStep < GEB_STEPS; iStep++) {
      for (INDEX i = 0; i < GEB_MOTORS; i++) {
        const dReal *pdPos = dBodyGetPosition(abody[i]);
        const Vector3f v = StartOf(i);
        const dReal adOffset[3] = {pdPos[0] - v.x, pdPos[1] - v.y, pdPos[2] - v.z};
        for (INDEX a = 0; a < 3; a++) {
          dJointSetLMotorParam(alm[i], aiVel[a], SteeredSpeed(GEB_TARGET[a] - adOffset[a], GEB_SPEED));
        }
        const dReal dPitch = dJointGetAMotorAngle(aam[i], 0);
        const dReal dHeading = dJointGetAMotorAngle(aam[i], 2);
        dJointSetAMotorParam(aam[i], dParamVel, SteeredSpeed(GEB_PITCH_DEG * GEB_DEG - dPitch, dAngSpeed));
        dJointSetAMotorParam(aam[i], dParamVel3, SteeredSpeed(GEB_HEADING_DEG * GEB_DEG - dHeading, dAngSpeed));
      }
      obw.Step();
    }
    state.PauseTiming();
    SMiss ms;
    for (INDEX i = 0; i < GEB_MOTORS; i++) {
      const dReal *pdPos = dBodyGetPosition(abody[i]);
      const Vector3f v = StartOf(i);
      const dReal adOffset[3] = {pdPos[0] - v.x, pdPos[1] - v.y, pdPos[2] - v.z};
      for (INDEX a = 0; a < 3; a++) ms.ms_dLinear += std::fabs(adOffset[a] - GEB_TARGET[a]) / (3.0 * GEB_MOTORS);
      ms.ms_dAngular += std::fabs(dJointGetAMotorAngle(aam[i], 0) - GEB_PITCH_DEG * GEB_DEG) / (2.0 * GEB_MOTORS);
      ms.ms_dAngular += std::fabs(dJointGetAMotorAngle(aam[i], 2) - GEB_HEADING_DEG * GEB_DEG) / (2.0 * GEB_MOTORS);
    }
    CheckMiss(state, ms);
    obw.Stop();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ODEMotorEntities)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
