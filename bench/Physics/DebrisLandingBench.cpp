// 500 debris thrown by a broken static model onto a floor and simulated
// for 5 s at 60 steps a second. Ours: the model is destroyed and its one
// destruction configuration throws the stones (each of eight corners, whose
// mechanism "Default" is one box hull of 2 kg, "Collide with solids", never
// breaking) with the debris budgets raised to 500; then each step runs the
// world's decals, entities, physics (one thread) and deletions, so every stone
// takes its impacts, its stains on the floor, its budget and its timers.
// Bullet's side: a btDiscreteDynamicsWorld with the sequential-impulse
// solver at 10 iterations and 500 btRigidBody of a btConvexHullShape of
// the same eight corners, the same masses, inertia, placements and launch
// velocities (taken from our stones), on a btStaticPlaneShape; the stones
// collide with the floor only, as ours do, with the engine's friction,
// bounce and rest thresholds. Both times include the launch. The counters
// show the stones alive and awake at the end, and ours the stones that hit
// something and the stains they left.
//
//   ./VimoBench --benchmark_filter=DebrisLanding

#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Effects/Destruction/DFXDistribution.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/DestructionConfig.h"
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#if VIMO_BENCH_BULLET
#include "bench/Physics/BulletBenchWorld.h"
#endif

namespace {

constexpr INDEX DLB_STONES = 500;
constexpr FLOAT DLB_STEP = 1.0f / 60.0f;
constexpr INDEX DLB_STEPS = 300;  // 5 s
constexpr FLOAT DLB_STONE = 0.3f;  // edge of the stone, m
constexpr FLOAT DLB_MASS = 2.0f;
// The world's gravity; the stones take the static models' debris
// multiplier of it.
constexpr FLOAT DLB_GRAVITY = -30.0f;
constexpr FLOAT DLB_FLOOR_SIZE = 200.0f;
// The engine's default material and rest, as in the settling benchmark.
constexpr FLOAT DLB_FRICTION = 0.707f;
constexpr FLOAT DLB_BOUNCE = 0.547722f;
constexpr FLOAT DLB_SLEEP_SPEED = 0.0316228f;
constexpr FLOAT DLB_SLEEP_TIME = 0.5f;

constexpr SBenchGoal _abgDebrisLanding[] = {
  {"debris, 500 stones of a broken model landing for 5 s at 60 Hz ÷ Bullet btDiscreteDynamicsWorld",
   "BM_VimoDebrisLanding", "BM_BulletDebrisLanding", 1.0},
};
BENCH_GOALS(_abgDebrisLanding);

// How a stone left the broken model: Bullet's side starts from these.
struct SLaunch {
  QuatVect la_qvPlacement;
  Vector3f la_vVelocity;
  Vector3f la_vRotation;
  FLOAT la_fGravityMultiplier;
  Vector3f la_vInertia;  // principal moments
};

// The stone: one box body in "Default", and a decal scheme whose stains it
// leaves where it lands.
Ptr<CModelConfiguration> DlbStoneModel(void) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT("Default");
  pmt->mt_fTotalMass = DLB_MASS;
  // The template's default sphere estimate of the inertia. The shapes' own
  // inertia takes the mass per shape as a density, which gives this 0.3 m
  // stone the inertia of 54 g on its 2 kg body: the contacts cannot hold
  // such a body still, and it rocks on the floor and never sleeps.
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT("Root");
  CDynamicBodyTemplate *pbt = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
  pbt->bot_bUseRandomizedFriction = FALSE;
  mpt.mpt_pbtBody = pbt;
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, DLB_STONE, DLB_STONE, DLB_STONE);
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  pmc->mc_pmthMechanisms = pmth;
  Ptr<CDecalScheme> pds = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
  for (const char *strTerm : {"HitStain", "RestStain"}) {
    CDecalInScheme &dis = pds->ds_asdDecals.Push();
    dis.dis_idTerm = IDENT(strTerm);
    dis.dis_awdisWeightedDecals.Push().wdis_pdscDecalSpawner = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  }
  CJorrCustomModelData *pjcmd = mdlNewCustomModelData();
  pjcmd->jcmd_pdsDecalScheme = pds;
  pmc->mc_pcmdScheme = pjcmd;
  return pmc;
}

// The broken model: its first destruction configuration throws the 500
// stones from a box of 6 x 2 x 6 m, outwards at 2 to 6 m/s, spinning.
Ptr<CModelConfiguration> DlbBrokenModel(CModelConfiguration *pmcStone) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  pmc->mc_pdhDestructions = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
  pmc->mc_pdhDestructions->dh_cdcConfigs.Add(pdc);
  CDFXDebris *pdfx = new (mdTypeOf<CDFXDebris>()) CDFXDebris;
  CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
  pddb->dfxdb_vSize = Vector3f(6, 2, 6);
  pddb->dfxdb_ctPlacements = DLB_STONES;
  pdfx->bde_pdepDistribution = pddb;
  CWeightedModel &wm = pdfx->dfxd_awmWeightedModels.Push();
  wm.wm_iWeight = 1;
  wm.wm_pmcModelConfiguration = pmcStone;
  wm.wm_fStretchMin = wm.wm_fStretchMax = 1.0f;
  wm.wm_fMinVelocity = 2.0f;
  wm.wm_fMaxVelocity = 6.0f;
  wm.wm_fMinRotation = 30.0f;
  wm.wm_fMaxRotation = 180.0f;
  wm.wm_dcCollision = DC_COLLIDE_WITH_SOLIDS;
  wm.wm_dtDebrisToughness = DT_NEVER_BREAKS;
  // The first disappearance check comes after the run.
  wm.wm_fLifeMin = wm.wm_fLifeMax = 6.0f;
  pdc->dc_cdeEffects.Add(pdfx);
  return pmc;
}

// Our world of the benchmark: the floor, the broken model, a world
// information and the raised budgets, all put back by Stop.
class CDebrisLandingScene {
public:
  CPhysicsBenchWorld dls_pbw;
  CTestWorldInfo dls_wi;
  CResourceFile *dls_prfModule = nullptr;
  Ptr<CModelConfiguration> dls_pmcStone, dls_pmcBroken;
  CStaticModelProperties *dls_psmp = nullptr;
  CStaticModelEntity *dls_penBroken = nullptr;
  Time dls_tmSaved = tim_tmCurrentTime;
  // Hulls' owners hear of their contacts only in a running simulation.
  CSimulation *dls_psimSaved = simGetCurrentSimulation();
  CSimulation *dls_psim = nullptr;
  BOOL dls_bTableFilled = mthIsRandomVectorTableFilled();
  INDEX dls_ctMax = prj_ctMaxDebris, dls_ctMaxMoving = prj_ctMaxMovingDebris;

  BOOL Start(void) {
    dls_pbw.Start(DLB_STEP, DLB_GRAVITY);
    dls_psim = new CSimulation;
    dls_psim->sim_pwoWorld = dls_pbw.pbw_pwo;
    dls_psim->sim_tmCurrent = dls_pbw.pbw_game.ftg_tmNow;
    dls_psim->sim_fLastTickLength = DLB_STEP;
    simSetCurrentSimulation(dls_psim);
    for (const char *strModule : {"ScriptLua", "BrovikVimo_Project"}) {
      if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
    }
    prjRegisterCollisionCategories();
    // The destruction effects place and launch stones from the table.
    mthInitRandomVectorTable();
    dls_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    CEntityClass::RegisterInModule(
      new (mdTypeOf<CEntityClass>()) CEntityClass("CDebrisEntity", "CDebrisProperties"), dls_prfModule, 0x16013);
    CEntityClass *pecModel = new (mdTypeOf<CEntityClass>()) CEntityClass("CStaticModelEntity", "CStaticModelProperties");
    CEntityClass::RegisterInModule(pecModel, dls_prfModule, 0xA);
    wldSetWorldInfo(&dls_wi);
    timSetCurrentTime(dls_pbw.pbw_game.ftg_tmNow);
    prj_ctMaxDebris = DLB_STONES;
    prj_ctMaxMovingDebris = DLB_STONES;

    CPrimitiveHull *phuFloor = dls_pbw.StaticBox(Vector3f(0, -0.5f, 0), Vector3f(DLB_FLOOR_SIZE, 1, DLB_FLOOR_SIZE));
    phuFloor->SetCollisionType(CCollisionCategory("solid"));
    dls_pmcStone = DlbStoneModel();
    dls_pmcBroken = DlbBrokenModel(dls_pmcStone.Get());
    dls_psmp = static_cast<CStaticModelProperties *>(pecModel->CreateProperties());
    dls_psmp->ep_pmcModel = dls_pmcBroken;
    dls_psmp->ep_cltCollisionType = CT_NO_COLLISION;
    dls_psmp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 3, 0));
    return PlaceModel();
  }
  // A whole model, in place of the one that broke.
  BOOL PlaceModel(void) {
    if (dls_penBroken != nullptr) dls_penBroken->Delete();
    dls_psmp->ep_penEntity = nullptr;
    dls_psmp->CEntityProperties::CreateEntity();
    dls_penBroken = dynamic_cast<CStaticModelEntity *>(dls_psmp->ep_penEntity);
    return dls_penBroken != nullptr && dls_penBroken->GetModelRenderable() != nullptr;
  }
  // Its one phase throws the stones, and it is gone.
  void Break(void) { dls_penBroken->Destroy(FALSE); }
  void Step(void) {
    CPhysicsBenchWorld &pbw = dls_pbw;
    pbw.pbw_game.ftg_tmNow = pbw.pbw_game.ftg_tmNow + simSecondsToTime(DLB_STEP);
    timSetCurrentTime(pbw.pbw_game.ftg_tmNow);
    dls_psim->sim_tmCurrent = pbw.pbw_game.ftg_tmNow;
    CWorld *pwo = pbw.pbw_pwo;
    if (pwo->wo_pddDecals != nullptr) pwo->wo_pddDecals->Step();
    pwo->wo_psdScripting->Step();
    pwo->wo_ppdPhysics->Step();
    pwo->wo_psdScripting->PostPhysicsStep();
    pwo->wo_psdScripting->DeleteScheduledEntities();
  }
  std::vector<CDebrisEntity *> Stones(void) {
    std::vector<CDebrisEntity *> apen;
    CWorld *pwo = dls_pbw.pbw_pwo;
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      if (CDebrisEntity *pen = dynamic_cast<CDebrisEntity *>(pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
  void DeleteStones(void) {
    for (CDebrisEntity *pen : Stones()) pen->Delete();
    dls_pbw.pbw_pwo->wo_psdScripting->DeleteScheduledEntities();
  }
  void Stop(void) {
    DeleteStones();
    if (dls_penBroken != nullptr) dls_penBroken->Delete();
    if (dls_psmp != nullptr) {
      dls_psmp->ep_penEntity = nullptr;
      obDeleteObject(dls_psmp);
    }
    wldSetWorldInfo(nullptr);
    dls_pbw.Stop();
    simSetCurrentSimulation(dls_psimSaved);
    delete dls_psim;
    if (!dls_bTableFilled) mthClearRandomVectorTable();
    obDeleteObject(dls_prfModule);
    prj_ctMaxDebris = dls_ctMax;
    prj_ctMaxMovingDebris = dls_ctMaxMoving;
    timSetCurrentTime(dls_tmSaved);
  }
};

// The launches of our stones, made once for Bullet's side.
const std::vector<SLaunch> &DlbLaunches(void) {
  static std::vector<SLaunch> _ala;
  if (!_ala.empty()) return _ala;
  CDebrisLandingScene dls;
  if (dls.Start()) {
    dls.Break();
    for (CDebrisEntity *pen : dls.Stones()) {
      CBody *pbo = pen->en_hbo.Get();
      if (pbo == nullptr) continue;
      _ala.push_back({pbo->GetAbsolutePlacement(), pbo->GetLinearVelocity(), pbo->GetAngularVelocity(),
                      pbo->bo_fGravityMultiplier, pbo->bo_vI});
    }
  }
  dls.Stop();
  return _ala;
}

void BM_VimoDebrisLanding(benchmark::State &state) {
  CDebrisLandingScene dls;
  if (!dls.Start()) {
    dls.Stop();
    state.SkipWithError("no broken model was made");
    return;
  }
  INDEX ctLive = 0, ctAwake = 0, ctStains = 0, ctHit = 0;
  FLOAT fLowest = 1e9f;
  for (auto _ : state) {
    dls.Break();
    for (INDEX i = 0; i < DLB_STEPS; i++) dls.Step();
    state.PauseTiming();
    const std::vector<CDebrisEntity *> apen = dls.Stones();
    ctLive = (INDEX)apen.size();
    ctAwake = ctStains = ctHit = 0;
    fLowest = 1e9f;
    for (CDebrisEntity *pen : apen) {
      ctStains += pen->en_semStainEffectManager.sem_ctHitStainsApplied;
      ctHit += pen->en_bHitEffectCreated != FALSE;
      const CBody *pbo = pen->en_hbo.Get();
      if (pbo == nullptr) continue;
      fLowest = std::min(fLowest, pbo->GetAbsolutePlacement().v.y);
      ctAwake += (pbo->as_ulFlags & ASF_ACTIVE) != 0;
    }
    dls.DeleteStones();
    if (!dls.PlaceModel()) state.SkipWithError("no broken model was made");
    state.ResumeTiming();
  }
  state.counters["stones"] = (double)ctLive;
  state.counters["awake"] = (double)ctAwake;
  state.counters["stains"] = (double)ctStains;
  state.counters["hit"] = (double)ctHit;
  dls.Stop();
  if (ctLive != DLB_STONES) state.SkipWithError("not every stone lived through the run");
  if (!(fLowest > 0.0f)) state.SkipWithError("stones fell through the floor");
}
BENCHMARK(BM_VimoDebrisLanding)->Unit(benchmark::kMillisecond)->Iterations(3);

#if VIMO_BENCH_BULLET
void BM_BulletDebrisLanding(benchmark::State &state) {
  const std::vector<SLaunch> &ala = DlbLaunches();
  if ((INDEX)ala.size() != DLB_STONES) {
    state.SkipWithError("our stones were not made");
    return;
  }
  SBulletBenchWorld bbw(DLB_GRAVITY * ala[0].la_fGravityMultiplier, 10);
  btDiscreteDynamicsWorld &world = bbw.bbw_world;
  const FLOAT fSleepTime = gDeactivationTime;
  gDeactivationTime = DLB_SLEEP_TIME;
  // The eight corners, inside by the margin that Bullet puts around them.
  const btScalar fMargin = 0.01f;
  const btScalar fHalf = DLB_STONE * 0.5f - fMargin;
  btConvexHullShape shStone;
  for (INDEX i = 0; i < 8; i++) {
    shStone.addPoint(btVector3(i & 1 ? fHalf : -fHalf, i & 2 ? fHalf : -fHalf, i & 4 ? fHalf : -fHalf), false);
  }
  shStone.recalcLocalAabb();
  shStone.setMargin(fMargin);
  btStaticPlaneShape shFloor(btVector3(0, 1, 0), 0);
  // The floor meets the stones; the stones do not meet each other.
  const int iFloorGroup = 1, iStoneGroup = 2;
  btRigidBody::btRigidBodyConstructionInfo infoFloor(0, nullptr, &shFloor);
  infoFloor.m_friction = DLB_FRICTION;
  infoFloor.m_restitution = DLB_BOUNCE;
  btRigidBody boFloor(infoFloor);
  world.addRigidBody(&boFloor, iFloorGroup, iStoneGroup);

  std::vector<btRigidBody *> apBodies;
  INDEX ctAwake = 0;
  btScalar fLowest = 1e9;
  for (auto _ : state) {
    for (const SLaunch &la : ala) {
      const QuatVect &qv = la.la_qvPlacement;
      // Our stone's inertia, so that both sides throw the same bodies.
      const btVector3 vInertia(la.la_vInertia.x, la.la_vInertia.y, la.la_vInertia.z);
      btRigidBody::btRigidBodyConstructionInfo info(DLB_MASS, nullptr, &shStone, vInertia);
      info.m_startWorldTransform =
        btTransform(btQuaternion(qv.q.x, qv.q.y, qv.q.z, qv.q.w), btVector3(qv.v.x, qv.v.y, qv.v.z));
      info.m_friction = DLB_FRICTION;
      info.m_restitution = DLB_BOUNCE;
      info.m_linearSleepingThreshold = DLB_SLEEP_SPEED;
      info.m_angularSleepingThreshold = DLB_SLEEP_SPEED;
      btRigidBody *pBody = new btRigidBody(info);
      pBody->setLinearVelocity(btVector3(la.la_vVelocity.x, la.la_vVelocity.y, la.la_vVelocity.z));
      pBody->setAngularVelocity(btVector3(la.la_vRotation.x, la.la_vRotation.y, la.la_vRotation.z));
      world.addRigidBody(pBody, iStoneGroup, iFloorGroup);
      apBodies.push_back(pBody);
    }
    for (INDEX i = 0; i < DLB_STEPS; i++) world.stepSimulation(DLB_STEP, 0, DLB_STEP);
    state.PauseTiming();
    ctAwake = 0;
    fLowest = 1e9;
    for (btRigidBody *pBody : apBodies) {
      fLowest = std::min(fLowest, pBody->getWorldTransform().getOrigin().y());
      ctAwake += pBody->isActive() ? 1 : 0;
    }
    bbw.DeleteAll({}, apBodies);
    apBodies.clear();
    state.ResumeTiming();
  }
  state.counters["stones"] = (double)ala.size();
  state.counters["awake"] = (double)ctAwake;
  world.removeRigidBody(&boFloor);
  gDeactivationTime = fSleepTime;
  if (!(fLowest > 0.0)) state.SkipWithError("bodies fell through the floor");
}
BENCHMARK(BM_BulletDebrisLanding)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

}  // namespace
