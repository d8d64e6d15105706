// Evaluation of the values of macro programs. Values are engine variants;
// a combination the variants do not support gives the void value, and so
// does reading a variable that does not exist. Nothing here fails.

#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Calls/MacroFunctionCall.h"
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroThread.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Variant/VariantImp.h"

CVariant macEvaluateObject(CObjectExpression *poe) {
  CVariant vnt;
  if (poe != nullptr) poe->Evaluate(vnt);
  return vnt;
}

// ---- Arithmetic

void CBinaryObjectExpression::Evaluate(CVariant &vnt) {
  if (ms_poeOperandA == nullptr || ms_poeOperandB == nullptr) {
    vnt = CVariant();
    return;
  }
  const CVariant vntA = macEvaluateObject(ms_poeOperandA);
  const CVariant vntB = macEvaluateObject(ms_poeOperandB);
  Combine(vntA, vntB, vnt);
}

void CBinaryObjectExpression::Combine(const CVariant &, const CVariant &, CVariant &vntResult) { vntResult = CVariant(); }

// The variant's operations give a new implementation, or null for no
// result, which the variant takes as void. Integer division by zero is void.
void CAddObjectExpression::Combine(const CVariant &vntA, const CVariant &vntB, CVariant &vntResult) {
  vntResult = CVariant(vntA.vnt_pviVariantImp->Add(vntB.vnt_pviVariantImp));
}
void CSubstractObjectExpression::Combine(const CVariant &vntA, const CVariant &vntB, CVariant &vntResult) {
  vntResult = CVariant(vntA.vnt_pviVariantImp->Subtract(vntB.vnt_pviVariantImp));
}
void CMultiplyObjectExpression::Combine(const CVariant &vntA, const CVariant &vntB, CVariant &vntResult) {
  vntResult = CVariant(vntA.vnt_pviVariantImp->Multiply(vntB.vnt_pviVariantImp));
}
void CDivideObjectExpression::Combine(const CVariant &vntA, const CVariant &vntB, CVariant &vntResult) {
  vntResult = CVariant(vntA.vnt_pviVariantImp->Divide(vntB.vnt_pviVariantImp));
}

void CNegObjectExpression::Evaluate(CVariant &vnt) {
  if (ms_poeOperand == nullptr) {
    vnt = CVariant();
    return;
  }
  const CVariant vntOperand = macEvaluateObject(ms_poeOperand);
  vnt = CVariant(vntOperand.vnt_pviVariantImp->Negate());
}

// ---- Constants, This, NULL, variables

void CConstObjectExpression::Evaluate(CVariant &vnt) { vnt = me_vntValue; }

CVariant macGetThisValue(void) {
  CMacroThread *pmt = macGetCurrentThread();
  return pmt != nullptr ? pmt->mt_vntThis : CVariant();
}

void CThisObjectExpression::Evaluate(CVariant &vnt) { vnt = macGetThisValue(); }

void CNullObjectExpression::Evaluate(CVariant &vnt) { vnt = CVariant::FromHandle(CMetaHandle()); }

CVariant macReadVariable(const IDENT &idVar) {
  CMacroThread *pmt = macGetCurrentThread();
  if (idVar.IsEmpty() || pmt == nullptr) return CVariant();
  return pmt->GetVariable(idVar);
}

void CVarObjectExpression::Evaluate(CVariant &vnt) { vnt = macReadVariable(voe_idVar); }

// Reading looks at the thread's own variables first; assignment looks at
// the interpreter's first, so that a macro entity's global keeps its name
// even where a thread has a variable of the same name.
void CAssignmentObjectExpression::Evaluate(CVariant &vnt) {
  if (me_idVar.IsEmpty() || me_poeValue == nullptr) {
    vnt = CVariant();
    return;
  }
  vnt = macEvaluateObject(me_poeValue);
  CMacroInterpreterImp *pmii = macGetCurrentInterpreterImp();
  if (pmii != nullptr && pmii->HasVariable(me_idVar)) {
    pmii->SetVariable(me_idVar, vnt);
    return;
  }
  CMacroThread *pmt = macGetCurrentThread();
  if (pmt != nullptr) pmt->SetVariable(me_idVar, vnt);
}

// ---- Calls

void CFunctionObjectExpression::Evaluate(CVariant &vnt) {
  vnt = CVariant();
  if (foe_idFunction.IsEmpty()) return;
  const CVariant vntObject = macEvaluateObject(foe_poeObject);
  // A call needs one object (or none, for a global function).
  if (vntObject.HasValue() && !vntObject.IsHandle()) {
    conWarning("Object expression evaluation called on non object value or or non single object value.\n");
    return;
  }
  CMetaPointer mpTarget;
  if (vntObject.IsHandle()) {
    // A handle whose object is gone leaves the target empty: the name is
    // then looked up among the global functions.
    const CMetaHandle mh = vntObject.GetMetaHandle();
    void *pvObject = hndObjectFromHandle(mh.mh_ulHandle);
    if (pvObject != nullptr) mpTarget = CMetaPointer(mh.mh_pdtDataType, pvObject);
  }
  CExceptionContext ec;
  CStaticStackArray<CVariant> avntArguments;
  avntArguments.SetAllocationStep(16);
  for (INDEX i = 0; i < foe_cmvFunctionArguments.Count(); i++) {
    CVariant &vntArgument = avntArguments.Push();
    if (foe_cmvFunctionArguments[i] != nullptr) foe_cmvFunctionArguments[i]->Evaluate(vntArgument);
  }
  CVariant vntResult = macGenericFunctionCall(ec, mpTarget, foe_idFunction.GetName(), &avntArguments, TRUE);
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    return;
  }
  vnt = vntResult;
}
