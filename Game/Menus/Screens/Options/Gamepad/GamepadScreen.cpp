// The game-pad options screen, the layout names and what both game-pad
// screens share: the reset question and the closing.
#include "Game/Menus/Screens/Options/Gamepad/GamepadScreens.h"
#include "Game/Menus/Screens/Options/Gamepad/GamepadScreenParts.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Screens/Difficulty/LinkedCvars.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

// The kind decides which widget class NewGamepadRow creates. Auto aiming has a kind of its own
// because its choices must be added after the link, which a plain checkbox or slider doesn't need.
enum EGamepadRowKind { GRK_CHECKBOX, GRK_SLIDER, GRK_AUTO_AIMING };

struct SGamepadRow {
  EGamepadRowKind gr_eKind;
  const char *gr_strCaption;
  const char *gr_strCvar;
  const char *gr_strTooltip;
};

// BuildWidgets walks this table from top to bottom, so the order here is the order of the rows on
// the screen. A further checkbox or slider needs nothing but an entry.
constexpr SGamepadRow _agrRows[] = {
  {GRK_CHECKBOX, "RORUMenu.InvertLook=Invert Look", "prj_bGamepadInvertLook",
   "RORUMenu.InvertVerticalLookAxis=Invert vertical look axis."},
  {GRK_SLIDER, "RORUMenu.LookSensitivity=Look Sensitivity", "prj_fGamepadLookSensitivity",
   "RORUMenu.AdjustLookSensitivity=Adjust look sensitivity."},
  {GRK_SLIDER, "RORUMenu.VibrationStrength=Vibration Strength", "prj_fGamepadVibrationStrength",
   "RORUMenu.AdjustVibrationStrength=Adjust vibration strength."},
  {GRK_CHECKBOX, "RORUMenu.VerticalViewSnapping=Vertical View Snapping", "prj_bGamepadPitchSnapping",
   "RORUMenu.VerticalViewSnapping.Tooltip=Snap view to the horizon when looking up/down."},
  {GRK_CHECKBOX, "RORUMenu.AutoCenterView=Auto Center View", "prj_bGamepadAutoCenterView",
   "RORUMenu.ToggleAutoCenteringView=Automatic vertical centering of the view."},
  {GRK_AUTO_AIMING, "RORUHud.Cheats.AutoAiming=Auto aiming", "prj_iGamepadAutoAiming",
   "RORUMenu.ToggleAutoAiming=Enable or disable auto aiming assistance."},
  {GRK_CHECKBOX, "RORUMenu.Gamepad.EnableCrouch=Enable Crouching", "prj_bGamepadEnableCrouch",
   "RORUMenu.Gamepad.EnableCrouch.Tooltip=Allow thumbstick clicks to be used for crouching."},
  {GRK_CHECKBOX, "RORUMenu.Gamepad.LookAcceleration=Look Acceleration", "prj_bLookAcceleration",
   "RORUMenu.Gamepad.LookAcceleration.Tooltip=Turn faster if you hold the thumbstick fully to the left/right."},
};

// Makes the widget for one table entry and hands it back without a parent, so the caller has to
// put it into the tree. Each kind must have a case in the switch: pwid starts as null and is used
// right after it without a test.
CWidget *NewGamepadRow(const SGamepadRow &gr) {
  CWidget *pwid = nullptr;
  switch (gr.gr_eKind) {
    case GRK_CHECKBOX: pwid = new CCheckboxWidget; break;
    case GRK_SLIDER: {
      CSliderWidget *psw = new CSliderWidget;
      // The range of 0 to 1 in 100 steps makes one step 0.01.
      psw->SetRange(0.0f, 1.0f, 100);
      pwid = psw;
      break;
    }
    case GRK_AUTO_AIMING: pwid = new CMultichoiceWidget; break;
  }
  // The link has to come before the choices, since AddChoice is called on the link object. When
  // the widget has no link afterwards, the row is still built, but without choices.
  pwid->LinkCvar(gr.gr_strCvar);
  if (gr.gr_eKind == GRK_AUTO_AIMING && pwid->wid_pwclCvarLink != nullptr) {
    // The second argument is the text of the variable's value: choosing "Enabled With Indicator"
    // stands for prj_iGamepadAutoAiming at 2.
    pwid->wid_pwclCvarLink->AddChoice("RORUMenu.Disabled=Disabled", "0");
    pwid->wid_pwclCvarLink->AddChoice("RORUMenu.Enabled=Enabled", "1");
    pwid->wid_pwclCvarLink->AddChoice("RORUMenu.EnabledWithIndicator=Enabled With Indicator", "2");
  }
  pwid->SetWidgetText(gr.gr_strCaption, TRUE);
  pwid->SetTooltip(gr.gr_strTooltip);
  return pwid;
}

// One pair of tables for the whole program, filled at the first request and then handed out by
// reference.
CGamepadLayoutNames _glnStick, _glnButton;

// Testing the stick table alone is enough, because both tables are filled in the same pass. The
// order of the calls is the order in which the values stand in the tables.
void FillLayoutNames(void) {
  if (_glnStick.Count() > 0) return;
  _glnStick.SetName(GAL_STANDARD, "RORUMenu.Standard=Standard");
  _glnStick.SetName(GAL_ALTERNATIVE, "RORUMenu.Alternative=Alternative");
  _glnStick.SetName(GAL_LEFTY, "RORUMenu.Lefty=Lefty");
  _glnStick.SetName(GAL_LEFTY_ALTERNATIVE, "RORUMenu.LeftyAlternative=Lefty alternative");
  _glnButton.SetName(GBL_STANDARD_A, "RORUMenu.StandardA=Standard A");
  _glnButton.SetName(GBL_STANDARD_B, "RORUMenu.StandardB=Standard B");
  _glnButton.SetName(GBL_LEFTY_A, "RORUMenu.LeftyA=Lefty A");
  _glnButton.SetName(GBL_LEFTY_B, "RORUMenu.LeftyB=Lefty B");
}

}  // namespace

// The two arrays run in parallel: the text at index i belongs to the value at index i, so every
// push to one needs a push to the other. A null text is stored as an empty one.
void CGamepadLayoutNames::SetName(INDEX iValue, const char *strText) {
  for (INDEX i = 0; i < gln_aiValues.Count(); i++) {
    if (gln_aiValues[i] != iValue) continue;
    gln_astrTexts[i] = strText != nullptr ? strText : "";
    return;
  }
  gln_aiValues.Push() = iValue;
  gln_astrTexts.Push() = strText != nullptr ? strText : "";
}

// A linear search, which is enough for four entries a table. A value stored with an empty text and
// an unknown value give the same result.
CString CGamepadLayoutNames::GetName(INDEX iValue) const {
  for (INDEX i = 0; i < gln_aiValues.Count(); i++) {
    if (gln_aiValues[i] == iValue) return gln_astrTexts[i];
  }
  return CString();
}

const CGamepadLayoutNames &menGetStickLayoutNames(void) {
  FillLayoutNames();
  return _glnStick;
}

const CGamepadLayoutNames &menGetButtonLayoutNames(void) {
  FillLayoutNames();
  return _glnButton;
}

// The frame is built before the checks, so a failed check still leaves a screen with its title.
// Callers must test the returned list and add no rows when it is null.
CListWidget *menBuildGamepadScreenFrame(CMenuScreen *pms, const char *strTitle, CWidget *&pwidPanel) {
  // Cleared first, so the early returns below don't leave the caller's old pointer in place.
  pwidPanel = nullptr;
  menBuildScreenFrame(pms, strTitle, nullptr, 17, FALSE, FALSE);
  CPlayerProfile *ppp = prjGetPlayerProfile();
  if (CODEGUARD_CHECK(ppp == nullptr)) return nullptr;
  if (CODEGUARD_CHECK(ppp->po_poOptions.po_pibBindings == nullptr)) return nullptr;
  // The panel is found by its identifier in the screen's tree, so this has to follow the building
  // of the frame.
  pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return nullptr;
  return menCreatePanelList(pwidPanel, Box2f(1120000, 1005000, 1529600, -999500), &CMenuPalette::mp_fFontSizeMedium);
}

// Called when the rows are in place. Without a button holder the Default button is left out, but
// the mark is still cleared.
void menFinishGamepadScreen(CMenuScreen *pms) {
  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(pms->ms_pwidRoot);
  if (pabh != nullptr) menAddDefaultAuxButton(pabh);
  pms->MarkWidget(nullptr);
}

void menSaveGamepadOptionsOnClose(const CMenuScreen *pms) {
  // The profile's pad bindings follow the layouts before it is stored.
  CPlayerProfile *ppp = prjGetPlayerProfile();
  // The bindings are rebuilt only with a profile and a change at hand, while the save call below
  // runs in either case and gets the screen to judge for itself.
  if (ppp != nullptr && menIsAnyOptionChanged(pms)) {
    inpApplyGamepadLayouts(ppp, prj_iGamepadStickLayout, prj_iGamepadButtonLayout);
  }
  menSaveOptionsOnClose(pms);
}

// Only opens the question and returns at once. The box's name is the first part of
// ResetToDefaults_OnYes, the method of both screens that carries out the reset, so the two names
// must stay in step.
void menAskGamepadReset(void) {
  menShowMessageBox("ResetToDefaults",
                    "RORUMenu.ResetToDefaults.Confirmation=Do you want to reset all these options to defaults?",
                    WMBT_YESNO, FALSE, nullptr, 0);
}

void CMSGamepad::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  CWidget *pwidPanel = nullptr;
  ms_plwOptions = menBuildGamepadScreenFrame(this, "RORUMenu.Gamepad=Controller", pwidPanel);
  // Without the list there is nothing to hang rows on; the screen then has neither rows nor the
  // buttons that menFinishGamepadScreen adds.
  if (ms_plwOptions == nullptr) return;
  for (const SGamepadRow &gr : _agrRows) NewGamepadRow(gr)->SetParent(ms_plwOptions);
  CLinkWidget *plkw = new CLinkWidget;
  plkw->SetIdentifier(IDENT("Layout"));
  // The other screen is named by its class name, so this identifier has to match the name under
  // which CMSGamepadLayout is declared to the reflection.
  plkw->SetAction(IDENT("CMSGamepadLayout"), nullptr);
  plkw->SetText("RORUMenu.GamepadLayout=Controller Layout");
  plkw->SetTooltip("RORUMenu.ChangeLayout=Change layout.");
  plkw->SetParent(ms_plwOptions);
  menFinishGamepadScreen(this);
}

void CMSGamepad::OnClosing(void) { menSaveGamepadOptionsOnClose(this); }
void CMSGamepad::Aux1_OnClick(void) { menAskGamepadReset(); }
// The reset works through the variables linked to this screen's widgets. The layout link has no
// variable, so the two layouts are not touched from here.
void CMSGamepad::ResetToDefaults_OnYes(void) { menResetLinkedCvars(this); }
