/*
 * Holds two framework pointers: the installed one, which menGetFramework returns, and the one
 * menStartMenuSystem created and must delete. They can differ, since menSetFramework installs any
 * framework without taking ownership. Deleting a framework closes the screens on the stack. The
 * file also builds the please-wait message and finds the text of a control's command in a binding
 * map.
 */
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstring>

CPopupMenuPleaseWait2::CPopupMenuPleaseWait2(const char *strName, const char *strMessage, FLOAT fValue,
                                             FPopupCompletionTest pfIsDone)
    : pmpw_strName(strName != nullptr ? strName : ""), pmpw_fValue(fValue), pmpw_pfIsDone(pfIsDone) {
  // The message "Saving" becomes "Saving", a line break and "...please wait...".
  const CString strWait = CString::PrintF("\n...%1...", strTranslate("RORUMenu.PleaseWaitPopup=please wait"));
  pmpw_strMessage = CString::PrintF("%1%2", strMessage != nullptr ? strMessage : "", strWait);
}

static CMenuFramework *men_pmfCurrent = nullptr;

CMenuFramework *menGetFramework(void) { return men_pmfCurrent; }
void menSetFramework(CMenuFramework *pmf) { men_pmfCurrent = pmf; }

CMenuFramework::~CMenuFramework() {
  CMenuScreen *pms = menGetActiveScreen();
  while (pms != nullptr) {
    // Read before Close, so the walk does not depend on what closing does to the link.
    CMenuScreen *pmsBelow = pms->ms_pmsBelow;
    pms->Close(0);
    pms = pmsBelow;
  }
  // Deletion waits until the walk is over, as the loop still uses the screens.
  menDeleteClosedScreens();
}

BOOL CMenuFramework::IsAnyScreenOpen(void) { return menGetScreenStack().mss_pmsTop != nullptr; }

CMSMessageBox *CMenuFramework::ShowMessageBox(const char *strTitle, const char *strMessage, INDEX iType,
                                              BOOL bAsNewState, FMenuAnswerCallback pfCallback, INDEX iContext) {
  return menOpenMessageBox(strTitle, strMessage, iType, bAsNewState, pfCallback, iContext);
}

static CMenuFramework *men_pmfOwn = nullptr;

void menStartMenuSystem(void) {
  // A second start keeps the existing framework and only installs it again.
  if (men_pmfOwn == nullptr) men_pmfOwn = new CMenuFramework;
  menSetFramework(men_pmfOwn);
}

void menStopMenuSystem(void) {
  // A framework installed by someone else stays. Our own is uninstalled before its deletion, so
  // menGetFramework returns null while its destructor closes the screens.
  if (men_pmfCurrent == men_pmfOwn) menSetFramework(nullptr);
  // What the menus loaded goes before the resource stock does.
  menReleaseMenuResources();
  delete men_pmfOwn;
  men_pmfOwn = nullptr;
}

void menGetGamepadControlCommandText(const char *strControl, CInputBindings &ib, CString &strText) {
  // Cleared first, so every early return leaves an empty text.
  strText = "";
  const ULONG ulControl = inpFindControl(inpFindDevice(INP_GAMEPAD_ROUTER), strControl != nullptr ? strControl : "");
  CInputCommandDescTable *picdt = ib.GetTable();
  if (ulControl == 0 || picdt == nullptr) return;
  CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
  // Walks backwards so that the last binding wins: with the control bound at 2 and 7, entry 7
  // decides.
  for (INDEX i = aicb.Count() - 1; i >= 0; i--) {
    if (aicb[i].icb_ulBindingGID != ulControl) continue;
    const INDEX iCommand = picdt->FindCommand(aicb[i].icb_idCommand);
    if (iCommand >= 0) strText = strTranslate(picdt->ib_aicdCommandDescs[iCommand].icd_strCommandHRF);
    // Ends the search even if the table lacks the command; an earlier binding is not tried
    // instead.
    return;
  }
}
