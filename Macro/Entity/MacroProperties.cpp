/*
 * Keeps the variable values that a macro entity's properties hold for their macro program, and
 * lets the macro editor read and change them. Each properties object makes one edit interface in
 * its constructor and deletes it in its destructor; the two find each other through handles. The
 * editor command passes the program and this interface on, and the interface's methods then work
 * on the variable list of the properties. They look the properties up again on each call and give
 * a neutral answer when these are gone. After reading or copying, variables the program no longer
 * uses may be dropped from the list.
 */
#include "Macro/Entity/MacroEntity.h"
#include "Macro/Program/MacroProgram.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/EntityVariableEditing.h"

// ---- Properties ----

CMacroProperties::CMacroProperties() : ep_idFunction("Main") {
  ep_aevEntityVariables.SetAllocationStep(16);
  CEntityMacroProgramEditInterface *pempei =
    memNewTypedObject<CEntityMacroProgramEditInterface>(mdTypeOf<CEntityMacroProgramEditInterface>());
  // The interface reaches the variable list only through this handle; without it SetVariable would
  // do nothing and the queries would find no variable.
  pempei->empei_hmpMacroProperties = this;
  ep_hmpeiEditInterface = pempei;
}

CMacroProperties::~CMacroProperties() {
  // The pointer is taken out before the handle is cleared, since the handle is the only link to
  // the interface. Null means there is nothing left to delete.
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

// Leaves the list untouched when there is no program, when the program has errors, or when the
// project parameters are absent or do not allow removal. Otherwise each variable that
// CollectVariables does not report is deleted together with its value.
void CMacroProperties::RemoveUnusedVariables(void) {
  CMacroProgram *pmp = GetProgram();
  if (pmp == nullptr || pmp->mp_bHasErrors) return;
  CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr || !pggp->gpp_bAllowMacroVariableAutoRemoval) return;
  CMacroVariableList aidUsed;
  pmp->CollectVariables(aidUsed);
  // The index advances only past a kept variable. With A, B, C and B unused, B is removed at 1, C
  // moves down to 1 and is tested there next; a plain i++ would skip it.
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

// Returns the first entry with that name, or null. The pointer leads into the array itself, so it
// must not be kept across adding or removing variables.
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
  // An empty handle is pushed when there is no interface, so that the selection provider's class
  // name stays the third argument.
  avntArguments.Push(pempei != nullptr ? CVariant::FromHandle(CMetaHandle(pempei, pempei->mdGetDataType()))
                                       : CVariant::FromHandle(CMetaHandle()));
  avntArguments.Push(CVariant::FromString("CEntitySelectionProvider"));
  return 1;
}

// ---- Edit interface ----

namespace {
CDataType *MacroEditExpectedClass(void) { return mdTypeOf<CBaseProperties>(); }
}  // namespace

void CEntityMacroProgramEditInterface::SetVariable(const IDENT &idVar, CVariant vntValue) {
  CMacroProperties *pmp = empei_hmpMacroProperties.Get();
  if (pmp == nullptr) return;
  // The value is stored before the entity is recreated, so that the properties already hold it at
  // that point.
  evaObtainVariable(pmp->ep_aevEntityVariables, idVar).epv_vntValue = vntValue;
  pmp->RecreateEntity();
}

IDENT CEntityMacroProgramEditInterface::MakeVariableName(CVariant vntValue) {
  CMacroProperties *pmp = empei_hmpMacroProperties.Get();
  if (pmp == nullptr) return IDENT();
  return evaMakeVariableName(pmp->ep_aevEntityVariables, vntValue, MacroEditExpectedClass());
}

// Works only on a variable already in the list and returns FALSE otherwise. Unlike SetVariable it
// does not recreate the entity, and the stored value stays as it is.
BOOL CEntityMacroProgramEditInterface::SetVariableType(const IDENT &idVar, CDataType *pdt) {
  CMacroProperties *pmp = empei_hmpMacroProperties.Get();
  CEntityPropertyVariable *pepv = pmp != nullptr ? pmp->FindVariable(idVar) : nullptr;
  if (pepv == nullptr) return FALSE;
  pepv->epv_pdtDeclaredType = pdt;
  return TRUE;
}

CDataType *CEntityMacroProgramEditInterface::GetVariableType(const IDENT &idVar) {
  CMacroProperties *pmp = empei_hmpMacroProperties.Get();
  if (pmp == nullptr) return nullptr;
  return evaGetVariableType(pmp->ep_aevEntityVariables, idVar, MacroEditExpectedClass());
}

BOOL CEntityMacroProgramEditInterface::IsVariable(const IDENT &idVar) {
  CMacroProperties *pmp = empei_hmpMacroProperties.Get();
  return pmp != nullptr && pmp->FindVariable(idVar) != nullptr;
}

BOOL CEntityMacroProgramEditInterface::IsVariableSelected(const IDENT &idVar) {
  CMacroProperties *pmp = empei_hmpMacroProperties.Get();
  CEntitySelectionProvider *pesp = mpei_pespSelection;
  if (pmp == nullptr || pesp == nullptr) return FALSE;
  return evaIsVariableSelected(pmp->ep_aevEntityVariables, idVar, MacroEditExpectedClass(),
                               [pesp](CObject *pob) { return pesp->IsObjectSelected(pob); });
}

// An entry can exist without a value, so this may be FALSE where IsVariable is TRUE.
BOOL CEntityMacroProgramEditInterface::HasVariableValue(const IDENT &idVar) {
  CMacroProperties *pmp = empei_hmpMacroProperties.Get();
  CEntityPropertyVariable *pepv = pmp != nullptr ? pmp->FindVariable(idVar) : nullptr;
  return pepv != nullptr && pepv->epv_vntValue.HasValue();
}

// An unknown variable and one without a value both give an empty variant; IsVariable tells them
// apart.
CVariant CEntityMacroProgramEditInterface::GetVariable(const IDENT &idVar) {
  CMacroProperties *pmp = empei_hmpMacroProperties.Get();
  CEntityPropertyVariable *pepv = pmp != nullptr ? pmp->FindVariable(idVar) : nullptr;
  return pepv != nullptr ? pepv->epv_vntValue : CVariant();
}
