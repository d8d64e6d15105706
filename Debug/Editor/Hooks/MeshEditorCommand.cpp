/*
 * Answers with a fixed command: strCommand is overwritten, while vlArguments grows by one string.
 */
#include "Debug/Editor/Hooks/MeshEditorCommand.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Variant/Variant.h"

BOOL edtGetMeshEditorCommand(CString &strCommand, CVariantList &vlArguments) {
  strCommand = "Command.SwitchToEditor";
  vlArguments.vl_avnt.Push(CVariant::FromString("Mesh editor"));
  return TRUE;
}
