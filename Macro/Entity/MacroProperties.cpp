#include "Macro/Entity/MacroEntity.h"
#include "Macro/Program/MacroProgram.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// ---- Properties ----

CMacroProperties::CMacroProperties() : ep_idFunction("Main") {
  ep_aevEntityVariables.SetAllocationStep(16);
  CEntityMacroProgramEditInterface *pempei =
    memNewTypedObject<CEntityMacroProgramEditInterface>(mdTypeOf<CEntityMacroProgramEditInterface>());
  pempei->empei_hmpProperties = this;
  ep_hmpeiEditInterface = pempei;
}

CMacroProperties::~CMacroProperties() {
  CEntityMacroProgramEditInterface *pempei = ep_hmpeiEditInterface.Get();
  ep_hmpeiEditInterface = nullptr;
  if (pempei != nullptr) obDeleteObject(pempei);
}

CMacroProgram *CMacroProperties::GetProgram(void) { return ep_pmpMacroProgram.Get(); }

void CMacroProperties::mdPostRead(void) {
  CBaseProperties::mdPostRead();
  RemoveUnusedVariables();
}

void CMacroProperties::mdPostCopy(void) {
  CBaseProperties::mdPostCopy();
  RemoveUnusedVariables();
}

void CMacroProperties::RemoveUnusedVariables(void) {
  CMacroProgram *pmp = GetProgram();
  if (pmp == nullptr || pmp->mp_bHasErrors) return;
  CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr || !pggp->gpp_bAllowMacroVariableAutoRemoval) return;
  CMacroVariableList aidUsed;
  pmp->CollectVariables(aidUsed);
  for (INDEX i = 0; i < ep_aevEntityVariables.Count();) {
    const IDENT idVar = ep_aevEntityVariables[i].epv_idVar;
    BOOL bUsed = FALSE;
    for (INDEX j = 0; j < aidUsed.Count() && !bUsed; j++) bUsed = aidUsed[j] == idVar;
    if (bUsed) {
      i++;
      continue;
    }
    conInfo("Variable \"%1\" is deleted upon macro enetity load because is not used in macro program.\n",
            idVar.GetName());
    ep_aevEntityVariables.RemoveAtKeepOrder(i);
  }
}

Box3f CMacroProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

CEntityPropertyVariable *CMacroProperties::FindVariable(const IDENT &idVar) {
  for (INDEX i = 0; i < ep_aevEntityVariables.Count(); i++) {
    if (ep_aevEntityVariables[i].epv_idVar == idVar) return &ep_aevEntityVariables[i];
  }
  return nullptr;
}

CMacroProgramEditInterface *CMacroProperties::GetMacroProgramEditingInterface(void) {
  return ep_hmpeiEditInterface.Get();
}

INDEX CMacroProperties::GetExecutionCommand_EDT(CString &strCommand, CStaticStackArray<CVariant> &avntArguments) {
  strCommand = "Command.OpenMacroProgramEditor";
  avntArguments.Push(CVariant::FromResourcePointer(ep_pmpMacroProgram.Get()));
  CEntityMacroProgramEditInterface *pempei = ep_hmpeiEditInterface.Get();
  avntArguments.Push(pempei != nullptr ? CVariant::FromHandle(CMetaHandle(pempei, pempei->mdGetDataType()))
                                       : CVariant::FromHandle(CMetaHandle()));
  avntArguments.Push(CVariant::FromString("CEntitySelectionProvider"));
  return 1;
}

// ---- Edit interface ----

CString CEntityMacroProgramEditInterface::EditorText(void) {
  CMacroProperties *pmp = empei_hmpProperties.Get();
  return pmp != nullptr ? pmp->ep_strName : CString();
}

BOOL CEntityMacroProgramEditInterface::SetVariableType(const IDENT &idVar, CDataType *pdt) {
  (void)pdt;
  return VariableExists(idVar);
}

CDataType *CEntityMacroProgramEditInterface::GetVariableType(const IDENT &idVar) {
  CMacroProperties *pmp = empei_hmpProperties.Get();
  CEntityPropertyVariable *pepv = pmp != nullptr ? pmp->FindVariable(idVar) : nullptr;
  if (pepv == nullptr || !pepv->epv_vntValue.IsHandle()) return nullptr;
  return pepv->epv_vntValue.GetMetaHandle().mh_pdtDataType;
}

BOOL CEntityMacroProgramEditInterface::VariableExists(const IDENT &idVar) {
  CMacroProperties *pmp = empei_hmpProperties.Get();
  return pmp != nullptr && pmp->FindVariable(idVar) != nullptr;
}

BOOL CEntityMacroProgramEditInterface::VariableHasValue(const IDENT &idVar) {
  CMacroProperties *pmp = empei_hmpProperties.Get();
  CEntityPropertyVariable *pepv = pmp != nullptr ? pmp->FindVariable(idVar) : nullptr;
  return pepv != nullptr && pepv->epv_vntValue.HasValue();
}

void CEntityMacroProgramEditInterface::GetVariableValue(CVariant &vnt, const IDENT &idVar) {
  CMacroProperties *pmp = empei_hmpProperties.Get();
  CEntityPropertyVariable *pepv = pmp != nullptr ? pmp->FindVariable(idVar) : nullptr;
  vnt = pepv != nullptr ? pepv->epv_vntValue : CVariant();
}
