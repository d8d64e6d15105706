/*
 * Runs the actions that switch the brain's action set, send a macro event to scripts, and throw,
 * draw or store the puppet's tools. Each Execute runs the base action first and answers 0 if the
 * brain, or the puppet where one is needed, cannot be resolved. Past that point the answer is 1
 * even when there was nothing to do, such as no tool set or no script handler. The display texts
 * are built from the same fields that Execute uses, through two small helpers for the brackets and
 * the tool name.
 */
#include "Game/AI/Behaviors/Actions/BAScriptTools.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBASetActionSet::mdGetDataType(void) const { return mdTypeOf<CBASetActionSet>(); }
CDataType *CBAThrowMacroEvent::mdGetDataType(void) const { return mdTypeOf<CBAThrowMacroEvent>(); }
CDataType *CBAThrowPickedTool::mdGetDataType(void) const { return mdTypeOf<CBAThrowPickedTool>(); }
CDataType *CBADrawTool::mdGetDataType(void) const { return mdTypeOf<CBADrawTool>(); }
CDataType *CBAStoreTool::mdGetDataType(void) const { return mdTypeOf<CBAStoreTool>(); }

namespace {
CString Parenthesized(const CString &str) { return CString(" (") + str + ")"; }
// An unset pointer gives "None", so the texts below can be asked of an action whose tool has not
// been chosen yet.
CString ToolName(const Ptr<CCharacterTool> &pct) {
  const CCharacterTool *p = pct.Get();
  return p != nullptr ? p->GetName() : CString("None");
}
}  // namespace

INDEX CBASetActionSet::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  // Only the brain's field is written; nothing is decided or started here, and no puppet is
  // required.
  pbr->en_idCurrentActionSet = sas_idNewActionSet;
  return 1;
}

// The type text puts the name in brackets behind the base text, while GetNameText puts it behind a
// fixed label. The other actions here keep the same split.
CString CBASetActionSet::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + Parenthesized(sas_idNewActionSet.GetName());
}
CString CBASetActionSet::GetNameText(void) { return CString("Set action set: ") + sas_idNewActionSet.GetName(); }

INDEX CBAThrowMacroEvent::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  // Without a script interface there is no sink to ask.
  if (conGetCurrentConsole() == nullptr) return 1;
  // Both script calls take the address of the handle value, so it is held in a local that lives
  // through the two of them.
  const ULONG ulHandle = pen->GetHandle().GetValue();
  // Asking first means that an event without a handler is dropped quietly, and the action still
  // answers 1.
  if (scrHasEventHandler(&ulHandle, tme_idMAcroEvent)) scrSendEntityEvent(&ulHandle, tme_idMAcroEvent);
  return 1;
}

CString CBAThrowMacroEvent::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + Parenthesized(tme_idMAcroEvent.GetName());
}
CString CBAThrowMacroEvent::GetNameText(void) { return CString("Throw macro event: ") + tme_idMAcroEvent.GetName(); }

INDEX CBAThrowPickedTool::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  // An empty description selects the default throw, which is given no target. Any other
  // description goes along with the puppet's look target.
  if (batt_idThrowDescription.IsEmpty()) {
    pen->ThrowPickedTool();
  } else {
    // The look target is read at the moment of the throw, so a change of target after the action
    // was set up is followed.
    pen->ThrowPickedToolAtTargetEntity(batt_idThrowDescription, pen->en_henLookTarget);
  }
  return 1;
}

CString CBAThrowPickedTool::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + Parenthesized(batt_idThrowDescription.GetName());
}
CString CBAThrowPickedTool::GetNameText(void) {
  return CString("Throw picked tool: ") + batt_idThrowDescription.GetName();
}

INDEX CBADrawTool::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  // Without a tool the draw is skipped but the answer stays 1, so a caller cannot tell from it
  // whether a tool was drawn.
  if (CCharacterTool *pct = ba_pctTool.Get()) pen->DrawTool(pct, ba_bImmediately);
  return 1;
}

CString CBADrawTool::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + Parenthesized(ToolName(ba_pctTool));
}
CString CBADrawTool::GetNameText(void) { return CString("Draw tool: ") + ToolName(ba_pctTool); }

INDEX CBAStoreTool::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  // Mirrors CBADrawTool: the same two fields, the same skip without a tool, but the puppet is
  // asked to put the tool away.
  if (CCharacterTool *pct = ba_pctTool.Get()) pen->srvStoreTool(pct, ba_bImmediately);
  return 1;
}

CString CBAStoreTool::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + Parenthesized(ToolName(ba_pctTool));
}
CString CBAStoreTool::GetNameText(void) { return CString("Store tool: ") + ToolName(ba_pctTool); }

namespace {
constexpr SDeclMember _admSetActionSet[] = {
  MD_MEMBER(CBASetActionSet, sas_idNewActionSet, "IDENT").Display("New action set"),
};
constexpr SDeclMember _admThrowMacroEvent[] = {
  MD_MEMBER(CBAThrowMacroEvent, tme_idMAcroEvent, "IDENT").Display("Macro event"),
};
constexpr SDeclMember _admThrowPickedTool[] = {
  MD_MEMBER(CBAThrowPickedTool, batt_idThrowDescription, "IDENT").Display("Throw description"),
};
// Index 0 stands for the smart pointer type that the record table below declares with the same
// number. The two must agree, or the tool field would be described with the wrong type.
constexpr SDeclMember _admDrawTool[] = {
  MD_MEMBER(CBADrawTool, ba_pctTool, mdByIndex(0)).Display("Tool"),
  MD_MEMBER(CBADrawTool, ba_bImmediately, "BOOL").Display("Immediately"),
};
constexpr SDeclMember _admStoreTool[] = {
  MD_MEMBER(CBAStoreTool, ba_pctTool, mdByIndex(0)).Display("Tool"),
  MD_MEMBER(CBAStoreTool, ba_bImmediately, "BOOL").Display("Immediately"),
};
// The pointer record comes first and the structures follow; their member tables refer to it by
// index instead of by name.
constexpr SDeclRecord _adrScriptTools[] = {
  mdSmartPointerType(0, "Ptr<CCharacterTool>", "CCharacterTool"),
  mdStruct<CBASetActionSet>("CBASetActionSet").Base("SBehaviorAction").Display("Set action set")
    .Members(_admSetActionSet),
  mdStruct<CBAThrowMacroEvent>("CBAThrowMacroEvent").Base("SBehaviorAction").Display("Throw macro event")
    .Members(_admThrowMacroEvent),
  mdStruct<CBAThrowPickedTool>("CBAThrowPickedTool").Base("SBehaviorAction").Display("Throw picked tool")
    .Members(_admThrowPickedTool),
  mdStruct<CBADrawTool>("CBADrawTool").Base("SBehaviorAction").Display("Draw tool").Members(_admDrawTool),
  mdStruct<CBAStoreTool>("CBAStoreTool").Base("SBehaviorAction").Display("Store tool").Members(_admStoreTool),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BAScriptTools", _adrScriptTools);
