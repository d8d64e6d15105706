/*
 * Runs an open menu as one state of the game's queue. Start pushes the screen and makes the sound
 * output; each Step then polls the commands, steps the screens and frees the closed ones, and
 * returns FALSE once no screen is open. Activate starts the fade clock, which Render reads through
 * StepFade to lay black over the finished screens. Input and most questions about the frame go on
 * to the menu framework or the active screen, so the state itself keeps little more than the
 * screen's handle, the fade and the sound.
 */
#include "Game/States/MenuState.h"
#include "Game/States/StateQueue.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFrame.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/World/Simulation/Simulation.h"
#include <algorithm>
#include <cmath>
#include <cstring>

CMenuSoundOutput::CMenuSoundOutput() {
  mso_oslSounds.Create(MS_SOUND_CHANNELS);
  // Allocated through its data type, so it has to be released with obDeleteObject and not with a
  // plain delete.
  mso_pvslVibrations = new (mdTypeOf<CVibroSyncList>()) CVibroSyncList;
  mso_vcVibration.SetListAndOwner(mso_pvslVibrations, nullptr);
}

CMenuSoundOutput::~CMenuSoundOutput() {
  // The channel works on the vibration list, so it is stopped while that list still exists.
  mso_vcVibration.Stop();
  mso_oslSounds.Destroy();
  obDeleteObject(mso_pvslVibrations);
  mso_pvslVibrations = nullptr;
}

void CMenuSoundOutput::Update(const Time &tmNow) {
  mso_oslSounds.Update(tmNow);
  mso_pvslVibrations->Update(tmNow);
}

CMenuState::CMenuState(const char *strScreen, FLOAT fFadeTime, const CMenuParamHolder *pmphParams)
    : ms_strScreen(strNonNull(strScreen)), ms_fFadeTime(fFadeTime) {
  if (pmphParams != nullptr) ms_mphParams = *pmphParams;
}

CMenuState::~CMenuState() {
  // Covers a state deleted without End; after End the pointer is null and this does nothing.
  delete ms_pmsoSound;
  ms_pmsoSound = nullptr;
}

// Whether the class is there; a missing one is told once a framework.
static BOOL IsScreenClassThere(const CString &strClass) {
  if (menFindScreenClass(strClass) != nullptr) return TRUE;
  CMenuFramework *pmf = menGetFramework();
  if (pmf != nullptr) {
    for (INDEX i = 0; i < pmf->mf_astrMissingClasses.Count(); i++) {
      // strcmp minds the letter case, so the same name in another case counts as new and is told
      // again.
      if (strcmp(pmf->mf_astrMissingClasses[i].ConstData(), strClass.ConstData()) == 0) return FALSE;
    }
    pmf->mf_astrMissingClasses.Push() = strClass;
  }
  // Without a framework there is no list to remember the name in, so the message comes on each
  // call.
  conInfo("Menu screen class '%1' doesn't exist.\n", strClass);
  return FALSE;
}

void CMenuState::OpenScreen(void) {
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  if (CODEGUARD_CHECK(ms_bOpened || menFindScreen(ms_ulScreen) != nullptr)) return;
  ppi->InitializeMenus();
  // Set before the push, so Start does not try again when the screen could not be opened.
  ms_bOpened = TRUE;
  // Only an empty name replaces the caller's fade time here: an in-game menu asked for by name
  // keeps the time it was given, while the defaulted one gets 0.25.
  if (ms_strScreen.IsEmpty()) {
    if (prjIsGameInProgress(ppi)) {
      ms_strScreen = MEN_INGAME_MENU_CLASS;
      ms_fFadeTime = 0.25f;
    } else {
      ms_strScreen = menGetStartScreenClass();
      // CString compares ignoring the letter case.
      if (ms_strScreen == MEN_START_SCREEN_CLASS) ms_fFadeTime = 1.0f;
    }
  }
  if (ms_strScreen == MEN_ASSISTANT_CLASS) ms_fFadeTime = 0.0f;
  // A screen class the menus do not have yet is told once, as information:
  // the menu key in a running world must not log an error on every press.
  CMenuScreen *pms = nullptr;
  if (IsScreenClassThere(ms_strScreen)) pms = menPushScreen(ms_strScreen, &ms_mphParams);
  // With 0 here Start still succeeds; if no other screen is open, the first Step then ends the
  // state.
  ms_ulScreen = pms != nullptr ? Handle<CMenuScreen>(pms).GetValue() : 0;
  ppi->pi_strSessionLabel = "[Menu]";
}

BOOL CMenuState::Start(void) {
  if (CODEGUARD_CHECK(GetProjectInstance() == nullptr)) return FALSE;
  // OpenScreen may already have been called from outside, and a second call would set off its code
  // guard.
  if (!ms_bOpened) OpenScreen();
  if (ms_pmsoSound == nullptr) ms_pmsoSound = new CMenuSoundOutput;
  return TRUE;
}

void CMenuState::End(void) {
  menForgetHeldCommands();
  // The modifier's release is not told after the end either.
  menResetCommandFilter();
  delete ms_pmsoSound;
  ms_pmsoSound = nullptr;
  menDeleteClosedScreens();
}

void CMenuState::Activate(void) {
  menResetIdleTime();
  if (ms_fFadeTime > 0.0f) {
    // Taken at each activation, so a state that becomes active again fades in again.
    ms_tmFadeStart = timGetRealTime();
    ms_bFadingIn = TRUE;
  }
}

void CMenuState::Suspend(void) { menDeleteClosedScreens(); }

BOOL CMenuState::Step(void) {
  if (ms_pmsoSound != nullptr) ms_pmsoSound->Update(timGetRealTime());
  // Tested again after each stage, because a command or a screen's own step may close the last
  // screen. Screens closed on these early returns are deleted by End.
  if (!menIsAnyScreenOpen()) return FALSE;
  menPollCommands();
  if (!menIsAnyScreenOpen()) return FALSE;
  menStepScreens();
  if (!menIsAnyScreenOpen()) return FALSE;
  menDeleteClosedScreens();
  return TRUE;
}

INDEX CMenuState::StepFade(const Time &tmNow) {
  if (!ms_bFadingIn) return -1;
  const FLOAT fElapsed = timToSeconds(tmNow - ms_tmFadeStart);
  // With a fade time of 0.5 and 0.125 seconds gone the ratio is 0.25, and 0.75 * 255 = 191.25
  // gives alpha 191. After 0.6 seconds the ratio is held at 1: this call returns 0 and ends the
  // fade, and the next returns -1.
  const FLOAT fRatio = ms_fFadeTime > 0.0f ? std::clamp(fElapsed / ms_fFadeTime, 0.0f, 1.0f) : 1.0f;
  if (fElapsed > ms_fFadeTime) ms_bFadingIn = FALSE;
  return (INDEX)std::lround((1.0f - fRatio) * 255.0f);
}

void CMenuState::Render(CDrawPort *pdp) {
  menRenderScreens(pdp);
  // Asked for even when nothing can be drawn, so the fade still runs out on time.
  const INDEX iAlpha = StepFade(timGetRealTime());
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (iAlpha >= 0 && pgd != nullptr && pdp != nullptr) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_BLEND);
    // The alpha fills the top byte and the colour bits stay 0, which is black: 191 gives
    // 0xBF000000.
    gfxFillDrawPort((COLOR)((ULONG)iAlpha << 24));
  }
  renNextFrameNumber();
}

BOOL CMenuState::OnKeyEvent(const ULONG *pulKeyEvent) {
  if (pulKeyEvent == nullptr) return FALSE;
  // The event's words: key code, repeat flag, typed text, kind.
  if (pulKeyEvent[3] == WEKS_PRESSED) {
    const ULONG ulModifiers = wnd_pWindowSystem != nullptr ? wnd_pWindowSystem->GetModifierState() : 0;
    const ULONG ulFlags = (ulModifiers & MEN_KEY_MODIFIERS) | (pulKeyEvent[1] != 0 ? MEN_KEY_REPEATED : 0);
    // This event is built only so that GetKeyText can turn the text word into characters.
    SWindowEvent we = wndMakeEvent(WET_KEY);
    we.we_aulWords[WE_KEYTEXT] = pulKeyEvent[2];
    char achTyped[4];
    we.GetKeyText(achTyped);
    menOnKeyPressed(pulKeyEvent[0], ulFlags, achTyped);
    // Presses and releases count as consumed whether or not a screen used them, so keys do not
    // pass through an open menu.
    return TRUE;
  }
  if (pulKeyEvent[3] == WEKS_RELEASED) {
    menOnKeyReleased(pulKeyEvent[0]);
    return TRUE;
  }
  return FALSE;
}

BOOL CMenuState::OnMouseEvent(INDEX iKind, PIX, PIX, PIX, PIX) { return menOnMouseEventFromState(iKind); }

BOOL CMenuState::WantsMousePointer(void) {
  CMenuFramework *pmf = menGetFramework();
  CMenuScreen *pms = menGetActiveScreen();
  if (pms == nullptr) return FALSE;
  // The pointer shows only while the widget of the last mouse event is also the pointer's target.
  if (pmf != nullptr && pmf->mf_pwidLastMouseEvent != pmf->mf_pwidPointerTarget) return FALSE;
  // Keys hide the pointer until the mouse is used again.
  if (!(menGetScreenStack().mss_idInputMode == IDENT(MEN_INPUT_MODE_MOUSE))) return FALSE;
  return pms->WantsMousePointer();
}

BOOL CMenuState::AllowsInputCapture(void) {
  CMenuScreen *pms = menGetActiveScreen();
  return pms != nullptr && pms->AllowsInputCapture();
}

BOOL CMenuState::AllowsNotifications(void) {
  CMenuScreen *pms = menGetActiveScreen();
  // No active screen means FALSE here and in GetFrameResult, unlike the base class, which answers
  // TRUE to both.
  return pms != nullptr && pms->AllowsNotifications();
}

BOOL CMenuState::GetFrameResult(void) {
  CMenuScreen *pms = menGetActiveScreen();
  return pms != nullptr && pms->GetFrameResult();
}
