#include "Macro/Program/MacroExpression.h"

void CMacroExpression::SetOperandA(CMacroExpression *) {}

void CMacroExpression::SetOperandB(CMacroExpression *) {}

BOOL CMacroExpression::QueryExpressionFlag(void) { return TRUE; }

BOOL CBoolMacroExpression::Evaluate(void) { return FALSE; }

void CBoolMacroExpression::Reset(void) {}

void CBoolMacroExpression::Begin(void) {}

void CBoolMacroExpression::End(void) {}

void CObjectExpression::Evaluate(CVariant &) {}

CDataType *CObjectExpression::GetStaticType(void) { return nullptr; }
