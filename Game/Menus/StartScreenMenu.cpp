/*
 * Waits for a key, a click, the OK command, a pad button or an automatic start, then goes on to
 * the main menu once the interaction handler has finished. All of these end in StartRequest, which
 * polls the handler once; if it is still running, ssm_bSigningIn is set and Step does the polling
 * from then on. Command polling is blocked while the screen is active.
 */
#include "Game/Menus/StartScreenMenu.h"
#include "Game/Menus/CreditsScreen.h"
#include "Game/Menus/LoadingScreen.h"
#include "Game/Menus/MenuFrame.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/States/MenuState.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CStartScreenMenu::mdGetDataType(void) const { return mdTypeOf<CStartScreenMenu>(); }
CDataType *CMSLoading2::mdGetDataType(void) const { return mdTypeOf<CMSLoading2>(); }
CDataType *CMSCredits::mdGetDataType(void) const { return mdTypeOf<CMSCredits>(); }

void CStartScreenMenu::GoToMainMenu(void) {
  // An automatic start closed the menus: nothing is to follow the screen.
  if (!menGetScreenStack().Contains(this)) return;
  menPushScreen(MEN_MAIN_MENU_CLASS, nullptr);
}

void CStartScreenMenu::StartRequest(INDEX) {
  // Presses during a running interaction are dropped, since Step alone follows it to its end.
  if (ssm_bSigningIn) return;
  CInteractionHandler *pih = prjGetInteractionHandler();
  // With no handler there is nothing to wait for, so the request counts as finished. A result that
  // is neither finished nor running changes nothing, and the next press tries again.
  const INDEX iResult = pih != nullptr ? pih->Poll() : ISR_FINISHED;
  if (iResult == ISR_FINISHED) {
    GoToMainMenu();
  } else if (iResult == ISR_RUNNING) {
    ssm_bSigningIn = TRUE;
  }
}

// Paired with OnDeactivate: without the release there, polling would stay blocked for the screens
// that follow.
void CStartScreenMenu::OnActivate(void) { menBlockCommandPolling(TRUE); }

void CStartScreenMenu::OnDeactivate(void) { menBlockCommandPolling(FALSE); }

void CStartScreenMenu::ResetToPrompt(void) {
  ssm_bSigningIn = FALSE;
  if (CWidget *pwid = ssm_hwidPrompt.Get()) pwid->Show();
  if (CWidget *pwid = ssm_hwidStarted.Get()) pwid->Hide();
}

Vector2l menGetPrimaryDisplaySize(void) { return wndGetPrimaryMonitorSize(); }

void CStartScreenMenu::Step(void) {
  if (ssm_bSigningIn) {
    CInteractionHandler *pih = prjGetInteractionHandler();
    const INDEX iResult = pih != nullptr ? pih->Poll() : ISR_FINISHED;
    if (iResult == ISR_RUNNING) return;
    // Cleared for any result but running, so an interaction that ended without finishing lets the
    // player press again.
    ssm_bSigningIn = FALSE;
    if (iResult == ISR_FINISHED) GoToMainMenu();
    return;
  }
  CInteractionHandler *pih = prjGetInteractionHandler();
  CAutoStartInteractionStep *pas = pih != nullptr ? pih->FindAutoStartStep() : nullptr;
  if (pas != nullptr && pas->is_astRequested != AST_NONE) {
    StartRequest(-1);
    return;
  }
  // The game pads: the lowest pad pressing A or Start wins; its press is
  // injected so the screen that follows does not see it again.
  const INDEX iRouter = inpFindDevice("GamepadX");
  const ULONG ulRouterA = inpFindControl(iRouter, "ButtonA");
  const ULONG ulRouterStart = inpFindControl(iRouter, "ButtonStart");
  CInjectedButtons *pib = inpGetInjectedButtons();
  if (pib != nullptr) pib->Update();
  for (INDEX iPad = 0; iPad < 4; iPad++) {
    const INDEX iDevice = inpFindDevice(CString::PrintF("Gamepad%1", iPad));
    // A negative index means the pad was not found.
    if (iDevice < 0) continue;
    const BOOL bA = inpGetControlValue(inpFindControl(iDevice, "ButtonA")) > 0.0f &&
                    (pib == nullptr || !pib->Contains(ulRouterA));
    const BOOL bStart = inpGetControlValue(inpFindControl(iDevice, "ButtonStart")) > 0.0f &&
                        (pib == nullptr || !pib->Contains(ulRouterStart));
    if (!bA && !bStart) continue;
    // Both buttons are injected, whichever was down, and before StartRequest can open the next
    // screen.
    inpInjectButton(ulRouterA);
    inpInjectButton(ulRouterStart);
    StartRequest(iPad);
    return;
  }
}

BOOL CStartScreenMenu::OnKeyDown(ULONG, ULONG) {
  StartRequest(-1);
  return TRUE;
}

void CStartScreenMenu::OnMouseEvent(INDEX iEvent) {
  // Only presses count; moving the mouse or releasing a button starts nothing.
  if (iEvent == WME_LMOUSE_DOWN || iEvent == WME_RMOUSE_DOWN) StartRequest(-1);
}

BOOL CStartScreenMenu::DispatchEvent(INDEX iCommand, ULONG) {
  // Other commands are reported as not handled, without asking CMenuScreen.
  if (iCommand != MC_OK) return FALSE;
  StartRequest(-1);
  return TRUE;
}

// The least screens, made by their class names.
static constexpr SDeclRecord _adrLeastScreens[] = {
  mdStruct<CStartScreenMenu>("CStartScreenMenu").Base("CMenuScreen"),
  mdStruct<CMSLoading2>("CMSLoading2").Base("CMenuScreen"),
  mdStruct<CMSCredits>("CMSCredits").Base("CMenuScreen"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/LeastScreens", _adrLeastScreens);
