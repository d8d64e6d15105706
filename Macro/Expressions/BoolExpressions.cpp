/*
 * Gives the condition expressions of macro programs their structure: deletion of owned operands,
 * walks over the tree, parsing, and writing back to macro text. Operands come in through
 * SetOperandA and SetOperandB, or through Parse for the expressions that start with a keyword,
 * which reads its own operand. Each is stored in a typed member that the expression owns and that
 * stays null while the operand is missing. Accept goes through that tree children first, and
 * WriteText turns it back into text through CMacroSource. Evaluation and its per-thread state are
 * not handled here.
 */
#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Expressions/ExpressionWriting.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Parser/MacroExpressionParser.h"
#include "Macro/Program/MacroSource.h"
#include "Engine/Reflection/Variant/Variant.h"

// ---- Comparisons

CBinaryBoolMacroExpression::~CBinaryBoolMacroExpression() {
  // The six comparison classes add no members of their own, so this one destructor releases the
  // operands for all of them.
  macDeleteOwned(ms_poeOperandA);
  macDeleteOwned(ms_poeOperandB);
}

void CBinaryBoolMacroExpression::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(ms_poeOperandA, aidVariables);
  macCollectChild(ms_poeOperandB, aidVariables);
}

// The operands are visited before the node itself: for "a == b" the visitor gets a, then b, then
// the comparison. A visitor can therefore count on having seen both sides when it reaches the
// operator.
void CBinaryBoolMacroExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(ms_poeOperandA, mcsv);
  macAcceptChild(ms_poeOperandB, mcsv);
  mcsv.Visit(this);
}

void CBinaryBoolMacroExpression::WriteText(CMacroSource &msrc) {
  macWriteObjectOperand(msrc, ms_poeOperandA);
  // A virtual call, so one WriteText serves all the comparisons and only the operator text
  // differs. The operators are written without spaces around them.
  WriteOperator(msrc);
  macWriteObjectOperand(msrc, ms_poeOperandB);
}

// The operand arrives as a general CMacroExpression, but the member holds a CObjectExpression. The
// helper receives the member by name so that it can store the result there itself.
void CBinaryBoolMacroExpression::SetOperandA(CMacroExpression *pme) { macParseObjectExpressionChecked(ms_poeOperandA, pme); }
void CBinaryBoolMacroExpression::SetOperandB(CMacroExpression *pme) { macParseObjectExpressionChecked(ms_poeOperandB, pme); }

// The base has no operator and writes nothing; a comparison class that forgot to override this
// would put its two operands side by side in the text.
void CBinaryBoolMacroExpression::WriteOperator(CMacroSource &) {}

// Defines the members that differ between comparisons by constants alone. Compare, which the class
// macro in the header also declares, is not part of it and needs a definition of its own for each
// new comparison. The operator text and the template text are separate arguments and have to be
// kept in step by hand.
#define MACRO_COMPARISON_BODY(Class, iPrecedence, strOperator, strTemplate, strName)            \
  Class::Class() { me_iPrecedence = iPrecedence; }                                              \
  CDataType *Class::mdGetDataType(void) const { return mdTypeOf<Class>(); }                     \
  CString Class::GetTemplateText(void) { return strTemplate; }                                  \
  CString Class::mdGetName(void) { return strName; }                                            \
  void Class::WriteOperator(CMacroSource &msrc) { msrc.WriteString(strOperator); }
// Equality and relation operators get different precedence constants, so the parser can tell "=="
// and "!=" from the four ordering operators when they are mixed without parentheses.
MACRO_COMPARISON_BODY(CIsEqualBoolExpression, MEP_EQUALITY, "==", "^?==?", "Is equal")
MACRO_COMPARISON_BODY(CNotEqualBoolExpression, MEP_EQUALITY, "!=", "^?!=?", "Not equal")
MACRO_COMPARISON_BODY(CIsLessThanBoolExpression, MEP_RELATION, "<", "^?<?", "Is less than")
MACRO_COMPARISON_BODY(CIsLessOrEqualThanBoolExpression, MEP_RELATION, "<=", "^?<=?", "Is less or equal than")
MACRO_COMPARISON_BODY(CIsGreaterThanBoolExpression, MEP_RELATION, ">", "^?>?", "Is greater than")
MACRO_COMPARISON_BODY(CIsGreaterOrEqualThanBoolExpression, MEP_RELATION, ">=", "^?>=?", "Is greater or equal")
#undef MACRO_COMPARISON_BODY

// ---- And, or, and then

CLogicalBoolMacroExpression::~CLogicalBoolMacroExpression() {
  macDeleteOwned(me_pbmeLeft);
  macDeleteOwned(me_pbmeRight);
}

void CLogicalBoolMacroExpression::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(me_pbmeLeft, aidVariables);
  macCollectChild(me_pbmeRight, aidVariables);
}

void CLogicalBoolMacroExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(me_pbmeLeft, mcsv);
  macAcceptChild(me_pbmeRight, mcsv);
  mcsv.Visit(this);
}

// Passes the numbering on to both sides. A condition nested below this node gets its id only
// through its parent, so a new expression with bool operands needs the same override.
void CLogicalBoolMacroExpression::AssignIds(void) {
  macAssignChildId(me_pbmeLeft);
  macAssignChildId(me_pbmeRight);
}

void CLogicalBoolMacroExpression::SetOperandA(CMacroExpression *pme) { macParseBoolExpression(me_pbmeLeft, pme); }
void CLogicalBoolMacroExpression::SetOperandB(CMacroExpression *pme) { macParseBoolExpression(me_pbmeRight, pme); }

// Puts both operands in parentheses whatever their precedence, so "A or B" as the left side of an
// And is written "(A or B) and (C)" and keeps its grouping. The operator string brings its own
// spaces. bMarked changes only whether the operator lies inside a marker; the text is the same
// either way.
void CLogicalBoolMacroExpression::WriteJoined(CMacroSource &msrc, const char *strOperator, BOOL bMarked) {
  msrc.WriteParenthesized(me_pbmeLeft);
  if (bMarked) {
    msrc.WriteMarked(macNewMarker<CBoolExpressionSourceMarker>(), strOperator);
  } else {
    msrc.WriteString(strOperator);
  }
  msrc.WriteParenthesized(me_pbmeRight);
}

CDataType *CAndBoolMacroExpression::mdGetDataType(void) const { return mdTypeOf<CAndBoolMacroExpression>(); }
// And is the only one of the three joined operators that asks for a marker around its operator.
void CAndBoolMacroExpression::WriteText(CMacroSource &msrc) { WriteJoined(msrc, " and ", TRUE); }
CString CAndBoolMacroExpression::GetTemplateText(void) { return "(^? And ?)"; }
CString CAndBoolMacroExpression::mdGetName(void) { return "And"; }

CDataType *COrBoolMacroExpression::mdGetDataType(void) const { return mdTypeOf<COrBoolMacroExpression>(); }
void COrBoolMacroExpression::WriteText(CMacroSource &msrc) { WriteJoined(msrc, " or ", FALSE); }
CString COrBoolMacroExpression::GetTemplateText(void) { return "(^? Or ?)"; }
CString COrBoolMacroExpression::mdGetName(void) { return "Or"; }

CDataType *CAndThenBoolMacroExpression::mdGetDataType(void) const { return mdTypeOf<CAndThenBoolMacroExpression>(); }
void CAndThenBoolMacroExpression::WriteText(CMacroSource &msrc) { WriteJoined(msrc, " and then ", FALSE); }
CString CAndThenBoolMacroExpression::GetTemplateText(void) { return "^? And then ?"; }
CString CAndThenBoolMacroExpression::mdGetName(void) { return "And then"; }

// ---- Not

CNotBoolMacroExpression::~CNotBoolMacroExpression() { macDeleteOwned(me_pbmeOperand); }
CDataType *CNotBoolMacroExpression::mdGetDataType(void) const { return mdTypeOf<CNotBoolMacroExpression>(); }

void CNotBoolMacroExpression::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(me_pbmeOperand, aidVariables);
}

void CNotBoolMacroExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(me_pbmeOperand, mcsv);
  mcsv.Visit(this);
}

void CNotBoolMacroExpression::AssignIds(void) { macAssignChildId(me_pbmeOperand); }

void CNotBoolMacroExpression::WriteText(CMacroSource &msrc) {
  msrc.WriteString("Not ");
  // The parentheses matter because Parse takes the whole rest of the expression as the operand:
  // Not over A, combined by And with B, must not read the same as Not over "A and B".
  msrc.WriteParenthesized(me_pbmeOperand);
}

CString CNotBoolMacroExpression::GetTemplateText(void) { return "Not ^?"; }
CString CNotBoolMacroExpression::mdGetName(void) { return "Not"; }

// Reads the operand of a keyword expression with the given minimum
// precedence and stores it as a bool operand. Failures are recorded once
// more and stay here, so the enclosing statement goes on parsing.
static void ParseKeywordOperand(CExceptionContext &ec, CBoolMacroExpression *&pbmeTarget, INDEX iMinPrecedence) {
  // A context of its own lets the checks below see only failures from this operand, while the link
  // to ec keeps the connection to the enclosing parse.
  CExceptionContext ecOwn(&ec);
  // Moves on from the keyword to the first token of the operand; if that already fails, nothing is
  // parsed and the target is left untouched.
  macNextToken(ecOwn);
  if (!ecOwn.HasException()) {
    CMacroExpression *pme = macParseExpression(ecOwn, iMinPrecedence);
    if (ecOwn.HasException()) {
      // The parser may have built part of an expression before it failed. No operand member has
      // taken it yet, so it has to be deleted here.
      macDeleteSegment(pme);
    } else {
      // From here on the target member's owner is responsible for the expression.
      macParseBoolExpression(pbmeTarget, pme);
    }
  }
  // Reached on success and on failure alike, so the one call covers a failed token read as well as
  // a failed operand.
  macRecordOwnParseFailure(ecOwn);
}

// The minimum of 0, rather than me_iPrecedence as in the keyword conditions, is what lets the
// operand reach across weaker operators: "Not A and B" negates "A and B".
void CNotBoolMacroExpression::Parse(CExceptionContext &ec) { ParseKeywordOperand(ec, me_pbmeOperand, 0); }

// ---- Constants

CDataType *CTrueMacroExpression::mdGetDataType(void) const { return mdTypeOf<CTrueMacroExpression>(); }
BOOL CTrueMacroExpression::QueryExpressionFlag(void) { return FALSE; }
void CTrueMacroExpression::WriteText(CMacroSource &msrc) { msrc.WriteMarked(macNewMarker<CBoolExpressionSourceMarker>(), "True"); }
CString CTrueMacroExpression::GetTemplateText(void) { return "TRUE"; }
CString CTrueMacroExpression::mdGetName(void) { return "True"; }

// Unlike the True constant, this class declares no Evaluate, so its value is the one inherited
// from CBoolMacroExpression. A change to that default would change this constant too.
CDataType *CFalseMacroExpression::mdGetDataType(void) const { return mdTypeOf<CFalseMacroExpression>(); }
BOOL CFalseMacroExpression::QueryExpressionFlag(void) { return FALSE; }
void CFalseMacroExpression::WriteText(CMacroSource &msrc) { msrc.WriteMarked(macNewMarker<CBoolExpressionSourceMarker>(), "False"); }
CString CFalseMacroExpression::GetTemplateText(void) { return "FALSE"; }
CString CFalseMacroExpression::mdGetName(void) { return "False"; }

// ---- Object adapter

CObjectAdapterBoolExpression::~CObjectAdapterBoolExpression() { macDeleteOwned(me_poeObject); }
CDataType *CObjectAdapterBoolExpression::mdGetDataType(void) const { return mdTypeOf<CObjectAdapterBoolExpression>(); }

void CObjectAdapterBoolExpression::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(me_poeObject, aidVariables);
}

void CObjectAdapterBoolExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(me_poeObject, mcsv);
  mcsv.Visit(this);
}

// Only the object's own text is written. The adapter leaves no trace in the macro text, so the
// conversion to a condition has to be made anew when the text is parsed.
void CObjectAdapterBoolExpression::WriteText(CMacroSource &msrc) { macWriteObjectOperand(msrc, me_poeObject); }
CString CObjectAdapterBoolExpression::GetTemplateText(void) { return "^?"; }
CString CObjectAdapterBoolExpression::mdGetName(void) { return "bool"; }

// ---- Object compare and differ

CObjectPairBoolExpression::~CObjectPairBoolExpression() {
  macDeleteOwned(ms_poeOperandA);
  macDeleteOwned(ms_poeOperandB);
}

void CObjectPairBoolExpression::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(ms_poeOperandA, aidVariables);
  macCollectChild(ms_poeOperandB, aidVariables);
}

void CObjectPairBoolExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(ms_poeOperandA, mcsv);
  macAcceptChild(ms_poeOperandB, mcsv);
  mcsv.Visit(this);
}

// Both twins store both operands: nothing reaches them from macro text, and
// a pair that keeps only one side of what it is given would lose data.
void CObjectPairBoolExpression::SetOperandA(CMacroExpression *pme) { macParseObjectExpressionChecked(ms_poeOperandA, pme); }
void CObjectPairBoolExpression::SetOperandB(CMacroExpression *pme) { macParseObjectExpressionChecked(ms_poeOperandB, pme); }

void CObjectPairBoolExpression::WriteWithOperator(CMacroSource &msrc, const char *strOperator) {
  macWriteObjectOperand(msrc, ms_poeOperandA);
  msrc.WriteString(strOperator);
  macWriteObjectOperand(msrc, ms_poeOperandB);
}

CDataType *CObjectCompareBoolExpression::mdGetDataType(void) const { return mdTypeOf<CObjectCompareBoolExpression>(); }
// The text is the same as that of CIsEqualBoolExpression. As the parser never makes the pair
// classes, writing one out and parsing it again gives the comparison class instead.
void CObjectCompareBoolExpression::WriteText(CMacroSource &msrc) { WriteWithOperator(msrc, "=="); }
CString CObjectCompareBoolExpression::GetTemplateText(void) { return "^?==?"; }
CString CObjectCompareBoolExpression::mdGetName(void) { return "Object compare"; }

CDataType *CObjectDifferBoolExpression::mdGetDataType(void) const { return mdTypeOf<CObjectDifferBoolExpression>(); }
void CObjectDifferBoolExpression::WriteText(CMacroSource &msrc) { WriteWithOperator(msrc, "!="); }
CString CObjectDifferBoolExpression::GetTemplateText(void) { return "^?!=?"; }
CString CObjectDifferBoolExpression::mdGetName(void) { return "Object Differ"; }

// ---- Once, every, counter

CKeywordConditionExpression::~CKeywordConditionExpression() { macDeleteOwned(me_pbmeCondition); }

void CKeywordConditionExpression::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(me_pbmeCondition, aidVariables);
}

void CKeywordConditionExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(me_pbmeCondition, mcsv);
  mcsv.Visit(this);
}

void CKeywordConditionExpression::AssignIds(void) { macAssignChildId(me_pbmeCondition); }

void CKeywordConditionExpression::Parse(CExceptionContext &ec) {
  // The keyword's own precedence is the minimum, so the operand ends before a weaker operator such
  // as "and", which is left for the caller to join.
  ParseKeywordOperand(ec, me_pbmeCondition, me_iPrecedence);
}

void CKeywordConditionExpression::WriteKeyword(CMacroSource &msrc, const char *strKeyword) {
  // The marker covers the keyword alone; the condition follows outside it and can set markers of
  // its own.
  msrc.WriteMarked(macNewMarker<CBoolExpressionSourceMarker>(), strKeyword);
  msrc.WriteParenthesized(me_pbmeCondition);
}

CDataType *COnceMacroExpression::mdGetDataType(void) const { return mdTypeOf<COnceMacroExpression>(); }
void COnceMacroExpression::WriteText(CMacroSource &msrc) { WriteKeyword(msrc, "once "); }
CString COnceMacroExpression::GetTemplateText(void) { return "once ^?"; }
CString COnceMacroExpression::mdGetName(void) { return "once"; }

CDataType *CEveryMacroExpression::mdGetDataType(void) const { return mdTypeOf<CEveryMacroExpression>(); }
void CEveryMacroExpression::WriteText(CMacroSource &msrc) { WriteKeyword(msrc, "every "); }
CString CEveryMacroExpression::GetTemplateText(void) { return "every ^?"; }
CString CEveryMacroExpression::mdGetName(void) { return "Every"; }

CDataType *CCounterMacroExpression::mdGetDataType(void) const { return mdTypeOf<CCounterMacroExpression>(); }
// A count of 3 gives "3 times " followed by the condition in parentheses. The formatted string is
// a temporary that lives only until this call returns, so WriteKeyword must not keep the pointer.
void CCounterMacroExpression::WriteText(CMacroSource &msrc) { WriteKeyword(msrc, CString::PrintF("%1 times ", me_ctCountTo)); }
CString CCounterMacroExpression::GetTemplateText(void) { return "^? times ?"; }
CString CCounterMacroExpression::mdGetName(void) { return "N times"; }

// The counter is made by the constant routine, which reads on after the
// construct itself; giving the last token back keeps that convention.
void CCounterMacroExpression::Parse(CExceptionContext &ec) {
  CKeywordConditionExpression::Parse(ec);
  // Done without looking at the outcome, so the token is given back after a failed operand too.
  macUnreadTokens(1);
}

// ---- Time

CTimeMacroExpression::~CTimeMacroExpression() { macDeleteOwned(me_poePeriodValue); }
CDataType *CTimeMacroExpression::mdGetDataType(void) const { return mdTypeOf<CTimeMacroExpression>(); }
BOOL CTimeMacroExpression::QueryExpressionFlag(void) { return FALSE; }

void CTimeMacroExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(me_poePeriodValue, mcsv);
  mcsv.Visit(this);
}

void CTimeMacroExpression::WriteText(CMacroSource &msrc) {
  CBoolExpressionSourceMarker *pmsm = macNewMarker<CBoolExpressionSourceMarker>();
  // The marker is opened and closed by hand because the marked text comes from several writes: the
  // period writes itself, then the unit follows. It is added only after EndMarker, when its extent
  // is known.
  msrc.BeginMarker(pmsm);
  if (me_poePeriodValue != nullptr) {
    me_poePeriodValue->WriteText(msrc);
  } else {
    // Stands for a missing period, so an incomplete condition can still be shown as "? sec".
    msrc.WriteString("?");
  }
  msrc.WriteString(" sec");
  msrc.EndMarker(pmsm);
  msrc.AddMarker(pmsm);
}

CString CTimeMacroExpression::GetTemplateText(void) { return "^? sec"; }
CString CTimeMacroExpression::mdGetName(void) { return "Time"; }

void CTimeMacroExpression::mdPostRead(void) {
  // Evaluate looks only at me_poePeriodValue and is false without it, so a condition read with
  // just the number would never become true. A stored me_fWaitPeriod of 2.5 becomes a constant 2.5
  // here, which the destructor later deletes; when a period object was read, the number is
  // ignored.
  if (me_poePeriodValue == nullptr) me_poePeriodValue = macNewSegment<CFloatConstObjectExpression>(me_fWaitPeriod);
}
