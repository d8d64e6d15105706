// Ending a world, changing to the next one with the players carried over,
// starting a loaded world, and stopping the simulation.

#include "Engine/Graphics/GfxDevice.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderRecording.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Debug/Testing/Benchmark.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"

static void LogTimestamp(void) {
  conLog("Timestamp: %1\n", timFormatDateTime(timFromCalendarTime(timGetSystemTime())));
}

// Durations in the log: seconds with two decimals.
static CString FormatSeconds(const Time &tm) {
  const auto fSeconds = timToSeconds(tm);
  return CString::PrintF("%1", fmtOption(fSeconds, ".2f"));
}

// The shader recording of a world is kept under its file's base name.
static CString RecordingName(const CString &strWorldFile) { return strWorldFile.GetFileBaseName(); }

void CSimulation::TakeLoadedWorld(CWorld *pwo, CSavedGame *psgSaved) {
  (void)psgSaved;
  CResourceFile *prf = pwo != nullptr ? pwo->GetFile() : nullptr;
  sim_strWorldName = prf != nullptr ? prf->GetName() : CString();
  if (gfx_iShaderPretouching == 2 && pwo != nullptr) shaStartShaderRecording(RecordingName(sim_strWorldName));
  CWorld *pwoRun = pwo != nullptr ? PrepareWorld(pwo, nullptr) : nullptr;
  sim_pwoWorld = pwoRun;
  if (pwoRun == nullptr) sim_strWorldName.Clear();
  MakeWorldCurrent();
  if (pwoRun != nullptr && prjIsNetworkGame()) {
    if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->OnWorldLoaded();
  }
}

void CSimulation::MakeWorldCurrent(void) { wldSetCurrentWorld(GetWorld(), TRUE); }

void CSimulation::DeleteDynamicEntities(void) {
  CWorld *pwo = GetWorld();
  if (pwo == nullptr) return;
  wldSetCurrentWorld(pwo, FALSE);
  const BOOL bWasAuthorized = enIsAuthorizedClientDeletion();
  enSetAuthorizedClientDeletion(TRUE);
  CDeleteDynamicEntitiesIterator it;
  wldIterateEntities(it);
  enSetAuthorizedClientDeletion(bWasAuthorized);
}

void CSimulation::PauseForInterface(void) {
  sim_bInterfacePause = TRUE;
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni == nullptr || pni->IsLocal()) wldStopSyncLists();
}

// The entities of the world that ask to travel to the next world, as meta
// pointers; entities deleted by an earlier entity's preparation are skipped.
static void CollectTravellers(CWorld *pwo, CStaticStackArray<CMetaPointer> &ampOut) {
  CStaticStackArray<Handle<CEntity>> ahen;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) ahen.Push(Handle<CEntity>(pwo->wo_cenEntities[i]));
  for (INDEX i = 0; i < ahen.Count(); i++) {
    CEntity *pen = ahen[i].Get();
    if (pen == nullptr || !pen->PrepareForWorldChange()) continue;
    // Reflected copies need the object's own type at the start of its block.
    ampOut.Push(mdResolveMetaPointer(pen->mdGetDataType(), hndGetObjectStart(pen)));
  }
}

void CSimulation::StopWorld(BOOL bChange) {
  if (gfx_iShaderPretouching == 2) shaStopShaderRecording(RecordingName(sim_strWorldName));
  const Time tm0 = timGetRealTime();
  if (bmkIsBenchmarking()) bmkEndRun();
  CWorld *pwo = GetWorld();
  const BOOL bHadWorld = pwo != nullptr;

  LogTimestamp();
  if (bChange) conLog("Changing to '%1'.\n", sim_pwlLoader->IsRequested() ? sim_pwlLoader->GetWorldName() : CString());
  else conLog("Stopping world '%1'.\n", sim_strWorldName);
  gfxNotifyBeforeWorldChange();
  if (sim_bNotifyEnvironment) {
    if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->OnWorldStopped();
  }

  if (bChange) {
    CStaticStackArray<CMetaPointer> ampTravellers;
    if (pwo != nullptr) {
      wldSetCurrentWorld(pwo, FALSE);
      CollectTravellers(pwo, ampTravellers);
    }
    // The copies are made while the carry-over world is current: they join
    // it and live there until the next world starts.
    sim_pwoCarryOver = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(sim_pwoCarryOver.Get(), FALSE);
    sim_ampCarried.Clear();
    mdDuplicateObjectList(sim_ampCarried, ampTravellers);
  } else {
    sim_pwoCarryOver = nullptr;
    sim_ampCarried.Clear();
  }

  wldSetDeletingWorld(TRUE);
  const Handle<CWorld> hwo(pwo);
  CResourceFile *prfWorld = pwo != nullptr ? pwo->GetFile() : nullptr;
  const CString strStopped = sim_strWorldName;
  sim_strWorldName.Clear();
  sim_bWorldRunning = FALSE;
  sim_pwoWorld = nullptr;
  wldSetCurrentWorld(nullptr, FALSE);
  pwo = nullptr;
  if (netGetNetworkInterface() != nullptr) netClearCurrentEntities();

  if (sim_pwlLoader->IsStarted()) {
    sim_pwlLoader->Reset();
    sim_strName.Clear();
    if (!net_bBlockStockCleanup) resFreeUnusedStock();
  }

  if (bHadWorld) {
    const Time tm1 = timGetRealTime();
    resFreeUnusedProxies();
    resBeginExclusiveStockAccess();
    ULONG *pulStockOperation = thrGetStockOperationFlag();
    const ULONG ulWasStockOperation = *pulStockOperation;
    *pulStockOperation = 1;
    const Time tm2 = timGetRealTime();
    // Only a runnable world's own file goes here, and only while nothing
    // else holds the world: a file from the stock is the stock's to free,
    // and a world referenced elsewhere stays alive through its references.
    CWorld *pwoLeft = hwo.Get();
    if (pwoLeft != nullptr && prfWorld != nullptr && pwoLeft->GetFile() == prfWorld && simIsRunnableWorldFile(prfWorld) &&
        pwoLeft->so_ctReferences <= 0) {
      obDeleteObject(prfWorld);
    }
    const Time tm3 = timGetRealTime();
    conLog("World deleted in %1(%2)sec.\n", FormatSeconds(tm3 - tm2), FormatSeconds(tm3 - tm1));
    *pulStockOperation = ulWasStockOperation;
    resEndExclusiveStockAccess();
    if (!net_bBlockStockCleanup && !sim_bSpawnMaskFilter) resFreeUnusedStock();
  }

  wldSetDeletingWorld(FALSE);
  if (hwo.Get() != nullptr) conDebug("World %1 couldn't be freed from memory!\n", strStopped);
  conLog("World stopped in %1sec.\n", FormatSeconds(timGetRealTime() - tm0));
  gfxNotifyAfterWorldChange();
}

void CSimulation::Stop(void) {
  LogTimestamp();
  conLog("Stopping simulation.\n");
  wldSetCurrentWorld(GetWorld(), FALSE);
  wldStopSyncLists();
  StopWorld(FALSE);
  sim_tmTarget = sim_tmCurrent = sim_tmPrevious = sim_tmLastReal = Time{0};
  sim_fLastTickLength = 0.0f;
  sim_aiApplicationWords[0] = sim_aiApplicationWords[1] = 0;
  sim_bHolding = TRUE;
  sim_bInStep = FALSE;
  sim_bWorldRunning = FALSE;
  if (simGetCurrentSimulation() == this) {
    wldSetCurrentWorld(nullptr, TRUE);
    simSetCurrentSimulation(nullptr);
  }
}

// Brings the carried copies into the current world and lets the carry-over
// world go; the peers hear of each copy where this program has authority.
void CSimulation::BringInCarried(void) {
  if (sim_ampCarried.Count() == 0) return;
  CStaticStackArray<CMetaPointer> ampCopies;
  mdDuplicateObjectList(ampCopies, sim_ampCarried);
  sim_ampCarried.Clear();
  sim_pwoCarryOver = nullptr;
  if (!netHasAuthority()) return;
  for (INDEX i = 0; i < ampCopies.Count(); i++) {
    CEntity *pen = dynamic_cast<CEntity *>(static_cast<CObject *>(ampCopies[i].mp_pvObject));
    if (pen != nullptr) netAnnounceEntityCreated(pen);
  }
}

// Obstacles are not saved and register again as the world runs: the
// restored obstacle grid is laid out anew, empty, for the world's grid.
static void StartRestoredNavigation(CWorld *pwo) {
  if (pwo->wo_pndNavigation == nullptr) return;
  pwo->wo_pndNavigation->SetGrid(pwo->wo_iGridSubdivision, pwo->wo_fGridWorldSize);
}

// A restored world keeps the decals of the groups the game still has, with
// the game's current limits; a group it did not know gets an empty list and
// the lists of groups the game no longer has are dropped.
static void StartRestoredDecals(CWorld *pwo) {
  if (pwo->wo_pddDecals == nullptr) return;
  CStaticStackArray<CDynamicDecalList> &addlSaved = pwo->wo_pddDecals->dd_ddhDecalHolder.ddh_addlLists;
  CStaticStackArray<CDynamicDecalList> addlStarted;
  CDecalGroupHolder *pdgh = renGetCurrentDecalGroups();
  for (INDEX iGroup = 0; pdgh != nullptr && iGroup < pdgh->dgh_adgcGroups.Count(); iGroup++) {
    const CDecalGroupConfig &dgc = pdgh->dgh_adgcGroups[iGroup];
    CDynamicDecalList &ddl = addlStarted.Push();
    for (INDEX iSaved = 0; iSaved < addlSaved.Count(); iSaved++) {
      if (addlSaved[iSaved].ddl_ddgGroup.dgc_idGroupID != dgc.dgc_idGroupID) continue;
      ddl = addlSaved[iSaved];
      // One saved list per group: a repeated group's list is not taken twice.
      addlSaved[iSaved].ddl_ddgGroup.dgc_idGroupID = IDENT();
      break;
    }
    ddl.ddl_ddgGroup = dgc;
  }
  addlSaved = addlStarted;
}

void CSimulation::StartWorld(void) {
  CWorld *pwo = GetWorld();
  if (pwo == nullptr) return;
  wldSetCurrentWorld(pwo, TRUE);
  if (sim_psgSavedGame == nullptr) {
    // A fresh world gets one empty decal list per decal group of the game.
    renSetUpCurrentWorldDecals();
    // A world-info entity started the world at its first chapter; a world
    // without one boots whole.
    if (simGetWorldInfoOf(pwo) == nullptr) {
      COnShutDownIterator itDown;
      wldIterateEntities(itDown);
      COnBootIterator itBoot;
      wldIterateEntitiesInOrder(itBoot);
    }
    pwo->StartSimulation();
    CStartScriptsIterator itScripts;
    wldIterateEntities(itScripts);
    const BOOL bCarried = sim_ampCarried.Count() > 0;
    BringInCarried();
    if (bCarried) {
      // Every entity of the world exists now, the copies included.
      CStaticStackArray<Handle<CEntity>> ahen;
      for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) ahen.Push(Handle<CEntity>(pwo->wo_cenEntities[i]));
      for (INDEX i = 0; i < ahen.Count(); i++) {
        if (CEntity *pen = ahen[i].Get()) pen->PostWorldChange();
      }
      wldSetCurrentWorld(pwo, TRUE);
    }
  } else {
    // The carried copies stay in the carry-over world until the next stop.
    // A restored world's entities are booted already: booting again would
    // throw away what the saved game kept, so the resume pass only tells
    // them the world starts, starts the domains around them and then lets
    // every entity settle. The navigation mesh keeps the static part the
    // saved game holds, and the scripting domain is not restarted: that
    // would end the scripts the saved game resumes.
    pwo->CheckEntitySpawnFlags();
    CWorld::ApplyGlobalGameParams();
    pwo->StartEntities();
    StartRestoredNavigation(pwo);
    CStartScriptsIterator itScripts;
    wldIterateEntities(itScripts);
    StartRestoredDecals(pwo);
    CallAfterRestore();
  }
  LogTimestamp();
  conInfo("Started simulation on '%1' in %2 seconds.\n", sim_strWorldName,
          FormatSeconds(timGetRealTime() - sim_tmLoadRequested));
}
