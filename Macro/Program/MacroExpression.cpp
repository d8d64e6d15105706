/*
 * Supplies the neutral behaviour that concrete expressions override.
 */
#include "Macro/Program/MacroExpression.h"
#include "Engine/Reflection/Variant/VariantImp.h"

// Drops the pointer without deleting it, so a class with operands must override this to take
// ownership.
void CMacroExpression::SetOperandA(CMacroExpression *) {}

void CMacroExpression::SetOperandB(CMacroExpression *) {}

BOOL CMacroExpression::QueryExpressionFlag(void) { return TRUE; }

BOOL CBoolMacroExpression::Evaluate(void) { return FALSE; }

void CBoolMacroExpression::Reset(void) {}

void CBoolMacroExpression::Begin(void) {}

void CBoolMacroExpression::End(void) {}

void CObjectExpression::Evaluate(CVariant &) {}

CDataType *CObjectExpression::GetStaticType(void) { return nullptr; }

// Dereferences the left value's vnt_pviVariantImp, so that one must not be null.
BOOL macIsNotEqual(const CVariant &vnt, const CVariant &vntOther) {
  return !vnt.vnt_pviVariantImp->IsEqual(vntOther.vnt_pviVariantImp);
}
