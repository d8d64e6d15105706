/*
 * Handles one step of developer and system commands from the binding map passed to Update. Update
 * runs in a fixed order: adjuster bindings, screenshot, an early exit while a menu screen is open,
 * then pause, time rate, screen ratios and profiler keys, and at last the four Handle methods.
 * HandleWeaponAdjust can end the step before cheats and the manual camera are reached. The cheat
 * level cht_bEnableCheats gates each group by its own threshold. The camera state lives in the
 * global inp_mcManualCamera, while the weapon-adjust mode is on exactly while sc_pwaAdjuster is
 * not null.
 */
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Input/Controllers/WeaponAdjuster.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Debug/Stats/ProfilerNavigation.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Profile/PlayerProfile.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

SManualCamera inp_mcManualCamera;

// NaN and both infinities give 0, while every finite number passes unchanged.
FLOAT inpFiniteOrZero(FLOAT f) { return std::isfinite(f) ? f : 0.0f; }

CPlayerPuppetEntity *inpGetLocalPlayerPuppet(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return nullptr;
  // Only a client has an index of its own.
  const INDEX iClient = netIsClient() ? netGetLocalClientIndex() : -1;
  // Index 0 is a valid client, so only a negative index falls back to PLAYER_INDEX_LOCAL. That
  // covers both a game that is not a client and a client whose index comes back negative.
  CPlayerBrainEntity *penBrain = pgie->GetPlayerBrain(iClient >= 0 ? iClient : PLAYER_INDEX_LOCAL);
  return penBrain != nullptr ? penBrain->GetPuppet() : nullptr;
}

CInputBindings *inpGetPlayerBindings(void) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  return ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
}

// The mode may be off here; deleting a null pointer does nothing.
CSystemController::~CSystemController() { delete sc_pwaAdjuster; }

// Through the world information the factor changes at its next step.
static void SetRealTimeFactor(FLOAT fFactor) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr) {
    pwie->SetRealTimeFactor(fFactor, 0.0f);
  } else {
    // With no world information there is no entity to carry the change, so the global is written
    // at once.
    simRealTimeFactor = fFactor;
  }
}

// Multiplied by 1/sqrt(2), back to 1 below a quarter.
static void CycleRatio(FLOAT &fRatio) {
  // From 1 the ratio goes to about 0.707, 0.5, 0.354 and 0.25, and the fifth press gives 0.177,
  // which wraps to 1. The factor is rounded slightly up, so the fourth step lands at about
  // 0.250005 and is kept; a factor rounded down would skip the quarter.
  fRatio *= 0.70711f;
  if (fRatio < 0.25f) fRatio = 1.0f;
}

static void OpenMainMenu(void) {
  prjShowSavingInProgress();
  if (prjGetProjectInstance() != nullptr) prjOpenMenu("", TRUE, 0.5f, nullptr);
}

void CSystemController::Update(CInputBindings &ib) {
  // The adjuster has its own binding map, which must be refreshed before HandleWeaponAdjust reads
  // it later in this step. The threshold matches the one tested there.
  if (cht_bEnableCheats > 1 && sc_pwaAdjuster != nullptr) sc_pwaAdjuster->wa_ibBindings.UpdateCommandValues();
  if (ib.ConsumeCommandPress("syscmdScreenshot")) gfuTakeScreenShot();
  // An open menu screen blocks everything below. The screenshot is handled above this line so that
  // it also works in menus.
  if (menIsAnyScreenOpen()) return;

  const BOOL bGame = prjGetProjectInstance() != nullptr;
  // The press is consumed before bGame is tested, so it is taken even when there is no game to
  // pause.
  if (ib.ConsumeCommandPress("syscmdPause") && bGame) {
    if (simIsPaused()) {
      simUnpause();
    } else {
      simPause();
    }
  }
  if (cht_bEnableCheats > 1 && prjIsSinglePlayer()) {
    if (ib.ConsumeCommandPress("syscmdHalveRTF")) SetRealTimeFactor(simRealTimeFactor / 2.0f);
    if (ib.ConsumeCommandPress("syscmdDoubleRTF")) SetRealTimeFactor(simRealTimeFactor * 2.0f);
    if (ib.WasCommandAutoPressed("syscmdJog") && bGame) simAdvanceTime(0.05f);
  }
  if (ib.ConsumeCommandPress("syscmdCycleScreenSize")) CycleRatio(ren_fRenderingSizeRatio);
  if (ib.ConsumeCommandPress("syscmdCyclePixelSize")) CycleRatio(ren_fRenderingPixelRatio);
  // The keys below only add to counters; nothing is moved here. They count only while profiling is
  // active and the simulation is paused.
  if (bGame && prfIsProfilingActive() && simIsPaused()) {
    if (ib.WasCommandAutoPressed("syscmdUp")) dbgProfilerNavigation.pn_ctUp++;
    if (ib.WasCommandAutoPressed("syscmdDown")) dbgProfilerNavigation.pn_ctDown++;
    if (ib.WasCommandAutoPressed("syscmdLeft")) dbgProfilerNavigation.pn_ctCollapse++;
    if (ib.WasCommandAutoPressed("syscmdRight")) dbgProfilerNavigation.pn_ctExpand++;
    if (ib.WasCommandAutoPressed("syscmdEnter")) dbgProfilerNavigation.pn_ctOpen++;
  }
  HandleMenus(ib);
  // While a weapon is being adjusted, neither the cheats nor the manual camera see this step.
  if (HandleWeaponAdjust(ib)) return;
  HandleCheats(ib);
  HandleManualCamera(ib);
}

void CSystemController::HandleMenus(CInputBindings &ib) {
  if (ib.ConsumeCommandPress("syscmdInvokeMenu")) OpenMainMenu();
  if (!ib.ConsumeCommandPress("sysInvokeMenuOrExitTest")) return;
  // One press does one thing, the first that applies. With the chat line open during a test, the
  // first press closes the chat line and a second one ends the test.
  if (prjIsChatLineOpen()) {
    prjCloseChatLine();
  } else if (prjIsRunningTest()) {
    prjEndTest();
  } else if (prjGetProjectInstance() != nullptr && netIsPlayingDemo()) {
    prjRequestStopGame();
  } else {
    OpenMainMenu();
  }
}

// TRUE while adjusting holds the step.
BOOL CSystemController::HandleWeaponAdjust(CInputBindings &ib) {
  CPlayerPuppetEntity *ppup = inpGetLocalPlayerPuppet();
  CInputBindings *pibPlayer = inpGetPlayerBindings();
  if (cht_bEnableCheats <= 1 || !prjIsGameRunning() || ppup == nullptr || pibPlayer == nullptr) {
    return FALSE;
  }
  // AdjustStep runs before the toggle, so the mode cannot be switched off while adjusting is held.
  // An adjuster created below takes its first AdjustStep in a later Update, after its bindings
  // have been refreshed.
  if (sc_pwaAdjuster != nullptr && sc_pwaAdjuster->AdjustStep(ppup, *pibPlayer)) return TRUE;
  if (ib.ConsumeCommandPress("syscmdWeaponAdjust")) {
    if (sc_pwaAdjuster == nullptr) {
      sc_pwaAdjuster = new CWeaponAdjuster;
    } else {
      delete sc_pwaAdjuster;
      // The pointer doubles as the mode's switch and is deleted again by the destructor, so it
      // must not be left dangling.
      sc_pwaAdjuster = nullptr;
    }
  }
  return FALSE;
}

CString CSystemController::GetWeaponAdjustOverlay(void) {
  Vector3f vPosition, vAngles;
  // The placement itself is not used; the call only tells whether there is a current view.
  if (sc_pwaAdjuster == nullptr || !prjGetViewPlacement(vPosition, vAngles)) return CString();
  return sc_pwaAdjuster->GetOverlayText(inpGetLocalPlayerPuppet());
}

static void Toggle(CInputBindings &ib, const char *strCommand, BOOL &bSwitch) {
  if (ib.ConsumeCommandPress(strCommand)) bSwitch = !bSwitch;
}

void CSystemController::HandleCheats(CInputBindings &ib) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = wldGetGameInfo();
  // Levels 1 and 2 reach only the cheat menu below, and the direct cheat commands need level 3 or
  // more. The game information can forbid all of them at any level.
  if (pwie == nullptr || pgie == nullptr || cht_bEnableCheats <= 0 || !pgie->AllowsCheating()) return;
  if (ib.WasCommandReleased("syscmdInvokeCheatMenu") && prjGetProjectInstance() != nullptr) {
    prjOpenMenu("CMSCheats2", TRUE, 0.5f, nullptr);
  }
  if (cht_bEnableCheats <= 2) return;
  if (ib.ConsumeCommandPress("syscmdGiveAll")) cht_bGiveAll = TRUE;
  Toggle(ib, "syscmdGodMode", cht_bGod);
  if (ib.ConsumeCommandPress("syscmdAddLife")) {
    CPlayerPuppetEntity *ppup = inpGetLocalPlayerPuppet();
    if (ppup != nullptr) ppup->OnAddLife(FALSE);
  }
  if (ib.ConsumeCommandPress("syscmdResetWorld")) pwie->cliResetWorldToCurrentChapter();
  if (ib.ConsumeCommandPress("syscmdResetToFirstChapter")) pwie->cliResetWorldToFirstChapter();
  if (ib.ConsumeCommandPress("syscmdResetToPrevChapter")) pwie->cliResetWorldToPreviousChapter();
  if (ib.ConsumeCommandPress("syscmdResetToNextChapter")) pwie->cliResetWorldToNextChapter();
  if (ib.ConsumeCommandPress("syscmdStoreChapter")) pwie->cliStoreFavoriteChapter();
  if (ib.ConsumeCommandPress("syscmdRestoreChapter")) pwie->cliRestoreFavoriteChapter();
  if (ib.ConsumeCommandPress("syscmdNextLevel") && netHasAuthority()) pwie->cliJumpToNextLevel();
  if (ib.ConsumeCommandPress("syscmdToggleSlomo") && prjIsSinglePlayer()) {
    // Any factor other than exactly 1 goes back to 1, so after a halving to 0.5 this command
    // restores normal speed. The exact comparison holds because halving and doubling 1 gives exact
    // powers of two.
    const FLOAT fFactor = simRealTimeFactor == 1.0f ? 0.125f : 1.0f;
    SetRealTimeFactor(fFactor);
    conInfo("Real time factor %1\n", fFactor);
  }
  Toggle(ib, "syscmdTurbo", cht_bTurbo);
  Toggle(ib, "syscmdGhost", cht_bGhost);
  Toggle(ib, "syscmdFly", cht_bFly);
  Toggle(ib, "syscmdAutoAiming", cht_bAutoAim);
  Toggle(ib, "syscmdInvisible", cht_bInvisible);
  if (ib.ConsumeCommandPress("syscmdKillAll")) pgie->OnKillAllCheat(TRUE);
}

static FLOAT WrapAngle(FLOAT fAngle) {
  // The remainder is taken to the nearest multiple of a full turn, which gives -pi to pi: 3.5
  // becomes about -2.783.
  fAngle = std::remainder(fAngle, 2.0f * MTH_PI);
  return fAngle;
}

void CSystemController::HandleManualCamera(CInputBindings &ib) {
  SManualCamera &mc = inp_mcManualCamera;
  if (ib.ConsumeCommandPress("syscmdCamToggle")) {
    mc.mc_bOn = !mc.mc_bOn;
    // Switching on starts from the current view, so the picture does not jump.
    if (mc.mc_bOn) prjGetViewPlacement(mc.mc_vPosition, mc.mc_vAngles);
  }
  if (!mc.mc_bOn) return;
  const FLOAT fStep = prjGetTimeStep();
  // Opposite commands held together cancel out.
  auto Axis = [&](const char *strPlus, const char *strMinus) {
    return ib.GetCommandValue(strPlus) - ib.GetCommandValue(strMinus);
  };
  const FLOAT fMove = fStep * 20.0f;
  const Vector3f vLocal(Axis("syscmdCamX+", "syscmdCamX-") * fMove, Axis("syscmdCamY+", "syscmdCamY-") * fMove,
                        Axis("syscmdCamZ+", "syscmdCamZ-") * fMove);
  // In the camera's heading frame: heading turns about the vertical axis.
  const FLOAT fSin = std::sin(mc.mc_vAngles.x), fCos = std::cos(mc.mc_vAngles.x);
  // Only the heading turns the movement, so a pitched or banked camera still moves level. At a
  // heading of pi/2 a local z of 1 becomes a world x of 1, and a local x of 1 becomes a world z of
  // -1. The heading used is the one from before this step's turn.
  mc.mc_vPosition += Vector3f(vLocal.x * fCos + vLocal.z * fSin, vLocal.y, -vLocal.x * fSin + vLocal.z * fCos);
  // A quarter turn per unit of step time at a command value of 1, converted to radians.
  const FLOAT fTurn = fStep * 90.0f * MTH_PI / 180.0f;
  mc.mc_vAngles.x = WrapAngle(mc.mc_vAngles.x + fTurn * Axis("syscmdCamH+", "syscmdCamH-"));
  mc.mc_vAngles.y = WrapAngle(mc.mc_vAngles.y + fTurn * Axis("syscmdCamP+", "syscmdCamP-"));
  mc.mc_vAngles.z = WrapAngle(mc.mc_vAngles.z + fTurn * Axis("syscmdCamB+", "syscmdCamB-"));
  // The camera is a global that other code can write, so its field of view is brought into range
  // on each step while it is on.
  mc.mc_fFOV = std::clamp(mc.mc_fFOV, 1.0f, 160.0f);
}
