/*
 * Finds, makes and deletes the state a statement keeps in the current thread. Instances sit in the
 * thread's mt_csiStatements and are matched by segment identifier, so each thread has its own for
 * the same statement. The current thread comes from the macro context, which must be switched to
 * it beforehand.
 */
#include "Macro/Runtime/MacroInstances.h"
#include "Macro/Runtime/MacroThread.h"
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Program/MacroStatement.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CDataType *CMacroStatementForeachInstance::mdGetDataType(void) const {
  return mdTypeOf<CMacroStatementForeachInstance>();
}

static INDEX FindInstance(CMacroThread *pmt, INDEX iID) {
  for (INDEX i = 0; i < pmt->mt_csiStatements.Count(); i++) {
    CMacroStatementInstance *psi = pmt->mt_csiStatements[i];
    if (psi != nullptr && psi->msi_iID == iID) return i;
  }
  return -1;
}

CMacroStatementInstance *macCreateStatementInstance(CMacroStatement *pms, BOOL &bCreated) {
  bCreated = FALSE;
  CMacroThread *pmt = macGetCurrentThread();
  if (CODEGUARD_CHECK(pms == nullptr || pms->mcs_iID < 0 || pmt == nullptr)) return nullptr;
  const INDEX iFound = FindInstance(pmt, pms->mcs_iID);
  if (iFound >= 0) return pmt->mt_csiStatements[iFound];

  CDataType *pdtStatement = pms->mdGetDataType();
  // The class is found by name alone: a statement type named CMacroStatementForeach needs a
  // reflected CMacroStatementForeachInstance.
  CString strClass = CString(pdtStatement != nullptr ? pdtStatement->GetNameText() : "") + "Instance";
  CDataType *pdt = mdFindDataTypeByName(strClass);
  if (pdt == nullptr) {
    conWarning("Can't find data type for statement instance class: %1.\n", strClass);
    return nullptr;
  }
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  // The name match proves nothing about the base class, and the cast below relies on it. An object
  // of another type is deleted through its own type before giving up.
  if (ec.HasException() || !mp.IsValid() || !mdIsDerivedFrom(pdt, mdTypeOf<CMacroStatementInstance>())) {
    if (mp.IsValid()) mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    conWarning("Can't create macro statement instance of class %1.\n", strClass);
    return nullptr;
  }
  CMacroStatementInstance *psi = static_cast<CMacroStatementInstance *>(mp.mp_pvObject);
  // The identifier is what FindInstance looks for; with it set, the next call returns this
  // instance with bCreated FALSE.
  psi->msi_iID = pms->mcs_iID;
  pmt->mt_csiStatements.Add(psi);
  bCreated = TRUE;
  return psi;
}

void macReleaseStatementInstance(CMacroStatement *pms) {
  CMacroThread *pmt = macGetCurrentThread();
  if (pmt == nullptr || pms == nullptr) return;
  const INDEX iFound = FindInstance(pmt, pms->mcs_iID);
  if (iFound < 0) return;
  CMacroStatementInstance *psi = pmt->mt_csiStatements[iFound];
  // Taken out of the list before deletion, so the thread never holds a pointer to a deleted
  // instance.
  pmt->mt_csiStatements.RemoveAt(iFound);
  macDeleteSegment(psi);
}
