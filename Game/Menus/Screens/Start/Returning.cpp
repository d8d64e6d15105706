// Returning to the menus after a game and on the platform's user events.
#include "Game/Menus/Screens/Start/Returning.h"
#include "Game/Menus/Screens/Saves/StorageDeviceScreen.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Simulation/Simulation.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <cstring>

// Walks from the active screen down through ms_pmsBelow, so of two open screens with the same
// class name the upper one is returned. A null name gives null, which makes menIsScreenOpen answer
// FALSE for it.
CMenuScreen *menFindScreenByClassName(const char *strClassName) {
  if (strClassName == nullptr) return nullptr;
  for (CMenuScreen *pms = menGetActiveScreen(); pms != nullptr; pms = pms->ms_pmsBelow) {
    if (strcmp(menGetScreenClassName(pms).ConstData(), strClassName) == 0) return pms;
  }
  return nullptr;
}

BOOL menIsScreenOpen(const char *strClassName) { return menFindScreenByClassName(strClassName) != nullptr; }

// The test looks at the screen below the top, so one screen stays above the start screen. With
// start screen, main menu, options and a popup stacked, the popup and the options close and the
// main menu remains. A lone screen or an empty stack is left untouched.
void menCloseScreensAboveStartScreen(void) {
  for (;;) {
    CMenuScreen *pmsTop = menGetActiveScreen();
    if (pmsTop == nullptr || pmsTop->ms_pmsBelow == nullptr) return;
    if (menGetScreenClassName(pmsTop->ms_pmsBelow) == MEN_START_SCREEN_CLASS) return;
    pmsTop->Close(0);
    // A screen that does not leave the stack would be closed for ever.
    if (menGetActiveScreen() == pmsTop) return;
  }
}

CPopupMenuPleaseWait2 *menShowPleaseWaitUntil(const char *strEventName, const char *strMessage, FProgressFunc pfPoll) {
  return menShowPleaseWait(strEventName, strMessage, -1.0f, -1.0f, pfPoll);
}

// A simulation for the menus when the game left the instance without one.
static void EnsureSimulation(CProjectInstance &pi) {
  if (pi.pi_psimSimulation != nullptr) return;
  // The new simulation is kept in the instance and also made the current one, so both lead to the
  // same object. One that already exists is neither replaced nor made current again.
  pi.pi_psimSimulation = prjCreateSimulation();
  simSetCurrentSimulation(pi.pi_psimSimulation);
}

void menReturnToMainMenuAfterGame(void) {
  // The screens close before the instance is checked, so they are gone even when there is no
  // instance to open the main menu for.
  menCloseAllScreens();
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  EnsureSimulation(*ppi);
  prjOpenMenu(MEN_MAIN_MENU_CLASS, TRUE, 0.5f, nullptr);
  // Scripts of the current console listen; only a waiting one is told.
  CScriptInterface *psi = conGetCurrentConsole();
  const ULONG ulNoEntity = 0;
  const IDENT idGameEnded("GameEnded");
  if (psi != nullptr && scrHasEventHandler(&ulNoEntity, idGameEnded)) {
    psi->SignalEventNoParams(&ulNoEntity, idGameEnded);
  }
}

void menOnWorldLoadFailed(void) { menCloseScreensAboveStartScreen(); }

// The name is resolved to a type first, and an unknown name gives null just as a missing handler
// does. The steps are then tried in list order, so the first match wins.
CInteractionStep *menFindInteractionStep(const char *strTypeName) {
  CInteractionHandler *pih = prjGetInteractionHandler();
  CDataType *pdt = strTypeName != nullptr ? mdFindDataTypeByName(strTypeName) : nullptr;
  if (pih == nullptr || pdt == nullptr) return nullptr;
  for (INDEX i = 0; i < pih->ih_apisSteps.Count(); i++) {
    CInteractionStep *pis = pih->ih_apisSteps[i];
    if (pis != nullptr && mdIsDerivedFrom(pis->mdGetDataType(), pdt)) return pis;
  }
  return nullptr;
}

// The instance's simulation loads or saves its world.
static BOOL IsWorldJobRunning(CProjectInstance &pi) {
  CSimulation *psim = pi.pi_psimSimulation;
  return psim != nullptr && (psim->IsLoadingWorld() || pi.pi_siSaving.IsBusy());
}

static void CancelInteractionSteps(void) {
  CInteractionHandler *pih = prjGetInteractionHandler();
  if (pih != nullptr) pih->CancelAll();
}

// A sign-out waits for the world's job: a job that ended between two polls
// (a save finishes on its own thread) still ends the wait with the revert.
static BOOL men_bSignOutWaiting = FALSE;

// The flag is taken and cleared on entry and set again only while the job goes on. A typical wait
// has one poll that finds a save busy, sets the flag and answers PFR_RUNNING, then a later poll
// that finds it idle with bWaiting TRUE and cancels the steps. An idle job without the flag ends
// the poll with no cancelling.
EProgressFuncResult menPollSaveBeforeSignOut(void) {
  const BOOL bWaiting = men_bSignOutWaiting;
  men_bSignOutWaiting = FALSE;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return PFR_SUCCESS;
  CSimulation *psim = ppi->pi_psimSimulation;
  if (CODEGUARD_CHECK(psim == nullptr)) return PFR_SUCCESS;
  if (!IsWorldJobRunning(*ppi)) {
    if (CODEGUARD_CHECK(!bWaiting)) return PFR_SUCCESS;
  } else {
    // Loading is advanced from here, and the job is then asked about again, so a load that ends
    // within this call goes on to the cancelling at once.
    if (psim->IsLoadingWorld()) psim->UpdateWorldLoading();
    if (IsWorldJobRunning(*ppi)) {
      men_bSignOutWaiting = TRUE;
      return PFR_RUNNING;
    }
  }
  CancelInteractionSteps();
  return PFR_SUCCESS;
}

static void OnUserSignedIn(void) {
  // The start screen's own sign-in follows.
  if (menIsScreenOpen(MEN_START_SCREEN_CLASS) && !menIsScreenOpen(MEN_MAIN_MENU_CLASS)) return;
  // Without a handler there are no steps to restart, so the open screens are left alone.
  if (prjGetInteractionHandler() == nullptr) return;
  if (menIsAnyScreenOpen()) menCloseScreensAboveStartScreen();
  // The sign-in steps run again.
  for (const char *strStep : {"CPlayerProfileSignIn", "CStorageSelection", "CNoStorageWarning"}) {
    CInteractionStep *pis = menFindInteractionStep(strStep);
    if (pis != nullptr) pis->CancelStep();
  }
  menShowPleaseWaitUntil("SigninInProgress", "RORUMenu.SigninInProgress=", menInteractionStepsProgress);
}

static void OnUserSignedOut(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr && IsWorldJobRunning(*ppi)) {
    // The flag becomes TRUE only when the popup was really created; without it no wait is
    // recorded.
    men_bSignOutWaiting = menShowPleaseWaitUntil("LoadInProgress", "RORUMenu.SavingInProgress=",
                                                 menPollSaveBeforeSignOut) != nullptr;
    return;
  }
  CancelInteractionSteps();
}

void menOnUserEvent(const char *strEventID) {
  if (strEventID == nullptr) return;
  if (strcmp(strEventID, "EventID.UserSignedOut") == 0) {
    OnUserSignedOut();
  } else if (strcmp(strEventID, "EventID.StorageDeviceDisconnected") == 0) {
    menShowReselectStorageDevice(
        "RORUProject.DeviceDisconnected=The current storage device was disconnected. You can choose a storage device, "
        "or continue without saving.");
  } else if (strcmp(strEventID, "EventID.UserSignedIn") == 0) {
    OnUserSignedIn();
  }
}

void menShowReselectStorageDevice(const char *strMessage) {
  CInteractionStep *pis = menFindInteractionStep("CStorageSelection");
  // A selection step that is absent or still unfinished makes the request do nothing.
  if (pis == nullptr || !pis->m_bFinished) return;
  CMenuParamHolder mph;
  mph.SetNamedValue("MenuParam.Message", CVariant::FromString(strMessage != nullptr ? strMessage : ""));
  // With a menu state present the screen goes on top of its stack; otherwise a menu is opened with
  // it.
  if (prjGetCurrentMenuState() != nullptr) {
    menPushScreen("CMSReselectStorageDevice", &mph);
  } else {
    prjOpenMenu("CMSReselectStorageDevice", TRUE, 0.5f, &mph);
  }
}

void prjRevertToStartScreen(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  // Must be read before the screens close, or it would be FALSE each time and the start screen
  // would always get the 0.5 fade.
  const BOOL bMenuWasOpen = menIsAnyScreenOpen();
  ppi->StopGame();
  menCloseAllScreens();
  EnsureSimulation(*ppi);
  prjOpenMenu(MEN_START_SCREEN_CLASS, TRUE, bMenuWasOpen ? 0.0f : 0.5f, nullptr);
}
