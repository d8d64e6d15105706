#pragma once
// Bases of the macro expressions: CMacroExpression (an operator precedence
// that the parser compares, operand setting), CBoolMacroExpression
// (conditions, evaluated to a BOOL and armed with Begin/Reset/End) and
// CObjectExpression (values, evaluated to a variant).

#include "Macro/Program/MacroCodeSegment.h"

class CVariant;

class CMacroExpression : public CMacroCodeSegment {
public:
  INDEX me_iPrecedence = 0;  // set by each constructor; not saved

  // Store a parsed operand; nothing by default.
  virtual void SetOperandA(CMacroExpression *pme);
  virtual void SetOperandB(CMacroExpression *pme);
  // True for every class except the constant conditions and the time
  // expression.
  virtual BOOL QueryExpressionFlag(void);
};

class CBoolMacroExpression : public CMacroExpression {
public:
  // The condition's value; the base answers false.
  virtual BOOL Evaluate(void);
  // Re-arm, start and stop using the condition; nothing in the base.
  virtual void Reset(void);
  virtual void Begin(void);
  virtual void End(void);
};

class CObjectExpression : public CMacroExpression {
public:
  // Assigns the value; the base leaves the variant as it is.
  virtual void Evaluate(CVariant &vnt);
  // The data type the value is known to have while editing; null when none.
  virtual CDataType *GetStaticType(void);
};

// The inequality of two values: the negation of their equality test, so a
// void value differs from everything. The not-equal conditions use it.
BOOL macIsNotEqual(const CVariant &vnt, const CVariant &vntOther);
