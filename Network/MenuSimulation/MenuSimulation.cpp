#include "Network/MenuSimulation/MenuSimulation.h"
#include "Network/MenuSimulation/MenuContext.h"
#include "Network/Interfaces/LocalInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/SyncLists.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Menus/Framework/Palette/MenuRenderStep.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {

// The world file a menu simulation may run: a content file named by a
// relative path that exists.
void RequestMenuWorld_t(CExceptionContext &ec, CSimulation &sim, const CString &strWorld) {
  if (!prjIsSafeContentPath(strWorld)) {
    ec.SetErrorF("CMenuSimulation::Start(): The world file name '%1' is not a relative content path.", strWorld);
    return;
  }
  if (!filFileExists(strWorld)) {
    ec.SetErrorF("CMenuSimulation::Start(): Cannot open world file '%1'.", strWorld);
    return;
  }
  sim.RequestWorld(strWorld, nullptr);
  // Nobody else takes the load over: the menu's step does.
  sim.SetHolding(FALSE);
}

// The camera the menu world is seen through: the world info's current
// camera, else the one it starts with.
CCameraEntity *FindMenuViewer(CWorldInfoEntity &wie) {
  if (CCameraEntity *pcam = wie.GetCamera()) return pcam;
  return dynamic_cast<CCameraEntity *>(Handle<CEntity>(wie.en_henAutoStartCamera).Get());
}

}  // namespace

CMenuSimulation::~CMenuSimulation() {
  if (ms_psimWorldSim != nullptr) Release();
  ms_pwldPreloaded = nullptr;
  ms_strWorldFN.Clear();
  ms_pimImposter = nullptr;
}

void CMenuSimulation::Start(void) {
  if (CODEGUARD_CHECK(ms_psimWorldSim != nullptr)) return;
  ms_psiConsole = conGetCurrentConsole();
  ms_pliNetwork = new CLocalInterface;
  ms_pliNetwork->Start();

  IProjectInstance *ppiBefore = appGetCurrentState();
  Ptr<CWorld> pwoBefore = wldGetCurrentWorld();
  appSetCurrentState(nullptr);

  ms_psimWorldSim = new CSimulation;
  ms_bFailedLoading = FALSE;
  ms_psimWorldSim->sim_iInPlace = ms_bUseWorldFromStock ? 1 : 0;
  // The platform's game environment follows the game's worlds only.
  ms_psimWorldSim->sim_bNotifyEnvironment = FALSE;
  simSetCurrentSimulation(ms_psimWorldSim);

  CExceptionContext ec;
  RequestMenuWorld_t(ec, *ms_psimWorldSim, ms_strWorldFN);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    ms_bFailedLoading = TRUE;
  }

  simSetCurrentSimulation(nullptr);
  appSetCurrentState(ppiBefore);
  wldSetCurrentWorld(pwoBefore.Get(), TRUE);
}

BOOL CMenuSimulation::IsReady(void) {
  CSimulation *psim = ms_psimWorldSim;
  if (psim == nullptr || ms_bFailedLoading) return FALSE;
  return psim->GetWorld() != nullptr && !psim->sim_pwlLoader->IsRequested();
}

BOOL CMenuSimulation::Step(void) {
  CSimulation *psim = ms_psimWorldSim;
  if (psim == nullptr) return FALSE;
  CMenuContextSwitch mcs(*psim);
  netSetNetworkInterface(ms_pliNetwork);

  CWorldLoader &wl = *psim->sim_pwlLoader;
  const BOOL bWasLoading = wl.IsRequested();
  if (wl.IsStarted()) {
    if (wl.HasFinished()) {
      if (!wl.IsResultRecorded()) wl.RecordResult();
      if (dynamic_cast<CWorld *>(wl.GetLoadedResource()) == nullptr) ms_bFailedLoading = TRUE;
    } else {
      wldRunLoadingTasks(wl);
    }
  }
  psim->Step();
  // The simulation's step may itself finish a load and take its world over
  // (or find none, and forget the request).
  if (bWasLoading && !wl.IsRequested() && psim->GetWorld() == nullptr) ms_bFailedLoading = TRUE;
  return TRUE;
}

BOOL CMenuSimulation::RenderScene(CDrawPort *pdp) {
  CSimulation *psim = ms_psimWorldSim;
  if (psim == nullptr || psim->sim_bPaused || pdp == nullptr) return FALSE;
  CMenuContextSwitch mcs(*psim);
  wldUpdateSyncLists(timGetRealTime());

  CWorldInfoEntity *pwie = simGetWorldInfoOf(psim->GetWorld());
  CCameraEntity *pcamViewer = pwie != nullptr ? FindMenuViewer(*pwie) : nullptr;
  if (pcamViewer == nullptr) return FALSE;
  if (ms_bApplyPostprocessing) menAddMenuPostProcessing();
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, 0);
  pcamViewer->RenderView();
  return TRUE;
}

void CMenuSimulation::Draw(CDrawPort *pdp, BOOL bUseImposter) {
  if (pdp == nullptr) return;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  if (!bUseImposter && RenderScene(pdp)) return;
  if (ms_psimWorldSim != nullptr) {
    // The world's sounds fall silent while it is not shown. The simulation
    // current before is current again after: the frame goes on with it.
    CSimulation *psimBefore = simGetCurrentSimulation();
    simSetCurrentSimulation(ms_psimWorldSim);
    wldStopSyncLists();
    simSetCurrentSimulation(nullptr);
    if (psimBefore != nullptr) simSetCurrentSimulation(psimBefore);
  }
  // The scope left the 2D projection over the port.
  gfxResetViewTransform();
  if (CImageMatrix *pim = ms_pimImposter.Get()) {
    pim->RenderToDrawPort(pdp, 0xFFFFFFFFUL);
  } else {
    gfxFillDrawPort(0xFF000000UL);
  }
}

void CMenuSimulation::Release(void) {
  if (CODEGUARD_CHECK(ms_psimWorldSim == nullptr)) return;
  CSimulation *psimBefore = simGetCurrentSimulation();
  CNetworkInterface *pniBefore = netGetNetworkInterface();
  simSetCurrentSimulation(ms_psimWorldSim);
  netSetNetworkInterface(ms_pliNetwork);
  // The interface goes before the world, whose resources its baselines may
  // still hold.
  if (ms_pliNetwork != nullptr) {
    ms_pliNetwork->ForgetEntities();
    // Stopped while not current: a demo the game records is the game's.
    netSetNetworkInterface(nullptr);
    ms_pliNetwork->Stop();
    delete ms_pliNetwork;
  }
  CSimulation *psimGone = ms_psimWorldSim;
  ms_psimWorldSim->Stop();
  delete ms_psimWorldSim;
  ms_psimWorldSim = nullptr;
  // What was current before is again, unless it was this one's.
  simSetCurrentSimulation(psimBefore == psimGone ? nullptr : psimBefore);
  netSetNetworkInterface(pniBefore == ms_pliNetwork ? nullptr : pniBefore);
  ms_pliNetwork = nullptr;
  // The console of the start is current again when it still is the
  // program's: another may have gone meanwhile.
  if (ms_psiConsole == nullptr || ms_psiConsole == conGetMainConsole()) conSetCurrentConsole(ms_psiConsole);
  ms_psiConsole = nullptr;
}
