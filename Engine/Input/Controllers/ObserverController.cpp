/*
 * Watches another player's brain and presents the world from that player's side. Update and
 * IdleUpdate search for a target only while the weak handle is empty, so a found brain is kept
 * until it goes. RenderOverlay then draws that brain's HUD and takes its puppet's placement for
 * sound and vibration. In a demo without such a brain, FindTarget drives the shared manual camera
 * instead.
 */
#include "Engine/Input/Controllers/ObserverController.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Input/Controllers/CommandPlaceholders.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Network/NetworkState.h"

// While no finder is installed, FindTarget leaves the handle empty outside demos.
static FFindNearestPlayerBrain inp_pfFindNearest = nullptr;

void inpSetNearestPlayerBrainFinder(FFindNearestPlayerBrain pfFind) { inp_pfFindNearest = pfFind; }

void CObserverController::FindTarget(void) {
  if (netIsPlayingDemo()) {
    CGameInfoEntity *pgie = wldGetGameInfo();
    oc_hObserved = pgie != nullptr ? pgie->GetPlayerBrain(netGetLocalClientIndex()) : nullptr;
    SManualCamera &mc = inp_mcManualCamera;
    if (oc_hObserved.Get() != nullptr) {
      // Switches off only a camera that this controller switched on; one turned on elsewhere stays
      // on.
      if (oc_bFreeView) mc.mc_bOn = FALSE;
      oc_bFreeView = FALSE;
    } else if (!oc_bFreeView && !mc.mc_bOn && wldGetWorldInfo() != nullptr) {
      // Reached once per free view: with oc_bFreeView set, later searches leave the camera where
      // it has been moved to. Without a current chapter the view starts 1.7 above the origin.
      CWorldInfoEntity *pwie = wldGetWorldInfo();
      CEntity *penChapter = pwie->en_henCurrentChapter.Get();
      const QuatVect qv = penChapter != nullptr ? penChapter->GetPlacement() : QuatVect::Identity();
      mc.mc_vPosition = qv.v + Vector3f(0.0f, 1.7f, 0.0f);
      mc.mc_vAngles = mthQuaternionToAngles(qv.q);
      mc.mc_bOn = TRUE;
      oc_bFreeView = TRUE;
    }
    return;
  }
  oc_hObserved = inp_pfFindNearest != nullptr ? inp_pfFindNearest() : nullptr;
}

void CObserverController::Update(CInputBindings &ib) {
  CPlayerBrainEntity *penObserved = GetObserved();
  if (penObserved == nullptr) {
    FindTarget();
    return;
  }
  CPlayerPuppetEntity *ppup = penObserved->GetPuppet();
  if (ppup != nullptr && ib.WasCommandPressed("plcmdThirdPersonView")) ppup->Set3rdPersonView(!ppup->Is3rdPersonView());
}

void CObserverController::IdleUpdate(void) {
  if (GetObserved() == nullptr) FindTarget();
}

void CObserverController::RenderOverlay(CDrawPort *pdp) {
  if (wldGetWorldInfo() == nullptr) return;
  CPlayerBrainEntity *penObserved = GetObserved();
  if (penObserved == nullptr) {
    gfxDrawNothing(0);
    return;
  }
  penObserved->RenderHUD(pdp);
  CPlayerPuppetEntity *ppup = penObserved->GetPuppet();
  if (ppup == nullptr) return;
  // The viewer hears the world from the observed view, every frame, as no
  // one's listener: the observed player's own sounds stay that player's.
  CSoundSyncList *pssl = wldGetSoundSyncList();
  if (pssl != nullptr) pssl->AddListener(nullptr, 1.0f, 1.0f, ppup->GetPlacement(), ppup->GetVelocity());
  // Vibration is added only while the game runs unpaused, whereas the listener above is added
  // during a pause as well.
  if (!prjIsGameRunning() || simIsPaused()) return;
  vibAddFeeler(ppup->GetEntity(), ppup->GetPlacement().v, prj_fGamepadVibrationStrength,
               inpGetDevice(prjCurrentInputDevice));
}

CString CObserverController::GetPlaceholderText(const char *strName, INDEX iValue) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  CInputBindings *pib = ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
  // A name that is not in the command table gives an empty text, on which
  // inpExpandCommandPlaceholders goes on to the next name of the group.
  if (pib == nullptr || pib->GetTable() == nullptr || pib->GetTable()->FindCommand(IDENT(strName)) < 0) {
    return CString();
  }
  return inpGetCommandControlText(*pib, strName, prjCurrentInputDevice, iValue);
}
