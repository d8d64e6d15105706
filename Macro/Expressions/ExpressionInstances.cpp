#include "Macro/Expressions/ExpressionInstances.h"
#include "Macro/Program/MacroExpression.h"
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Runtime/MacroThread.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

// The index of the thread's first instance with the identifier; -1 when none.
static INDEX FindInstance(CMacroThread *pmt, INDEX iID) {
  for (INDEX i = 0; i < pmt->mt_ceiExpressions.Count(); i++) {
    CMacroExpressionInstance *pmei = pmt->mt_ceiExpressions[i];
    if (pmei != nullptr && pmei->mei_iID == iID) return i;
  }
  return -1;
}

// A new instance of the class named after the expression's class; null,
// with a warning, when there is no such class or it is no instance class.
static CMacroExpressionInstance *CreateInstance(CMacroExpression *pme) {
  const CString strClass = CString::PrintF("%1Instance", pme->mdGetDataType()->GetNameText());
  CDataType *pdtInstance = mdFindDataTypeByName(strClass.ConstData());
  if (pdtInstance == nullptr) {
    conWarning("Can't find data type for expression instance class: %1.\n", strClass);
    return nullptr;
  }
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdtInstance);
  const BOOL bInstanceClass = mdIsDerivedFrom(pdtInstance, mdTypeOf<CMacroExpressionInstance>());
  if (ec.HasException() || mp.mp_pvObject == nullptr || !bInstanceClass) {
    if (mp.mp_pvObject != nullptr) mdDeleteObject(pdtInstance, mp.mp_pvObject);
    conWarning("Can't create macro expressison instance of class %1.\n", strClass);
    return nullptr;
  }
  return static_cast<CMacroExpressionInstance *>(mp.mp_pvObject);
}

CMacroExpressionInstance *macCreateExpressionInstance(CMacroExpression *pme, BOOL &bCreated) {
  bCreated = FALSE;
  if (CODEGUARD_CHECK(pme == nullptr || pme->mcs_iID == -1)) return nullptr;
  CMacroThread *pmt = macGetCurrentThread();
  if (CODEGUARD_CHECK(pmt == nullptr)) return nullptr;
  const INDEX iFound = FindInstance(pmt, pme->mcs_iID);
  if (iFound >= 0) return pmt->mt_ceiExpressions[iFound];
  CMacroExpressionInstance *pmei = CreateInstance(pme);
  if (pmei == nullptr) return nullptr;
  pmei->mei_iID = pme->mcs_iID;
  pmt->mt_ceiExpressions.Add(pmei);
  bCreated = TRUE;
  return pmei;
}

CMacroExpressionInstance *macGetExpressionInstanceOfType(CMacroExpression *pme, CDataType *pdtInstance, BOOL *pbCreated) {
  BOOL bCreated;
  CMacroExpressionInstance *pmei = macCreateExpressionInstance(pme, bCreated);
  if (pbCreated != nullptr) *pbCreated = bCreated;
  if (pmei == nullptr) return nullptr;
  // Saved data may hold an instance of another class under the identifier.
  if (CODEGUARD_CHECK(!mdIsDerivedFrom(pmei->mdGetDataType(), pdtInstance))) return nullptr;
  return pmei;
}

void macReleaseExpressionInstance(CMacroExpression *pme) {
  if (pme == nullptr) return;
  CMacroThread *pmt = macGetCurrentThread();
  if (pmt == nullptr) return;
  const INDEX iFound = FindInstance(pmt, pme->mcs_iID);
  if (iFound < 0) return;
  CMacroExpressionInstance *pmei = pmt->mt_ceiExpressions[iFound];
  // Out of the list first: the instance's destructor may run macro code.
  pmt->mt_ceiExpressions.RemoveAt(iFound);
  obDeleteObject(pmei);
}
