/*
 * Expands the command names in a text for the current input device, with the bindings given or
 * those of the current profile.
 */
#include "Game/Profile/ReplaceControlNames.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Menus/Screens/Start/KeyNames.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Input/Bindings/InputBindings.h"

CString ReplaceControlNames(CInputBindings *pib, const CString &strText) {
  if (CODEGUARD_CHECK(pib == nullptr)) return strText;
  return menExpandCommandNames(*pib->ip_pibi, prjCurrentInputDevice, strText);
}

CString ReplaceControlNames(const CString &strText) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  // A missing profile becomes null bindings, so the guard above covers both cases.
  return ReplaceControlNames(ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr, strText);
}
