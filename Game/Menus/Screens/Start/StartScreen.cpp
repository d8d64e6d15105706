/*
 * Builds the start screen and carries it from the first press to the main menu. Keys, mouse
 * buttons, pads and automatic starts all meet in StartRequest, which makes one pass over the
 * interaction steps. If they are still running, Step repeats the pass until they finish and the
 * main menu is pushed, or until another result brings the prompt back. ssm_bWaitingForStartUp
 * holds every start off until the start-up is over, and ssm_bSigningIn keeps a second request from
 * beginning during the first.
 */
#include "Game/Menus/Screens/Start/StartScreen.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/Framework/Frame/ResolutionWarning.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Start/StartScreenPopup.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Project/Startup/ProjectStartup.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/Startup/FullScreenModes.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Devices/InputDevice.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Reflection/Declare/Declare.h"

extern FLOAT gfx_fSafeAreaX;

#define SSM_TEXT_PRESS_ANY_KEY "RORUMenu.PressAnyKey=Press any key to start"
#define SSM_TEXT_INITIALIZING "RORUMenu.Initializing=Initializing..."
#define SSM_TEXT_LOADING "RORUMenu.Loading=Loading..."
#define SSM_TEXT_GRAPHIC_CARD_CHANGED                                                                       \
  "RORUMenu.GraphicCardChanged=Your graphic card has been changed. Please use 'Auto-Detect Quality' option " \
  "from the Video Options menu."

namespace {

// The boxes' first corners measured from the safe edges: 200000 the edge,
// 100 per reference unit.
constexpr FLOAT _fSafeEdge = 200000.0f;

// Takes a pointer to the palette's member rather than the texture, so the missing palette is
// handled here and callers need no check. The null it then returns makes NewLogo leave the image
// unset.
CTexture *PaletteTexture(Ptr<CTexture> CMenuPalette::*pptx) {
  CMenuPalette *pmp = menGetMenuPalette();
  return pmp != nullptr ? (pmp->*pptx).Get() : nullptr;
}

CImageWidget *NewLogo(CWidget *pwidParent, const Box2f &box, CTexture *ptx, GfuBlendType bt) {
  CImageWidget *piw = new CImageWidget;
  piw->SetRelativeBox(box);
  piw->SetRenderMode(IWRM_FIT_INSIDE);
  piw->SetAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP);
  if (ptx != nullptr) piw->SetTexture(ptx);
  piw->wid_btBlendType = bt;
  piw->wid_wcsColorScheme.SetDefault(0x80FFFFFFUL, 0x80FFFFFFUL, 0xFF000000UL);
  piw->SetParent(pwidParent);
  return piw;
}

FLOAT StandardTextHeight(void) {
  CMenuPalette *pmp = menGetMenuPalette();
  // Without a palette the size comes from a default-constructed one.
  return pmp != nullptr ? pmp->mp_fFontSizeMedium : CMenuPalette().mp_fFontSizeMedium;
}

// The interaction steps' pass; no list counts as all done.
INDEX ProcessInteractionSteps(void) {
  CInteractionHandler *pih = prjGetInteractionHandler();
  return pih != nullptr ? pih->Process() : ISR_FINISHED;
}

}  // namespace

void menCheckGraphicCardChange(void) {
  if (!men_bDetectVideoChange) return;
  const CString strAdapter = gfxGetAdapterName();
  if (strCompareNoCase(strAdapter, prj_strGraphicCardName) == 0) return;
  menOpenPopup("GraphicCardChanged", SSM_TEXT_GRAPHIC_CARD_CHANGED, "btnOk");
  prj_strGraphicCardName = strAdapter;
}

CDataType *CStartScreenMenu::mdGetDataType(void) const { return mdTypeOf<CStartScreenMenu>(); }

void CStartScreenMenu::BuildWidgets(const char *, const CMenuParamHolder *) {
  // Without an instance nothing is built and the widget pointers stay null, which is why the other
  // methods test them before use.
  if (CODEGUARD_CHECK(prjGetProjectInstance() == nullptr)) return;
  menBuildScreenFrame(this, nullptr, nullptr, MEN_FRAME_OVER_MENU_WORLD, TRUE, FALSE);
  // The panel the frame built is not this screen's: it shows the menu world
  // and its own widgets only.
  for (const char *strPanel : {"BlurPanel", "MainPanel"}) {
    if (CWidget *pwid = CWidget::FindChild(ms_pwidRoot, IDENT(strPanel))) pwid->Hide();
  }
  // Asked once here and kept, so that the choice between the loading and the ready state below and
  // the later checks in Step use the same flag.
  ssm_bWaitingForStartUp = prjIsWaitingForStartUp();

  CLabelWidget *plwPrompt = new CLabelWidget;
  plwPrompt->wid_idIdentifier = IDENT("Prompt");
  plwPrompt->SetRelativeBox(Box2f(_fSafeEdge, 195000, _fSafeEdge, _fSafeEdge));
  plwPrompt->SetFontTemplate(IDENT("Credits"));
  plwPrompt->SetFontSize(1.5f * StandardTextHeight());
  // The prompt stays blank while the start-up runs; ShowReady gives it its text.
  plwPrompt->SetText("");
  plwPrompt->SetValueAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  plwPrompt->wid_wcsColorScheme = CWidgetColorScheme();
  plwPrompt->wid_wcsColorScheme.SetDefault(0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFF000000UL);
  plwPrompt->SetParent(ms_pwidRoot);
  ssm_plwPrompt = plwPrompt;

  ssm_piwFirstLogo = NewLogo(ms_pwidRoot, Box2f(190000, 195000, 195000, _fSafeEdge),
                             PaletteTexture(&CMenuPalette::mp_ptxVelmoraLogoV), GFU_BT_TRANSLUCENT);
  // The blend type is read from a temporary widget, so this logo keeps the widget's own default
  // while the first one is translucent.
  ssm_piwSecondLogo = NewLogo(ms_pwidRoot, Box2f(195000, 195000, _fSafeEdge, _fSafeEdge),
                              PaletteTexture(&CMenuPalette::mp_ptxEngineLogoV), CImageWidget().wid_btBlendType);

  CHolderWidget *phwProgress = new CHolderWidget;
  phwProgress->wid_idIdentifier = IDENT("Progress");
  // The holder is (194700 - 192700) / 100 = 20 reference units high and ends 3 units above the
  // prompt's band, which begins at 195000. LayoutRoot replaces the left edge.
  phwProgress->SetRelativeBox(Box2f(205000, 192700, 195000, 194700));
  phwProgress->SetParent(ms_pwidRoot);
  ssm_phwProgress = phwProgress;

  CInfiniteProgressBarWidget *ppb = new CInfiniteProgressBarWidget;
  // The right edge here, like the left edge of the status label below, is provisional: LayoutRoot
  // sets both from the holder's height.
  ppb->SetRelativeBox(Box2f(0, 0, 1030000, 1000000));
  if (CMenuPalette *pmp = menGetMenuPalette()) ppb->wid_wcsColorScheme = pmp->mp_wcsImages;
  ppb->SetParent(phwProgress);

  CLabelWidget *plwStatus = new CLabelWidget;
  plwStatus->wid_idIdentifier = IDENT("Status");
  plwStatus->SetRelativeBox(Box2f(1030000, 0, 1000000, 1000000));
  plwStatus->SetFontTemplate(IDENT("InfoFont"));
  plwStatus->SetFontSize(StandardTextHeight());
  plwStatus->SetText(SSM_TEXT_LOADING);
  plwStatus->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  plwStatus->SetParent(phwProgress);
  ssm_plwStatus = plwStatus;

  ssm_bSigningIn = FALSE;
  ssm_plwPrompt->Show();
  // If the start-up is already over, the screen asks for a press at once. Otherwise the progress
  // holder stays visible with the loading text until Step sees the end of the wait.
  if (!ssm_bWaitingForStartUp) ShowReady();

  if (prjFirstRunFlag()) {
    const Vector2l vDesktop = wndGetPrimaryMonitorSize();
    // Only notes that the warning is due; the next Step shows it.
    if (!gfxHasFullScreenMode(vDesktop.x, vDesktop.y)) ssm_bResolutionWarningPending = TRUE;
  }
}

void CStartScreenMenu::ShowReady(void) {
  if (ssm_phwProgress != nullptr) ssm_phwProgress->Hide();
  // The status is hidden along with its holder at this point. The text is set for later, when
  // StartRequest shows the holder again during the sign-in.
  if (ssm_plwStatus != nullptr) ssm_plwStatus->SetText(SSM_TEXT_INITIALIZING);
  if (ssm_plwPrompt != nullptr) ssm_plwPrompt->SetText(SSM_TEXT_PRESS_ANY_KEY);
}

void CStartScreenMenu::OnActivate(void) {
  menBlockCommandPolling(TRUE);
  menCheckGraphicCardChange();
}

// Has to lift the block set in OnActivate, or the screen that follows would be left without
// command polling.
void CStartScreenMenu::OnDeactivate(void) { menBlockCommandPolling(FALSE); }

BOOL CStartScreenMenu::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  // Reported as handled, so CMenuScreen never sees the command.
  if (iCommand == MC_BACK) return TRUE;
  return CMenuScreen::DispatchEvent(iCommand, ulFlag);
}

BOOL CStartScreenMenu::OnKeyDown(ULONG, ULONG ulFlags) {
  // A key with any flag set, or one pressed during the start-up, is reported as not handled.
  // During the sign-in a plain key is still taken, though StartRequest then ignores it.
  if (ulFlags != 0 || ssm_bWaitingForStartUp) return FALSE;
  StartRequest(-1);
  return TRUE;
}

void CStartScreenMenu::OnMouseEvent(INDEX iEvent) {
  if ((iEvent == WME_LMOUSE_DOWN || iEvent == WME_RMOUSE_DOWN) && !ssm_bWaitingForStartUp) StartRequest(-1);
}

void CStartScreenMenu::StartRequest(INDEX) {
  if (ssm_bSigningIn) return;
  // Set before the pass, so the steps already run with user 0.
  prjGetActiveUserIndex() = 0;
  const INDEX iResult = ProcessInteractionSteps();
  // Steps that finish in this first pass lead straight to the main menu with no progress shown. A
  // result that is neither finished nor running changes nothing, so the prompt stays and the
  // player can press again.
  if (iResult == ISR_FINISHED) {
    menPushScreen(MEN_MAIN_MENU_CLASS, nullptr);
  } else if (iResult == ISR_RUNNING) {
    ssm_bSigningIn = TRUE;
    if (ssm_plwPrompt != nullptr) ssm_plwPrompt->Hide();
    if (ssm_phwProgress != nullptr) ssm_phwProgress->Show();
  }
}

void CStartScreenMenu::ResetPrompt(void) {
  ssm_bSigningIn = FALSE;
  if (ssm_plwPrompt != nullptr) ssm_plwPrompt->Show();
  if (ssm_phwProgress != nullptr) ssm_phwProgress->Hide();
}

void CStartScreenMenu::ShowResolutionWarning(void) {
  // Cleared first, so the box opens once and not on each Step.
  ssm_bResolutionWarningPending = FALSE;
  const CString strText = menGetResolutionWarningText(gfxGetLargestFullScreenMode());
  menShowMessageBox("ResolutionProblem", strText, WMBT_OK, FALSE, nullptr, 0);
}

INDEX CStartScreenMenu::FindStartingGamepad(void) {
  for (INDEX iPad = 0; iPad < 4; iPad++) {
    // Polls Gamepad0 to Gamepad3 here so that the values read below are fresh; a name without a
    // device is passed over.
    if (CInputDevice *pid = inpGetDevice(inpFindDevice(CString::PrintF("Gamepad%1", iPad)))) pid->Poll();
  }
  CInjectedButtons *pib = inpGetInjectedButtons();
  if (pib != nullptr) pib->Update();
  const INDEX iRouter = inpFindDevice("GamepadX");
  const ULONG ulRouterA = inpFindControl(iRouter, "ButtonA");
  const ULONG ulRouterStart = inpFindControl(iRouter, "ButtonStart");
  // Injected presses are looked up under the GamepadX controls, not per pad. An injected A
  // therefore masks A on all four pads, while Start still counts unless it is injected too.
  const BOOL bAInjected = pib != nullptr && pib->Contains(ulRouterA);
  const BOOL bStartInjected = pib != nullptr && pib->Contains(ulRouterStart);
  for (INDEX iPad = 0; iPad < 4; iPad++) {
    const INDEX iDevice = inpFindDevice(CString::PrintF("Gamepad%1", iPad));
    // An unknown name is the null device: no pad there.
    if (iDevice <= 0) continue;
    // Lower pads win, and A is tested before Start on each. With pads 1 and 3 both pressing, the
    // answer is 1.
    if (inpGetControlValue(inpFindControl(iDevice, "ButtonA")) > 0.0f && !bAInjected) return iPad;
    if (inpGetControlValue(inpFindControl(iDevice, "ButtonStart")) > 0.0f && !bStartInjected) return iPad;
  }
  return -1;
}

void CStartScreenMenu::Step(void) {
  if (CODEGUARD_CHECK(prjGetProjectInstance() == nullptr)) return;
  // Comes before the start-up check, so the warning can appear while the start-up is still
  // running.
  if (ssm_bResolutionWarningPending) ShowResolutionWarning();

  if (ssm_bWaitingForStartUp) {
    ssm_bWaitingForStartUp = prjIsWaitingForStartUp();
    if (ssm_bWaitingForStartUp) return;
    // There is no return after this, so an automatic start or a pad press can be taken in the same
    // frame the wait ends.
    ShowReady();
  }

  // While the steps run, this branch returns on every path, so neither an automatic start nor the
  // pads are looked at.
  if (ssm_bSigningIn) {
    const INDEX iResult = ProcessInteractionSteps();
    if (iResult == ISR_RUNNING) return;
    if (iResult == ISR_FINISHED) {
      ssm_bSigningIn = FALSE;
      menPushScreen(MEN_MAIN_MENU_CLASS, nullptr);
      return;
    }
    // The steps neither finished nor go on, so the screen asks for a press again.
    ResetPrompt();
    return;
  }

  CInteractionHandler *pih = prjGetInteractionHandler();
  CAutoStartInteractionStep *pas = pih != nullptr ? pih->FindAutoStartStep() : nullptr;
  // A requested automatic start goes ahead of the pads, which are not polled in that frame.
  if (pas != nullptr && pas->is_astRequested != AST_NONE) {
    StartRequest(pas->is_iLockController);
    menSetInputMode(MEN_INPUT_MODE_MOUSE);
    return;
  }

  const INDEX iPad = FindStartingGamepad();
  if (iPad < 0) return;
  // The screen that follows must not take the same press for its own.
  const INDEX iRouter = inpFindDevice("GamepadX");
  // Both buttons are injected because FindStartingGamepad tells which pad was pressed, not which
  // button. It must happen before StartRequest, which may push the main menu at once.
  inpInjectButton(inpFindControl(iRouter, "ButtonA"));
  inpInjectButton(inpFindControl(iRouter, "ButtonStart"));
  menSetInputMode(MEN_INPUT_MODE_GAMEPAD);
  StartRequest(iPad);
}

void CStartScreenMenu::LayoutRoot(void) {
  const FLOAT fScale = widGetMenuScale(this);
  if (fScale > 0.0f && ssm_phwProgress != nullptr) {
    // The holder's height in reference units: 40 pixels at scale 2 give 20, so the bar becomes 20
    // * 4 / 3, about 26.7 units wide, and the status begins where it ends.
    const FLOAT fUnit = (FLOAT)widPixelBoxSize(CWidget::GetPixelBoxInParent(ssm_phwProgress)).y / fScale;
    // A 4:3 bar at the holder's left, the status beside it.
    for (INDEX i = 0; i < ssm_phwProgress->wid_cwidWidgets.Count(); i++) {
      CWidget *pwid = ssm_phwProgress->wid_cwidWidgets[i];
      Box2f box = pwid->wid_boxRelative;
      if (pwid == ssm_plwStatus) box.x0 = fUnit * 4.0f / 3.0f;
      else box.x1 = fUnit * 4.0f / 3.0f;
      pwid->SetRelativeBox(box);
    }
    Box2f boxHolder = ssm_phwProgress->wid_boxRelative;
    // Half of the width outside the safe area, plus a gap of two holder heights. With a safe area
    // of 0.9, 1280 pixels, scale 2 and a height of 20 units, this is 32 + 40 = 72.
    boxHolder.x0 = (1.0f - gfx_fSafeAreaX) * 0.5f * (FLOAT)ms_vClientSize.x / fScale + 2.0f * fUnit;
    ssm_phwProgress->SetRelativeBox(boxHolder);
  }
  if (ssm_piwFirstLogo != nullptr && ssm_piwSecondLogo != nullptr && ms_vClientSize.x > 0) {
    CImageMatrix *pim = ssm_piwFirstLogo->wid_pimImage.Get();
    CTexture *ptx = pim != nullptr ? pim->wim_ptexTexture.Get() : nullptr;
    const Vector2l vTexture = ptx != nullptr ? Vector2l(ptx->GetWidth(), ptx->GetHeight()) : Vector2l(0, 0);
    // A missing texture or one without height gives aspect 0, which avoids the division and
    // shrinks both logo boxes to no width at the right edge.
    const FLOAT fAspect = vTexture.y > 0 ? (FLOAT)vTexture.x / (FLOAT)vTexture.y : 0.0f;
    const FLOAT fHeight = (FLOAT)widPixelBoxSize(CWidget::GetPixelBoxInParent(ssm_piwFirstLogo)).y;
    // The logo's width measured on a screen 640 units wide. A height of 100 pixels, aspect 2 and
    // 1280 pixels across give 100, so the first logo spans 180000 to 190000 and the second 190000
    // to 200000. Both slots take their width from the first logo's texture.
    const FLOAT fWidth = fHeight * fAspect / (FLOAT)ms_vClientSize.x * 640.0f;
    ssm_piwFirstLogo->SetRelativeBox(Box2f(_fSafeEdge - 200.0f * fWidth, 195000, _fSafeEdge - 100.0f * fWidth, _fSafeEdge));
    ssm_piwSecondLogo->SetRelativeBox(Box2f(_fSafeEdge - 100.0f * fWidth, 195000, _fSafeEdge, _fSafeEdge));
  }
  // Runs last, so the base layout works with the boxes set above.
  CMenuScreen::LayoutRoot();
}

// Only the three state flags are declared by name; the widget pointers are left out, as
// BuildWidgets sets them.
static constexpr SDeclMember _admStartScreen[] = {
  MD_MEMBER(CStartScreenMenu, ssm_bResolutionWarningPending, "BOOL"),
  MD_MEMBER(CStartScreenMenu, ssm_bWaitingForStartUp, "BOOL"),
  MD_MEMBER(CStartScreenMenu, ssm_bSigningIn, "BOOL"),
};
static constexpr SDeclRecord _adrStartScreen[] = {
  mdStruct<CStartScreenMenu>("CStartScreenMenu").Base("CMenuScreen").Members(_admStartScreen),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Start/StartScreen", _adrStartScreen);
