#include "Game/Menus/MenuFramework.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Core/Translation/Translation.h"

CPopupMenuPleaseWait2::CPopupMenuPleaseWait2(const char *strName, const char *strMessage, FLOAT fValue,
                                             FPopupCompletionTest pfIsDone)
    : pmpw_strName(strName != nullptr ? strName : ""), pmpw_fValue(fValue), pmpw_pfIsDone(pfIsDone) {
  const CString strWait = CString::PrintF("\n...%1...", strTranslate("RORUMenu.PleaseWaitPopup=please wait"));
  pmpw_strMessage = CString::PrintF("%1%2", strMessage != nullptr ? strMessage : "", strWait);
}

static CMenuFramework *men_pmfCurrent = nullptr;

CMenuFramework *menGetFramework(void) { return men_pmfCurrent; }
void menSetFramework(CMenuFramework *pmf) { men_pmfCurrent = pmf; }

BOOL menIsAnyScreenOpen(void) { return men_pmfCurrent != nullptr && men_pmfCurrent->IsAnyScreenOpen(); }

void menShowMessageBox(const char *strTitle, const char *strText, INDEX iButtons, void *pvData,
                       FMessageBoxCallback pfCallback) {
  if (men_pmfCurrent != nullptr) men_pmfCurrent->ShowMessageBox(strTitle, strText, iButtons, pvData, pfCallback);
}

CWidget::~CWidget() {
  SetParent(nullptr);
  while (wid_apwidChildren.Count() > 0) delete wid_apwidChildren[wid_apwidChildren.Count() - 1];
}

void CWidget::SetParent(CWidget *pwidParent) {
  if (wid_pwidParent != nullptr) {
    CStaticStackArray<CWidget *> &apwid = wid_pwidParent->wid_apwidChildren;
    for (INDEX i = 0; i < apwid.Count(); i++) {
      if (apwid[i] == this) {
        apwid.RemoveAtKeepOrder(i);
        break;
      }
    }
  }
  wid_pwidParent = pwidParent;
  if (pwidParent != nullptr) pwidParent->wid_apwidChildren.Push(this);
  wid_bAbsoluteBoxValid = FALSE;
}

void CWidget::SetRelativeBox(const Box2f &box) {
  wid_boxRelative = box;
  wid_bAbsoluteBoxValid = FALSE;
}

static CMenuPalette men_mpDefault;
static CMenuPalette *men_pmpCurrent = nullptr;

CMenuPalette *menGetMenuPalette(void) { return men_pmpCurrent != nullptr ? men_pmpCurrent : &men_mpDefault; }
void menSetMenuPalette(CMenuPalette *pmp) { men_pmpCurrent = pmp; }

void menGetGamepadControlCommandText(const char *strControl, CInputBindings &ib, CString &strText) {
  strText = "";
  const ULONG ulControl = inpFindControl(inpFindDevice(INP_GAMEPAD_ROUTER), strControl != nullptr ? strControl : "");
  CInputCommandDescTable *picdt = ib.GetTable();
  if (ulControl == 0 || picdt == nullptr) return;
  CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
  for (INDEX i = aicb.Count() - 1; i >= 0; i--) {
    if (aicb[i].icb_ulBindingGID != ulControl) continue;
    const INDEX iCommand = picdt->FindCommand(aicb[i].icb_idCommand);
    if (iCommand >= 0) strText = strTranslate(picdt->ib_aicdCommandDescs[iCommand].icd_strCommandHRF);
    return;
  }
}
