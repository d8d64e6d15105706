// What the level editor runs when puppet properties are opened.
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Variant/Variant.h"

BOOL CPuppetProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  strCommand = "Command.SwitchToEditor";
  vlArguments.vl_avnt.PopAll();
  vlArguments.vl_avnt.Push() = CVariant::FromString("Mesh editor");
  return TRUE;
}

BOOL CPuppetProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}
