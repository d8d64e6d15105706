#include "Game/Profile/ReplaceControlNames.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Puppet/PuppetView.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/InputCommandTable.h"
#include "Engine/Input/Controllers/InputController.h"
#include "Engine/Input/Controllers/CommandPlaceholders.h"
#include <string>
#include <vector>

namespace {

// The group's text: a bound control wins over every display text.
std::string GroupText(CInputBindings &ib, const std::vector<std::string> &astrNames) {
  for (const std::string &strName : astrNames) {
    if (strName.empty()) continue;
    const CString strControl = inpGetCommandControlText(ib, strName.c_str(), prjCurrentInputDevice, 0);
    if (strControl.ConstData()[0] != 0) return strControl.ConstData();
  }
  if (astrNames.empty() || astrNames[0].empty()) return std::string();
  CInputCommandDescTable *picdt = ib.GetTable();
  const INDEX iCommand = picdt != nullptr ? picdt->FindCommand(IDENT(astrNames[0].c_str())) : -1;
  // A command the table does not know shows as it is named.
  if (iCommand < 0) return astrNames[0];
  return strTranslate(picdt->GetCommandText(iCommand).ConstData());
}

}  // namespace

CString ReplaceControlNames(CInputBindings *pib, const CString &strText) {
  if (CODEGUARD_CHECK(pib == nullptr)) return strText;
  return inpReplaceCommandGroups(strText, [pib](const std::vector<std::string> &astrNames, std::string &strOut) {
    strOut = GroupText(*pib, astrNames);
    return TRUE;
  });
}

CString ReplaceControlNames(const CString &strText) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  return ReplaceControlNames(ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr, strText);
}
