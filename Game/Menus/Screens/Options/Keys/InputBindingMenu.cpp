// The overlay that waits for the key of one row's command: it reads the
// "Keyboard+Mouse" device every frame, binds what is pressed and closes.
#include "Game/Menus/Screens/Options/Keys/KeyScreens.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/InputCommandTable.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cmath>

namespace {

// The overlay on top of the menus, null when the top is another screen.
CMSInputBindingMenu *ActiveOverlay(void) { return dynamic_cast<CMSInputBindingMenu *>(menGetActiveScreen()); }

// Drops the bindings of the control and of the command on the device (the
// one given, or none: -1), in the order they stand.
void RemoveBindings(CInputBindings &ib, ULONG ulControl, const IDENT &idCommand, INDEX iCommandDevice) {
  CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
  for (INDEX i = aicb.Count() - 1; i >= 0; i--) {
    const CInputCommandBinding &icb = aicb[i];
    const BOOL bControl = icb.icb_ulBindingGID == ulControl;
    const BOOL bCommand = iCommandDevice >= 0 && icb.icb_idCommand == idCommand &&
                          (INDEX)(icb.icb_ulBindingGID >> 16) == iCommandDevice;
    if (bControl || bCommand) aicb.RemoveAtKeepOrder(i);
  }
}

}  // namespace

void CMSInputBindingMenu::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  CreateRootWidget();
  // The screen it opened over stays in sight.
  SetOpaque(FALSE);
  // A key held from before (the one that opened the overlay) reads as
  // released until it is pressed again.
  inpClearAllControls();
  ibm_aulReservedControls.PopAll();
  CollectReservedControls(ibm_aulReservedControls, TRUE);
  CollectReservedControls(ibm_aulReservedControls, FALSE);
}

void CMSInputBindingMenu::CollectReservedControls(CStaticStackArray<ULONG> &aulControls, BOOL bSystem) {
  CInputBindings *pib = menGetKeyBindings(bSystem);
  if (pib == nullptr || pib->GetTable() == nullptr) return;
  const INDEX iKeyboard = inpFindDevice(INP_KEYBOARD_MOUSE);
  CInputCommandDescTable &icdt = *pib->GetTable();
  for (INDEX i = 0; i < icdt.GetCommandCount(); i++) {
    const ULONG ulFlags = icdt.GetCommandFlags(i);
    if ((ulFlags & ICF_HIDDEN) || !(ulFlags & ICF_READONLY_PC)) continue;
    pib->GetBoundControls(aulControls, icdt.GetCommandID(i), iKeyboard);
  }
}

void CMSInputBindingMenu::OnActivate(void) { menBlockCommandPolling(TRUE); }

void CMSInputBindingMenu::OnDeactivate(void) { menBlockCommandPolling(FALSE); }

void CMSInputBindingMenu::OnClosing(void) {
  if (CInputBindingWidget *pibw = GetRow()) pibw->wid_bEditMode = FALSE;
}

BOOL CMSInputBindingMenu::OnCharDown(CString &strTyped) {
  (void)strTyped;
  ibm_ulLastControl = MEN_NO_CONTROL;
  return TRUE;
}

BOOL CMSInputBindingMenu::OnKeyDown(ULONG ulKey, ULONG ulFlags) {
  (void)ulKey;
  // The window repeats a key held down: the key that opened the overlay,
  // still held, is no new press.
  if (!(ulFlags & MEN_KEY_REPEATED)) ibm_ulLastControl = MEN_NO_CONTROL;
  return TRUE;
}

BOOL CMSInputBindingMenu::OnKeyUp(ULONG ulKey) {
  (void)ulKey;
  // A key going up is no new press: the keyboard reads a key let go as
  // half pressed for one poll, which must not bind the key that opened the
  // overlay.
  return TRUE;
}

BOOL CMSInputBindingMenu::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  (void)iCommand, (void)ulFlag;
  ibm_ulLastControl = MEN_NO_CONTROL;
  return TRUE;
}

BOOL CMSInputBindingMenu::OnCommandReleased(INDEX iCommand) {
  (void)iCommand;
  return TRUE;
}

void CMSInputBindingMenu::OnMouseEvent(INDEX iEvent) {
  (void)iEvent;
  ibm_ulLastControl = MEN_NO_CONTROL;
}

CInputBindingWidget *CMSInputBindingMenu::GetRow(void) const {
  return dynamic_cast<CInputBindingWidget *>(ibm_hwidRow.Get());
}

void CMSInputBindingMenu::LayoutRoot(void) {
  CaptureStep();
  CMenuScreen::LayoutRoot();
}

void CMSInputBindingMenu::CaptureStep(void) {
  // Only the overlay on top reads the keys: one closed already waits for
  // its deletion.
  if (!menGetScreenStack().Contains(this)) return;
  if (menGetKeyBindings(FALSE) == nullptr) return;
  // The devices as this frame's poll read them (the menu's command poll
  // reads them while it hands nothing on): a second poll would lose a key
  // pressed and let go within the frame, which the keyboard reads at the
  // first poll only.
  const INDEX iDevice = inpFindDevice(INP_KEYBOARD_MOUSE);
  CInputDevice *pid = inpGetDevice(iDevice);
  if (pid == nullptr) return;
  ULONG ulCaptured = MEN_NO_CONTROL;
  for (INDEX iControl = 0; iControl < pid->GetControlCount(); iControl++) {
    const ULONG ulControl = inpMakeControlID(iDevice, iControl);
    if (pid->GetControlValue(iControl) > 0.0f && ulControl != ibm_ulLastControl) {
      ulCaptured = ulControl;
      break;
    }
  }
  if (ulCaptured == MEN_NO_CONTROL) return;
  ibm_ulLastControl = ulCaptured;
  // The mouse's motion is no key.
  const CString strName = pid->GetControlName((INDEX)(ulCaptured & 0xFFFF));
  if (strHasPrefixNoCase(strName, "Mouse X") || strHasPrefixNoCase(strName, "Mouse Y")) return;
  for (INDEX i = 0; i < ibm_aulReservedControls.Count(); i++) {
    if (ibm_aulReservedControls[i] == ulCaptured) {
      Close(0);
      return;
    }
  }
  CInputBindingWidget *pibw = GetRow();
  CInputBindings *pib = pibw != nullptr ? pibw->GetBindings() : nullptr;
  // A row that has gone, or whose bindings have, takes nothing.
  if (pib == nullptr || pib->GetTable() == nullptr) {
    Close(0);
    return;
  }
  BindToRow(*pib, ulCaptured);
  pibw->OnCommandModified();
  Close(0);
}

void CMSInputBindingMenu::BindToRow(CInputBindings &ib, ULONG ulControl) {
  CInputBindingWidget *pibw = GetRow();
  const CInputCommandDesc *picd = pibw != nullptr && ib.GetTable() != nullptr
                                    ? inpGetCommand(*ib.GetTable(), pibw->wid_iCommand)
                                    : nullptr;
  if (CODEGUARD_CHECK(picd == nullptr)) return;
  const IDENT idCommand = picd->icd_idCommand;
  const INDEX iDevice = (INDEX)(ulControl >> 16);
  CStaticStackArray<ULONG> aulKeys;
  ib.GetBoundControls(aulKeys, idCommand, iDevice);
  // One key serves one command; a command full of keys starts anew.
  RemoveBindings(ib, ulControl, idCommand, aulKeys.Count() >= ibm_ctMaxKeys ? iDevice : -1);
  CInputDevice *pid = inpGetDevice(iDevice);
  if (CODEGUARD_CHECK(pid == nullptr)) return;
  ib.BindControl(pid->GetName(), pid->GetControlName((INDEX)(ulControl & 0xFFFF)), idCommand, 0.0f);
}

void CMSInputBindingMenu::Render(CDrawPort *pdp) {
  if (pdp == nullptr) return;
  CInputBindingWidget *pibw = GetRow();
  const CMenuPalette *pmp = menGetMenuPalette();
  if (pibw == nullptr || pmp == nullptr) return;
  const Vector2l vScreen(pdp->GetFullWidth(), pdp->GetFullHeight());
  const Box2f boxRow = widGetAbsoluteBox(pibw, vScreen, widGetMenuScale(pibw->GetMenuScreen()), TRUE);
  if (!std::isfinite(boxRow.x0) || !std::isfinite(boxRow.y0) || !std::isfinite(boxRow.x1) ||
      !std::isfinite(boxRow.y1)) {
    return;
  }
  {
    // The row in its waiting state, over its own box.
    CDrawPort dpRow;
    pdp->GetSubDrawPort(dpRow, Box2l((SLONG)boxRow.x0, (SLONG)boxRow.y0, (SLONG)boxRow.x1, (SLONG)boxRow.y1));
    if (dpRow.GetVisibleWidth() > 0 && dpRow.GetVisibleHeight() > 0) pibw->RenderRow(&dpRow);
  }
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
  const FLOAT fW = (FLOAT)vScreen.x, fH = (FLOAT)vScreen.y;
  gfuDrawFilledRectangle(Box2f(0, 0, fW, boxRow.y0), pmp->mp_colMessageBoxScreen);
  gfuDrawFilledRectangle(Box2f(0, boxRow.y1, fW, fH), pmp->mp_colMessageBoxScreen);
  for (FLOAT fY : {boxRow.y0 + 1.5f, boxRow.y0 + 0.5f, boxRow.y1 + 0.5f, boxRow.y1 - 0.5f}) {
    gfuDrawLine(Vector3f(0, fY, 0), Vector3f(fW, fY, 0), pmp->mp_colMessageBoxBorder, 0xFFFFFFFFUL);
  }
}

void menEditInputBinding(CInputBindingWidget *pibw, ULONG ulTriggerControl) {
  if (CODEGUARD_CHECK(pibw == nullptr)) return;
  // Another row's wait ends unchanged; the row's own starts anew.
  if (ActiveOverlay() != nullptr) menEndInputBindingEdit(FALSE);
  CMenuScreen *pmsOpener = pibw->GetMenuScreen();
  CMSInputBindingMenu *pibm = dynamic_cast<CMSInputBindingMenu *>(menPushScreen("CMSInputBindingMenu", nullptr));
  if (CODEGUARD_CHECK(pibm == nullptr)) return;
  if (pmsOpener != nullptr) pibm->ms_vClientSize = pmsOpener->ms_vClientSize;
  pibm->ibm_hwidRow = pibw;
  pibm->ibm_ulLastControl = ulTriggerControl;
  pibm->ibm_ctMaxKeys = MEN_MAX_KEYS_PER_COMMAND;
  pibw->wid_bEditMode = TRUE;
}

CInputBindingWidget *menGetEditedInputBinding(ULONG *pulTriggerControl) {
  CMSInputBindingMenu *pibm = ActiveOverlay();
  CInputBindingWidget *pibw = pibm != nullptr ? pibm->GetRow() : nullptr;
  if (pulTriggerControl != nullptr) {
    *pulTriggerControl = pibw != nullptr && pibm->ibm_ulLastControl != MEN_NO_CONTROL ? pibm->ibm_ulLastControl : 0;
  }
  return pibw;
}

void menEndInputBindingEdit(BOOL bModified) {
  CMSInputBindingMenu *pibm = ActiveOverlay();
  if (pibm == nullptr) return;
  CInputBindingWidget *pibw = pibm->GetRow();
  pibm->Close(0);
  if (pibw != nullptr && bModified) pibw->OnCommandModified();
}
