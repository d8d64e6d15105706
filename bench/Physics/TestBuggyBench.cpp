// Ten seconds at 60 steps a second of 100 test buggies of the default
// sizes and densities driving straight on a floor, every wheel joint given
// the same motor and its steering held straight; a run builds the cars
// fresh, times the 600 steps and deletes them. The peer is ODE's classic
// buggy, 100 of them: a box body and four cylinder wheels on hinge-2
// joints of the same sizes, masses, suspension and motor, stepped with
// dWorldQuickStep at 20 iterations on a plane. Both sides run on one thread.

#include "bench/Runner/BenchGoals.h"
#include "bench/Game/PuppetBenchWorld.h"
#include "Game/WorldObjects/TestBodies/TestBuggyEntity.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <benchmark/benchmark.h>
#include "bench/Physics/OdeContacts.h"
#include <ode/ode.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr INDEX TBB_CARS = 100;
constexpr INDEX TBB_COLUMNS = 10;       // 10 x 10 cars
constexpr FLOAT TBB_CELL = 10.0f;       // metres between cars, across and along
constexpr FLOAT TBB_STEP = 1.0f / 60.0f;
constexpr INDEX TBB_STEPS = 600;        // 10 s
constexpr FLOAT TBB_GRAVITY = -30.0f;   // our worlds'
constexpr FLOAT TBB_FRICTION = 0.5f;    // two default materials
// The motor of every wheel: rolling towards -z at 10 rad/s (5 m/s).
constexpr FLOAT TBB_DRIVE_VELOCITY = -10.0f;
constexpr FLOAT TBB_DRIVE_FORCE = 1000.0f;
// ODE's hinge-2 measures the roll of the wheel against the car: the same
// roll has the other sign.
constexpr FLOAT TBB_ODE_DRIVE_SIGN = -1.0f;
// The car stands with its wheels just on the floor: the wheels' centres
// 0.6 below it and their radius 0.5.
constexpr FLOAT TBB_START_HEIGHT = 1.12f;

constexpr SBenchGoal _abgTestBuggy[] = {
  {"10 s of 100 test buggies driving ÷ ODE classic buggies (hinge-2, quick step 20)", "BM_VimoTestBuggies",
   "BM_ODETestBuggies", 1.0},
};
BENCH_GOALS(_abgTestBuggy);

// The floor reaches past where the cars drive in 10 s.
FLOAT TbbFloorSize(void) { return 400.0f; }

Vector3f TbbStartOf(INDEX i) {
  const FLOAT fX = (i % TBB_COLUMNS - (TBB_COLUMNS - 1) * 0.5f) * TBB_CELL;
  const FLOAT fZ = (i / TBB_COLUMNS - (TBB_CARS / TBB_COLUMNS - 1) * 0.5f) * TBB_CELL + 50.0f;
  return Vector3f(fX, TBB_START_HEIGHT, fZ);
}

// What both sides build their cars from, read from our first car.
struct STbbCarSpec {
  FLOAT cs_fCarMass = 0.0f, cs_fWheelMass = 0.0f;
  Vector3f cs_vCarSize = Vector3f(0, 0, 0);
  FLOAT cs_fWheelRadius = 0.0f, cs_fWheelThickness = 0.0f;
  Vector3f cs_avWheels[4];  // relative to the car
  FLOAT cs_fSpring = 0.0f, cs_fDamper = 0.0f;
};
STbbCarSpec _csSpec;

// The joints' own suspension (10000, 5000) would let the 2.6 t car sink
// onto its belly: both sides carry it on stiffer springs, 0.1 m down.
constexpr FLOAT TBB_SPRING = 200000.0f;
constexpr FLOAT TBB_DAMPER = 20000.0f;

// The suspension and the motor on every wheel, the steering held straight.
void TbbGiveMotor(CWheelJoint *pjo) {
  pjo->jo_fc = TBB_SPRING;
  pjo->jo_fk = TBB_DAMPER;
  pjo->jo_jolSteerLimit.jol_fLoStop = 0.0f;
  pjo->jo_jolSteerLimit.jol_fHiStop = 0.0f;
  pjo->jo_jolDriveLimit.SetMaxForce(TBB_DRIVE_FORCE);
  pjo->jo_jolDriveLimit.SetVelocity(TBB_DRIVE_VELOCITY);
  pjo->WakeIfTargetChanged();
}

// Our side: the world with the floor stays for the run; each run places
// 100 buggies and deletes them after.
class CTbbScene {
public:
  CPuppetBenchWorld sc_bw{TBB_STEP, TbbFloorSize(), TbbFloorSize()};
  std::vector<CTestBuggyEntity *> sc_apen;

  CTbbScene() {
    sc_bw.pbw_pwo->wo_vGravity = Vector3f(0, TBB_GRAVITY, 0);
    PlaceCars();
    ReadSpec();
    DeleteCars();
    sc_bw.Leave();
  }
  void PlaceCars(void) {
    for (INDEX i = 0; i < TBB_CARS; i++) {
      CTestBuggyProperties *ptbp = new (mdTypeOf<CTestBuggyProperties>()) CTestBuggyProperties;
      ptbp->ep_qvPlacement = QuatVect(Quaternion::Identity(), TbbStartOf(i));
      CTestBuggyEntity *pen = new (mdTypeOf<CTestBuggyEntity>()) CTestBuggyEntity;
      wldAddEntity(pen);
      pen->OnCreate(ptbp);
      pen->OnBoot();
      obDeleteObject(ptbp);
      for (INDEX iWheel = 0; iWheel < 4; iWheel++) TbbGiveMotor(pen->GetWheelJoint(iWheel));
      sc_apen.push_back(pen);
    }
  }
  void DeleteCars(void) {
    for (CTestBuggyEntity *pen : sc_apen) pen->Delete();
    sc_apen.clear();
  }
  void ReadSpec(void) {
    CTestBuggyEntity *pen = sc_apen[0];
    STbbCarSpec &cs = _csSpec;
    CBody *pboCar = pen->en_pboCarBody.Get();
    CTestBuggyProperties &tbp = *new (mdTypeOf<CTestBuggyProperties>()) CTestBuggyProperties;
    cs.cs_fCarMass = pboCar->GetMass();
    cs.cs_fWheelMass = pen->GetWheel(0)->GetMass();
    cs.cs_vCarSize = Vector3f(tbp.ep_fCarXSize, tbp.ep_fCarYSize, tbp.ep_fCarZSize) * 0.8f;
    cs.cs_fWheelRadius = tbp.ep_fWheelRadius;
    cs.cs_fWheelThickness = tbp.ep_fWheelThickness;
    for (INDEX i = 0; i < 4; i++) {
      cs.cs_avWheels[i] = pen->GetWheel(i)->GetAbsolutePlacement().v - pboCar->GetAbsolutePlacement().v;
    }
    cs.cs_fSpring = pen->GetWheelJoint(0)->jo_fc;
    cs.cs_fDamper = pen->GetWheelJoint(0)->jo_fk;
    obDeleteObject(&tbp);
  }
  void Step(void) {
    sc_bw.AdvanceClock();
    sc_bw.StepPhysics();
  }
  // FALSE when the cars did not drive on the floor.
  BOOL Report(benchmark::State &state) {
    INDEX ctUpright = 0, ctMoving = 0;
    FLOAT fLowest = 1e9f;
    for (CTestBuggyEntity *pen : sc_apen) {
      const CBody *pbo = pen->en_pboCarBody.Get();
      const QuatVect qv = pbo->GetAbsolutePlacement();
      fLowest = std::min(fLowest, qv.v.y);
      ctUpright += qv.q.Rotate(Vector3f(0, 1, 0)).y > 0.9f;
      ctMoving += std::hypot(pbo->bo_vVelocity.x, pbo->bo_vVelocity.z) > 1.0f;
    }
    state.counters["upright"] = (double)ctUpright;
    state.counters["moving"] = (double)ctMoving;
    state.counters["speed_z"] = sc_apen[0]->en_pboCarBody.Get()->bo_vVelocity.z;
    state.counters["lowest"] = fLowest;
    return fLowest > 0.5f;
  }
};

CTbbScene *TbbScene(void) {
  // Built once a run and kept: the peer reads the cars' masses from it.
  static CTbbScene *psc = new CTbbScene;
  return psc;
}

void BM_VimoTestBuggies(benchmark::State &state) {
  CTbbScene *psc = TbbScene();
  psc->sc_bw.Enter();
  for (auto _ : state) {
    state.PauseTiming();
    psc->PlaceCars();
    state.ResumeTiming();
    for (INDEX i = 0; i < TBB_STEPS; i++) psc->Step();
    state.PauseTiming();
    const BOOL bDrove = psc->Report(state);
    psc->DeleteCars();
    if (!bDrove) {
      state.SkipWithError("the cars did not drive on the floor");
      break;
    }
    state.ResumeTiming();
  }
  psc->sc_bw.Leave();
}
BENCHMARK(BM_VimoTestBuggies)->Unit(benchmark::kMillisecond)->Iterations(3);

// ODE's side: the plane and 100 cars of a box body on four cylinder
// wheels, each on a hinge-2 joint whose first axis steers (held by its
// stops) and whose second rolls with the motor; the suspension is the
// joint's own spring along the first axis.
class CTbbODEScene {
public:
  struct SCar {
    dBodyID car_bodyCar = nullptr;
    dJointID car_ajoWheels[4] = {nullptr, nullptr, nullptr, nullptr};
  };
  dWorldID os_world = nullptr;
  dSpaceID os_space = nullptr;
  dJointGroupID os_contacts = nullptr;
  std::vector<SCar> os_acars;
  INDEX os_ctContacts = 0;  // of the last step

  CTbbODEScene() {
    TbbScene();
    const STbbCarSpec &cs = _csSpec;
    os_world = dWorldCreate();
    os_space = dHashSpaceCreate(nullptr);
    os_contacts = dJointGroupCreate(0);
    dWorldSetGravity(os_world, 0, TBB_GRAVITY, 0);
    dWorldSetQuickStepNumIterations(os_world, 20);
    dCreatePlane(os_space, 0, 1, 0, 0);
    // The spring and damper as the joint's error reduction and softness.
    const FLOAT fHK = TBB_STEP * cs.cs_fSpring;
    const FLOAT fERP = fHK / (fHK + cs.cs_fDamper);
    const FLOAT fCFM = 1.0f / (fHK + cs.cs_fDamper);
    dMatrix3 mAcross;
    // The cylinder's axis (its Z) across the car.
    dRFromAxisAndAngle(mAcross, 0, 1, 0, MTH_PI * 0.5);
    for (INDEX i = 0; i < TBB_CARS; i++) {
      SCar car;
      const Vector3f vStart = TbbStartOf(i);
      car.car_bodyCar = dBodyCreate(os_world);
      dMass mass;
      dMassSetBoxTotal(&mass, cs.cs_fCarMass, cs.cs_vCarSize.x, cs.cs_vCarSize.y, cs.cs_vCarSize.z);
      dBodySetMass(car.car_bodyCar, &mass);
      dBodySetPosition(car.car_bodyCar, vStart.x, vStart.y, vStart.z);
      dGeomSetBody(dCreateBox(os_space, cs.cs_vCarSize.x, cs.cs_vCarSize.y, cs.cs_vCarSize.z), car.car_bodyCar);
      for (INDEX iWheel = 0; iWheel < 4; iWheel++) {
        const Vector3f vWheel = vStart + cs.cs_avWheels[iWheel];
        dBodyID body = dBodyCreate(os_world);
        dMassSetCylinderTotal(&mass, cs.cs_fWheelMass, 3, cs.cs_fWheelRadius, cs.cs_fWheelThickness);
        dBodySetMass(body, &mass);
        dBodySetPosition(body, vWheel.x, vWheel.y, vWheel.z);
        dBodySetRotation(body, mAcross);
        dGeomSetBody(dCreateCylinder(os_space, cs.cs_fWheelRadius, cs.cs_fWheelThickness), body);
        dJointID joint = dJointCreateHinge2(os_world, nullptr);
        dJointAttach(joint, car.car_bodyCar, body);
        dJointSetHinge2Anchor(joint, vWheel.x, vWheel.y, vWheel.z);
        const dReal afSteer[3] = {0, 1, 0};
        const dReal afRoll[3] = {1, 0, 0};
        dJointSetHinge2Axes(joint, afSteer, afRoll);
        dJointSetHinge2Param(joint, dParamSuspensionERP, fERP);
        dJointSetHinge2Param(joint, dParamSuspensionCFM, fCFM);
        dJointSetHinge2Param(joint, dParamLoStop, 0.0);
        dJointSetHinge2Param(joint, dParamHiStop, 0.0);
        dJointSetHinge2Param(joint, dParamVel2, TBB_ODE_DRIVE_SIGN * TBB_DRIVE_VELOCITY);
        dJointSetHinge2Param(joint, dParamFMax2, TBB_DRIVE_FORCE);
        car.car_ajoWheels[iWheel] = joint;
      }
      os_acars.push_back(car);
    }
  }
  ~CTbbODEScene() {
    dJointGroupDestroy(os_contacts);
    dSpaceDestroy(os_space);
    dWorldDestroy(os_world);
  }
  CTbbODEScene(const CTbbODEScene &) = delete;
  CTbbODEScene &operator=(const CTbbODEScene &) = delete;

  // Contacts of geometries on different bodies that no joint connects.
  static void NearCallback(void *pvData, dGeomID geom1, dGeomID geom2) {
    CTbbODEScene &os = *(CTbbODEScene *)pvData;
    os.os_ctContacts += benchOdeAddContacts(os.os_world, os.os_contacts, geom1, geom2, TBB_FRICTION);
  }
  void Step(void) {
    os_ctContacts = 0;
    dSpaceCollide(os_space, this, &NearCallback);
    dWorldQuickStep(os_world, TBB_STEP);
    dJointGroupEmpty(os_contacts);
  }
  BOOL Report(benchmark::State &state) {
    INDEX ctUpright = 0, ctMoving = 0;
    dReal fLowest = 1e9;
    for (const SCar &car : os_acars) {
      const dReal *pfPos = dBodyGetPosition(car.car_bodyCar);
      const dReal *pfRot = dBodyGetRotation(car.car_bodyCar);
      const dReal *pfVel = dBodyGetLinearVel(car.car_bodyCar);
      fLowest = std::min(fLowest, pfPos[1]);
      ctUpright += pfRot[5] > 0.9;
      ctMoving += std::hypot(pfVel[0], pfVel[2]) > 1.0;
    }
    state.counters["upright"] = (double)ctUpright;
    state.counters["moving"] = (double)ctMoving;
    state.counters["speed_z"] = dBodyGetLinearVel(os_acars[0].car_bodyCar)[2];
    state.counters["contacts"] = (double)os_ctContacts;
    state.counters["lowest"] = fLowest;
    return _csSpec.cs_fCarMass > 0.0f && fLowest > 0.5;
  }
};

void BM_ODETestBuggies(benchmark::State &state) {
  dInitODE2(0);
  for (auto _ : state) {
    state.PauseTiming();
    CTbbODEScene *psc = new CTbbODEScene;
    state.ResumeTiming();
    for (INDEX i = 0; i < TBB_STEPS; i++) psc->Step();
    state.PauseTiming();
    const BOOL bDrove = psc->Report(state);
    delete psc;
    if (!bDrove) {
      state.SkipWithError("the cars did not drive on the plane");
      break;
    }
    state.ResumeTiming();
  }
  dCloseODE();
}
BENCHMARK(BM_ODETestBuggies)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
