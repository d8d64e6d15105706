#include "Game/Instance/Notifications/Notificator.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/States/MenuState.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstdint>
#include <cstring>
#include <strings.h>

namespace {

BOOL IsRegistered(const CStaticStackArray<CBaseMenuEventCallback *> &apmec, const CBaseMenuEventCallback *pmec) {
  for (INDEX i = 0; i < apmec.Count(); i++) {
    if (apmec[i] == pmec) return TRUE;
  }
  return FALSE;
}

void RemoveCallback(CStaticStackArray<CBaseMenuEventCallback *> &apmec, const CBaseMenuEventCallback *pmec) {
  for (INDEX i = 0; i < apmec.Count(); i++) {
    if (apmec[i] != pmec) continue;
    apmec.RemoveAtKeepOrder(i);
    return;
  }
}

// Whether a box for the name is open anywhere in the screen stack, or
// waits in a menu state of its own to open.
BOOL IsBoxOpenFor(const CProjectInstance &pi, const char *strName) {
  for (CMenuScreen *pms = menGetActiveScreen(); pms != nullptr; pms = pms->ms_pmsBelow) {
    if (strcasecmp(pms->ms_strMenuName.ConstData(), strName) == 0) return TRUE;
  }
  const CStaticStackArray<CJorrState *> &apjs = pi.pi_jsqStates.ssq_cssQueue;
  for (INDEX i = 0; i < apjs.Count(); i++) {
    const CMenuState *pms = dynamic_cast<const CMenuState *>(apjs[i]);
    if (pms == nullptr || !(pms->ms_strScreen == MEN_MESSAGE_BOX_CLASS)) continue;
    if (strcasecmp(pms->ms_mphParams.GetNamedString(MEN_MSGBOX_PARAM_TITLE).ConstData(), strName) == 0) return TRUE;
  }
  return FALSE;
}

}  // namespace

CNotificator::CNotificator(CProjectInstance *ppi) : ntf_ppiInstance(ppi) {
  ntf_necCallback.nec_pntNotificator = this;
  ntf_antQueue.SetAllocationStep(16);
}

INDEX CNotificator::FindIndex(const char *strName) const {
  for (INDEX i = 0; i < ntf_antQueue.Count(); i++) {
    if (strcasecmp(ntf_antQueue[i].nt_idName.GetName(), strName != nullptr ? strName : "") == 0) return i;
  }
  return -1;
}

const CNotification *CNotificator::Find(const char *strName) const {
  const INDEX i = FindIndex(strName);
  return i >= 0 ? &ntf_antQueue[i] : nullptr;
}

BOOL CNotificator::Notify(const CNotification &nt) {
  if (CODEGUARD_CHECK(nt.nt_idName.IsEmpty())) return FALSE;
  if (CODEGUARD_CHECK(nt.nt_strMessage.IsEmpty())) return FALSE;
  if (CODEGUARD_CHECK(nt.nt_iPriority < 0)) return FALSE;
  if (FindIndex(nt.nt_idName.GetName()) >= 0) return FALSE;
  ntf_antQueue.Push() = nt;
  if (ntf_antQueue.Count() == 1 && ntf_ppiInstance != nullptr &&
      !IsRegistered(ntf_ppiInstance->pi_apmecMenuCallbacks, &ntf_necCallback)) {
    ntf_ppiInstance->pi_apmecMenuCallbacks.Push() = &ntf_necCallback;
  }
  return TRUE;
}

void CNotificator::Unqueue(const IDENT &idName) {
  const INDEX i = FindIndex(idName.GetName());
  if (CODEGUARD_CHECK(i < 0)) return;
  ntf_antQueue.RemoveAtKeepOrder(i);
  if (ntf_antQueue.Count() == 0 && ntf_ppiInstance != nullptr) {
    RemoveCallback(ntf_ppiInstance->pi_apmecMenuCallbacks, &ntf_necCallback);
  }
}

void CNotificator::Step(void) {
  if (ntf_antQueue.Count() == 0) return;
  if (CODEGUARD_CHECK(ntf_ppiInstance == nullptr)) return;
  CJorrState *pjsCurrent = ntf_ppiInstance->pi_jsqStates.ssq_pssCurrent;
  if (pjsCurrent != nullptr && !pjsCurrent->AllowsNotifications()) return;
  INDEX iBest = 0;
  for (INDEX i = 1; i < ntf_antQueue.Count(); i++) {
    if (ntf_antQueue[i].nt_iPriority > ntf_antQueue[iBest].nt_iPriority) iBest = i;
  }
  const CNotification nt = ntf_antQueue[iBest];
  const char *strName = nt.nt_idName.GetName();
  if (IsBoxOpenFor(*ntf_ppiInstance, strName)) {
    CloseIfShownLongEnough(nt);
    return;
  }
  // A notification that ends the running game (its host gone, its cable
  // out) ends it at once: a box queued behind the game would wait while the
  // game goes on without its host. The box then shows over the menus.
  if (nt.nt_pfAction != nullptr && !men_bDisableMenuSystem && prjGetCurrentMenuState() == nullptr) {
    ntf_antQueue[iBest].nt_pfAction = nullptr;
    nt.nt_pfAction(ntf_ppiInstance, nt.nt_idName);
    return;
  }
  // What the player was told stays in the log.
  conLog("%1: %2\n", strName, nt.nt_strMessage);
  // The box is named after the notification: its closing result comes back
  // through the callback. Over a running game it waits in a menu state of
  // its own. Without menus (a server) the text went to the log and counts
  // as accepted, rather than waiting for ever.
  ntf_antQueue[iBest].nt_tmShown = timGetRealTime();
  menShowMessageBox(strName, nt.nt_strMessage, WMBT_OK, FALSE, nullptr, 0);
  if (men_bDisableMenuSystem) ntf_necCallback.OnMenuEvent(strName, "OnOK");
}

void CNotificator::CloseIfShownLongEnough(const CNotification &nt) {
  if (nt.nt_iDuration <= 0 || nt.nt_tmShown == Time{0}) return;
  if (timToSeconds(timGetRealTime() - nt.nt_tmShown) * 1000.0 < (double)nt.nt_iDuration) return;
  for (CMenuScreen *pms = menGetActiveScreen(); pms != nullptr; pms = pms->ms_pmsBelow) {
    if (strcasecmp(pms->ms_strMenuName.ConstData(), nt.nt_idName.GetName()) != 0) continue;
    // As if the player had pressed OK: the callback accepts it.
    pms->CloseWithResult("OnOK", 0);
    return;
  }
}

CDataType *CNotificatorEventCallback::mdGetDataType(void) const { return mdTypeOf<CNotificatorEventCallback>(); }

void CNotificatorEventCallback::OnMenuEvent(const char *strMenuName, const char *strEvent) {
  if (nec_pntNotificator == nullptr || strcasecmp(strEvent != nullptr ? strEvent : "", "OnOk") != 0) return;
  const CNotification *pnt = nec_pntNotificator->Find(strMenuName);
  if (pnt == nullptr) return;
  const CNotification nt = *pnt;
  nec_pntNotificator->Unqueue(nt.nt_idName);
  if (nt.nt_pfAction != nullptr) nt.nt_pfAction(nec_pntNotificator->ntf_ppiInstance, nt.nt_idName);
}

static constexpr SDeclRecord _adrNotificator[] = {
  mdStruct<CNotificatorEventCallback>("CNotificatorEventCallback").Base("CBaseMenuEventCallback"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Instance/Notifications/Notificator", _adrNotificator);
