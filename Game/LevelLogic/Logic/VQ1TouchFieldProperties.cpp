// What the touch field's placed record answers the editor: its box from the
// model and the commands that open the model in the mesh editor.
#include "Game/LevelLogic/Logic/VQ1TouchFieldEntity.h"
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Variant/Variant.h"

namespace {
const char *const vtf_strEditorCommand = "Command.SwitchToEditor";
const char *const vtf_strMeshEditor = "Mesh editor";
}  // namespace

Box3f CVQ1TouchFieldProperties::GetEditorBox(void) {
  const CModelConfiguration *pmc = ep_pmcModel.Get();
  // Minimum above maximum marks the box as empty: merged with a real box by taking minima and
  // maxima, it leaves that box unchanged.
  if (pmc == nullptr) return Box3f(3e38f, 3e38f, 3e38f, -3e38f, -3e38f, -3e38f);
  return pmc->GetBoundingBox();
}

// Null while the record has no touch field entity. The renderable stays owned by the entity, so
// the caller must not delete it.
CModelRenderable *CVQ1TouchFieldProperties::GetEntityModelRenderable(void) {
  CVQ1TouchFieldEntity *pen = dynamic_cast<CVQ1TouchFieldEntity *>(GetEntity());
  return pen != nullptr ? pen->en_pre : nullptr;
}

BOOL CVQ1TouchFieldProperties::GetContextCommands_EDT(INDEX iCommand, CString &strLabel, CString &strCommand,
                                                      CVariantList &vlArguments) {
  // Index 0 is the only command; any other returns FALSE with the outputs untouched.
  if (iCommand != 0) return FALSE;
  strLabel = "Switch to mesh editor";
  return GetExecutionCommand_EDT(strCommand, vlArguments);
}

BOOL CVQ1TouchFieldProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  strCommand = vtf_strEditorCommand;
  // The list may come in filled from an earlier call; emptying it leaves exactly one argument, the
  // name of the editor to open.
  vlArguments.vl_avnt.PopAll();
  vlArguments.vl_avnt.Push() = CVariant::FromString(vtf_strMeshEditor);
  return TRUE;
}

// Holds even while ep_pmcModel is null, since OnCreate gives such a record an empty model.
BOOL CVQ1TouchFieldProperties::IsModelHolder_EDT(void) { return TRUE; }

BOOL CVQ1TouchFieldProperties::ScriptGetContextCommands(INDEX iCommand, CString *pstrLabel, CString *pstrCommand,
                                                        CVariantList *pvlArguments) {
  // All pointers are tested before the first write, so a failed call leaves no half-filled answer.
  if (pstrLabel == nullptr || pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetContextCommands_EDT(iCommand, *pstrLabel, *pstrCommand, *pvlArguments);
}

BOOL CVQ1TouchFieldProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}
