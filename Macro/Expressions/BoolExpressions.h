#pragma once
// The conditions of macro programs: comparisons of two values, the logical
// operators, constants, the object adapter and the stateful conditions
// ("once", "every", counters, time). Each expression owns its operands; a
// null operand is a "?" placeholder. Run-time state lives in per-thread
// instances, never in the expression, so one program serves many threads.

#include "Macro/Program/MacroExpression.h"
#include "Macro/Expressions/ExpressionPrecedence.h"

class CVariant;

// Two object operands compared by Compare.
class CBinaryBoolMacroExpression : public CBoolMacroExpression {
public:
  CObjectExpression *ms_poeOperandA = nullptr;  // owned
  CObjectExpression *ms_poeOperandB = nullptr;  // owned

  ~CBinaryBoolMacroExpression() override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void WriteText(CMacroSource &msrc) override;
  void SetOperandA(CMacroExpression *pme) override;
  void SetOperandB(CMacroExpression *pme) override;
  // False with a missing operand; else A, then B, evaluated and compared.
  BOOL Evaluate(void) override;
  // Decides on the two evaluated values (the third is ignored).
  virtual BOOL Compare(const CVariant &vntA, const CVariant &vntB, const CVariant &vntIgnored);
  // Writes the operator between the operands.
  virtual void WriteOperator(CMacroSource &msrc);
};

// One comparison class per operator: its text, precedence, names.
#define MACRO_COMPARISON_CLASS(Class)                                    \
  class Class : public CBinaryBoolMacroExpression {                     \
  public:                                                               \
    Class();                                                            \
    CDataType *mdGetDataType(void) const override;                      \
    CString GetTemplateText(void) override;                             \
    CString mdGetName(void) override;                                   \
    void WriteOperator(CMacroSource &msrc) override;                    \
    BOOL Compare(const CVariant &vntA, const CVariant &vntB, const CVariant &vntIgnored) override; \
  };
MACRO_COMPARISON_CLASS(CIsEqualBoolExpression)
MACRO_COMPARISON_CLASS(CNotEqualBoolExpression)
MACRO_COMPARISON_CLASS(CIsLessThanBoolExpression)
MACRO_COMPARISON_CLASS(CIsLessOrEqualThanBoolExpression)
MACRO_COMPARISON_CLASS(CIsGreaterThanBoolExpression)
MACRO_COMPARISON_CLASS(CIsGreaterOrEqualThanBoolExpression)
#undef MACRO_COMPARISON_CLASS

// Two bool operands (and, or, and then). Not a reflected class of its own:
// each logical class declares the two members itself.
class CLogicalBoolMacroExpression : public CBoolMacroExpression {
public:
  CBoolMacroExpression *me_pbmeLeft = nullptr;   // owned
  CBoolMacroExpression *me_pbmeRight = nullptr;  // owned

  ~CLogicalBoolMacroExpression() override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void AssignIds(void) override;
  void SetOperandA(CMacroExpression *pme) override;
  void SetOperandB(CMacroExpression *pme) override;
  // Left, then right; a missing operand is skipped.
  void Begin(void) override;
  void Reset(void) override;
  void End(void) override;
protected:
  // "(left)" operator "(right)"; the operator inside a bool marker or not.
  void WriteJoined(CMacroSource &msrc, const char *strOperator, BOOL bMarked);
};

class CAndBoolMacroExpression : public CLogicalBoolMacroExpression {
public:
  BOOL Evaluate(void) override;
  CAndBoolMacroExpression() { me_iPrecedence = MEP_AND; }
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

class COrBoolMacroExpression : public CLogicalBoolMacroExpression {
public:
  BOOL Evaluate(void) override;
  COrBoolMacroExpression() { me_iPrecedence = MEP_OR; }
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

class CAndThenBoolMacroExpression : public CLogicalBoolMacroExpression {
public:
  BOOL Evaluate(void) override;
  CAndThenBoolMacroExpression() { me_iPrecedence = MEP_ANDTHEN; }
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

class CNotBoolMacroExpression : public CBoolMacroExpression {
public:
  CBoolMacroExpression *me_pbmeOperand = nullptr;  // owned

  CNotBoolMacroExpression() { me_iPrecedence = MEP_PREFIX; }
  ~CNotBoolMacroExpression() override;
  CDataType *mdGetDataType(void) const override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void AssignIds(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  // The negation; false, without evaluating anything, for a missing
  // operand.
  BOOL Evaluate(void) override;
  void Begin(void) override;
  void Reset(void) override;
  void End(void) override;
  // Reads the whole rest of the expression as the operand.
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
};

class CTrueMacroExpression : public CBoolMacroExpression {
public:
  CTrueMacroExpression() { me_iPrecedence = MEP_OPERAND; }
  CDataType *mdGetDataType(void) const override;
  BOOL Evaluate(void) override { return TRUE; }
  BOOL QueryExpressionFlag(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

class CFalseMacroExpression : public CBoolMacroExpression {
public:
  CFalseMacroExpression() { me_iPrecedence = MEP_OPERAND; }
  CDataType *mdGetDataType(void) const override;
  BOOL QueryExpressionFlag(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

// An object value used as a condition.
class CObjectAdapterBoolExpression : public CBoolMacroExpression {
public:
  CObjectExpression *me_poeObject = nullptr;  // owned

  ~CObjectAdapterBoolExpression() override;
  CDataType *mdGetDataType(void) const override;
  // An integer value is the result (non-zero is true); anything else false.
  BOOL Evaluate(void) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

// Two object operands outside the comparison family: made only through the
// reflection (stored data), never by the parser.
class CObjectPairBoolExpression : public CBoolMacroExpression {
public:
  CObjectExpression *ms_poeOperandA = nullptr;  // owned
  CObjectExpression *ms_poeOperandB = nullptr;  // owned

  CObjectPairBoolExpression() { me_iPrecedence = MEP_EQUALITY; }
  ~CObjectPairBoolExpression() override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void SetOperandA(CMacroExpression *pme) override;
  void SetOperandB(CMacroExpression *pme) override;
protected:
  // Evaluates A, then B; false, evaluating nothing, when one is missing.
  BOOL EvaluateOperands(CVariant &vntA, CVariant &vntB);
  void WriteWithOperator(CMacroSource &msrc, const char *strOperator);
};

class CObjectCompareBoolExpression : public CObjectPairBoolExpression {
public:
  BOOL Evaluate(void) override;
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

class CObjectDifferBoolExpression : public CObjectPairBoolExpression {
public:
  BOOL Evaluate(void) override;
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

// A keyword condition over one bool operand, read by its own Parse with the
// keyword's precedence as the minimum ("once A and B" is "(once A) and B").
// Not a reflected class of its own.
class CKeywordConditionExpression : public CBoolMacroExpression {
public:
  CBoolMacroExpression *me_pbmeCondition = nullptr;  // owned

  CKeywordConditionExpression() { me_iPrecedence = MEP_KEYWORD; }
  ~CKeywordConditionExpression() override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void AssignIds(void) override;
  void Parse(CExceptionContext &ec) override;
  // On the condition, when there is one.
  void Begin(void) override;
  void End(void) override;
protected:
  // The keyword text inside a bool marker, then "(condition)".
  void WriteKeyword(CMacroSource &msrc, const char *strKeyword);
};

class COnceMacroExpression : public CKeywordConditionExpression {
public:
  // True on the first evaluation in a thread where the condition is true.
  BOOL Evaluate(void) override;
  // Releases the thread's instance.
  void Reset(void) override;
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

class CEveryMacroExpression : public CKeywordConditionExpression {
public:
  // True whenever the condition is, which is then reset.
  BOOL Evaluate(void) override;
  void Reset(void) override;
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

// "N times condition": true when the condition was true the N-th time.
class CCounterMacroExpression : public CKeywordConditionExpression {
public:
  INDEX me_ctCountTo = 0;

  CCounterMacroExpression() = default;
  explicit CCounterMacroExpression(INDEX ctCountTo) : me_ctCountTo(ctCountTo) {}
  CDataType *mdGetDataType(void) const override;
  // Counts the times the condition is true (resetting it each time); true
  // when the count reaches me_ctCountTo exactly.
  BOOL Evaluate(void) override;
  // Releases the thread's instance: counting starts again.
  void Reset(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  // As the keyword conditions, then gives one token back.
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
};

// "period sec": true once the period has passed since the thread began it.
class CTimeMacroExpression : public CBoolMacroExpression {
public:
  FLOAT me_fWaitPeriod = 1.0f;                    // older data only
  CObjectExpression *me_poePeriodValue = nullptr;  // owned

  CTimeMacroExpression() { me_iPrecedence = MEP_TIME; }
  ~CTimeMacroExpression() override;
  CDataType *mdGetDataType(void) const override;
  BOOL QueryExpressionFlag(void) override;
  // True once, on the first evaluation after a float period has passed
  // since the thread's instance was made.
  BOOL Evaluate(void) override;
  // Releases the thread's instance: the period starts again.
  void Reset(void) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
  // Older data kept only the number: it becomes a float-constant period.
  void mdPostRead(void);
};
