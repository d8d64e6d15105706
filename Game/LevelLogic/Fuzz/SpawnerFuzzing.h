#pragma once
// Any bytes as a spawner's properties with a launcher and a formation,
// read by the metadata reader, then a spawner made from them in the
// puppets' fuzz world, started with each spawning type in turn and stepped
// for 10 s of thinks at 20 steps a second. Whatever the values, every step
// ends, the spawner never counts more spawns than its total, and what it
// spawned goes with it. Shared by the fuzz entry point and the tests.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/AI/GenericBehaviors/Formations/FormationMarkerEntity.h"
#include "Game/AI/GenericBehaviors/Formations/ShapeFormations.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/World.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr INDEX SPN_FUZZ_RATE = 20;
inline constexpr INDEX SPN_FUZZ_SECONDS = 10;
// The starts tried in turn: the spawning types, by their script methods or
// the entity event of the teleporter kind.
inline constexpr INDEX SPN_FUZZ_STARTS = 8;

// The class of the spawnees (formation markers: cheap, and placed as told),
// registered once in a module of the fuzz world's own.
inline void spnFuzzRegisterTemplateClass(void) {
  static CResourceFile *_prfModule = nullptr;
  if (_prfModule != nullptr) return;
  _prfModule = new (mdTypeOf<CResourceFile>()) CResourceFile;
  CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CFormationMarkerEntity", "CFormationMarkerProperties");
  CEntityClass::RegisterInModule(pec, _prfModule, 0x50);
}

// Starts the spawner the way of the start kind.
inline void spnFuzzStart(CSpawnerEntity *pen, INDEX iStart) {
  switch (iStart) {
    case 0: pen->SpawnSimple(); break;
    case 1: pen->SpawnGroup(); break;
    case 2: pen->SpawnMaintainGroup(); break;
    case 3: pen->RespawnByGroup(); break;
    case 4: pen->Respawner(); break;
    case 5: pen->SpawnTriggered(); break;
    case 6: pen->SpawnOne(); break;
    default:
      pen->en_estEnemySpawnerType = EST_TELEPORTER;
      pen->HandleEvent(CEntityEvent(EEID_START));
      break;
  }
}

// The world's thinks for 10 s, deleting what was scheduled for deletion.
inline void spnFuzzSteps(void) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CSimulation *psim = pfw.pfw_psim;
  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  const Time tmStart = psim->sim_tmCurrent;
  for (INDEX iStep = 1; iStep <= SPN_FUZZ_SECONDS * SPN_FUZZ_RATE; iStep++) {
    psim->sim_fLastTickLength = 1.0f / (FLOAT)SPN_FUZZ_RATE;
    psim->sim_tmCurrent = tmStart + timFromTicks(iStep, SPN_FUZZ_RATE);
    timSetCurrentTime(psim->sim_tmCurrent);
    psd->Step();
    psd->DeleteScheduledEntities();
  }
}

// One spawner from the properties, started the way of the kind, stepped
// and deleted with whatever it left in the world.
inline void spnFuzzRun(CSpawnerProperties *psp, CEntityProperties *pepTemplate, INDEX iStart) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CWorld *pwo = wldGetCurrentWorld();
  std::vector<Handle<CEntity>> ahenBefore;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) ahenBefore.emplace_back(pwo->wo_cenEntities[i]);
  CSpawnerEntity *pen = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pen);
  pen->OnCreate(psp);
  pen->OnUpdateProperties(psp);
  pen->SetSpawnProperties(pepTemplate, Handle<CEntity>(pfw.pfw_pwie));
  pen->OnBoot();
  const Handle<CEntity> hen(pen);
  spnFuzzStart(pen, iStart);
  spnFuzzSteps();
  if (CSpawnerEntity *penLive = dynamic_cast<CSpawnerEntity *>(hen.Get())) {
    FUZZ_CHECK(penLive->en_ctSpawned <= std::max(penLive->en_ctTotal, (INDEX)0) || penLive->en_ctTotal < 0);
    penLive->OnShutDown();
    penLive->Delete();
  }
  // Spawnees, delayers and projectiles go too.
  std::vector<Handle<CEntity>> ahenNew;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *penIn = pwo->wo_cenEntities[i];
    BOOL bOld = FALSE;
    for (const Handle<CEntity> &henOld : ahenBefore) bOld = bOld || henOld.Get() == penIn;
    if (!bOld) ahenNew.emplace_back(penIn);
  }
  for (const Handle<CEntity> &henNew : ahenNew) {
    if (CEntity *penNew = henNew.Get()) penNew->Delete();
  }
  pwo->wo_psdScripting->DeleteScheduledEntities();
}

// Runs the bytes; FALSE when they hold no spawner properties.
inline BOOL spnFuzzSpawner(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  spnFuzzRegisterTemplateClass();
  CSpawnerProperties *psp = filFuzzReadObject<CSpawnerProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (psp == nullptr) return FALSE;
  // Links from outside bytes name nothing of this world.
  psp->ep_hepSpawnSource = nullptr;
  psp->ep_hepPatrolTarget = nullptr;
  psp->ep_hepTacticsHolder = nullptr;
  psp->ep_hepTeleporterSource = nullptr;
  const SRandomState rsSaved = mth_rsRandom;
  CFormationMarkerProperties *pfmpTemplate = new (mdTypeOf<CFormationMarkerProperties>()) CFormationMarkerProperties;
  pfmpTemplate->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, -5));
  for (INDEX iStart = 0; iStart < SPN_FUZZ_STARTS; iStart++) spnFuzzRun(psp, pfmpTemplate, iStart);
  obDeleteObject(pfmpTemplate);
  obDeleteObject(psp);
  mth_rsRandom = rsSaved;
  return TRUE;
}

// The seeds: five spawnees in groups of two, thrown by a cone launcher
// from a line formation; or lobbed by a markers launcher from a markers
// formation.
inline std::string spnFuzzSpawnerSeed(BOOL bMarkers) {
  pupFuzzDeclareTypes();
  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  psp->ep_ctTotal = 5;
  psp->ep_ctGroup = 2;
  psp->ep_fDelaySingle = 0.5f;
  psp->ep_fDelayGroup = 1.0f;
  psp->ep_bAutoFallDown = TRUE;
  if (bMarkers) {
    CMarkersLauncher *pml = new (mdTypeOf<CMarkersLauncher>()) CMarkersLauncher;
    pml->ml_fLaunchPower = 0.5f;
    pml->ml_wfmWeightedFormationMarkers.wfm_awfmWeightedFormMarkers.Push().wfm_iWeight = 2;
    psp->ep_hlcLauncher = pml;
    CMarkersFormation *pmf = new (mdTypeOf<CMarkersFormation>()) CMarkersFormation;
    pmf->mf_wfm.wfm_awfmWeightedFormMarkers.Push().wfm_iWeight = 1;
    pmf->mf_wfm.wfm_bRndOrder = TRUE;
    psp->ep_hfFormation = pmf;
  } else {
    psp->ep_hlcLauncher = new (mdTypeOf<CRelativeRandomConeLauncher>()) CRelativeRandomConeLauncher;
    CLineFormation *plf = new (mdTypeOf<CLineFormation>()) CLineFormation;
    plf->lf_fLineLength = 6.0f;
    psp->ep_hfFormation = plf;
  }
  const std::string str = filFuzzObjectBytes(mdTypeOf<CSpawnerProperties>(), psp);
  obDeleteObject(psp);
  return str;
}
