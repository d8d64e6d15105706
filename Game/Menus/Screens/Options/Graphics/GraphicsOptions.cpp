/*
 * Runs the graphics options screen, whose rows edit console variables directly while a copy of the
 * earlier values is kept for comparing and undoing. Building the screen ends by taking that copy.
 * Apply and the answers to the message boxes don't restart the graphics themselves: they set
 * ms_bGfxRestart, ms_bShowAutoRevert and ms_iExitMenuScreen, and IsBusy acts on these later. After
 * an applied change a box asks whether to keep the settings; Yes takes a new copy, No writes the
 * old one back. The resolution is handled apart from the linked rows, because one choice sets two
 * variables.
 */
#include "Game/Menus/Screens/Options/Graphics/GraphicsOptions.h"
#include "Game/Menus/Screens/Options/Graphics/ResolutionTexts.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Screens/Difficulty/LinkedCvars.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ResolutionWarning.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Startup/FullScreenModes.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>

// The variables behind the two sliders. They are read directly here for the first slider values
// and for the margins that Render draws.
extern FLOAT gfx_fSafeAreaX, gfx_fSafeAreaY;

namespace {

constexpr INDEX _iGraphicsOptionsFrameKind = 17;
// At 0.85 the margin on each side is 7.5 percent of the screen, which is 144 pixels of a width of
// 1920.
constexpr FLOAT _fSafeAreaMin = 0.85f;
// Lets the picture shrink to a third of the width, so 5760 pixels can be narrowed to the middle
// 1920.
constexpr FLOAT _fWideSafeAreaMin = 1.0f / 3.0f;
constexpr INDEX _ctSafeAreaSteps = 100;
constexpr FLOAT _fKeepSettingsSeconds = 15.0f;
// Screens at least this much wider than high may narrow the picture more.
constexpr FLOAT _fWideScreenAspect = 3.6f;
constexpr const char *_strColorOptionsClass = "CMSColorOptions";

// The order is fixed: SaveCurrentValues and RestoreSavedValues pair these names by index with
// their arrays of saved texts.
constexpr const char *_astrResolutionCvars[] = {"gfx_pixResWidth", "gfx_pixResHeight", "gfx_pixWinWidth",
                                                "gfx_pixWinHeight"};

// The variable's value as the option screens compare it; empty when there
// is no such variable.
CString CvarText(const char *strName) {
  CString strCurrent, strDefault;
  cvarGetValues(strName, strCurrent, strDefault);
  return strCurrent;
}

CString CvarDefaultText(const char *strName) {
  CString strCurrent, strDefault;
  cvarGetValues(strName, strCurrent, strDefault);
  return strDefault;
}

void AssignCvar(const char *strName, const char *strValue) { cvarAssign(strName, strValue, CVAR_VERSION_ANY); }

// The first monitor flagged primary; FALSE when none is.
BOOL GetPrimaryMonitorSize(Vector2l &vSize) {
  CStaticStackArray<SMonitor> amon;
  wndGetMonitors(amon);
  for (INDEX i = 0; i < amon.Count(); i++) {
    if (!amon[i].mon_bPrimary) continue;
    // The box is in desktop coordinates, so the size is the difference of the edges: a monitor
    // from 1920 to 3840 is 1920 wide.
    const Box2l &box = amon[i].mon_boxMonitor;
    vSize = Vector2l(box.x1 - box.x0, box.y1 - box.y0);
    return TRUE;
  }
  // vSize is left as it was. ResetToDefaults relies on this to keep its fallback size.
  return FALSE;
}

// Creates a row and appends it to the list, so the order of the calls is the order on the screen.
// The identifier is also the first part of the handler's name, as with "VSync" and VSync_OnChange;
// rename both together.
template<class T> T *NewRow(const char *strIdentifier, const char *strCaption, const char *strTooltip,
                            CWidget *pwidList) {
  T *pwid = new T;
  pwid->SetIdentifier(IDENT(strIdentifier));
  pwid->SetWidgetText(strCaption, TRUE);
  pwid->SetTooltip(strTooltip);
  pwid->SetParent(pwidList);
  return pwid;
}

// Buttons take their caption through SetText instead of SetWidgetText and are aligned to the left
// here, hence a helper apart from NewRow.
CButtonWidget *NewButtonRow(const char *strIdentifier, const char *strCaption, const char *strTooltip,
                            CWidget *pwidList) {
  CButtonWidget *pbw = new CButtonWidget;
  pbw->SetIdentifier(IDENT(strIdentifier));
  pbw->SetText(strCaption);
  pbw->SetTooltip(strTooltip);
  pbw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  pbw->SetParent(pwidList);
  return pbw;
}

CSliderWidget *NewSafeAreaRow(const char *strIdentifier, const char *strCaption, const char *strTooltip,
                              const char *strCvar, FLOAT fMin, FLOAT fValue, CWidget *pwidList) {
  CSliderWidget *psw = NewRow<CSliderWidget>(strIdentifier, strCaption, strTooltip, pwidList);
  // The range must be set before the value, because ClampToRange below works with it.
  psw->SetRange(fMin, 1.0f, _ctSafeAreaSteps);
  // A saved value outside the range is shown at the nearest end.
  psw->SetValue(psw->ClampToRange(fValue), TRUE);
  psw->LinkCvar(strCvar);
  return psw;
}

// Every widget of the tree with a console-variable link, breadth first.
void GetLinkedWidgets(CWidget *pwidRoot, CStaticStackArray<CWidget *> &apwid) {
  if (pwidRoot == nullptr) return;
  CStaticStackArray<CWidget *> apwidQueue;
  // The array serves as the queue: the loop reads Count anew on each turn while children are
  // appended behind, so it ends once no widget adds more. No recursion is needed, however deep the
  // tree is.
  apwidQueue.Push() = pwidRoot;
  for (INDEX i = 0; i < apwidQueue.Count(); i++) {
    CWidget *pwid = apwidQueue[i];
    if (pwid->wid_pwclCvarLink != nullptr) apwid.Push() = pwid;
    for (INDEX j = 0; j < pwid->wid_cwidWidgets.Count(); j++) apwidQueue.Push() = pwid->wid_cwidWidgets[j];
  }
}

}  // namespace

// ---- build

void CMSGraphicsOptions::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Cleared before anything can fail, so that after an early return the other methods find null
  // and not widgets of an earlier build.
  ms_pswSafeAreaX = ms_pswSafeAreaY = nullptr;
  ms_hmwResolution = nullptr;
  menBuildScreenFrame(this, "RORUMenu.GraphicsOptions=Graphics Options", nullptr, _iGraphicsOptionsFrameKind, FALSE,
                      FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  // Holds the mode the graphics run in, not the one chosen in the row: it is set here and again
  // after a restart in IsBusy.
  ms_bWindowMode = !gfx_bFullScreen;
  CListWidget *plw =
    menCreatePanelList(pwidPanel, Box2f(1120000, 1137800, 1529600, 1332700), &CMenuPalette::mp_fFontSizeMedium);

  // This row gets no variable link, since a choice sets both a width and a height. That is why the
  // sizes are saved, compared, restored and reset by code of their own.
  CMultichoiceWidget *pmwResolution = NewRow<CMultichoiceWidget>(
    "Resolution", "RORUMenu.Resolution=Resolution", "RORUMenu.ResolutionTooltip=Select video mode resolution.", plw);
  CStaticStackArray<CString> astrResolutions;
  ListResolutions(gfx_bFullScreen, astrResolutions);
  for (INDEX i = 0; i < astrResolutions.Count(); i++) pmwResolution->AddItem(astrResolutions[i], "");
  // Has to be set before the selection, because SelectCurrentResolution reaches the row through
  // this handle.
  ms_hmwResolution = pmwResolution;
  SelectCurrentResolution();

  CCheckboxWidget *pcwFullScreen = NewRow<CCheckboxWidget>(
    "FullScreen", "RORUMenu.Fullscreen=Full screen",
    "RORUMenu.FullscreenTooltip=Make game run in a window or in full screen.", plw);
  pcwFullScreen->LinkCvar("gfx_bFullScreen");
  CCheckboxWidget *pcwVSync =
    NewRow<CCheckboxWidget>("VSync", "RORUMenu.VSync=Enable v-sync", "RORUMenu.VSyncTooltip=Wait for vertical refresh.", plw);
  pcwVSync->LinkCvar("gfx_iWaitVSyncs");
  // The wide minimum is taken when the saved width is already below 0.85; a saved 0.5 would
  // otherwise be raised to 0.85 when the row is built. Render then fits the range to the real
  // shape of the screen.
  ms_pswSafeAreaX = NewSafeAreaRow("SafeAreaX", "RORUMenu.SafeAreaX=Screen width",
                                   "RORUMenu.SafeAreaXTooltip=Adjust screen width.", "gfx_fSafeAreaX",
                                   gfx_fSafeAreaX < _fSafeAreaMin ? _fWideSafeAreaMin : _fSafeAreaMin, gfx_fSafeAreaX, plw);
  // The height keeps the minimum of 0.85 on every screen; the wide range is for the width alone.
  ms_pswSafeAreaY = NewSafeAreaRow("SafeAreaY", "RORUMenu.SafeAreaY=Screen height",
                                   "RORUMenu.SafeAreaYTooltip=Adjust screen height.", "gfx_fSafeAreaY", _fSafeAreaMin,
                                   gfx_fSafeAreaY, plw);
  CButtonWidget *pbwColors = NewButtonRow("ColorOptions", "RORUMenu.ColorOptions=Color Options",
                                          "RORUMenu.ColorOptionsTooltip=Adjust color options.", plw);
  // As the options hub does for a screen the program lacks.
  if (menFindScreenClass(_strColorOptionsClass) == nullptr) pbwColors->Gray();
  // An empty, grayed widget that serves as a gap between the options and the Apply row.
  CHolderWidget *phwGap = new CHolderWidget;
  phwGap->Gray();
  phwGap->SetParent(plw);
  NewButtonRow("Apply", "RORUMenu.Apply=Apply", "RORUMenu.ApplyTooltip=Apply current settings.", plw);

  ShowResolutionProblem(pwidPanel);

  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  if (pabh != nullptr) {
    // Back asks about unapplied changes first (Aux0_OnClick).
    pabh->SetAutoAction(0, ABAA_NONE);
    menAddDefaultAuxButton(pabh);
    const char *strApply = "RORUMenu.Apply=Apply";
    CImageMatrix *pimPad = menGetResourceSet().GetImageMatrix(MTS_PAD_BUTTON_Y_FRAME);
    // The third button is Apply, set once per input mode: F2 with the pad's image for the game
    // pad, F3 with a text for keyboard and mouse.
    pabh->SetButton(2, MC_F2, IDENT(MEN_INPUT_MODE_GAMEPAD), strApply, pimPad, "");
    pabh->SetButton(2, MC_F3, IDENT(MEN_INPUT_MODE_KEYBOARD), strApply, nullptr, "RORUKbdMInput.F3=F3");
    pabh->SetButton(2, MC_F3, IDENT(MEN_INPUT_MODE_MOUSE), strApply, nullptr, "RORUKbdMInput.F3=F3");
    pabh->SetAutoAction(2, ABAA_NONE);
  }

  // Emptied first, so building the screen again doesn't list the names twice. A change of one of
  // these five needs a restart of the graphics; v-sync and the safe area are not among them.
  ms_astrGfxRestartCvars.PopAll();
  for (const char *strName : {"gfx_pixResWidth", "gfx_pixResHeight", "gfx_pixWinWidth", "gfx_pixWinHeight",
                              "gfx_bFullScreen"}) {
    ms_astrGfxRestartCvars.Push() = strName;
  }
  MarkWidget(nullptr);
  // Must come last: it walks the finished tree, and a linked row added after it would have no
  // saved value to be compared with.
  SaveCurrentValues();
}

void CMSGraphicsOptions::ShowResolutionProblem(CWidget *pwidPanel) {
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  menNewResolutionWarning(pwidPanel);
}

// ---- resolutions

void CMSGraphicsOptions::ListResolutions(BOOL bFullScreen, CStaticStackArray<CString> &astrTexts) {
  // In a window the primary monitor's size is passed as the limit. In full screen, or when no
  // monitor is primary, 0 by 0 is passed.
  Vector2l vLimit(0, 0);
  if (!bFullScreen && !GetPrimaryMonitorSize(vLimit)) vLimit = Vector2l(0, 0);
  CStaticStackArray<Vector2l> avModes;
  gfxGetFullScreenModes(avModes);
  gfxListResolutionTexts(avModes, vLimit.x, vLimit.y, astrTexts);
}

// Reads the size back from the text of the chosen row, so "1920x1080" gives 1920 and 1080. The two
// results are written only on success.
BOOL CMSGraphicsOptions::GetSelectedResolution(PIX &pixWidth, PIX &pixHeight) {
  const CMultichoiceWidget *pmw = dynamic_cast<const CMultichoiceWidget *>(ms_hmwResolution.Get());
  if (CODEGUARD_CHECK(pmw == nullptr)) return FALSE;
  const INDEX iChoice = pmw->GetCurrentChoice();
  if (CODEGUARD_CHECK(iChoice < 0 || iChoice >= pmw->GetChoiceCount())) return FALSE;
  const CString strChoice = pmw->GetChoiceText(iChoice);
  // Both start at 0, so a number the scan doesn't write is turned down by the size check below.
  SLONG slWidth = 0, slHeight = 0;
  const BOOL bScanned = strScanF(strChoice, "%1x%2", &slWidth, &slHeight) >= 0;
  // A size of nothing (or less) is no mode to switch to.
  if (CODEGUARD_CHECK(!bScanned || slWidth <= 0 || slHeight <= 0)) return FALSE;
  pixWidth = slWidth;
  pixHeight = slHeight;
  return TRUE;
}

// Reads the size of the current mode from its pair of variables: full screen and window each have
// their own. The results are untouched when a variable is missing or isn't a number.
BOOL CMSGraphicsOptions::GetCurrentResolution(PIX &pixWidth, PIX &pixHeight) {
  const CString strWidth = CvarText(gfxGetWidthCvarName(gfx_bFullScreen));
  const CString strHeight = CvarText(gfxGetHeightCvarName(gfx_bFullScreen));
  SLONG slWidth = 0, slHeight = 0;
  const BOOL bRead = !strWidth.IsEmpty() && !strHeight.IsEmpty() && strScanF(strWidth, "%1", &slWidth) >= 0 &&
                     strScanF(strHeight, "%1", &slHeight) >= 0;
  if (CODEGUARD_CHECK(!bRead)) return FALSE;
  pixWidth = slWidth;
  pixHeight = slHeight;
  return TRUE;
}

void CMSGraphicsOptions::SelectCurrentResolution(void) {
  CMultichoiceWidget *pmw = dynamic_cast<CMultichoiceWidget *>(ms_hmwResolution.Get());
  if (CODEGUARD_CHECK(pmw == nullptr)) return;
  PIX pixWidth = 0, pixHeight = 0;
  if (!GetCurrentResolution(pixWidth, pixHeight)) return;
  // The match is made on text, so this has to give the same form as the list's entries.
  const CString strCurrent = gfxFormatResolution(pixWidth, pixHeight);
  for (INDEX i = 0; i < pmw->wid_amiItems.Count(); i++) {
    if (strCompareNoCase(pmw->wid_amiItems[i].mci_strText, strCurrent) != 0) continue;
    pmw->SetSelectedItem(i, TRUE);
    return;
  }
  // A size that isn't in the list is shown as no choice at all, instead of as a wrong one.
  pmw->SetSelectedItem(-1, FALSE);
}

// In full screen the shape of the chosen size is first compared with that of the primary monitor.
// 1024x768 on a 1920x1080 monitor is 4:3 against 16:9, so the player is asked. In a window the
// choice is written at once.
void CMSGraphicsOptions::OnResolutionChosen(CWidget *pwid) {
  if (gfx_bFullScreen) {
    PIX pixWidth = 0, pixHeight = 0;
    if (!GetSelectedResolution(pixWidth, pixHeight)) return;
    CStaticStackArray<SMonitor> amon;
    wndGetMonitors(amon);
    const CString strChosen = gfxFormatAspectRatio(pixWidth, pixHeight);
    for (INDEX i = 0; i < amon.Count(); i++) {
      if (!amon[i].mon_bPrimary) continue;
      const Box2l &box = amon[i].mon_boxMonitor;
      if (gfxFormatAspectRatio(box.x1 - box.x0, box.y1 - box.y0) == strChosen) continue;
      menShowMessageBox("AspectRatioWarning",
                        "RORUMenu.AspectRatioWarning=This resolution does not match your monitor aspect ratio. The "
                        "image may be stretched or squashed. Are you sure you want to select it?",
                        WMBT_YESNO, FALSE, nullptr, 0);
      // Nothing is written yet; AspectRatioWarning_OnYes does that if the player agrees.
      return;
    }
  }
  if (CODEGUARD_CHECK(dynamic_cast<CMultichoiceWidget *>(pwid) == nullptr)) return;
  ApplyResolutionChoice(pwid);
}

void CMSGraphicsOptions::ApplyResolutionChoice(CWidget *pwid) {
  const CMultichoiceWidget *pmw = dynamic_cast<const CMultichoiceWidget *>(pwid);
  if (CODEGUARD_CHECK(pmw == nullptr)) return;
  const INDEX iChoice = pmw->GetCurrentChoice();
  // No choice is a normal state here, as SelectCurrentResolution can leave the row at -1, so this
  // returns without a code guard.
  if (iChoice < 0 || iChoice >= pmw->GetChoiceCount()) return;
  const CString strChoice = pmw->GetChoiceText(iChoice);
  if (strChoice.IsEmpty()) return;
  const INDEX iX = strFindChar(strChoice, 'x');
  if (CODEGUARD_CHECK(iX < 0)) return;
  // The height is the number after the "x", never what follows it.
  SLONG slHeight = 0;
  // For "1280x720" iX is 4: the width is the first four characters, and the rest starts at 5 with
  // a length of 8 - 4 - 1 = 3, which is "720".
  const CString strAfter = strMid(strChoice, iX + 1, strChoice.Length() - iX - 1);
  const CString strHeight = gfxReadLeadingNumber(strAfter, slHeight) ? CString::PrintF("%1", slHeight) : strAfter;
  // Only the pair of the current mode is written; the size remembered for the other mode stays.
  AssignCvar(gfxGetWidthCvarName(gfx_bFullScreen), strLeft(strChoice, iX));
  AssignCvar(gfxGetHeightCvarName(gfx_bFullScreen), strHeight);
}

// Needed whenever the mode changes, because the list depends on it. Clearing the items also loses
// the selection, so it is looked up again at the end.
void CMSGraphicsOptions::RefillResolutions(void) {
  CMultichoiceWidget *pmw = dynamic_cast<CMultichoiceWidget *>(ms_hmwResolution.Get());
  if (CODEGUARD_CHECK(pmw == nullptr)) return;
  pmw->ClearItems();
  CStaticStackArray<CString> astrResolutions;
  ListResolutions(gfx_bFullScreen, astrResolutions);
  for (INDEX i = 0; i < astrResolutions.Count(); i++) pmw->AddItem(astrResolutions[i], "");
  SelectCurrentResolution();
}

// ---- changes

void CMSGraphicsOptions::GetChangedCvars(CStaticStackArray<CString> &astrChanged) {
  astrChanged.PopAll();
  CStaticStackArray<CWidget *> apwidLinked;
  GetLinkedWidgets(ms_pwidRoot, apwidLinked);
  for (INDEX i = 0; i < apwidLinked.Count(); i++) {
    const CWidgetCvarLink &wcl = *apwidLinked[i]->wid_pwclCvarLink;
    if (strCompareNoCase(wcl.GetValue(), wcl.wcl_strSavedValue) != 0) astrChanged.Push() = wcl.wcl_strCvarName;
  }
  // The sizes have no link, so they are added by hand, and just for the current mode. After a
  // switch from window to full screen the full-screen pair is compared with its own saved pair,
  // and the switch itself is found through the checkbox's link.
  const char *strWidth = gfxGetWidthCvarName(gfx_bFullScreen);
  const char *strHeight = gfxGetHeightCvarName(gfx_bFullScreen);
  const CString &strSavedWidth = gfx_bFullScreen ? ms_strSavedWidth : ms_strSavedWidthWin;
  const CString &strSavedHeight = gfx_bFullScreen ? ms_strSavedHeight : ms_strSavedHeightWin;
  if (strCompareNoCase(CvarText(strWidth), strSavedWidth) != 0) astrChanged.Push() = strWidth;
  if (strCompareNoCase(CvarText(strHeight), strSavedHeight) != 0) astrChanged.Push() = strHeight;
}

// TRUE as soon as one changed variable is on the restart list. A new safe area alone gives FALSE,
// a new width gives TRUE.
BOOL CMSGraphicsOptions::NeedsGfxRestart(void) {
  CStaticStackArray<CString> astrChanged;
  GetChangedCvars(astrChanged);
  for (INDEX i = 0; i < astrChanged.Count(); i++) {
    for (INDEX j = 0; j < ms_astrGfxRestartCvars.Count(); j++) {
      if (strCompareNoCase(astrChanged[i], ms_astrGfxRestartCvars[j]) == 0) return TRUE;
    }
  }
  return FALSE;
}

// TRUE means the question is now open and the caller must not close the screen; ApplyChanges_OnYes
// or ApplyChanges_OnNo goes on from there. FALSE means nothing has changed.
BOOL CMSGraphicsOptions::AskApplyChanges(void) {
  CStaticStackArray<CString> astrChanged;
  GetChangedCvars(astrChanged);
  if (astrChanged.Count() == 0) return FALSE;
  menShowMessageBox("ApplyChanges",
                    "RORUMenu.ApplyChanges=A change has been detected. Do you want to apply these settings?",
                    WMBT_YESNO, FALSE, nullptr, 0);
  return TRUE;
}

// Makes the present values the ones to compare with and return to. The sizes of both modes are
// stored, so an undo after a change of mode brings back either pair.
void CMSGraphicsOptions::SaveCurrentValues(void) {
  CStaticStackArray<CWidget *> apwidLinked;
  GetLinkedWidgets(ms_pwidRoot, apwidLinked);
  for (INDEX i = 0; i < apwidLinked.Count(); i++) apwidLinked[i]->wid_pwclCvarLink->SaveValue();
  CString *apstrSaved[] = {&ms_strSavedWidth, &ms_strSavedHeight, &ms_strSavedWidthWin, &ms_strSavedHeightWin};
  for (INDEX i = 0; i < 4; i++) *apstrSaved[i] = CvarText(_astrResolutionCvars[i]);
}

void CMSGraphicsOptions::RestoreSavedValues(void) {
  CStaticStackArray<CWidget *> apwidLinked;
  GetLinkedWidgets(ms_pwidRoot, apwidLinked);
  for (INDEX i = 0; i < apwidLinked.Count(); i++) apwidLinked[i]->wid_pwclCvarLink->RestoreSavedValue();
  // Same order as in SaveCurrentValues; a swap in just one of them would write a size into the
  // wrong variable.
  const CString *apstrSaved[] = {&ms_strSavedWidth, &ms_strSavedHeight, &ms_strSavedWidthWin, &ms_strSavedHeightWin};
  for (INDEX i = 0; i < 4; i++) AssignCvar(_astrResolutionCvars[i], *apstrSaved[i]);
}

void CMSGraphicsOptions::ResetToDefaults(void) {
  // Read before the reset, which can change the mode through the linked checkbox. The comparison
  // further down negates both sides, so two different nonzero values count as the same mode.
  const BOOL bFullScreenWas = gfx_bFullScreen;
  menResetLinkedCvars(this);
  if (gfx_bFullScreen) {
    // Stays at 1024 by 768 when no primary monitor is found.
    Vector2l vSize(1024, 768);
    GetPrimaryMonitorSize(vSize);
    AssignCvar(gfxGetWidthCvarName(TRUE), CString::PrintF("%1", vSize.x));
    AssignCvar(gfxGetHeightCvarName(TRUE), CString::PrintF("%1", vSize.y));
  } else {
    // The linked reset doesn't reach the sizes, so the window's pair gets its defaults here. Full
    // screen takes the monitor's size instead.
    AssignCvar("gfx_pixWinWidth", CvarDefaultText("gfx_pixWinWidth"));
    AssignCvar("gfx_pixWinHeight", CvarDefaultText("gfx_pixWinHeight"));
  }
  // A reset that changed the mode lists the new mode's resolutions.
  if (!gfx_bFullScreen != !bFullScreenWas) RefillResolutions();
  else SelectCurrentResolution();
}

// ---- handlers

void CMSGraphicsOptions::VSync_OnChange(void) { menCallGlobalFunction("gfxResetRenderingDevice"); }

void CMSGraphicsOptions::ColorOptions_OnClick(void) {
  CMenuParamHolder mph;
  // Passes the mode that is really running, so a full-screen choice not yet applied doesn't count.
  mph.SetNamedValue("WindowMode", CVariant::FromIndex(ms_bWindowMode ? 1 : 0));
  menPushScreen(_strColorOptionsClass, &mph);
  mph.ClearNamedValues();
}

// Only asks for the restart; IsBusy carries it out and then shows the question about keeping the
// settings. Without a restart variable among the changes nothing happens and the saved values
// stay, so Back still asks about the others.
void CMSGraphicsOptions::Apply_OnClick(void) {
  if (!NeedsGfxRestart()) return;
  ms_bGfxRestart = TRUE;
  ms_bShowAutoRevert = TRUE;
}

void CMSGraphicsOptions::Aux0_OnClick(void) {
  if (!AskApplyChanges()) Close(0);
}

void CMSGraphicsOptions::Aux1_OnClick(void) {
  menShowMessageBox("ResetToDefaults",
                    "RORUMenu.ResetToDefaults.Confirmation=Do you want to reset all these options to defaults?",
                    WMBT_YESNO, FALSE, nullptr, 0);
}

// ms_iExitMenuScreen is 0 to stay, 1 to leave once the question about keeping the settings is
// answered, and 2 to leave at the next IsBusy. With a restart ahead it has to be 1, or the screen
// would close before the player could answer.
void CMSGraphicsOptions::ApplyChanges_OnYes(void) {
  if (NeedsGfxRestart()) {
    ms_bGfxRestart = TRUE;
    ms_bShowAutoRevert = TRUE;
    ms_iExitMenuScreen = 1;
  } else {
    ms_iExitMenuScreen = 2;
  }
}

void CMSGraphicsOptions::ApplyChanges_OnNo(void) {
  // The values go back before the screen closes, because OnClosing stores the options as they are
  // then.
  RestoreSavedValues();
  Close(0);
}

// The row still shows the choice that raised the question, so it is read again from there.
void CMSGraphicsOptions::AspectRatioWarning_OnYes(void) {
  CWidget *pwid = ms_hmwResolution.Get();
  if (CODEGUARD_CHECK(pwid == nullptr)) return;
  ApplyResolutionChoice(pwid);
}

void CMSGraphicsOptions::KeepSettings_OnYes(void) {
  // The applied values become the saved ones, so Back doesn't ask about them again.
  SaveCurrentValues();
  SelectCurrentResolution();
  // A player who was on the way out now leaves; with 0 the screen stays open.
  if (ms_iExitMenuScreen == 1) ms_iExitMenuScreen = 2;
}

void CMSGraphicsOptions::KeepSettings_OnNo(void) {
  // Must be asked before the values are restored, for afterwards nothing differs and no restart
  // would be requested. The question is turned off for this restart, since going back to the old
  // settings needs no confirmation.
  if (NeedsGfxRestart()) {
    ms_bGfxRestart = TRUE;
    ms_bShowAutoRevert = FALSE;
  }
  const BOOL bFullScreenWas = gfx_bFullScreen;
  RestoreSavedValues();
  // Full screen put back lists that mode's resolutions again.
  if (!gfx_bFullScreen != !bFullScreenWas) RefillResolutions();
  else SelectCurrentResolution();
  if (ms_iExitMenuScreen == 1) ms_iExitMenuScreen = 2;
}

// ---- screen

void CMSGraphicsOptions::OnClosing(void) { menSaveOptionsOnClose(this); }

// The order of the test matters: the question is opened for the Back command alone. While it is
// being asked the event counts as handled, so the screen doesn't close underneath it.
BOOL CMSGraphicsOptions::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  if (iCommand == MC_BACK && AskApplyChanges()) return TRUE;
  return menDispatchOrCloseOnBack(*this, iCommand, ulFlag);
}

// Carries out what the handlers requested. The restart comes before the exit, so when the player
// refuses the new settings on the way out, the old ones are back in force before the screen closes
// in the same call.
BOOL CMSGraphicsOptions::IsBusy(void) {
  if (ms_bGfxRestart) {
    menCallGlobalFunction("gfxRestart");
    ms_bGfxRestart = FALSE;
    // The restart has put the chosen mode into force, so the remembered mode follows.
    ms_bWindowMode = !gfx_bFullScreen;
    if (ms_bShowAutoRevert) {
      CMSMessageBox *pmb = menShowMessageBox("KeepSettings", "RORUMenu.KeepSettings=Do you want to keep these settings?",
                                             WMBT_YESNO, FALSE, nullptr, 0);
      // The question is given a lifetime of 15 seconds, so it doesn't wait forever on a picture
      // the player may be unable to see.
      if (pmb != nullptr) pmb->SetLifetime(_fKeepSettingsSeconds);
      ms_bShowAutoRevert = FALSE;
    }
  }
  if (ms_iExitMenuScreen == 2) {
    // Reset before closing, so a further call doesn't close a second time.
    ms_iExitMenuScreen = 0;
    Close(0);
  }
  return CMenuScreen::IsBusy();
}

// Fits the slider's range to the screen's shape and keeps the knob at the same relative place.
// With 0.85 to 1 and a value of 0.925 the place is 0.5; when the minimum becomes a third, the
// value becomes 1/3 + 2/3 * 0.5, about 0.667.
void CMSGraphicsOptions::AdjustSafeAreaXRange(PIX pixWidth, PIX pixHeight) {
  CSliderWidget *psw = ms_pswSafeAreaX;
  if (psw == nullptr || pixWidth <= 0 || pixHeight <= 0) return;
  const DOUBLE dRange = (DOUBLE)psw->wid_fMaxValue - (DOUBLE)psw->wid_fMinValue;
  // An empty range would divide by zero, so its place counts as 0.
  const DOUBLE dPlace = dRange > 0.0 ? ((DOUBLE)psw->wid_fValue - (DOUBLE)psw->wid_fMinValue) / dRange : 0.0;
  // 3440 by 1440 has an aspect of 2.39 and keeps 0.85; 5760 by 1080 has 5.33 and gets the wide
  // minimum.
  const FLOAT fMin = (FLOAT)pixWidth / (FLOAT)pixHeight < _fWideScreenAspect ? _fSafeAreaMin : _fWideSafeAreaMin;
  const FLOAT fValue = std::clamp((FLOAT)((DOUBLE)fMin + (1.0 - (DOUBLE)fMin) * std::clamp(dPlace, 0.0, 1.0)), fMin, 1.0f);
  // Each frame asks again; a range and value that stay write nothing.
  if (psw->wid_fMinValue == fMin && psw->wid_fMaxValue == 1.0f && psw->wid_fValue == fValue) return;
  psw->SetRange(fMin, 1.0f, _ctSafeAreaSteps);
  psw->SetValue(psw->ClampToRange(fValue), FALSE);
}

void CMSGraphicsOptions::Render(CDrawPort *pdp) {
  // Done before the base class draws, so the slider appears with the right range in this very
  // frame.
  if (pdp != nullptr) AdjustSafeAreaXRange(pdp->GetFullWidth(), pdp->GetFullHeight());
  CMenuScreen::Render(pdp);
  const CWidget *pwidFocused = GetFocusedWidget();
  // The null test comes first, as otherwise no focus would equal a slider that was never built.
  const BOOL bHeight = pwidFocused != nullptr && pwidFocused == ms_pswSafeAreaY;
  const BOOL bWidth = pwidFocused != nullptr && pwidFocused == ms_pswSafeAreaX;
  const CMenuPalette *pmp = menGetMenuPalette();
  if (pdp == nullptr || (!bHeight && !bWidth) || gfx_pGfxDevice == nullptr || pmp == nullptr) return;
  const FLOAT fW = (FLOAT)pdp->GetFullWidth(), fH = (FLOAT)pdp->GetFullHeight();
  // Half of what the picture gives up, as it is split between two sides: a height of 0.9 on 1080
  // lines leaves 54 at the top and 54 at the bottom.
  const FLOAT fMargin = bHeight ? (1.0f - gfx_fSafeAreaY) * fH * 0.5f : (1.0f - gfx_fSafeAreaX) * fW * 0.5f;
  // Less than a pixel isn't drawn, as with a full-size picture, where the margin is 0. Written as
  // a negation, the test also turns down a value that is not a number.
  if (!(fMargin >= 1.0f)) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
  if (bHeight) {
    gfuDrawFilledRectangle(Box2f(0, 0, fW, fMargin), pmp->mp_colUnsafeAreaFill);
    gfuDrawFilledRectangle(Box2f(0, fH - fMargin, fW, fH), pmp->mp_colUnsafeAreaFill);
    // The half pixel puts the border in the first row inside the picture, right beside the filled
    // strip.
    gfuDrawLine(Vector3f(0, fMargin + 0.5f, 0), Vector3f(fW, fMargin + 0.5f, 0), pmp->mp_colSafeAreaBorder,
                GFU_STIPPLE_SOLID);
    gfuDrawLine(Vector3f(0, fH - fMargin - 0.5f, 0), Vector3f(fW, fH - fMargin - 0.5f, 0), pmp->mp_colSafeAreaBorder,
                GFU_STIPPLE_SOLID);
  } else {
    // The same for the width, with strips at the left and right edges.
    gfuDrawFilledRectangle(Box2f(0, 0, fMargin, fH), pmp->mp_colUnsafeAreaFill);
    gfuDrawFilledRectangle(Box2f(fW - fMargin, 0, fW, fH), pmp->mp_colUnsafeAreaFill);
    gfuDrawLine(Vector3f(fMargin + 0.5f, 0, 0), Vector3f(fMargin + 0.5f, fH, 0), pmp->mp_colSafeAreaBorder,
                GFU_STIPPLE_SOLID);
    gfuDrawLine(Vector3f(fW - fMargin - 0.5f, 0, 0), Vector3f(fW - fMargin - 0.5f, fH, 0), pmp->mp_colSafeAreaBorder,
                GFU_STIPPLE_SOLID);
  }
}

CDataType *CMSGraphicsOptions::mdGetDataType(void) const { return mdTypeOf<CMSGraphicsOptions>(); }

namespace {
// The one argument of Resolution_OnChange: the widget that changed, with the pointer type of
// record 0.
constexpr SDeclArgument _adaWidget[] = {{mdByIndex(0), "pwid"}};
// Indices 2 to 16 of _adrGraphicsOptions, the handlers that can be found by name. A handler added
// there must be added here too.
constexpr SDeclTypeLink _adtlGraphicsOptions[] = {
  mdByIndex(2),  mdByIndex(3),  mdByIndex(4),  mdByIndex(5),  mdByIndex(6),  mdByIndex(7),  mdByIndex(8),
  mdByIndex(9),  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15),
  mdByIndex(16),
};
constexpr SDeclMember _admGraphicsOptions[] = {
  MD_MEMBER(CMSGraphicsOptions, ms_hmwResolution, mdByIndex(1)),
  MD_MEMBER(CMSGraphicsOptions, ms_strSavedWidth, "CString"),
  MD_MEMBER(CMSGraphicsOptions, ms_strSavedHeight, "CString"),
  MD_MEMBER(CMSGraphicsOptions, ms_strSavedWidthWin, "CString"),
  MD_MEMBER(CMSGraphicsOptions, ms_strSavedHeightWin, "CString"),
  MD_MEMBER(CMSGraphicsOptions, ms_bGfxRestart, "BOOL"),
  MD_MEMBER(CMSGraphicsOptions, ms_iExitMenuScreen, "INDEX"),
  MD_MEMBER(CMSGraphicsOptions, ms_bWindowMode, "BOOL"),
  MD_MEMBER(CMSGraphicsOptions, ms_bShowAutoRevert, "BOOL"),
};
// The number in a record is its position in this array, and the tables above refer to it. Adding
// at the end of the methods, before the struct, leaves the existing numbers valid.
constexpr SDeclRecord _adrGraphicsOptions[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  mdHandleType(1, "Handle<CWidget>", "CWidget"),
  MD_METHOD(2, CMSGraphicsOptions, Resolution_OnChange, "void", _adaWidget),
  MD_METHOD(3, CMSGraphicsOptions, FullScreen_OnChange, "void"),
  MD_METHOD(4, CMSGraphicsOptions, VSync_OnChange, "void"),
  MD_METHOD(5, CMSGraphicsOptions, ColorOptions_OnClick, "void"),
  MD_METHOD(6, CMSGraphicsOptions, Apply_OnClick, "void"),
  MD_METHOD(7, CMSGraphicsOptions, Aux2_OnClick, "void"),
  MD_METHOD(8, CMSGraphicsOptions, Aux0_OnClick, "void"),
  MD_METHOD(9, CMSGraphicsOptions, Aux1_OnClick, "void"),
  MD_METHOD(10, CMSGraphicsOptions, ResetToDefaults_OnYes, "void"),
  MD_METHOD(11, CMSGraphicsOptions, ApplyChanges_OnYes, "void"),
  MD_METHOD(12, CMSGraphicsOptions, ApplyChanges_OnNo, "void"),
  MD_METHOD(13, CMSGraphicsOptions, AspectRatioWarning_OnYes, "void"),
  MD_METHOD(14, CMSGraphicsOptions, AspectRatioWarning_OnNo, "void"),
  MD_METHOD(15, CMSGraphicsOptions, KeepSettings_OnYes, "void"),
  MD_METHOD(16, CMSGraphicsOptions, KeepSettings_OnNo, "void"),
  mdStruct<CMSGraphicsOptions>("CMSGraphicsOptions").Base("CMenuScreen").Members(_admGraphicsOptions).Methods(_adtlGraphicsOptions),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/Graphics/GraphicsOptions", _adrGraphicsOptions);
