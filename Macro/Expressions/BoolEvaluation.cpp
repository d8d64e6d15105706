// Evaluation of the conditions, and how they are begun, reset and ended.
// Stateful conditions keep their state in the current thread's instances,
// so a condition object serves every thread that runs it.

#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Expressions/ExpressionInstances.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include "Game/Project/Running/ProjectGame.h"
#include <cmath>

// A condition's value; false when it is missing.
static BOOL EvaluateOperand(CBoolMacroExpression *pbme) { return pbme != nullptr && pbme->Evaluate(); }
static void BeginOperand(CBoolMacroExpression *pbme) {
  if (pbme != nullptr) pbme->Begin();
}
static void ResetOperand(CBoolMacroExpression *pbme) {
  if (pbme != nullptr) pbme->Reset();
}
static void EndOperand(CBoolMacroExpression *pbme) {
  if (pbme != nullptr) pbme->End();
}

static BOOL IsEqual(const CVariant &vntA, const CVariant &vntB) {
  return vntA.vnt_pviVariantImp->IsEqual(vntB.vnt_pviVariantImp);
}
static BOOL IsGreater(const CVariant &vntA, const CVariant &vntB) {
  return vntA.vnt_pviVariantImp->IsGreater(vntB.vnt_pviVariantImp);
}

// ---- Comparisons

BOOL CBinaryBoolMacroExpression::Evaluate(void) {
  if (ms_poeOperandA == nullptr || ms_poeOperandB == nullptr) return FALSE;
  const CVariant vntA = macEvaluateObject(ms_poeOperandA);
  const CVariant vntB = macEvaluateObject(ms_poeOperandB);
  return Compare(vntA, vntB, CVariant());
}

BOOL CBinaryBoolMacroExpression::Compare(const CVariant &, const CVariant &, const CVariant &) { return FALSE; }

// A void value is neither equal to nor greater than anything, and nothing
// is equal to or greater than it: "==", "<" and ">" are false with it, their
// negations true.
BOOL CIsEqualBoolExpression::Compare(const CVariant &vntA, const CVariant &vntB, const CVariant &) { return IsEqual(vntA, vntB); }
BOOL CNotEqualBoolExpression::Compare(const CVariant &vntA, const CVariant &vntB, const CVariant &) { return macIsNotEqual(vntA, vntB); }
BOOL CIsLessThanBoolExpression::Compare(const CVariant &vntA, const CVariant &vntB, const CVariant &) { return IsGreater(vntB, vntA); }
BOOL CIsLessOrEqualThanBoolExpression::Compare(const CVariant &vntA, const CVariant &vntB, const CVariant &) { return !IsGreater(vntA, vntB); }
BOOL CIsGreaterThanBoolExpression::Compare(const CVariant &vntA, const CVariant &vntB, const CVariant &) { return IsGreater(vntA, vntB); }
BOOL CIsGreaterOrEqualThanBoolExpression::Compare(const CVariant &vntA, const CVariant &vntB, const CVariant &) { return !IsGreater(vntB, vntA); }

BOOL CObjectPairBoolExpression::EvaluateOperands(CVariant &vntA, CVariant &vntB) {
  if (ms_poeOperandA == nullptr || ms_poeOperandB == nullptr) return FALSE;
  vntA = macEvaluateObject(ms_poeOperandA);
  vntB = macEvaluateObject(ms_poeOperandB);
  return TRUE;
}

BOOL CObjectCompareBoolExpression::Evaluate(void) {
  CVariant vntA, vntB;
  return EvaluateOperands(vntA, vntB) && IsEqual(vntA, vntB);
}

BOOL CObjectDifferBoolExpression::Evaluate(void) {
  CVariant vntA, vntB;
  return EvaluateOperands(vntA, vntB) && macIsNotEqual(vntA, vntB);
}

// ---- And, or, and then, not

void CLogicalBoolMacroExpression::Begin(void) {
  BeginOperand(me_pbmeLeft);
  BeginOperand(me_pbmeRight);
}

void CLogicalBoolMacroExpression::Reset(void) {
  ResetOperand(me_pbmeLeft);
  ResetOperand(me_pbmeRight);
}

void CLogicalBoolMacroExpression::End(void) {
  EndOperand(me_pbmeLeft);
  EndOperand(me_pbmeRight);
}

BOOL CAndBoolMacroExpression::Evaluate(void) { return EvaluateOperand(me_pbmeLeft) && EvaluateOperand(me_pbmeRight); }

BOOL COrBoolMacroExpression::Evaluate(void) { return EvaluateOperand(me_pbmeLeft) || EvaluateOperand(me_pbmeRight); }

// Once the left side was true in a thread, the right side alone decides
// there from then on.
BOOL CAndThenBoolMacroExpression::Evaluate(void) {
  CAndThenBoolMacroExpressionInstance *pmei = macGetExpressionInstance<CAndThenBoolMacroExpressionInstance>(this);
  if (CODEGUARD_CHECK(pmei == nullptr)) return FALSE;
  if (!pmei->mei_bFirstExpressionFulfilled) {
    pmei->mei_bFirstExpressionFulfilled = EvaluateOperand(me_pbmeLeft);
    if (!pmei->mei_bFirstExpressionFulfilled) return FALSE;
  }
  if (!EvaluateOperand(me_pbmeRight)) return FALSE;
  ResetOperand(me_pbmeLeft);
  ResetOperand(me_pbmeRight);
  return TRUE;
}

// "Not ?" is false, like every other condition with a missing operand.
BOOL CNotBoolMacroExpression::Evaluate(void) {
  if (me_pbmeOperand == nullptr) return FALSE;
  return !me_pbmeOperand->Evaluate();
}

void CNotBoolMacroExpression::Begin(void) { BeginOperand(me_pbmeOperand); }
void CNotBoolMacroExpression::Reset(void) { ResetOperand(me_pbmeOperand); }
void CNotBoolMacroExpression::End(void) { EndOperand(me_pbmeOperand); }

// ---- Object adapter

BOOL CObjectAdapterBoolExpression::Evaluate(void) {
  if (me_poeObject == nullptr) return FALSE;
  const CVariant vnt = macEvaluateObject(me_poeObject);
  if (!vnt.HasValue() || !vnt.IsIndex()) return FALSE;
  return GetVariantInt(vnt) != 0;
}

// ---- Once, every, counter

void CKeywordConditionExpression::Begin(void) { BeginOperand(me_pbmeCondition); }
void CKeywordConditionExpression::End(void) { EndOperand(me_pbmeCondition); }

BOOL COnceMacroExpression::Evaluate(void) {
  COnceMacroExpressionInstance *pmei = macGetExpressionInstance<COnceMacroExpressionInstance>(this);
  if (CODEGUARD_CHECK(pmei == nullptr)) return FALSE;
  if (pmei->mei_bHasOccured) return FALSE;
  if (!EvaluateOperand(me_pbmeCondition)) return FALSE;
  pmei->mei_bHasOccured = 1;
  return TRUE;
}

void COnceMacroExpression::Reset(void) { macReleaseExpressionInstance(this); }

BOOL CEveryMacroExpression::Evaluate(void) {
  if (!EvaluateOperand(me_pbmeCondition)) return FALSE;
  me_pbmeCondition->Reset();
  return TRUE;
}

void CEveryMacroExpression::Reset(void) { ResetOperand(me_pbmeCondition); }

// The count is raised before it is compared, so a count of 0 or less is
// never reached; past the count the result stays false until a Reset.
BOOL CCounterMacroExpression::Evaluate(void) {
  CCounterMacroExpressionInstance *pmei = macGetExpressionInstance<CCounterMacroExpressionInstance>(this);
  if (CODEGUARD_CHECK(pmei == nullptr)) return FALSE;
  if (!EvaluateOperand(me_pbmeCondition)) return FALSE;
  me_pbmeCondition->Reset();
  // Saturates rather than wrapping back to a count that could match again.
  if (pmei->mei_ctTimesOccured < 0x7FFFFFFF) pmei->mei_ctTimesOccured++;
  return pmei->mei_ctTimesOccured == me_ctCountTo;
}

void CCounterMacroExpression::Reset(void) { macReleaseExpressionInstance(this); }

// ---- Time

// The period in time units: seconds times 2^32, multiplied in single
// precision and rounded to the nearest integer. False for a period that
// does not fit (or is not a number): such a period never passes.
static BOOL PeriodToTime(FLOAT fPeriod, Time &tmPeriod) {
  const FLOAT fUnits = fPeriod * 4294967296.0f;
  if (!(std::fabs(fUnits) < 9.2e18f)) return FALSE;
  tmPeriod = Time{(SQUAD)std::llround(fUnits)};
  return TRUE;
}

BOOL CTimeMacroExpression::Evaluate(void) {
  if (me_poePeriodValue == nullptr) return FALSE;
  BOOL bCreated = FALSE;
  CTimeMacroExpressionInstance *pmei = macGetExpressionInstance<CTimeMacroExpressionInstance>(this, &bCreated);
  if (CODEGUARD_CHECK(pmei == nullptr)) return FALSE;
  // The period counts from when the thread's instance was made.
  if (bCreated) pmei->mei_tmStartTime = prjGetCurrentTime();
  const CVariant vntPeriod = macEvaluateObject(me_poePeriodValue);
  const CVariantImpFLOAT *pviPeriod = mdAsVariantKind<CVariantImpFLOAT>(vntPeriod.vnt_pviVariantImp);
  if (pviPeriod == nullptr) return FALSE;
  if (pmei->mei_bAlreadyFulfilled) return FALSE;
  Time tmPeriod;
  if (!PeriodToTime(pviPeriod->vi_fValue, tmPeriod)) return FALSE;
  const Time tmDeadline = pmei->mei_tmStartTime + tmPeriod;
  if (!(prjGetCurrentTime() > tmDeadline)) return FALSE;
  pmei->mei_bAlreadyFulfilled = TRUE;
  return TRUE;
}

void CTimeMacroExpression::Reset(void) { macReleaseExpressionInstance(this); }
