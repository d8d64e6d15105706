// One 0.01 s simulation step of 100 booted wheeled vehicle puppets (a box
// chassis on four wheel joints, the front two steering, the rear two
// driving) driving circles on a box floor: every car's OnStep with its
// control law, then the physics step. The peer is 100 ODE cars of the same
// chassis and wheels, the same masses, suspension and motor limits, on four
// hinge-2 joints: the same control law written into the joints' motors,
// then its collision pass and dWorldQuickStep on the same floor. Both sides
// step at the same fixed step on one thread; the scenes are built once a
// run, warmed up, and timed step by step.

#include "bench/Runner/BenchGoals.h"
#include "bench/Game/PuppetBenchWorld.h"
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetParams.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/PuppetKinds/Vehicles/Wheeled/WheeledCarModel.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <benchmark/benchmark.h>
#include "bench/Physics/OdeContacts.h"
#include <ode/ode.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr INDEX WVB_CARS = 100;
constexpr INDEX WVB_COLUMNS = 10;           // 10 x 10 cells
constexpr FLOAT WVB_CELL = 50.0f;           // metres between cars: their circles never meet
constexpr FLOAT WVB_STEP = 0.01f;           // seconds a step, both sides
constexpr FLOAT WVB_THROTTLE = 0.2f;        // of the 30 m/s maximal speed
constexpr FLOAT WVB_START_HEIGHT = 1.0f;    // the chassis' centre
constexpr FLOAT WVB_WHEEL_DIAMETER = 0.8f;
constexpr INDEX WVB_WARMUP_STEPS = 100;
constexpr INDEX WVB_TIMED_STEPS = 200;
constexpr FLOAT WVB_DEG_TO_RAD = MTH_PI / 180.0f;

constexpr SBenchGoal _abgWheeledVehicle[] = {
  {"step of 100 wheeled vehicle puppets driving circles with physics ÷ ODE hinge-2 cars",
   "BM_VimoWheeledVehicles", "BM_ODEWheeledVehicles", 1.0},
};
BENCH_GOALS(_abgWheeledVehicle);

FLOAT WvbFloorSize(void) { return (WVB_COLUMNS + 2) * WVB_CELL; }

// Where car i starts: the centre of its cell, its wheels just above the
// floor.
Vector3f WvbStartOf(INDEX i) {
  const FLOAT fX = (i % WVB_COLUMNS - (WVB_COLUMNS - 1) * 0.5f) * WVB_CELL;
  const FLOAT fZ = (i / WVB_COLUMNS - (WVB_CARS / WVB_COLUMNS - 1) * 0.5f) * WVB_CELL;
  return Vector3f(fX, WVB_START_HEIGHT, fZ);
}
// Every other car circles to the left, the rest to the right.
FLOAT WvbSteerOf(INDEX i) { return (i % 2 == 0) ? -1.0f : 1.0f; }

// What both sides drive their cars with, read from our first car once it
// stands: the masses of the chassis and a wheel, and the motor limits its
// control law gives the wheels.
struct SWvbCarSpec {
  FLOAT cs_fChassisMass = 0.0f;
  FLOAT cs_fWheelMass = 0.0f;
  FLOAT cs_fSteeringForce = 0.0f;
  FLOAT cs_fSteeringSpeed = 0.0f;   // rad/s
  FLOAT cs_fSteeringStop = 0.0f;    // rad
  FLOAT cs_fDriveForce = 0.0f;      // of a driving wheel
  FLOAT cs_fBrakeForce = 0.0f;      // of a wheel that does not drive
  FLOAT cs_fDriveVelocity = 0.0f;   // rad/s, rolling forward negative
  FLOAT cs_fSpring = 0.0f, cs_fDamper = 0.0f, cs_fSpringOffset = 0.0f;
};
SWvbCarSpec _csSpec;

// Our scene: a world with the floor and 100 booted wheeled vehicles, run
// by its own game and simulation. It stays for the whole run; Enter makes
// it current, Leave puts back what was current before.
class CWvbScene {
public:
  CPuppetBenchWorld ws_bw{WVB_STEP, WvbFloorSize(), WvbFloorSize()};
  std::vector<CWheeledVehiclePuppetEntity *> ws_apen;
  std::vector<CWheeledVehiclePuppetProperties *> ws_appr;
  double ws_dPuppetSeconds = 0.0, ws_dPhysicsSeconds = 0.0;

  CWvbScene() {
    Ptr<CPuppetParams> ppp = new (mdTypeOf<CWheeledVehiclePuppetParams>()) CWheeledVehiclePuppetParams;
    const Ptr<CModelConfiguration> pmc = tstWheeledCarModel({{"Default", tstFourWheels(WVB_WHEEL_DIAMETER)}});
    for (INDEX i = 0; i < WVB_CARS; i++) {
      CWheeledVehiclePuppetProperties *ppr =
        new (mdTypeOf<CWheeledVehiclePuppetProperties>()) CWheeledVehiclePuppetProperties;
      ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), WvbStartOf(i));
      ppr->ep_pmcInstanceModel = pmc;
      ppr->ep_pppPuppetParams = ppp;
      ws_appr.push_back(ppr);
      CWheeledVehiclePuppetEntity *pen = new (mdTypeOf<CWheeledVehiclePuppetEntity>()) CWheeledVehiclePuppetEntity;
      wldAddEntity(pen);
      pen->OnCreate(ppr);
      pen->OnUpdateProperties(ppr);
      pen->OnBoot();
      ws_apen.push_back(pen);
    }
    Step();
    ReadSpec();
    for (INDEX i = 1; i < WVB_WARMUP_STEPS; i++) Step();
    Leave();
  }

  void Enter(void) { ws_bw.Enter(); }
  void Leave(void) { ws_bw.Leave(); }

  // One simulation step: the clock, every car's drive and steer and step,
  // the physics.
  void Step(void) {
    ws_bw.AdvanceClock();
    const auto tmStart = std::chrono::steady_clock::now();
    for (INDEX i = 0; i < WVB_CARS; i++) {
      CWheeledVehiclePuppetEntity *pen = ws_apen[(size_t)i];
      pen->SetDriveSteerRatioAndLookDir(Vector3f(WvbSteerOf(i), 0, -WVB_THROTTLE), pen->en_vDesiredLookDirEul);
      pen->OnStep();
    }
    const auto tmPuppets = std::chrono::steady_clock::now();
    ws_bw.StepPhysics();
    const auto tmPhysics = std::chrono::steady_clock::now();
    ws_dPuppetSeconds += std::chrono::duration<double>(tmPuppets - tmStart).count();
    ws_dPhysicsSeconds += std::chrono::duration<double>(tmPhysics - tmPuppets).count();
  }

  // The masses and motor limits of the first car after its first step.
  void ReadSpec(void) {
    CWheeledVehiclePuppetEntity *pen = ws_apen[0];
    if (pen->en_pmch == nullptr || pen->en_ctWheels != 4) return;
    SWvbCarSpec &cs = _csSpec;
    cs.cs_fChassisMass = pen->en_pmch->mch_aptMechanismParts[0].mp_pboBody->GetMass();
    cs.cs_fWheelMass = pen->en_awdWheelData[0].wd_hbo.Get()->GetMass();
    const CWheelJoint *pjoFront = dynamic_cast<CWheelJoint *>(pen->en_awdWheelData[0].wd_hjoWheel.Get());
    const CWheelJoint *pjoRear = dynamic_cast<CWheelJoint *>(pen->en_awdWheelData[2].wd_hjoWheel.Get());
    if (pjoFront == nullptr || pjoRear == nullptr) return;
    cs.cs_fSteeringForce = pjoFront->jo_jolSteerLimit.jol_fFmax;
    cs.cs_fSteeringSpeed = pjoFront->jo_jolSteerLimit.jol_fVelocity;
    cs.cs_fSteeringStop = pjoFront->jo_jolSteerLimit.jol_fHiStop;
    cs.cs_fDriveForce = pjoRear->jo_jolDriveLimit.jol_fFmax;
    cs.cs_fBrakeForce = pjoFront->jo_jolDriveLimit.jol_fFmax;
    cs.cs_fDriveVelocity = pjoRear->jo_jolDriveLimit.jol_fVelocity;
    cs.cs_fSpring = pjoRear->jo_fc;
    cs.cs_fDamper = pjoRear->jo_fk;
    cs.cs_fSpringOffset = pjoRear->jo_fSpringOffset;
  }

  // What shows that the scene did its work.
  void Report(benchmark::State &state) {
    INDEX ctUpright = 0, ctMoving = 0, ctTurning = 0;
    FLOAT fLowest = 1e9f;
    for (CWheeledVehiclePuppetEntity *pen : ws_apen) {
      const CBody *pbo = pen->en_pbo;
      if (pbo == nullptr) continue;
      const QuatVect qv = pbo->GetAbsolutePlacement();
      fLowest = std::min(fLowest, qv.v.y);
      ctUpright += qv.q.Rotate(Vector3f(0, 1, 0)).y > 0.9f;
      ctMoving += std::hypot(pbo->bo_vVelocity.x, pbo->bo_vVelocity.z) > 1.0f;
      ctTurning += std::fabs(pbo->bo_vAngVelocity.y) > 0.05f;
    }
    state.counters["upright"] = (double)ctUpright;
    state.counters["moving"] = (double)ctMoving;
    state.counters["turning"] = (double)ctTurning;
    if (ws_apen[0]->en_pmch == nullptr || ws_apen[0]->en_ctWheels != 4) state.SkipWithError("cars did not boot");
    if (!(fLowest > 0.2f)) state.SkipWithError("cars fell through the floor");
  }

private:
};

CWvbScene *WvbScene(void) {
  // Built once a run and kept: the peer reads the cars' masses from it.
  static CWvbScene *psc = new CWvbScene;
  return psc;
}

void BM_VimoWheeledVehicles(benchmark::State &state) {
  CWvbScene *psc = WvbScene();
  psc->Enter();
  psc->ws_dPuppetSeconds = psc->ws_dPhysicsSeconds = 0.0;
  for (auto _ : state) psc->Step();
  psc->Report(state);
  state.counters["puppets_us"] = psc->ws_dPuppetSeconds * 1e6 / (double)state.iterations();
  state.counters["physics_us"] = psc->ws_dPhysicsSeconds * 1e6 / (double)state.iterations();
  psc->Leave();
}
BENCHMARK(BM_VimoWheeledVehicles)->Unit(benchmark::kMicrosecond)->Iterations(WVB_TIMED_STEPS);

// ODE's side: the static floor and 100 cars of a box chassis on four
// sphere wheels, each on a hinge-2 joint whose first axis steers and whose
// second rolls; the suspension is the joint's own spring along the first
// axis.
class CWvbODEScene {
public:
  struct SCar {
    dBodyID car_bodyChassis = nullptr;
    dJointID car_ajoWheels[4] = {nullptr, nullptr, nullptr, nullptr};
    dBodyID car_abodyWheels[4] = {nullptr, nullptr, nullptr, nullptr};
  };
  dWorldID os_world = nullptr;
  dSpaceID os_space = nullptr;
  dJointGroupID os_contacts = nullptr;
  std::vector<SCar> os_acars;
  double os_dControlSeconds = 0.0, os_dWorldSeconds = 0.0;

  CWvbODEScene() {
    // Our scene gives the masses and motor limits.
    WvbScene();
    dInitODE2(0);
    os_world = dWorldCreate();
    os_space = dHashSpaceCreate(nullptr);
    os_contacts = dJointGroupCreate(0);
    dWorldSetGravity(os_world, 0, -30.0, 0);
    dWorldSetQuickStepNumIterations(os_world, 10);
    dGeomID geomFloor = dCreateBox(os_space, WvbFloorSize(), 1.0, WvbFloorSize());
    dGeomSetPosition(geomFloor, 0, -0.5, 0);
    const SWvbCarSpec &cs = _csSpec;
    // The spring and damper as the joint's error reduction and softness.
    const FLOAT fHK = WVB_STEP * cs.cs_fSpring;
    const FLOAT fERP = fHK / (fHK + cs.cs_fDamper);
    const FLOAT fCFM = 1.0f / (fHK + cs.cs_fDamper);
    const FLOAT fRadius = WVB_WHEEL_DIAMETER * 0.5f;
    for (INDEX i = 0; i < WVB_CARS; i++) {
      SCar car;
      const Vector3f vStart = WvbStartOf(i);
      car.car_bodyChassis = dBodyCreate(os_world);
      dMass mass;
      dMassSetBoxTotal(&mass, cs.cs_fChassisMass, 2.0, 0.4, 4.0);
      dBodySetMass(car.car_bodyChassis, &mass);
      dBodySetPosition(car.car_bodyChassis, vStart.x, vStart.y, vStart.z);
      dGeomSetBody(dCreateBox(os_space, 2.0, 0.4, 4.0), car.car_bodyChassis);
      for (INDEX iWheel = 0; iWheel < 4; iWheel++) {
        // The wheel hangs where its spring holds it below its anchor.
        const Vector3f vWheel = vStart + wcmWheelPosition(iWheel) - Vector3f(0, cs.cs_fSpringOffset, 0);
        dBodyID body = dBodyCreate(os_world);
        dMassSetSphereTotal(&mass, cs.cs_fWheelMass, fRadius);
        dBodySetMass(body, &mass);
        dBodySetPosition(body, vWheel.x, vWheel.y, vWheel.z);
        dGeomSetBody(dCreateSphere(os_space, fRadius), body);
        dJointID joint = dJointCreateHinge2(os_world, nullptr);
        dJointAttach(joint, car.car_bodyChassis, body);
        dJointSetHinge2Anchor(joint, vWheel.x, vWheel.y, vWheel.z);
        const dReal afSteer[3] = {0, 1, 0};
        const dReal afRoll[3] = {1, 0, 0};
        dJointSetHinge2Axes(joint, afSteer, afRoll);
        dJointSetHinge2Param(joint, dParamSuspensionERP, fERP);
        dJointSetHinge2Param(joint, dParamSuspensionCFM, fCFM);
        const FLOAT fStop = iWheel < 2 ? cs.cs_fSteeringStop : 0.0f;
        dJointSetHinge2Param(joint, dParamLoStop, -fStop);
        dJointSetHinge2Param(joint, dParamHiStop, fStop);
        car.car_ajoWheels[iWheel] = joint;
        car.car_abodyWheels[iWheel] = body;
      }
      os_acars.push_back(car);
    }
    for (INDEX i = 0; i < WVB_WARMUP_STEPS; i++) Step();
  }
  ~CWvbODEScene() {
    dJointGroupDestroy(os_contacts);
    dSpaceDestroy(os_space);
    dWorldDestroy(os_world);
    dCloseODE();
  }

  // Contacts of geometries on different bodies that no joint connects:
  // the wheels with the floor.
  static void NearCallback(void *pvData, dGeomID geom1, dGeomID geom2) {
    CWvbODEScene &os = *(CWvbODEScene *)pvData;
    benchOdeAddContacts(os.os_world, os.os_contacts, geom1, geom2, 0.707);
  }

  // The same control law as our cars': steering to the stop at the
  // steering speed, driving wheels at their velocity and force, the others
  // braking.
  void Control(INDEX iCar) {
    const SWvbCarSpec &cs = _csSpec;
    const SCar &car = os_acars[(size_t)iCar];
    const FLOAT fSteerTarget = WvbSteerOf(iCar) < 0.0f ? cs.cs_fSteeringStop : -cs.cs_fSteeringStop;
    for (INDEX iWheel = 0; iWheel < 4; iWheel++) {
      dJointID joint = car.car_ajoWheels[iWheel];
      if (iWheel < 2) {
        const FLOAT fError = fSteerTarget - (FLOAT)dJointGetHinge2Angle1(joint);
        const FLOAT fVelocity = std::clamp(fError / WVB_STEP, -cs.cs_fSteeringSpeed, cs.cs_fSteeringSpeed);
        dJointSetHinge2Param(joint, dParamVel, fVelocity);
        dJointSetHinge2Param(joint, dParamFMax, cs.cs_fSteeringForce);
        dJointSetHinge2Param(joint, dParamVel2, 0.0);
        dJointSetHinge2Param(joint, dParamFMax2, cs.cs_fBrakeForce);
      } else {
        dJointSetHinge2Param(joint, dParamVel2, cs.cs_fDriveVelocity);
        dJointSetHinge2Param(joint, dParamFMax2, cs.cs_fDriveForce);
      }
    }
  }

  void Step(void) {
    const auto tmStart = std::chrono::steady_clock::now();
    for (INDEX i = 0; i < WVB_CARS; i++) Control(i);
    const auto tmControl = std::chrono::steady_clock::now();
    dSpaceCollide(os_space, this, &NearCallback);
    dWorldQuickStep(os_world, WVB_STEP);
    dJointGroupEmpty(os_contacts);
    const auto tmWorld = std::chrono::steady_clock::now();
    os_dControlSeconds += std::chrono::duration<double>(tmControl - tmStart).count();
    os_dWorldSeconds += std::chrono::duration<double>(tmWorld - tmControl).count();
  }

  void Report(benchmark::State &state) {
    INDEX ctUpright = 0, ctMoving = 0, ctTurning = 0;
    dReal fLowest = 1e9;
    for (const SCar &car : os_acars) {
      const dReal *pfPos = dBodyGetPosition(car.car_bodyChassis);
      const dReal *pfRot = dBodyGetRotation(car.car_bodyChassis);  // 3x4, rows
      const dReal *pfVel = dBodyGetLinearVel(car.car_bodyChassis);
      const dReal *pfAng = dBodyGetAngularVel(car.car_bodyChassis);
      fLowest = std::min(fLowest, pfPos[1]);
      ctUpright += pfRot[5] > 0.9;
      ctMoving += std::hypot(pfVel[0], pfVel[2]) > 1.0;
      ctTurning += std::fabs(pfAng[1]) > 0.05;
    }
    state.counters["upright"] = (double)ctUpright;
    state.counters["moving"] = (double)ctMoving;
    state.counters["turning"] = (double)ctTurning;
    if (_csSpec.cs_fChassisMass <= 0.0f) state.SkipWithError("our cars gave no masses");
    if (!(fLowest > 0.2)) state.SkipWithError("cars fell through the floor");
  }
};

void BM_ODEWheeledVehicles(benchmark::State &state) {
  static CWvbODEScene *psc = new CWvbODEScene;
  psc->os_dControlSeconds = psc->os_dWorldSeconds = 0.0;
  for (auto _ : state) psc->Step();
  psc->Report(state);
  state.counters["control_us"] = psc->os_dControlSeconds * 1e6 / (double)state.iterations();
  state.counters["world_us"] = psc->os_dWorldSeconds * 1e6 / (double)state.iterations();
}
BENCHMARK(BM_ODEWheeledVehicles)->Unit(benchmark::kMicrosecond)->Iterations(WVB_TIMED_STEPS);

}  // namespace
