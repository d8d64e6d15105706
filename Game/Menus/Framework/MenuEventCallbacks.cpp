/*
 * Hands a menu name and event text to the callbacks listed in the current project instance, and
 * declares their base class to the reflection system. The instance is fetched once, but since a
 * callback may run arbitrary code, it is compared with the current one again before each call.
 */
#include "Game/Menus/Framework/MenuEventCallbacks.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
BOOL IsRegistered(const CStaticStackArray<CBaseMenuEventCallback *> &apmec, const CBaseMenuEventCallback *pmec) {
  for (INDEX i = 0; i < apmec.Count(); i++) {
    if (apmec[i] == pmec) return TRUE;
  }
  return FALSE;
}
}  // namespace

void menTellMenuEventCallbacks(const char *strMenuName, const char *strEvent) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return;
  const char *strName = strMenuName != nullptr ? strMenuName : "";
  const char *strWhat = strEvent != nullptr ? strEvent : "";
  // A callback may change the list (an accepted notification leaves it):
  // the walk goes over a copy and skips those no longer registered.
  CStaticStackArray<CBaseMenuEventCallback *> apmec;
  for (INDEX i = 0; i < ppi->pi_apmecMenuCallbacks.Count(); i++) apmec.Push() = ppi->pi_apmecMenuCallbacks[i];
  for (INDEX i = apmec.Count() - 1; i >= 0; i--) {
    if (apmec[i] == nullptr) continue;
    // The instance is compared first, so the list is not read through ppi once another instance,
    // or none, is current; the entries left are then passed over without a call.
    if (prjGetProjectInstance() != ppi || !IsRegistered(ppi->pi_apmecMenuCallbacks, apmec[i])) continue;
    apmec[i]->OnMenuEvent(strName, strWhat);
  }
}

static constexpr SDeclRecord _adrMenuEventCallbacks[] = {
  mdStruct<CBaseMenuEventCallback>("CBaseMenuEventCallback"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Framework/MenuEventCallbacks", _adrMenuEventCallbacks);
