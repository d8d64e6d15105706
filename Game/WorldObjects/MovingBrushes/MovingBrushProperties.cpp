// The moving brush's placed settings: repairs after reading and what they
// answer the editor.

#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Variant/Variant.h"

namespace {

// Handed to the repair helpers with the member's name, so a repair can be traced to its class and
// setting.
const char *const mbp_strClass = "CVQ1MovingBrushProperties";
const char *const mbp_strEditorCommand = "Command.SwitchToEditor";
const char *const mbp_strMeshEditor = "Mesh editor";

}  // namespace

CVQ1MovingBrushProperties::~CVQ1MovingBrushProperties() = default;

// The base class repairs its own members first. Each enumeration call gives the lowest and highest
// accepted value and then the fallback, so the accepted values must stay contiguous: a stored
// ep_ebaAction of 7 lies outside 0 to 2 and becomes BA_NONE.
void CVQ1MovingBrushProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *str = mbp_strClass;
  ep_ebaAction = (BlockAction)gmSafeEnum(ep_ebaAction, BA_NONE, BA_SKIPMARKER, BA_NONE, str, "ep_ebaAction");
  ep_tdeSendEventOnDamage = (TouchOrDamageEvent)gmSafeEnum(ep_tdeSendEventOnDamage, TDE_TOUCHONLY, TDE_BOTH,
                                                           TDE_TOUCHONLY, str, "ep_tdeSendEventOnDamage");
  // Both event settings keep what lies between EET_START and EET_TELEPORTMOVINGBRUSH; everything
  // else ends as EET_IGNORE.
  ep_eetTouchEvent =
    (EventEType)gmSafeEnum(ep_eetTouchEvent, EET_START, EET_TELEPORTMOVINGBRUSH, EET_IGNORE, str, "ep_eetTouchEvent");
  ep_eetBlowupEvent = (EventEType)gmSafeEnum(ep_eetBlowupEvent, EET_START, EET_TELEPORTMOVINGBRUSH, EET_IGNORE, str,
                                             "ep_eetBlowupEvent");
  // The fallbacks repeat the member initialisers of the class, so change both together. Finite
  // values pass as they are, even negative ones: a wait of -2 stays here and is taken as no wait
  // when the cursor is seeded.
  ep_fSpeed = gmSafeFloat(ep_fSpeed, 1.0f, str, "ep_fSpeed");
  ep_fWaitTime = gmSafeFloat(ep_fWaitTime, 0.0f, str, "ep_fWaitTime");
  ep_fBlockDamage = gmSafeFloat(ep_fBlockDamage, 10.0f, str, "ep_fBlockDamage");
  ep_fBankingRotationTime = gmSafeFloat(ep_fBankingRotationTime, 0.0f, str, "ep_fBankingRotationTime");
  ep_fHealth = gmSafeFloat(ep_fHealth, -1.0f, str, "ep_fHealth");
  ep_fTouchDamage = gmSafeFloat(ep_fTouchDamage, 0.0f, str, "ep_fTouchDamage");
  ep_fCandyEffect = gmSafeFloat(ep_fCandyEffect, 0.0f, str, "ep_fCandyEffect");
  ep_fCubeFactor = gmSafeFloat(ep_fCubeFactor, 1.0f, str, "ep_fCubeFactor");
  ep_ctDebrises = gmSafeCount(ep_ctDebrises, str, "ep_ctDebrises");
}

void CVQ1MovingBrushProperties::OnPlatformMask(ULONG ulPlatformMask) {
  SBaseProperties::OnPlatformMask(ulPlatformMask);
  // Backwards: removing keeps the order of the ones not visited yet.
  for (INDEX i = ep_smlModifiers.Count() - 1; i >= 0; i--) {
    // With a mask of 1 a modifier for platforms 6 goes (6 & 1 is 0) and one for platforms 3 stays.
    // Empty slots are left in the list.
    CShaderModifier *psm = ep_smlModifiers[i];
    if (psm != nullptr && (psm->sm_ulPlatforms & ulPlatformMask) == 0) ep_smlModifiers.RemoveAndDelete(psm);
  }
}

Box3f CVQ1MovingBrushProperties::GetEditorBox(void) {
  const CModelConfiguration *pmc = ep_pmcModel.Get();
  if (pmc == nullptr) return Box3f(Vector3f(-0.55f, -0.55f, -0.55f), Vector3f(0.55f, 0.55f, 0.55f));
  return pmc->GetBoundingBox();
}

// Null while no entity exists or when it is of another class, as the cast gives null for both.
CModelRenderable *CVQ1MovingBrushProperties::GetEntityModelRenderable(void) {
  CVQ1MovingBrushEntity *pen = dynamic_cast<CVQ1MovingBrushEntity *>(GetEntity());
  return pen != nullptr ? pen->GetModelRenderable() : nullptr;
}

BOOL CVQ1MovingBrushProperties::IsModelHolder_EDT(void) { return TRUE; }

BOOL CVQ1MovingBrushProperties::GetContextCommands_EDT(INDEX iCommand, CString &strLabel, CString &strCommand,
                                                       CVariantList &vlArguments) {
  // Index 0 is the single command; for another index the output arguments are left untouched.
  if (iCommand != 0) return FALSE;
  strLabel = "Switch to mesh editor";
  return GetExecutionCommand_EDT(strCommand, vlArguments);
}

BOOL CVQ1MovingBrushProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  strCommand = mbp_strEditorCommand;
  // The list may come in filled; without emptying it an old argument would stand before the
  // editor's name.
  vlArguments.vl_avnt.PopAll();
  vlArguments.vl_avnt.Push() = CVariant::FromString(mbp_strMeshEditor);
  return TRUE;
}

BOOL CVQ1MovingBrushProperties::ScriptGetContextCommands(INDEX iCommand, CString *pstrLabel, CString *pstrCommand,
                                                         CVariantList *pvlArguments) {
  // Tested before the pointers are turned into references, which must not be null.
  if (pstrLabel == nullptr || pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetContextCommands_EDT(iCommand, *pstrLabel, *pstrCommand, *pvlArguments);
}

BOOL CVQ1MovingBrushProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}
