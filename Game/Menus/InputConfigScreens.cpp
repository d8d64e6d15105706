#include "Game/Menus/InputConfigScreens.h"
#include "Game/Menus/Widgets/Map/MapWidget.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Engine/Core/Translation/Translation.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

// The system map of the running game (flag set) or the player profile's map;
// null when there is none.
CInputBindings *BindingSet(BOOL bSystem) {
  if (bSystem) {
    CProjectInstance *ppi = prjGetProjectInstance();
    return ppi != nullptr ? ppi->pi_pibSystemBindings : nullptr;
  }
  CPlayerProfile *ppp = prjGetPlayerProfile();
  return ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
}

}  // namespace

CString menGetGamepadControlActionText(const char *strControl, CInputBindings &ib) {
  CString strText;
  menGetGamepadControlCommandText(strControl, ib, strText);
  return strText;
}

void menGetProfileControlsForCommand(CStaticStackArray<ULONG> &aulControls, const IDENT &idCommand, INDEX iDevice) {
  CInputBindings *pib = BindingSet(FALSE);
  if (pib != nullptr) pib->GetBoundControls(aulControls, idCommand, iDevice);
}

void menAddGamepadLayoutItem(SGamepadLayoutPage &glp, INDEX iRow, const char *strLocalised, const Box2f &box,
                             CDataType *pdtObject, void *pvObject) {
  if (CODEGUARD_CHECK(iRow < 0 || iRow >= glp.glp_aglrRows.Count())) return;
  SGamepadLayoutItem &gli = glp.glp_aglrRows[iRow].glr_agliItems.Push();
  gli.gli_strText = strTranslate(strLocalised != nullptr ? strLocalised : "");
  gli.gli_box = box;
  gli.gli_mpObject = CMetaPointer(pdtObject, pvObject);
}

void inpGetControlPairText(CString &strText, CInputBindings &ib, const char *strFirst, const char *strSecond) {
  CString strA, strB;
  menGetGamepadControlCommandText(strFirst, ib, strA);
  menGetGamepadControlCommandText(strSecond, ib, strB);
  strText = CString::PrintF("%1 / %2", strA, strB);
}

void CMSInputBindingMenu::OnActivate(void) { menBlockCommandPolling(TRUE); }

void CMSInputBindingMenu::OnDeactivate(void) { menBlockCommandPolling(FALSE); }

void CMSInputBindingMenu::BuildWidgets(void) {
  ibm_aulReservedControls.PopAll();
  CollectReservedControls(ibm_aulReservedControls, TRUE);
  CollectReservedControls(ibm_aulReservedControls, FALSE);
}

void CMSInputBindingMenu::CollectReservedControls(CStaticStackArray<ULONG> &aulControls, BOOL bSystem) {
  CInputBindings *pib = BindingSet(bSystem);
  if (pib == nullptr || pib->GetTable() == nullptr) return;
  const INDEX iKeyboard = inpFindDevice(INP_KEYBOARD_MOUSE);
  CInputCommandDescTable &icdt = *pib->GetTable();
  for (INDEX i = 0; i < icdt.GetCommandCount(); i++) {
    const ULONG ulFlags = icdt.GetCommandFlags(i);
    if ((ulFlags & ICF_HIDDEN) || !(ulFlags & ICF_READONLY_PC)) continue;
    pib->GetBoundControls(aulControls, icdt.GetCommandID(i), iKeyboard);
  }
}

void CMSConfigureKeys::ResetToDefaults_OnYes(void) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  CInputBindings *pib = ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
  if (CODEGUARD_CHECK(pib == nullptr)) return;
  pib->RemoveDeviceBindings(-1);
  inpAddDefaultPlayerBindings(*pib);
  ck_bChanged = TRUE;
}

void CMSConfigureKeys::AddBindingWidgets(CWidget *pwidParent, BOOL bSystemController) {
  CInputBindings *pib = BindingSet(bSystemController);
  CInputCommandDescTable *picdt = pib != nullptr ? pib->GetTable() : nullptr;
  if (CODEGUARD_CHECK(picdt == nullptr || pwidParent == nullptr)) return;
  const CMenuPalette *pmp = menGetMenuPalette();
  for (INDEX iCommand = 0; iCommand < picdt->GetCommandCount(); iCommand++) {
    const IDENT idCommand = picdt->GetCommandID(iCommand);
    if (inpIsCommandHidden(*pib->ip_pibi, idCommand)) continue;
    CInputBindingWidget *pibw = new CInputBindingWidget;
    pibw->wid_idIdentifier = IDENT("BindingWidget");
    if (pmp != nullptr) pibw->wid_fFontSize = pmp->mp_fFontSizeSmall;
    pibw->SetCommand(iCommand, bSystemController);
    pibw->wid_idFontTemplate = IDENT("WidgetFont");
    pibw->SetTooltip("RORUMenu.ActionKey=Key assigned for the action.");
    if (inpIsCommandLocked(*pib->ip_pibi, idCommand)) pibw->Gray();
    pibw->SetParent(pwidParent);
  }
}
