// What the level editor runs when puppet properties are opened.
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Debug/Editor/Hooks/MeshEditorCommand.h"

BOOL CPuppetProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  return edtGetMeshEditorCommand(strCommand, vlArguments);
}

BOOL CPuppetProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}
