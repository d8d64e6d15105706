// The mouse options and the assistant's invocation, each row linked to its
// console variable, and the way on to the keys.
#include "Game/Menus/Screens/Options/Keys/KeyScreens.h"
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
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

constexpr INDEX _iKeyboardAndMouseFrameKind = 17;

enum EMouseRowKind { MRK_CHOICE, MRK_CHECKBOX, MRK_SLIDER };

// One row as plain data, so that a new option is a new table entry and not more building code. The
// strings are literals that the table only points to.
struct SMouseOptionRow {
  EMouseRowKind mor_eKind;
  const char *mor_strCaption;
  const char *mor_strCvar;
  const char *mor_strTooltip;
  // The system applies it: without the system's acceleration the row
  // cannot act.
  BOOL mor_bSystemAcceleration = FALSE;
};

// BuildWidgets adds the rows in this order. An entry that leaves out the last value gets FALSE
// from the member's initializer; only Mouse Acceleration sets it.
constexpr SMouseOptionRow _amorRows[] = {
  {MRK_CHOICE, "RORUMenu.InvokeOrvanta=Invoke Orvanta", "men_iOrvantaInvoke",
   "RORUMenu.InvokeOrvantaTooltip=Choose single or double action for orvanta invocation."},
  {MRK_CHECKBOX, "RORUMenu.InvertLook=Invert Look", "inp_bInvertMouseY",
   "RORUMenu.InvertLookTooltip=Invert up/down looking."},
  {MRK_CHECKBOX, "RORUMenu.MouseSmoothing=Mouse Smoothing", "inp_bMouseSmoothing",
   "RORUMenu.MouseSmoothingTooltip=Smooth mouse movements."},
  {MRK_SLIDER, "RORUMenu.MouseSensitivity=Mouse Sensitivity", "inp_fMouseSensitivity",
   "RORUMenu.MouseSensitivityTooltip=Sensitivity for all axis in this control set."},
  {MRK_CHECKBOX, "RORUMenu.MouseAcceleration=Mouse Acceleration", "inp_bMouseAcceleration",
   "RORUMenu.MouseAccelerationTooltip=Allow mouse acceleration.", TRUE},
  {MRK_CHECKBOX, "RORUMenu.FreeLook=Free Look", "men_bFreeLook",
   "RORUMenu.FreeLookTooltip=Disabled free look restricts mouse orientation to horizontal plane."},
};

// Makes the widget for the row's kind, links it to its variable, then gives every kind its
// caption, tooltip and parent in one shared tail. The returned pointer lets the caller gray the
// row after it has joined the list.
CWidget *NewMouseOptionRow(const SMouseOptionRow &mor, CWidget *pwidList) {
  CWidget *pwid = nullptr;
  switch (mor.mor_eKind) {
  case MRK_CHOICE: {
    CMultichoiceWidget *pmw = new CMultichoiceWidget;
    pmw->LinkCvar(mor.mor_strCvar);
    // The choices go into the cvar link, which is used without a null test, so LinkCvar has to
    // come before them. The second string is the variable's value for the choice: Double Click Use
    // goes with "1".
    pmw->wid_pwclCvarLink->AddChoice("RORUMenu.SingleClickUse=Single Click Use", "0");
    pmw->wid_pwclCvarLink->AddChoice("RORUMenu.DoubleClickUse=Double Click Use", "1");
    pwid = pmw;
    break;
  }
  case MRK_SLIDER: {
    CSliderWidget *psw = new CSliderWidget;
    // The slider runs from 0.5 to 1.5, which puts a sensitivity of 1.0 in its middle.
    psw->SetRange(0.5f, 1.5f, 100);
    psw->LinkCvar(mor.mor_strCvar);
    pwid = psw;
    break;
  }
  case MRK_CHECKBOX:
  // An unknown kind becomes a checkbox too, so pwid is never null when the shared calls below use
  // it.
  default:
    pwid = new CCheckboxWidget;
    pwid->LinkCvar(mor.mor_strCvar);
    break;
  }
  pwid->SetWidgetText(mor.mor_strCaption, TRUE);
  pwid->SetTooltip(mor.mor_strTooltip);
  pwid->SetParent(pwidList);
  return pwid;
}

}  // namespace

void CMSKeyboardAndMouse::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildScreenFrame(this, "RORUMenu.KeyboardAndMouse=Keyboard and Mouse", nullptr, _iKeyboardAndMouseFrameKind, FALSE,
                      FALSE);
  // The panel is looked up by name in the tree under ms_pwidRoot, so the frame has to be built
  // first. Without it the guard trips and the screen is left with its frame but no rows, link or
  // Default button.
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  CListWidget *plw =
    menCreatePanelList(pwidPanel, Box2f(1080000, 1137800, 1600000, 1332700), &CMenuPalette::mp_fFontSizeMedium);
  for (const SMouseOptionRow &mor : _amorRows) {
    CWidget *pwid = NewMouseOptionRow(mor, plw);
    // The row is still made and linked, then grayed, rather than left out: the list has the same
    // rows on every system.
    if (mor.mor_bSystemAcceleration && !inpHasSystemMouseAcceleration()) pwid->Gray();
  }
  CLinkWidget *plkw = new CLinkWidget;
  // The target is a class name, which works because CMSConfigureKeys is declared to the reflection
  // under that very name.
  plkw->SetAction(IDENT("CMSConfigureKeys"), nullptr);
  plkw->SetText("RORUMenu.ConfigureKeys=Configure Keys");
  plkw->SetTooltip("RORUMenu.ConfigureKeysTooltip=Customize buttons in current controls.");
  plkw->SetParent(plw);
  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  if (pabh != nullptr) menAddDefaultAuxButton(pabh);
  MarkWidget(nullptr);
}

// The test for a change walks the widgets under ms_pwidRoot, so the tree must still stand when
// this runs.
void CMSKeyboardAndMouse::OnClosing(void) { menSaveOptionsOnClose(this); }

void CMSKeyboardAndMouse::Aux1_OnClick(void) {
  // The box's name and the answer together give the handler's name, ResetToDefaults_OnYes.
  // Renaming one without the other would leave Yes with nothing to call.
  menShowMessageBox("ResetToDefaults",
                    "RORUMenu.ResetToDefaults.Confirmation=Do you want to reset all these options to defaults?",
                    WMBT_YESNO, FALSE, nullptr, 0);
}

// Works through the links of this screen's rows, so a variable without a row here is not reset.
// Saving is left to OnClosing.
void CMSKeyboardAndMouse::ResetToDefaults_OnYes(void) { menResetLinkedCvars(this); }
