// The simulation's side of a world load: driving the loader, taking the
// loaded world over, restoring a saved game's clock, starting a fresh world
// and stopping the old one.

#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Debug/Testing/Benchmark.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include <cstring>

CWorldInfoEntity *simGetWorldInfoOf(CWorld *pwo) {
  return pwo != nullptr ? dynamic_cast<CWorldInfoEntity *>(pwo->wo_penWorldInfo) : nullptr;
}

BOOL CSimulation::ReportFailedLoad(void) {
  CWorldLoader &wl = *sim_pwlLoader;
  if (!wl.IsRequested() || !wl.HasFinished()) return FALSE;
  if (!wl.IsResultRecorded()) wl.RecordResult();
  if (dynamic_cast<CWorld *>(wl.GetLoadedResource()) != nullptr) return FALSE;
  if (wl.TakeFailureReport()) {
    prjReportWorldLoadFailure("Message.Simulation.WorldLoadFailed", sim_psgSavedGame, wl.GetWorldName());
  }
  return TRUE;
}

BOOL CSimulation::UpdateWorldLoading(void) {
  // The current application object hears of the loading, the start and the
  // end of levels.
  IProjectInstance *ppi = appGetCurrentState();
  CWorldLoader &wl = *sim_pwlLoader;
  if (!wl.IsRequested()) return TRUE;
  if (netIsServer() && sim_bChangePending) {
    sim_bChangePending = FALSE;
    netAnnounceWorldChange(wl.GetWorldName(), sim_iChangeValue);
  }
  if (GetWorld() != nullptr) {
    // A fresh start carries the players over; a restored saved game and a
    // client (whose server sends the entities) carry nothing.
    StopWorld(sim_psgSavedGame == nullptr && !netIsClient());
    if (ppi != nullptr) ppi->OnLevelFinished(wl.GetWorldName());
  }
  if (!sim_bLoadNotified) {
    sim_bLoadNotified = TRUE;
    if (ppi != nullptr) ppi->OnWorldLoading(wl.GetWorldName());
  }
  if (!wl.IsStarted()) {
    conLog("Started loading world %1\n", wl.GetWorldName());
    sim_tmLoadRequested = wl.GetRequestTime();
    wl.Start();
  }
  if (!wl.HasFinished()) return FALSE;
  if (!wl.IsResultRecorded()) wl.RecordResult();
  if (sim_bHolding) return FALSE;

  conLog("Finished loading world.\n");
  // Whoever released the hold may not have told a failed load: nothing
  // else would.
  ReportFailedLoad();
  CWorld *pwoLoaded = dynamic_cast<CWorld *>(wl.GetLoadedResource());
  if (pwoLoaded != nullptr) TakeLoadedWorld(pwoLoaded, sim_psgSavedGame);
  wl.Reset();
  sim_bLoadNotified = FALSE;
  sim_strName.Clear();
  CWorld *pwo = GetWorld();
  wldSetCurrentWorld(pwo, TRUE);
  if (pwo == nullptr) netNoWorldRunning();
  else sim_bWorldRunning = TRUE;
  if (ppi != nullptr) ppi->OnWorldStarted();
  if (pwo == nullptr) return TRUE;

  // The clock starts from now: the time the load took is no lead to make up.
  sim_tmLastReal = timGetRealTime();
  sim_tmTarget = sim_tmCurrent;
  CSavedGame *psg = sim_psgSavedGame;
  CWorldSaveData *pwsd = pwo->wo_pwsdSaveData;
  if (pwsd != nullptr && psg != nullptr) {
    RestoreTimes(pwsd->wsd_tmSimTime);
    sim_strWorldName = wldGetSourceFileName(pwsd->wsd_strWorldFN);
    CWorldSaveCounter *pwsc = pwo->wo_pwscSaveCounter.Get();
    const ULONG ulWorldCounter = pwsc != nullptr ? pwsc->wsc_ulSaveCounter : 0xFFFFFFFFUL;
    if (pwsd->wsd_ulSaveCounter != ulWorldCounter) {
      conError("World version doesn't match saved game version. Refusing to load saved game (%1).\n",
               sim_strWorldName);
      prjReportWorldLoadFailure("Message.Simulation.WorldLoadFailed", psg, sim_strWorldName);
    }
  }
  CWorldInfoEntity *pwie = simGetWorldInfoOf(pwo);
  // The world-info entity's first chapter belongs to the start.
  if (sim_bStartLoadedWorlds && psg == nullptr && pwie != nullptr) pwie->StartWorld();
  netInitializeEntities();
  if (sim_bStartLoadedWorlds) StartWorld();
  else pwo->NotifyEntitiesLoaded();
  // The world runs: a server's clients follow it from here.
  netAnnounceWorldChanged();
  if (netIsClient()) netDeleteDynamicEntitiesOnClient();
  return TRUE;
}

void CSimulation::RestoreTimes(const Time &tmSaved) {
  // The target is simulation time: set to the real clock's reading it would
  // put a lead of the whole real clock on the restored game, which the next
  // step spends as a maximum tick.
  sim_tmLastReal = timGetRealTime();
  sim_tmTarget = tmSaved;
  sim_tmCurrent = tmSaved;
  sim_fLastTickLength = 0.001f;
  sim_tmPrevious = tmSaved - simSecondsToTime(0.001f);
}

void CSimulation::CallAfterRestore(void) {
  CWorld *pwo = GetWorld();
  if (pwo == nullptr) return;
  // An entity's restore may delete entities: go by handles.
  CStaticStackArray<Handle<CEntity>> ahen;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) ahen.Push(Handle<CEntity>(pwo->wo_cenEntities[i]));
  for (INDEX i = 0; i < ahen.Count(); i++) {
    CEntity *pen = ahen[i].Get();
    if (pen != nullptr) pen->OnAfterRestore();
  }
}
