// One simulation step of 1,000 booted puppets (capsule mechanisms, no
// brains) on a box floor inside four walls: every puppet's OnStep and then
// the physics step. Two scenes: the puppets stand still, and the puppets
// walk a square of goal points each, driven by a thin puppet kind whose
// drive sets the body's velocity from the moving ratios at its base speed
// and turns it by the rotating ratios. The peer is Bullet's
// btKinematicCharacterController with capsules of the same size on the same
// floor and walls, walking the same squares: each character's updateAction
// (three convex sweeps a step), then stepSimulation. Both sides step at the
// same fixed step; the scenes are built once a run, warmed up, and timed
// step by step.

#include "bench/Runner/BenchGoals.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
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
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#endif

namespace {

constexpr INDEX PSB_PUPPETS = 1000;
constexpr INDEX PSB_COLUMNS = 40;          // 40 x 25 cells
constexpr FLOAT PSB_CELL = 4.0f;           // metres between puppets
constexpr FLOAT PSB_SQUARE = 2.5f;         // edge of a walker's square of goals
constexpr FLOAT PSB_STEP = 0.02f;          // seconds a step, both sides
constexpr INDEX PSB_WARMUP_STEPS = 100;
constexpr INDEX PSB_TIMED_STEPS = 100;
constexpr FLOAT PSB_RADIUS = 0.4f;         // capsule radius
constexpr FLOAT PSB_HEIGHT = 1.8f;         // capsule height, caps included
constexpr FLOAT PSB_SPEED = 4.0f;          // m/s
constexpr FLOAT PSB_TURN_RATE = 6.0f;      // rad/s at a rotating ratio of 1
constexpr FLOAT PSB_WALL_HEIGHT = 3.0f;
constexpr FLOAT PSB_WALL_THICKNESS = 1.0f;

constexpr SBenchGoal _abgPuppetStep[] = {
  {"step of 1,000 standing puppets with physics ÷ Bullet kinematic characters", "BM_VimoPuppetsStanding",
   "BM_BulletCharactersStanding", 0.5},
  {"step of 1,000 puppets walking to goal points with physics ÷ Bullet kinematic characters",
   "BM_VimoPuppetsWalking", "BM_BulletCharactersWalking", 0.7},
};
BENCH_GOALS(_abgPuppetStep);

// The floor's extent: the cells and a margin of one cell all round.
FLOAT FloorSizeX(void) { return (PSB_COLUMNS + 2) * PSB_CELL; }
FLOAT FloorSizeZ(void) { return (PSB_PUPPETS / PSB_COLUMNS + 2) * PSB_CELL; }

// The centre of a puppet's cell, on the floor (top at y = 0).
Vector3f CellOf(INDEX i) {
  const FLOAT fX = (i % PSB_COLUMNS - (PSB_COLUMNS - 1) * 0.5f) * PSB_CELL;
  const FLOAT fZ = (i / PSB_COLUMNS - (PSB_PUPPETS / PSB_COLUMNS - 1) * 0.5f) * PSB_CELL;
  return Vector3f(fX, 0, fZ);
}

// The four corners of a walker's square, at the height of its centre.
Vector3f GoalOf(INDEX iPuppet, INDEX iCorner) {
  static const FLOAT afX[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
  static const FLOAT afZ[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
  const Vector3f vCell = CellOf(iPuppet);
  return Vector3f(vCell.x + afX[iCorner % 4] * PSB_SQUARE, PSB_HEIGHT * 0.5f, vCell.z + afZ[iCorner % 4] * PSB_SQUARE);
}

// Where a puppet starts: its first corner, standing on the floor.
Vector3f StartOf(INDEX i) { return GoalOf(i, 0); }

// A puppet kind with a drive: the body gets the moving ratios at the base
// speed in the look's frame (gravity keeps its vertical speed) and turns
// about the vertical by the rotating ratios. Arriving at a goal point
// sends it on to the next corner of its square.
class CPsbPuppet : public CPuppetEntity {
public:
  INDEX psp_iPuppet = 0;
  INDEX psp_iCorner = 0;
  BOOL psp_bWalks = FALSE;
  INDEX psp_ctGoalsReached = 0;

  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPsbPuppet>(); }
  // The puppet is where its body is; before it has one, where its model is.
  void GetPlacement(QuatVect &qv) const override {
    if (en_pbo != nullptr) qv = en_pbo->as_qvAbsPlacement;
    else if (en_pre != nullptr) qv = en_pre->GetAbsolutePlacement();
    else qv = QuatVect::Identity();
  }
  using CPuppetEntity::GetPlacement;
  void SetPlacement(const QuatVect &qv) override {
    if (en_pmch != nullptr) en_pmch->SetPlacement(qv, 0);
    else if (en_pre != nullptr) en_pre->SetAbsolutePlacement(qv);
  }
  FLOAT GetBaseSpeed(void) override { return PSB_SPEED; }
  BOOL CreateBrain(void) override { return FALSE; }
  void OnGoalPointReached(void) override {
    CPuppetEntity::OnGoalPointReached();
    psp_ctGoalsReached++;
    if (psp_bWalks) SetGoalPoint(GoalOf(psp_iPuppet, ++psp_iCorner), FALSE);
  }
  void LerpToDesiredVelocityAndLook(void) override {
    CBody *pbo = en_pbo;
    if (pbo == nullptr) return;
    Vector3f vMoving, vRotating;
    CalculateMovingAndRotatingRatios(vMoving, vRotating);
    const Quaternion qLook = mthAnglesToQuaternion(GetLookDirEul());
    Vector3f vVelocity = qLook.Rotate(vMoving) * GetBaseSpeed();
    vVelocity.y = pbo->GetLinearVelocity().y;
    pbo->SetLinearVelocity(vVelocity);
    pbo->SetAngularVelocity(Vector3f(0, vRotating.x * PSB_TURN_RATE, 0));
  }
};

constexpr SDeclRecord _adrPuppetStepBench[] = {
  mdStruct<CPsbPuppet>("CPsbPuppet").Base("CPuppetEntity"),
};
MD_DECLARE_BLOCK("PuppetStepBench", "PuppetStepBench", _adrPuppetStepBench);

// A model whose mechanism "Default" is one upright dynamic capsule about
// the placement. The capsules slide: friction at the feet would tip a
// walking capsule over, as no joint keeps it upright.
Ptr<CModelConfiguration> NewCapsuleModel(void) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT("Default");
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Root");
  CDynamicBodyTemplate *pbt = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
  pbt->bot_fFrictionMultiplier = 0.0f;
  mpt.mpt_pbtBody = pbt;
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_CAPSULE, PSB_RADIUS * 2.0f, PSB_HEIGHT, 0.0f);
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}

// The floor and the four walls as boxes: centre and size.
struct SPsbBox {
  Vector3f pb_vCentre;
  Vector3f pb_vSize;
};
std::vector<SPsbBox> FloorAndWalls(void) {
  const FLOAT fX = FloorSizeX(), fZ = FloorSizeZ(), fT = PSB_WALL_THICKNESS, fH = PSB_WALL_HEIGHT;
  return {
    {Vector3f(0, -0.5f, 0), Vector3f(fX, 1.0f, fZ)},
    {Vector3f(-(fX + fT) * 0.5f, fH * 0.5f, 0), Vector3f(fT, fH, fZ)},
    {Vector3f((fX + fT) * 0.5f, fH * 0.5f, 0), Vector3f(fT, fH, fZ)},
    {Vector3f(0, fH * 0.5f, -(fZ + fT) * 0.5f), Vector3f(fX, fH, fT)},
    {Vector3f(0, fH * 0.5f, (fZ + fT) * 0.5f), Vector3f(fX, fH, fT)},
  };
}

// Our scene: a world with the floor and walls and 1,000 booted puppets,
// run by its own game and simulation. It stays for the whole run; Enter
// makes it current, Leave puts back what was current before.
class CPsbScene {
public:
  std::unique_ptr<CFixedTimeGame> ps_pgame;
  CSimulation ps_sim;
  CGlobalGameJorrParams ps_ggp;
  CWorld *ps_pwo = nullptr;
  std::vector<CPsbPuppet *> ps_apen;
  std::vector<CPuppetProperties *> ps_appr;
  INDEX ps_ctSteps = 0;
  // Time of the puppets' steps and of the physics over the timed steps.
  double ps_dPuppetSeconds = 0.0, ps_dPhysicsSeconds = 0.0;

  explicit CPsbScene(BOOL bWalk) {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    for (const char *strModule : {"ScriptLua", "Engine", "BrovikVimo_Project", "PuppetStepBench"}) {
      if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
    }
    // Making the game makes it current: the one before stays current
    // outside the scene's steps.
    CProjectInstance *ppiBefore = prjGetProjectInstance();
    ps_pgame = std::make_unique<CFixedTimeGame>();
    prjSetProjectInstance(ppiBefore);
    ps_pgame->ftg_fStep = PSB_STEP;
    ps_pgame->ftg_tmNow = simSecondsToTime(100.0);
    ps_sim.sim_tmCurrent = ps_pgame->ftg_tmNow;
    ps_sim.sim_fLastTickLength = PSB_STEP;
    ps_pwo = new (mdTypeOf<CWorld>()) CWorld;
    CSmartObject::AddReference(ps_pwo);
    ps_sim.sim_pwoWorld = ps_pwo;
    Enter();
    phyRegisterPairHandlers();
    // The game's collision categories: characters stand on "solid".
    prjRegisterCollisionCategories();
    for (const SPsbBox &pb : FloorAndWalls()) {
      CBaseEntity *penOwner = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
      CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
      phu->SetShape(CPrimitiveDesc(PRT_BOX, pb.pb_vSize.x, pb.pb_vSize.y, pb.pb_vSize.z));
      phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), pb.pb_vCentre));
      phu->as_penOwner = penOwner;
      phu->SetCollisionType(CCollisionCategory("solid"));
      phu->Activate();
    }
    Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    // No steering circles: the squares' corners would fall inside them.
    ppp->pp_maMovingAbilities.ma_fInitialSteerRadius = 0.0f;
    const Ptr<CModelConfiguration> pmc = NewCapsuleModel();
    for (INDEX i = 0; i < PSB_PUPPETS; i++) {
      CPuppetProperties *ppr = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
      ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), StartOf(i));
      ppr->ep_pmcInstanceModel = pmc;
      ppr->ep_pppPuppetParams = ppp;
      ps_appr.push_back(ppr);
      CPsbPuppet *pen = new (mdTypeOf<CPsbPuppet>()) CPsbPuppet;
      pen->psp_iPuppet = i;
      pen->psp_bWalks = bWalk;
      wldAddEntity(pen);
      pen->OnCreate(ppr);
      pen->OnUpdateProperties(ppr);
      pen->OnBoot();
      if (bWalk) pen->SetGoalPoint(GoalOf(i, ++pen->psp_iCorner), FALSE);
      ps_apen.push_back(pen);
    }
    for (INDEX i = 0; i < PSB_WARMUP_STEPS; i++) Step();
    Leave();
  }

  void Enter(void) {
    ps_ppiSaved = prjGetProjectInstance();
    ps_psimSaved = simGetCurrentSimulation();
    ps_pggpSaved = prjGetGlobalGameJorrParams();
    ps_iMaxThreads = phy_iMaxThreads;
    ps_iMaxCollisionThreads = cld_iMaxThreads;
    // One thread on both sides.
    phy_iMaxThreads = 1;
    cld_iMaxThreads = 1;
    // The world runs no scripts here.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    prjSetProjectInstance(ps_pgame.get());
    prjSetGlobalGameJorrParams(&ps_ggp);
    simSetCurrentSimulation(&ps_sim);
    wldSetCurrentWorld(ps_pwo, FALSE);
    ps_pwo->wo_psdScripting->Activate();
  }
  void Leave(void) {
    ps_pwo->wo_psdScripting->Deactivate();
    wldSetCurrentWorld(nullptr, FALSE);
    simSetCurrentSimulation(ps_psimSaved);
    prjSetGlobalGameJorrParams(ps_pggpSaved);
    prjSetProjectInstance(ps_ppiSaved);
    scrSetInterfaceFactory(nullptr);
    phy_iMaxThreads = ps_iMaxThreads;
    cld_iMaxThreads = ps_iMaxCollisionThreads;
  }

  // One simulation step: the clock, every puppet's step, the physics.
  void Step(void) {
    ps_pgame->ftg_tmNow = ps_pgame->ftg_tmNow + simSecondsToTime(PSB_STEP);
    ps_sim.sim_tmPrevious = ps_sim.sim_tmCurrent;
    ps_sim.sim_tmCurrent = ps_pgame->ftg_tmNow;
    ps_sim.sim_fLastTickLength = PSB_STEP;
    const auto tmStart = std::chrono::steady_clock::now();
    for (CPsbPuppet *pen : ps_apen) pen->OnStep();
    const auto tmPuppets = std::chrono::steady_clock::now();
    ps_pwo->wo_ppdPhysics->Step();
    const auto tmPhysics = std::chrono::steady_clock::now();
    ps_dPuppetSeconds += std::chrono::duration<double>(tmPuppets - tmStart).count();
    ps_dPhysicsSeconds += std::chrono::duration<double>(tmPhysics - tmPuppets).count();
    ps_ctSteps++;
  }

  // What shows that the scene did its work.
  void Report(benchmark::State &state) {
    INDEX ctOnFloor = 0, ctGoals = 0, ctUpright = 0, ctAlive = 0;
    FLOAT fLowest = 1e9f;
    for (CPsbPuppet *pen : ps_apen) {
      // What the next step reads as its floor (the step itself clears the
      // touch state at its end).
      ctOnFloor += -pen->en_vFloorNormal.y >= 0.7f;
      ctGoals += pen->psp_ctGoalsReached;
      ctAlive += (pen->en_pnfNetFlags & PNF_ALIVE) != 0;
      const QuatVect qv = pen->GetPlacement();
      fLowest = std::min(fLowest, qv.v.y);
      ctUpright += qv.q.Rotate(Vector3f(0, 1, 0)).y > 0.95f;
    }
    state.counters["on_floor"] = (double)ctOnFloor;
    state.counters["upright"] = (double)ctUpright;
    state.counters["goals"] = (double)ctGoals;
    if (ctAlive != PSB_PUPPETS || ps_apen[0]->GetMechanism() == nullptr) state.SkipWithError("puppets did not boot");
    if (!(fLowest > 0.0f)) state.SkipWithError("puppets fell through the floor");
  }

private:
  CProjectInstance *ps_ppiSaved = nullptr;
  CSimulation *ps_psimSaved = nullptr;
  CGlobalGameJorrParams *ps_pggpSaved = nullptr;
  INDEX ps_iMaxThreads = 0;
  INDEX ps_iMaxCollisionThreads = 0;
};

CPsbScene &SceneOf(BOOL bWalk) {
  // Built once a run and kept: the scenes are large, and the benchmark
  // repeats.
  static CPsbScene *apsc[2] = {nullptr, nullptr};
  CPsbScene *&psc = apsc[bWalk ? 1 : 0];
  if (psc == nullptr) psc = new CPsbScene(bWalk);
  return *psc;
}

void RunVimo(benchmark::State &state, BOOL bWalk) {
  CPsbScene &sc = SceneOf(bWalk);
  sc.Enter();
  sc.ps_dPuppetSeconds = sc.ps_dPhysicsSeconds = 0.0;
  for (auto _ : state) sc.Step();
  sc.Report(state);
  state.counters["puppets_us"] = sc.ps_dPuppetSeconds * 1e6 / (double)state.iterations();
  state.counters["physics_us"] = sc.ps_dPhysicsSeconds * 1e6 / (double)state.iterations();
  sc.Leave();
}

void BM_VimoPuppetsStanding(benchmark::State &state) { RunVimo(state, FALSE); }
BENCHMARK(BM_VimoPuppetsStanding)->Unit(benchmark::kMicrosecond)->Iterations(PSB_TIMED_STEPS)->Repetitions(3);
void BM_VimoPuppetsWalking(benchmark::State &state) { RunVimo(state, TRUE); }
BENCHMARK(BM_VimoPuppetsWalking)->Unit(benchmark::kMicrosecond)->Iterations(PSB_TIMED_STEPS)->Repetitions(3);

#if VIMO_BENCH_BULLET
// Bullet's side: a collision world with the static floor and walls and one
// ghost capsule with a kinematic character controller a puppet.
class CPsbBulletScene {
public:
  btDefaultCollisionConfiguration pbs_config;
  btCollisionDispatcher pbs_dispatcher{&pbs_config};
  btDbvtBroadphase pbs_broadphase;
  btSequentialImpulseConstraintSolver pbs_solver;
  btDiscreteDynamicsWorld pbs_world{&pbs_dispatcher, &pbs_broadphase, &pbs_solver, &pbs_config};
  btGhostPairCallback pbs_gpc;
  btCapsuleShape pbs_shCapsule{PSB_RADIUS, PSB_HEIGHT - 2.0f * PSB_RADIUS};
  std::vector<std::unique_ptr<btBoxShape>> pbs_ashBoxes;
  std::vector<std::unique_ptr<btCollisionObject>> pbs_acoBoxes;
  std::vector<std::unique_ptr<btPairCachingGhostObject>> pbs_agh;
  std::vector<std::unique_ptr<btKinematicCharacterController>> pbs_acc;
  std::vector<INDEX> pbs_aiCorner;
  BOOL pbs_bWalk;
  INDEX pbs_ctGoals = 0;
  // Time of the characters' actions and of the world's step.
  double pbs_dActionSeconds = 0.0, pbs_dWorldSeconds = 0.0;

  explicit CPsbBulletScene(BOOL bWalk) : pbs_bWalk(bWalk) {
    pbs_world.setGravity(btVector3(0, -30.0f, 0));
    pbs_broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&pbs_gpc);
    for (const SPsbBox &pb : FloorAndWalls()) {
      pbs_ashBoxes.push_back(
        std::make_unique<btBoxShape>(btVector3(pb.pb_vSize.x, pb.pb_vSize.y, pb.pb_vSize.z) * 0.5f));
      auto pco = std::make_unique<btCollisionObject>();
      pco->setCollisionShape(pbs_ashBoxes.back().get());
      pco->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(pb.pb_vCentre.x, pb.pb_vCentre.y, pb.pb_vCentre.z)));
      pbs_world.addCollisionObject(pco.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      pbs_acoBoxes.push_back(std::move(pco));
    }
    for (INDEX i = 0; i < PSB_PUPPETS; i++) {
      const Vector3f v = StartOf(i);
      auto pgh = std::make_unique<btPairCachingGhostObject>();
      pgh->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(v.x, v.y, v.z)));
      pgh->setCollisionShape(&pbs_shCapsule);
      pgh->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
      auto pcc = std::make_unique<btKinematicCharacterController>(pgh.get(), &pbs_shCapsule, 0.35f, btVector3(0, 1, 0));
      pcc->setGravity(btVector3(0, -30.0f, 0));
      pbs_world.addCollisionObject(pgh.get(), btBroadphaseProxy::CharacterFilter,
                                   btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter |
                                     btBroadphaseProxy::CharacterFilter);
      pbs_agh.push_back(std::move(pgh));
      pbs_acc.push_back(std::move(pcc));
      pbs_aiCorner.push_back(1);
    }
    for (INDEX i = 0; i < PSB_WARMUP_STEPS; i++) Step();
  }
  ~CPsbBulletScene() {
    for (auto &pgh : pbs_agh) pbs_world.removeCollisionObject(pgh.get());
    for (auto &pco : pbs_acoBoxes) pbs_world.removeCollisionObject(pco.get());
  }

  // The walker heads for its corner at the puppets' speed and takes the
  // next one where a puppet's goal point counts as reached (within
  // 0.1 x speed).
  void Step(void) {
    const auto tmStart = std::chrono::steady_clock::now();
    for (INDEX i = 0; i < PSB_PUPPETS; i++) {
      btKinematicCharacterController &cc = *pbs_acc[(size_t)i];
      if (pbs_bWalk) {
        const btVector3 vAt = pbs_agh[(size_t)i]->getWorldTransform().getOrigin();
        Vector3f vGoal = GoalOf(i, pbs_aiCorner[(size_t)i]);
        btVector3 vTo(vGoal.x - vAt.x(), 0, vGoal.z - vAt.z());
        if (vTo.length() < 0.1f * PSB_SPEED) {
          pbs_ctGoals++;
          vGoal = GoalOf(i, ++pbs_aiCorner[(size_t)i]);
          vTo = btVector3(vGoal.x - vAt.x(), 0, vGoal.z - vAt.z());
        }
        const btScalar fLength = vTo.length();
        cc.setWalkDirection(fLength > 0 ? vTo * (PSB_SPEED * PSB_STEP / fLength) : btVector3(0, 0, 0));
      }
      cc.updateAction(&pbs_world, PSB_STEP);
    }
    const auto tmActions = std::chrono::steady_clock::now();
    pbs_world.stepSimulation(PSB_STEP, 0);
    const auto tmWorld = std::chrono::steady_clock::now();
    pbs_dActionSeconds += std::chrono::duration<double>(tmActions - tmStart).count();
    pbs_dWorldSeconds += std::chrono::duration<double>(tmWorld - tmActions).count();
  }

  void Report(benchmark::State &state) {
    INDEX ctOnFloor = 0;
    btScalar fLowest = 1e9f;
    for (INDEX i = 0; i < PSB_PUPPETS; i++) {
      ctOnFloor += pbs_acc[(size_t)i]->onGround();
      fLowest = std::min(fLowest, pbs_agh[(size_t)i]->getWorldTransform().getOrigin().y());
    }
    state.counters["on_floor"] = (double)ctOnFloor;
    state.counters["goals"] = (double)pbs_ctGoals;
    if (!(fLowest > 0.0f)) state.SkipWithError("characters fell through the floor");
  }
};

CPsbBulletScene &BulletSceneOf(BOOL bWalk) {
  static CPsbBulletScene *apsc[2] = {nullptr, nullptr};
  CPsbBulletScene *&psc = apsc[bWalk ? 1 : 0];
  if (psc == nullptr) psc = new CPsbBulletScene(bWalk);
  return *psc;
}

void RunBullet(benchmark::State &state, BOOL bWalk) {
  CPsbBulletScene &sc = BulletSceneOf(bWalk);
  sc.pbs_dActionSeconds = sc.pbs_dWorldSeconds = 0.0;
  for (auto _ : state) sc.Step();
  sc.Report(state);
  state.counters["actions_us"] = sc.pbs_dActionSeconds * 1e6 / (double)state.iterations();
  state.counters["world_us"] = sc.pbs_dWorldSeconds * 1e6 / (double)state.iterations();
}

void BM_BulletCharactersStanding(benchmark::State &state) { RunBullet(state, FALSE); }
BENCHMARK(BM_BulletCharactersStanding)->Unit(benchmark::kMicrosecond)->Iterations(PSB_TIMED_STEPS)->Repetitions(3);
void BM_BulletCharactersWalking(benchmark::State &state) { RunBullet(state, TRUE); }
BENCHMARK(BM_BulletCharactersWalking)->Unit(benchmark::kMicrosecond)->Iterations(PSB_TIMED_STEPS)->Repetitions(3);
#endif

}  // namespace
