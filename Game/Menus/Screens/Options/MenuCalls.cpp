/*
 * Finds out whether an option screen changed anything and, if so, stores and saves it as the
 * screen closes. The search walks the widget tree and stops at the first changed cvar link, and
 * that one answer decides whether the profile is touched at all. The other functions pass a call
 * on or give a back command its fallback.
 */
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileSaving.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"

void menCallGlobalFunction(const char *strFunction) { vmCallGlobalFunctionByName(strFunction); }

BOOL menIsAnyOptionChanged(const CMenuScreen *pms) {
  if (pms == nullptr || pms->ms_pwidRoot == nullptr) return FALSE;
  // An explicit stack replaces recursion; the order of the visits does not matter, as one hit
  // settles the answer.
  CStaticStackArray<const CWidget *> apwidPending;
  apwidPending.Push() = pms->ms_pwidRoot;
  while (apwidPending.Count() > 0) {
    const CWidget *pwid = apwidPending.Pop();
    if (pwid->wid_pwclCvarLink != nullptr && pwid->wid_pwclCvarLink->HasChanged()) return TRUE;
    for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) apwidPending.Push() = pwid->wid_cwidWidgets[i];
  }
  return FALSE;
}

void menSaveOptionsOnClose(const CMenuScreen *pms) {
  if (!menIsAnyOptionChanged(pms)) return;
  CPlayerProfile *ppp = prjGetPlayerProfile();
  if (ppp != nullptr) {
    // Storing comes before saving, or the profile would be written with its old options.
    StoreProfileOptions(*ppp);
    // The temporary profile keeps its options in the variables alone.
    if (!prjIsTemporaryProfile(ppp)) prjSavePlayerProfile(ppp);
  }
  // Reached after any change, even without a profile.
  prjClearOptionIndex();
}

void menCloseAllScreensCallback(void *pvData, INDEX iButton) {
  (void)pvData, (void)iButton;
  menCloseAllScreens();
}

BOOL menDispatchOrCloseOnBack(CMenuScreen &ms, INDEX iCommand, ULONG ulFlag) {
  // The qualified call runs the base dispatch and not the virtual one, so a screen's DispatchEvent
  // override can call this function without endless recursion.
  if (ms.CMenuScreen::DispatchEvent(iCommand, ulFlag)) return TRUE;
  if (iCommand != MC_BACK) return FALSE;
  ms.Close(MC_BACK);
  return TRUE;
}
