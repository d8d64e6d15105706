#pragma once
// The expression part of the macro parser: precedence climbing over the
// operator table, operands with their prefix operators, constants with the
// "sec" and "times" forms, object expressions and assignments, calls with
// their literal arguments, and the kind checks that store an expression
// where a bool or an object expression belongs.

#include "Macro/Parser/MacroParser.h"
#include "Macro/Variants/MacroVariants.h"

class COperator;
class CMacroExpression;
class CBoolMacroExpression;
class CObjectExpression;

CMacroExpression *macParseExpression(CExceptionContext &ec, INDEX iMinPrecedence);
CMacroExpression *macParsePrefixOperator(CExceptionContext &ec);
CMacroExpression *macParseInfixOperator(CExceptionContext &ec, const COperator *pop, CMacroExpression *pmeLeft,
                                        CMacroToken *ptokOperator);
// Entered with the token before the construct current; leaves its last
// token current (the token after it when it ended with a member call).
CObjectExpression *macParseObjectExpression(CExceptionContext &ec, BOOL bAllowMemberCall);
// Entered with the token before the function name current; null object: a
// global call.
CObjectExpression *macParseFunctionCall(CExceptionContext &ec, CObjectExpression *poeObject);
// Entered with the first argument token current; leaves ')' current.
void macParseArgumentList(CExceptionContext &ec, CMacroVariantList &acmv);
// Entered with the constant token current.
CMacroExpression *macParseConstant(CExceptionContext &ec, CMacroToken *ptokConstant);

// Store an expression after checking its kind; a wrong kind records an
// error, deletes the expression and leaves the target unchanged. An object
// expression given as a bool is wrapped in an object adapter.
void macParseBoolExpression(CBoolMacroExpression *&pbmeTarget, CMacroExpression *pme);
void macParseObjectExpressionChecked(CObjectExpression *&poeTarget, CMacroExpression *pme);
